// Reading a file's values in the order its format gives: each value is read, named in reports
// and judged against its usual range as the table says, so a reader only says where it goes.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/formats.h"
#include "content/items.h"
#include "core/state.h"

namespace zb {

class FormatReader {
public:
    // Reads in through the format of file; the header, when the format has one, is skipped.
    FormatReader(ItemReader& in, const char* file);

    // The next part is a separator line.
    void separator();
    // The next part counts the rows of the Rows part that follows.
    CountedRows rows();
    int32_t count();
    // Before row r of the current Rows part: its separator, when each row has one.
    void beginRow(int32_t r);

    // The next value, read as its field's kind and width say and, when it is a number, judged
    // against the usual range unless the caller judges it (judged = false).
    std::string text();
    PlacedText placedText();
    int32_t int32(bool judged = true);
    // The next value under a name the reader gives, for a value named by what it holds
    // ("the sound of spell type 3"); not judged.
    std::string text(const std::string& name);
    int32_t int32(const std::string& name);
    int16_t int16();
    double number();
    bool flag();
    // Unlabelled values (scheme files): a whole number from lo to hi, its name followed by
    // what it takes ("as 0 or 1"), and a flag.
    int32_t wholeItem(int32_t lo, int32_t hi, const std::string& takes = "");
    bool flagItem();
    // A special word, matched exactly (letter case included) against the variants' words in
    // their order, which give `specials`; any other word reads as none, with a warning when it
    // is not "none" or empty. The chosen variant's fields are the row's next values.
    Special special(std::initializer_list<Special> specials);

    // The last value read: its field, its report name and its place.
    const FieldFormat& field() const { return *last_; }
    const std::string& name() const { return lastName_; }
    // The field of the row's next value.
    const FieldFormat& peek() const { return *queue_.front(); }
    // The Rows part of the row being read.
    const FormatPart* rowsPart() const { return rows_; }
    ItemPlace place() const { return in_.place(); }
    // A value read earlier judged by the caller against its field's usual range.
    void judge(const FieldFormat& f, const std::string& name, const ItemPlace& at,
               double value) const;
    // Notes the last value as a reference for the checker, named as it is.
    void refer(Reference::To to, const std::string& text, int32_t index) const;

    ItemReader& items() { return in_; }

private:
    const FieldFormat& next();

    ItemReader& in_;
    const FileFormat& format_;
    size_t part_ = 0;                  // the next part
    const FormatPart* rows_ = nullptr; // the Rows part being read
    int32_t row_ = -1;
    std::vector<const FieldFormat*> queue_; // the row's values still to read
    const FieldFormat* last_ = nullptr;
    std::string lastName_;
};

// The format of a file by its name; the program's own description, so it is always there.
const FileFormat& FormatOf(const char* file);

} // namespace zb
