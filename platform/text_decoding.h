// Text decoding: UTF-8 kept, Windows-1252 turned into it, and the signs of text saved in
// another form (UTF-16, another code page).
#pragma once
#include <optional>
#include <string>

namespace zb {

// Whether text bytes are UTF-16: a byte order mark, or NUL bytes every other byte.
bool looksUtf16(const std::string& bytes);
// The first line (from 1) of bytes that are not UTF-8 where three letters or more in a row lie
// above 0xBF: Windows-1252 reads them as runs of accented letters, which is how text saved in
// another code page (Cyrillic, Greek) looks. 0 when there is none.
int otherCodePageLine(const std::string& bytes);

// A text file's bytes as UTF-8: bytes that are valid UTF-8 stay as they are (a leading byte
// order mark dropped), anything else is Windows-1252, so a MOD made on Windows reads unchanged.
std::string decodeText(const std::string& bytes);
// Windows-1252 bytes to UTF-8.
std::string decodeWindows1252(const std::string& bytes);
// UTF-8 to Windows-1252 bytes; none when a character has no place in it.
std::optional<std::string> encodeWindows1252(const std::string& utf8);

} // namespace zb
