// The new MOD's template: its files and the pictures drawn for it.
#pragma once
#include <string>

namespace zb {

// Writes a small, complete MOD into folder (which must exist and be empty): iface.txt, every
// data file with each row labelled by what it holds, one enemy type, one enemy weapon, one
// spell and one coin, the pictures and masks drawn here, a scheme, a help page and a first-run
// page, and no music. name is the MOD's name as its pages show it. Every file travels with the
// MOD: none names a path of this computer. False when a file cannot be written.
bool WriteModTemplate(const std::string& folder, const std::string& name);

} // namespace zb
