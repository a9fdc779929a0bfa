#pragma once
#include <optional>
#include <string>

namespace zb {

// Turns a path written with "\" (as MOD files are) into a real path: separators become "/",
// and a component that does not exist with its exact case is matched case-insensitively.
std::string resolvePath(const std::string& path);

// Whole file as UTF-8, decoded from Windows-1252; nullopt when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path);

// Windows-1252 bytes to UTF-8.
std::string decodeWindows1252(const std::string& bytes);

// Whether files can be created in the folder.
bool isWritableFolder(const std::string& path);

// Writes the bytes through a temporary file and a rename, so a crash leaves old or new.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

} // namespace zb
