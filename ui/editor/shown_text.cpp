// A file's bytes as shown text and an edit of it back into bytes.
#include "ui/editor/shown_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QUtf8StringView>
#include <algorithm>

#include "platform/text_decoding.h"

namespace zb {

namespace {

// The bytes of the UTF-8 sequence that starts with lead.
size_t sequenceLength(unsigned char lead)
{
    // The lead byte alone gives the length, 0xE2 giving 3. A byte under 0xC0 counts as 1, so the
    // walk always moves on.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

ShownText::ShownText(const std::string& bytes) : bytes_(bytes)
{
    // One invalid sequence makes the whole file windows-1252, one character per byte.
    utf8_ = QUtf8StringView(bytes).isValidUtf8();
    const size_t newline = bytes.find('\n');
    // The first newline settles the line end that encode() writes for new lines.
    if (newline != std::string::npos && newline > 0 && bytes[newline - 1] == '\r')
        lineEnd_ = "\r\n";
    size_t i = utf8_ && bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; // a byte order mark stays
    while (i < bytes.size()) {
        if (bytes.compare(i, 2, "\r\n") == 0) {
            text_ += QChar('\n');
            byteAt_.push_back(i);
            i += 2;
            continue;
        }
        const size_t n = utf8_ ? std::min(sequenceLength(bytes[i]), bytes.size() - i) : 1;
        const QString piece = utf8_ ? QString::fromUtf8(bytes.data() + i, qsizetype(n))
                                    : QString::fromStdString(decodeWindows1252(bytes.substr(i, 1)));
        // Outside the basic plane a character takes two QChars, and both get the same byte offset,
        // keeping byteAt_ in step with text_.
        for (qsizetype k = 0; k < piece.size(); ++k)
            byteAt_.push_back(i);
        text_ += piece;
        i += n;
    }
    byteAt_.push_back(bytes.size());
}

QByteArray ShownText::encode(const QString& part) const
{
    QString lines = part;
    lines.replace(QChar('\n'), QString::fromLatin1(lineEnd_));
    if (utf8_)
        return lines.toUtf8();
    QStringEncoder cp1252("windows-1252");
    return cp1252.isValid() ? QByteArray(cp1252.encode(lines)) : lines.toLatin1();
}

qsizetype ShownText::charAt(size_t byte) const
{
    if (byte >= byteAt_.back())
        return text_.size();
    // The last character starting at or before the byte is wanted. For "a\r\nb" byteAt_ is 0, 1,
    // 3, 4, so byte 2 gives character 1, the newline. A byte inside the order mark gives 0.
    const auto after = std::upper_bound(byteAt_.begin(), byteAt_.end() - 1, byte);
    return std::max<qsizetype>(0, (after - byteAt_.begin()) - 1);
}

std::string ShownText::edited(const QString& now) const
{
    const qsizetype before = text_.size(), after = now.size();
    qsizetype start = 0;
    while (start < before && start < after && text_[start] == now[start])
        ++start;
    if (start > 0 && text_[start - 1].isHighSurrogate())
        --start; // never between the halves of one character
    qsizetype tail = 0;
    // The bounds keep the tail from overlapping the common start: "aa" turned into "aaa" has start
    // 2 and tail 0, so one "a" is inserted.
    while (tail < before - start && tail < after - start &&
           text_[before - 1 - tail] == now[after - 1 - tail])
        ++tail;
    if (tail > 0 && text_[before - tail].isLowSurrogate())
        --tail;
    const QByteArray middle = encode(now.mid(start, after - start - tail));
    // With no tail, the index is the extra last entry of byteAt_, the file's end.
    return bytes_.substr(0, byteAt_[size_t(start)]) + middle.toStdString() +
           bytes_.substr(byteAt_[size_t(before - tail)]);
}

} // namespace zb
