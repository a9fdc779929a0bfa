// A text file's bytes as a text widget shows them, and an edit in the widget turned back into
// bytes that change only where the edit was: the file's encoding, byte order mark and line ends
// stay as they were everywhere else.
#pragma once
#include <QString>
#include <string>
#include <vector>

namespace zb {

class ShownText {
public:
    explicit ShownText(const std::string& bytes);
    const QString& text() const { return text_; }
    // The file's bytes with the widget's text put in: only the span between the longest common
    // start and end of the two texts is written again, in the file's encoding and line end.
    std::string edited(const QString& now) const;
    // The character a byte of the file is shown in (the end for a byte past it).
    qsizetype charAt(size_t byte) const;

private:
    QByteArray encode(const QString& part) const;

    std::string bytes_;
    QString text_;
    std::vector<size_t> byteAt_; // the byte each character of text_ starts at, then the end
    bool utf8_ = true;
    const char* lineEnd_ = "\n";
};

} // namespace zb
