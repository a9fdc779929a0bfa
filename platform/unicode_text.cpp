// Unicode's view of UTF-8 text, through ICU.
#include "platform/unicode_text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace zb {

std::string composedText(const std::string& utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it is never deleted here.
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return utf8;
    const icu::UnicodeString composed = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
    std::string out;
    return U_FAILURE(status) ? utf8 : composed.toUTF8String(out);
}

NameLook lookOf(const std::string& utf8)
{
    NameLook look;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    // Steps by whole code points, so a character stored as a surrogate pair is tested once, as
    // itself. Empty text skips the loop and keeps showsNothing true.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        if (!u_isUWhiteSpace(c) && !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            look.showsNothing = false;
        look.turnsDirection = look.turnsDirection || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
        // Set by U+FEFF anywhere in the text, not just at its start; like turnsDirection, it stays
        // set once found.
        look.byteOrderMark = look.byteOrderMark || c == 0xFEFF;
    }
    return look;
}

} // namespace zb
