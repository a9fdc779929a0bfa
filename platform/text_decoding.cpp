// Text decoding: UTF-8 kept, Windows-1252 turned into it, and the signs of text saved in
// another form (UTF-16, another code page).
#include "platform/text_decoding.h"

#include <algorithm>
#include <iterator>

namespace zb {

namespace {

// Declared ahead because encodeWindows1252 uses it above its definition; both unnamed namespace
// blocks are one and the same.
bool isValidUtf8(const std::string& bytes);

// 0x80-0x9F differ from Latin-1; 0 marks the five unassigned codes, kept as U+FFFD.
constexpr char16_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// All or nothing: one character without a Windows-1252 byte refuses the whole text. That includes
// U+FFFD, so a text in which decodeWindows1252 met an unassigned code cannot be turned back.
std::optional<std::string> encodeWindows1252(const std::string& utf8)
{
    // The loop below reads continuation bytes without a bounds check, which holds only because a
    // cut-off sequence is refused here.
    if (!isValidUtf8(utf8))
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 5 bits for two bytes, 4 for three, 3 for four.
        // E2 82 AC gives 2, then 0x82, then 0x20AC, which stands first in the table and so becomes
        // byte 0x80.
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        // U+0080 to U+009F are left to the table, which holds none of them, so they are refused.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        const auto* at = std::find(std::begin(kHigh1252), std::end(kHigh1252), cp);
        if (cp == 0 || at == std::end(kHigh1252))
            return std::nullopt;
        out += static_cast<char>(0x80 + (at - std::begin(kHigh1252)));
    }
    return out;
}

std::string decodeWindows1252(const std::string& bytes)
{
    const auto& high = kHigh1252;
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0)
            cp = high[c - 0x80] ? high[c - 0x80] : 0xFFFD;
        // Three bytes are the longest form needed, as no value here exceeds 0xFFFD. 0xE9 takes the
        // two-byte branch and becomes C3 A9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off tail.
bool isValidUtf8(const std::string& bytes)
{
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t tail;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        // Stray continuation bytes and the leads C0 and C1, which could only begin overlong forms,
        // match no branch and fail.
        if (c >= 0xC2 && c <= 0xDF) {
            tail = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            tail = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            tail = 3;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // i + tail is the index of the sequence's last byte, so it must lie below n.
        if (i + tail >= n)
            return false;
        for (size_t k = 1; k <= tail; ++k) {
            const unsigned char t = static_cast<unsigned char>(bytes[i + k]);
            if (k == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF))
                return false;
        }
        i += tail + 1;
    }
    return true;
}

} // namespace

// The choice is made for the whole text: a single invalid byte has even its well-formed UTF-8
// sequences read as Windows-1252, a leading byte order mark included.
std::string decodeText(const std::string& bytes)
{
    static const std::string bom = "\xEF\xBB\xBF";
    if (!isValidUtf8(bytes))
        return decodeWindows1252(bytes);
    return bytes.rfind(bom, 0) == 0 ? bytes.substr(bom.size()) : bytes;
}

bool looksUtf16(const std::string& bytes)
{
    if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0)
        return true;
    // ASCII text in UTF-16: one of each pair of the first bytes is NUL.
    const size_t n = std::min<size_t>(bytes.size(), 64) & ~size_t(1);
    int nulEven = 0, nulOdd = 0;
    for (size_t i = 0; i < n; ++i)
        (i % 2 ? nulOdd : nulEven) += bytes[i] == '\0';
    // Three quarters of the pairs must have their NUL on the same side: with 64 bytes, 24 of 32.
    // Under four bytes only a byte order mark counts.
    return n >= 4 && std::max(nulEven, nulOdd) * 4 >= static_cast<int>(n / 2) * 3;
}

int otherCodePageLine(const std::string& bytes)
{
    if (isValidUtf8(bytes))
        return 0;
    int line = 1, run = 0;
    for (unsigned char c : bytes) {
        if (c == '\n')
            ++line;
        // 0xD7 and 0xF7 are the signs x and ÷, not letters.
        run = c >= 0xC0 && c != 0xD7 && c != 0xF7 ? run + 1 : 0;
        // A newline or plain letter has already reset the run, so the three bytes lie together on
        // the line returned.
        if (run == 3)
            return line;
    }
    return 0;
}

} // namespace zb
