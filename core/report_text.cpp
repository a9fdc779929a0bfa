// Quoting text from a MOD or the settings in a report: cut short, NUL bytes shown.
#include "core/report_text.h"

namespace zb {

std::string ReportQuote(const std::string& text, size_t maxChars)
{
    std::string out;
    size_t chars = 0;
    for (char c : text) {
        const bool startsChar = (static_cast<unsigned char>(c) & 0xC0) != 0x80; // not a UTF-8 tail
        if (startsChar && chars++ == maxChars)
            return out + "\u2026";
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

} // namespace zb
