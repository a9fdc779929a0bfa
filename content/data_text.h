// A data file's text as it stands, read through its format: every value's bytes, its label's
// and the rows' lines, the encoding and the line ends; and the writer on it, which changes
// only the bytes an edit is about.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/formats.h"
#include "content/items.h"

namespace zb {

class TextSource;

enum class TextEncoding { Utf8, Windows1252 };

// One value of the file as it stands.
struct CellText {
    int table = -1; // the file's table (FormatTables) it is in; -1: outside the rows
    int row = -1;   // its row in that table
    const FieldFormat* field = nullptr;
    std::string value; // as read, in UTF-8
    ItemSpan span;     // the value's bytes in the file, quotes included
    ItemSpan label;    // the label's bytes; empty when the file has no labels
    int line = 0;      // of the value
    int item = 0;      // its number on that line
};

// Where a row's lines stand: from the start of its first line to past its last line's end.
struct RowLines {
    int table = 0;
    int row = 0;
    ItemSpan lines;
};

class DataText {
public:
    // Reads the bytes as the format says. A file it cannot follow (a row cut off by the end)
    // is a ReadError; a count larger than its rows keeps the rows there are.
    static DataText Parse(const FileFormat& format, std::string bytes, std::string fileName);
    // Reads a file through the source (the disk when null), its format found by its name.
    static DataText Open(const std::string& path, const TextSource* source = nullptr);

    const FileFormat& format() const { return *format_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& bytes() const { return bytes_; }
    TextEncoding encoding() const { return encoding_; }
    bool byteOrderMark() const { return bom_ > 0; }
    // "\r\n" when the file has one, else "\n": what new lines are written with.
    const std::string& lineEnd() const { return lineEnd_; }

    const std::vector<CellText>& cells() const { return cells_; }
    // The rows a table holds (not what its count says).
    int rows(int table) const;
    const std::vector<RowLines>& rowLines() const { return rowLines_; }
    // A value by its field's guide name or label, ignoring case; row -1 outside the rows.
    const CellText* cell(int table, int row, std::string_view field) const;
    // The value at a line and item as a problem names them (item 0: the line's only value).
    const CellText* cellAt(int line, int item) const;

    // Where a table's first row goes when it has none: past the line before it.
    size_t tableStart(int table) const { return tableStart_[static_cast<size_t>(table)]; }
    // The value that counts a table's rows.
    const CellText& count(int table) const { return cells_[counts_[static_cast<size_t>(table)]]; }

private:
    const FileFormat* format_ = nullptr;
    std::string fileName_;
    std::string bytes_;
    size_t bom_ = 0;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string lineEnd_ = "\r\n";
    std::vector<CellText> cells_;
    std::vector<RowLines> rowLines_;
    std::vector<size_t> tableStart_; // where a table's first row goes when it has none
    std::vector<size_t> counts_;     // by table: the index of its count in cells_
};

// What an edit did: refused with why, or done with the item before and after.
struct Edit {
    bool done = false;
    std::string why;
    std::string before;
    std::string after;
};

// Why a value does not fit its field's kind and accepted range; empty when it fits.
std::string RefusedValue(const FieldFormat& field, const std::string& value);

// Sets one value: only its item's bytes change (quoted when it needs quotes, or was). A special
// word that changes also takes the old variant's lines out and writes the new one's defaults.
// A refused value changes nothing; the value it has changes nothing either.
Edit SetField(DataText& text, int table, int row, std::string_view field, const std::string& value);
// Adds a row of defaults after row `after` (-1: first); the table's count follows.
Edit AddRow(DataText& text, int table, int after);

// A value that names a row of a table: the caller may renumber it when rows go.
struct RowReference {
    int table = -1;
    int row = -1;
    std::string field; // the guide's name
    int32_t target = 0;
    int line = 0;
};
// The values of text that name a row of file's table from row `from` on.
std::vector<RowReference> ReferencesFrom(const DataText& text, const std::string& file,
                                         int32_t from);
// Removes a row; the count follows. Returns the file's values that name rows from the
// removed one on (which now name the row after the one they meant).
std::vector<RowReference> RemoveRow(DataText& text, int table, int row);

// A new file of the format: a header that says what it holds (when the format has one), then
// every value with its default, labelled with its name and meaning, and its count's default
// number of rows.
std::string NewDataFileText(const FileFormat& format, const std::string& lineEnd);

// Writes the text through the one atomic write.
bool SaveDataText(const DataText& text, const std::string& path);

} // namespace zb
