// Unicode's view of UTF-8 text, through ICU: the composed form names are compared in and the
// characters a name shows.
#pragma once
#include <string>

namespace zb {

// The text in Unicode's composed form (NFC): "e" and a combining accent become "é", so two names
// that look the same compare equal. Text that is not UTF-8 is returned as it is.
std::string composedText(const std::string& utf8);

// What a name shows, character by character; the text must be UTF-8.
struct NameLook {
    bool showsNothing = true;    // only blanks and invisible characters (a zero-width space)
    bool turnsDirection = false; // a character that reorders the text after it
    bool byteOrderMark = false;
};
NameLook lookOf(const std::string& utf8);

} // namespace zb
