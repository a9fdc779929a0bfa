// The item reader every MOD data file and scheme file is read with, its ReadError, and the
// warnings and references it notes for the checker.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/problems.h"
#include "platform/text_source.h"

namespace zb {

// Where an item of a data file stands: the file, its line and its number on that line.
struct ItemPlace {
    std::string file;
    int line = 0;
    int item = 0;
};

// The bytes of an item in its text, from begin to end, its quotes included.
struct ItemSpan {
    size_t begin = 0;
    size_t end = 0;
};

// A labelled count of table rows and where it stands, to judge the rows that follow by it.
struct CountedRows {
    std::string field; // "the number of spell types"
    int32_t count = 0; // never negative: a negative count reads as none
    ItemPlace at;
};

// A text item with its place, for values whose problems show later (a picture name).
struct PlacedText {
    std::string text;
    ItemPlace at;
};

// A MOD file that cannot be read as its format says: names the file, the line, the item
// read and what was expected there. what() is "file:line: message".
class ReadError : public std::runtime_error {
public:
    ReadError(std::string file, int line, std::string item, std::string expected);
    ReadError(const ItemPlace& at, std::string item, std::string expected, std::string message);
    const std::string file;
    const int line;
    const int itemOnLine = 0;
    const std::string item;
    const std::string expected;
    const std::string message;
};

// Reads a data file as one stream of items: commas and line ends end items, blanks before
// an item are skipped, a quoted item runs to the next quote, trailing blanks are dropped.
// With a problem log it also notes what the grammar accepts but is almost surely a mistake.
class ItemReader {
public:
    // text is the whole file, already decoded; fileName is what problems report.
    ItemReader(std::string fileName, std::string text, ProblemLog* log = nullptr);
    // Opens a file through the source (the disk when null); a missing or unreadable file is a
    // ReadError.
    static ItemReader open(const std::string& path, ProblemLog* log = nullptr,
                           const TextSource* source = nullptr);

    // One item; reading past the end is a ReadError naming what was expected.
    std::string item(const std::string& expected);
    // Items up to and including the first empty one.
    void skipHeader();
    // A separator line; one read after other items of its line is a shift (a comma too many).
    void separator();

    // Labelled values: a label item (discarded) and the value item.
    std::string text(const std::string& field);
    PlacedText placedText(const std::string& field);
    int16_t int16(const std::string& field);
    int32_t int32(const std::string& field);
    double number(const std::string& field);
    bool flag(const std::string& field);
    // A labelled count of table rows, at most capacity.
    int32_t count(const std::string& field, int32_t capacity);

    // A count of rows, at most capacity, for rowFollows and endRows.
    CountedRows rows(const std::string& field, int32_t capacity);
    // Before row r of rows: whether the file holds more items. When it does not, the count is
    // larger than the rows: an error at the count's line (noted with a log, and false).
    bool rowFollows(const CountedRows& rows, int32_t r);
    // After the last row: text that follows is rows beyond the count, which the game drops; a
    // warning at its first line.
    void endRows(const CountedRows& rows);
    // The line of the next item that is not blank; 0 at the end of the file.
    int nextTextLine() const;

    // Unlabelled values (scheme files).
    int16_t int16Item(const std::string& field);
    // An unlabelled whole number from lo to hi; anything else, a word included, is a ReadError.
    int32_t wholeItem(const std::string& field, int32_t lo, int32_t hi);
    bool flagItem(const std::string& field);

    const std::string& fileName() const { return file_; }
    bool atEnd() const { return pos_ >= text_.size(); }
    // The place of the last item read.
    ItemPlace place() const { return {file_, itemLine_, itemNo_}; }
    // Where the last item read stands in the text.
    ItemSpan span() const { return span_; }
    ProblemLog* log() const { return log_; }

    [[noreturn]] void fail(const std::string& item, const std::string& expected) const;
    // A problem at an item read earlier (a picture it names cannot be read). With a log it is
    // noted and reading goes on; otherwise, or once the items are read out of place, it throws.
    void error(const ItemPlace& at, const std::string& item, const std::string& expected,
               const std::string& message) const;
    // Notes a warning at an item (nothing without a log). After a shift of the items every
    // later warning of the file would only echo it, so none is noted.
    void warn(const ItemPlace& at, const std::string& message) const;
    void warn(const std::string& message) const { warn(place(), message); }
    // A value the grammar accepts but that spoils play, at the item that holds it: a warning
    // naming the field and its value, what the game does with it and the usual range.
    void unusual(const ItemPlace& at, const std::string& field, double value,
                 const std::string& effect, const std::string& usual) const;
    void unusual(const std::string& field, double value, const std::string& effect,
                 const std::string& usual) const
    {
        unusual(place(), field, value, effect, usual);
    }
    // Notes the last item, read as text or index, as a reference for the checker to resolve
    // (nothing without a log).
    void refer(Reference::To to, const std::string& text, int32_t index,
               const std::string& what) const;

private:
    template <typename T>
    T whole(const std::string& field);
    bool toFlag(const std::string& item, const std::string& field) const;
    void label(const std::string& field);
    // Something that makes every later item be read one place off: noted once, and a later
    // read failure is reported here, where the reading went wrong.
    void shifted(int line, int itemNo, const std::string& why);
    [[noreturn]] void raise(const ItemPlace& at, const std::string& item,
                            const std::string& expected, std::string message) const;
    std::string notANumber(const std::string& item, const std::string& field) const;

    std::string file_;
    std::string text_;
    ProblemLog* log_ = nullptr;
    size_t pos_ = 0;
    int line_ = 1;           // line of the read position
    int itemsOnLine_ = 0;    // items begun on line_
    int itemLine_ = 1;       // line where the last item began
    int itemNo_ = 0;         // its number on that line
    ItemSpan span_;          // of the last item
    bool endedLine_ = false; // the last item was closed by a line end or the file's end
    int shiftLine_ = 0;      // where the items began to be read one place off; 0 not
    std::string shiftWhy_;
};

} // namespace zb
