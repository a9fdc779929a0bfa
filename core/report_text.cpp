// Quoting text from a MOD or the settings in a report: cut short, NUL bytes shown.
#include "core/report_text.h"

#include "core/limits.h"

namespace zb {

std::string ReportQuote(const std::string& text, size_t maxChars)
{
    std::string out;
    size_t chars = 0;
    for (char c : text) {
        const bool startsChar = (static_cast<unsigned char>(c) & 0xC0) != 0x80; // not a UTF-8 tail
        if (startsChar && chars++ == maxChars)
            return out + "\u2026";
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\0')
            out += "\\0";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
        } else
            out += c;
    }
    return out;
}

std::string HtmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ReportQuoted(const std::string& text)
{
    std::string s(1, '"'); // appended: "\"" + text trips a false overlap warning of GCC 12
    return s.append(ReportQuote(text, kReportItemChars)).append(1, '"');
}

} // namespace zb
