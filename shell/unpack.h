// Unpacking an archive, or copying a MOD folder, into a scratch folder with every entry checked
// against the limits: its path, its kind, the count, the sizes and the packing ratio.
#pragma once
#include <filesystem>
#include <string>

namespace zb {

class Archives;

// Unpacks archive into the folder into; a Refusal names the first entry refused and why.
void UnpackArchive(Archives& archives, const std::string& archive,
                   const std::filesystem::path& into);
// A MOD folder given as a folder: copied into into with the same limits as an archive's
// entries.
void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& into);

} // namespace zb
