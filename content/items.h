#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zb {

// A MOD file that cannot be read as its format says: names the file, the line, the item
// read and what was expected there.
class ReadError : public std::runtime_error {
public:
    ReadError(std::string file, int line, std::string item, std::string expected);
    const std::string file;
    const int line;
    const std::string item;
    const std::string expected;
};

// Reads a data file as one stream of items: commas and line ends end items, blanks before
// an item are skipped, a quoted item runs to the next quote, trailing blanks are dropped.
class ItemReader {
public:
    // text is the whole file, already decoded; fileName is what errors report.
    ItemReader(std::string fileName, std::string text);
    // Opens a real file; a missing or unreadable file is a ReadError.
    static ItemReader open(const std::string& path);

    // One item; reading past the end is a ReadError naming what was expected.
    std::string item(const std::string& expected);
    // Items up to and including the first empty one.
    void skipHeader();
    void separator() { item("a separator line"); }

    // Labelled values: a label item (discarded) and the value item.
    std::string text(const std::string& field);
    int16_t int16(const std::string& field);
    int32_t int32(const std::string& field);
    double number(const std::string& field);
    bool flag(const std::string& field);
    // A labelled count of table rows, at most capacity.
    int32_t count(const std::string& field, int32_t capacity);

    // Unlabelled values (scheme files).
    int16_t int16Item(const std::string& field);
    bool flagItem(const std::string& field);

    const std::string& fileName() const { return file_; }
    bool atEnd() const { return pos_ >= text_.size(); }

    [[noreturn]] void fail(const std::string& item, const std::string& expected) const;

private:
    template <typename T>
    T whole(const std::string& field);
    bool toFlag(const std::string& item, const std::string& field) const;

    std::string file_;
    std::string text_;
    size_t pos_ = 0;
    int line_ = 1;     // line of the read position
    int itemLine_ = 1; // line where the last item began
};

} // namespace zb
