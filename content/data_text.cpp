// A data file's text read through its format, and the writer that edits it in place.
#include "content/data_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/numbers.h"
#include "platform/files.h"
#include "platform/text_decoding.h"
#include "platform/text_source.h"

namespace zb {

namespace {

// UTF-8 byte order mark. Parse keeps it in the stored bytes and leaves it out of the body it
// walks, so positions in the two differ by its three bytes.
const std::string kBom = "\xEF\xBB\xBF";

// Gives the position of the first byte of the line that holds pos. A pos just after a line feed is
// already a line start and comes back unchanged.
size_t lineStart(const std::string& s, size_t pos)
{
    while (pos > 0 && s[pos - 1] != '\n')
        --pos;
    return pos;
}

// Gives the position after the line feed that ends pos's line, or the size of the text when the
// last line has none. Callers that insert at the end must therefore check for the absent line feed
// themselves.
size_t pastLineEnd(const std::string& s, size_t pos)
{
    const size_t nl = s.find('\n', pos);
    return nl == std::string::npos ? s.size() : nl + 1;
}

// A whole number as the readers take it: decimals rounded half to even; anything else none.
bool wholeValue(const std::string& item, double& out)
{
    char* end = nullptr;
    // strtod consumes nothing from an empty item, so end would equal the end of the text and the
    // test below would let it pass as 0.
    if (item.empty())
        return false;
    out = std::strtod(item.c_str(), &end);
    // Text left over after the number, as in 12px, makes it no number. strtod also accepts inf and
    // nan, which the finite test turns away before callers convert the value to an integer.
    if (end != item.c_str() + item.size() || !std::isfinite(out))
        return false;
    out = roundHalfEven(out);
    return true;
}

// Follows a file's parts with the item reader, noting every value where it stands.
class Walk {
public:
    // The format and the body are held by reference and must outlive the walk. offset is the
    // length of the byte order mark: added to a position in body, it gives the position in the
    // file's bytes.
    Walk(const FileFormat& format, const std::string& body, size_t offset, TextEncoding encoding,
         const std::string& fileName)
        : format_(format), in_(fileName, body), offset_(offset), encoding_(encoding), body_(body)
    {
    }

    // Appends to the four lists in file order. tableStart gets one entry for each Rows part, and
    // counts gets the index in cells of each count; an index stays right when the vector grows and
    // moves its elements.
    void run(std::vector<CellText>& cells, std::vector<RowLines>& rows,
             std::vector<size_t>& tableStart, std::vector<size_t>& counts)
    {
        cells_ = &cells;
        if (format_.header)
            in_.skipHeader();
        // Carries the number of rows from a Count part to the Rows part that follows it.
        int32_t lastCount = 0;
        int table = -1;
        for (const FormatPart& p : format_.parts) {
            switch (p.is) {
            case FormatPart::Is::Separator:
                in_.separator();
                // A table without rows starts after this separator's line, so the separator has to
                // move lastEnd_ too.
                lastEnd_ = in_.span().end;
                break;
            case FormatPart::Is::Field: read(p.field, -1, -1); break;
            case FormatPart::Is::Count: {
                counts.push_back(cells.size());
                const CellText& c = read(p.field, -1, -1);
                double n = 0;
                // An unreadable, zero or negative count gives no rows. The cap at the field's
                // upper limit is applied while the number is still a double, so a count such as
                // 1e12 cannot overflow the cast to int32_t.
                lastCount = wholeValue(c.value, n) && n > 0
                                ? static_cast<int32_t>(std::min<double>(n, p.field.hi))
                                : 0;
                break;
            }
            case FormatPart::Is::Rows:
                ++table;
                // Noted before any row is read: it is the place where AddRow puts the first row of
                // an empty table.
                tableStart.push_back(offset_ + pastLineEnd(body_, lastEnd_));
                // Reading stops at the count, or earlier when nextTextLine finds no further line,
                // so the rows recorded can be fewer than the count cell says.
                for (int32_t r = 0; r < lastCount && in_.nextTextLine() > 0; ++r) {
                    size_t begin = std::string::npos;
                    // npos means that the row's first line is not known yet. A separator sets it;
                    // without one, the first field of the row does.
                    if (p.separatorPerRow) {
                        in_.separator();
                        begin = lineStart(body_, in_.span().begin);
                        lastEnd_ = in_.span().end;
                    }
                    for (const FieldFormat& f : p.row) {
                        const CellText& c = read(f, table, r);
                        // Spans in a cell are positions in the file's bytes, while lineStart
                        // searches the body, so the offset comes off again. With a mark of 3
                        // bytes, a label at 43 is looked up at 40.
                        if (begin == std::string::npos)
                            begin = lineStart(body_, (c.label.end > c.label.begin ? c.label.begin
                                                                                  : c.span.begin) -
                                                         offset_);
                        if (f.kind == FieldKind::Special)
                            for (const SpecialVariant& v : f.variants)
                                if (v.word == c.value)
                                    for (const FieldFormat& added : v.adds)
                                        read(added, table, r);
                    }
                    // The range runs from the start of the row's first line to past the line feed
                    // of its last item, separator and a special's added lines included. Cutting it
                    // out removes whole lines.
                    rows.push_back(
                        {table, r, {offset_ + begin, offset_ + pastLineEnd(body_, lastEnd_)}});
                }
                break;
            }
        }
    }

private:
    // Reads one item, or a label and its value, and records it as a cell. table and row are -1 for
    // a field outside the tables. The cell points at f inside the format, so the format must
    // outlive the cells.
    const CellText& read(const FieldFormat& f, int table, int row)
    {
        CellText c;
        c.table = table;
        c.row = row;
        c.field = &f;
        // The label's text is dropped and its place kept. Without labels c.label stays as built,
        // which other code recognises by its end not being greater than its begin.
        if (format_.labelled) {
            in_.item("the label of the " + f.name);
            c.label = shifted(in_.span());
        }
        std::string value = in_.item("the " + f.name);
        // Values are held in UTF-8 whatever the file's encoding, but the span below measures raw
        // bytes. Its length can differ from the value's, through decoding as well as quotes.
        c.value = encoding_ == TextEncoding::Windows1252 ? decodeWindows1252(value) : value;
        c.span = shifted(in_.span());
        // Taken after the value was read, so line and item are the value's; cellAt relies on a
        // label standing one item before it.
        c.line = in_.place().line;
        c.item = in_.place().item;
        lastEnd_ = in_.span().end;
        cells_->push_back(std::move(c));
        return cells_->back();
    }

    // Turns a span in the body into one in the file's bytes.
    ItemSpan shifted(ItemSpan s) const { return {s.begin + offset_, s.end + offset_}; }

    const FileFormat& format_;
    ItemReader in_;
    size_t offset_;
    TextEncoding encoding_;
    const std::string& body_;
    std::vector<CellText>* cells_ = nullptr;
    // End of the last item or separator read, as a position in the body without the offset.
    size_t lastEnd_ = 0;
};

// An item for a value: quoted when it holds a comma or blanks at an end, or when it was;
// an empty one quoted when it is new, so it shows.
std::string quotedIfNeeded(const std::string& value, bool wasQuoted, bool isNew)
{
    if (value.empty())
        return wasQuoted || isNew ? "\"\"" : "";
    // front and back need a value that is not empty, which the return above ensures. Quotes inside
    // the value are not escaped here; RefusedValue turns such values down before SetField gets
    // this far.
    const bool needs = wasQuoted || value.find(',') != std::string::npos || value.front() == ' ' ||
                       value.front() == '\t' || value.back() == ' ' || value.back() == '\t';
    return needs ? '"' + value + '"' : value;
}

// The limits are doubles; the cast makes the message say 1 to 100 and not 1.000000 to 100.000000.
std::string wholeRange(const FieldFormat& f)
{
    return std::to_string(static_cast<int64_t>(f.lo)) + " to " +
           std::to_string(static_cast<int64_t>(f.hi));
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The length test comes first, because the subtraction would wrap around for a value shorter
    // than the ending.
    return s.size() >= tail.size() &&
           equalsIgnoringCase(std::string_view(s).substr(s.size() - tail.size()), tail);
}

// The text of one new line: label and value, or the value alone.
std::string newLine(const DataText& text, const FieldFormat& f, const std::string& value)
{
    std::string line = text.format().labelled ? f.label + "," : "";
    return line + quotedIfNeeded(value, false, true) + text.lineEnd();
}

// Builds a row from the fields' default values. number is the row's position counted from 0; the
// heading shows it as it is, while numbered labels add firstNumber. Rows further down keep the
// numbers in their text, since nothing renumbers them.
std::string newRow(const DataText& text, const FormatPart& rows, int number)
{
    std::string out;
    if (rows.separatorPerRow)
        out +=
            (rows.heading.empty() ? ""
                                  : "--- " + rows.heading + " " + std::to_string(number) + " ---") +
            text.lineEnd();
    for (const FieldFormat& f : rows.row) {
        std::string line = newLine(text, f, f.defaultValue);
        // The number goes between the label and its comma: for position 2 and a firstNumber of 1,
        // "Name," becomes "Name 3,".
        if (NumberedRow(f, &rows) && text.format().labelled)
            line.insert(f.label.size(), " " + std::to_string(number + rows.firstNumber));
        out += line;
    }
    return out;
}

// The file's bytes for a value in UTF-8; none when its encoding has no place for a character.
std::optional<std::string> encoded(const DataText& text, const std::string& value)
{
    return text.encoding() == TextEncoding::Windows1252 ? encodeWindows1252(value)
                                                        : std::optional<std::string>(value);
}

// Replaces the bytes from at.begin up to at.end. An empty range inserts and empty bytes delete.
struct Splice {
    ItemSpan at;
    std::string bytes;
};

// Applies splices that do not overlap and reads the result again.
void apply(DataText& text, std::vector<Splice> splices)
{
    // Applied from the last position to the first, so a change of length does not move the places
    // still to come. With splices at 10 and 50, the one at 50 goes first and 10 still holds.
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at.begin > b.at.begin; });
    std::string bytes = text.bytes();
    for (const Splice& s : splices)
        bytes.replace(s.at.begin, s.at.end - s.at.begin, s.bytes);
    // Parsing again renews cells, row lines, table starts and the count together. Pointers and
    // references into the old text, such as those from cell or rowLines, must not be used after
    // this.
    text = DataText::Parse(text.format(), std::move(bytes), text.fileName());
}

// Gives null for a table number outside the format, which AddRow reports as a missing table.
const FormatPart* tablePart(const DataText& text, int table)
{
    const auto tables = FormatTables(text.format());
    return table >= 0 && table < static_cast<int>(tables.size())
               ? tables[static_cast<size_t>(table)]
               : nullptr;
}

const RowLines* rowLines(const DataText& text, int table, int row)
{
    for (const RowLines& r : text.rowLines())
        if (r.table == table && r.row == row)
            return &r;
    return nullptr;
}

// Overwrites the whole item of the count, quotes included if it had them.
Splice countSplice(const DataText& text, int table, int rows)
{
    return {text.count(table).span, std::to_string(rows)};
}

} // namespace

// The bytes are kept whole and the cells only point into them, so an edit leaves everything
// outside its splices as it was. The format is kept by address and must outlive the result.
DataText DataText::Parse(const FileFormat& format, std::string bytes, std::string fileName)
{
    DataText t;
    t.format_ = &format;
    t.fileName_ = std::move(fileName);
    t.bytes_ = std::move(bytes);
    t.bom_ = t.bytes_.rfind(kBom, 0) == 0 ? kBom.size() : 0;
    const std::string body = t.bytes_.substr(t.bom_);
    // When decodeText gives the body back unchanged, the file counts as UTF-8. Otherwise it is
    // taken as Windows-1252: the walk decodes its values and SetField encodes them back.
    t.encoding_ = decodeText(t.bytes_) == body ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    // Line end for lines added later. One CRLF anywhere decides for CRLF, as does a file without
    // any line feed; a plain line feed is used when the file has no other kind.
    t.lineEnd_ = body.find("\r\n") != std::string::npos || body.find('\n') == std::string::npos
                     ? "\r\n"
                     : "\n";
    Walk(format, body, t.bom_, t.encoding_, t.fileName_)
        .run(t.cells_, t.rowLines_, t.tableStart_, t.counts_);
    return t;
}

// The format is chosen by the file's name alone, without its folder. An unknown name throws before
// anything is read, and an unreadable file throws after.
DataText DataText::Open(const std::string& path, const TextSource* source)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const FileFormat* format = FindFormat(name);
    if (!format)
        throw ReadError(path, 0, "", "a data file of a known format");
    auto bytes = ReadText(source, path);
    if (!bytes)
        throw ReadError(path, 0, "", "an existing, readable file");
    return Parse(*format, std::move(*bytes), path);
}

int DataText::rows(int table) const
{
    // Counts the rows found in the text, which may be fewer than the count cell claims.
    int n = 0;
    for (const RowLines& r : rowLines_)
        n += r.table == table;
    return n;
}

// A linear search that returns the first match. Fields outside the tables are found with table and
// row -1. The pointer lasts until the next edit of the text.
const CellText* DataText::cell(int table, int row, std::string_view field) const
{
    for (const CellText& c : cells_)
        if (c.table == table && c.row == row && FieldNamed(*c.field, field))
            return &c;
    return nullptr;
}

const CellText* DataText::cellAt(int line, int item) const
{
    const CellText* only = nullptr;
    int onLine = 0;
    for (const CellText& c : cells_) {
        if (c.line != line)
            continue;
        // Pointing at a label finds its value too: with the label at item 1 and the value at item
        // 2, both positions give the same cell.
        if (c.item == item || (c.label.end > c.label.begin && c.item == item + 1))
            return &c;
        only = &c;
        ++onLine;
    }
    // Item 0 names a line without an item. It gives a cell when the line holds exactly one, and
    // null when the choice would be ambiguous.
    return item == 0 && onLine == 1 ? only : nullptr;
}

// Returns the reason for refusing the value, or an empty string when the value is accepted.
std::string RefusedValue(const FieldFormat& f, const std::string& value)
{
    // quotedIfNeeded puts quotes around a value without escaping, so a quote inside would end the
    // item early.
    if (value.find('"') != std::string::npos)
        return "a value cannot hold a double quote";
    if (value.find_first_of("\r\n") != std::string::npos)
        return "a value is one line";
    switch (f.kind) {
    case FieldKind::Whole:
    case FieldKind::Row: {
        char* end = nullptr;
        // Stricter than reading: wholeValue rounds 2.5 to 2, but here a fraction is refused, so
        // the file shows the number that is used. The comparison with floor also refuses nan,
        // which is unequal to itself.
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || end != value.c_str() + value.size() || v != std::floor(v) ||
            v < f.lo || v > f.hi)
            return f.name + " takes a whole number from " + wholeRange(f);
        return "";
    }
    case FieldKind::Number: {
        char* end = nullptr;
        // strtod takes more than the file should hold. The character list below refuses
        // hexadecimal, nan and leading blanks, and the finite test refuses numbers that overflow,
        // such as 1e999.
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) ||
            value.find_first_not_of("+-.0123456789eE") != std::string::npos)
            return f.name + " takes a number such as 0.5";
        return "";
    }
    case FieldKind::Flag:
        return value == "#TRUE#" || value == "#FALSE#" ? "" : f.name + " takes #TRUE# or #FALSE#";
    case FieldKind::Special: {
        std::string words;
        for (const SpecialVariant& v : f.variants) {
            if (v.word == value)
                return "";
            words += v.word + ", ";
        }
        // none is accepted even when no variant carries that word. words already ends in a comma
        // and a space, so the message runs on to "or none".
        return value == "none" ? "" : f.name + " takes " + words + "or none (in lower case)";
    }
    case FieldKind::Sound:
        // Checks just the ending, in either case; whether the file exists is not looked at.
        return value.empty() || endsWith(value, ".wav") || endsWith(value, ".ogg")
                   ? ""
                   : f.name + " takes a WAV or OGG file's name, or nothing";
    default: return "";
    }
}

// On refusal done stays unset, why holds the reason and the text is untouched.
Edit SetField(DataText& text, int table, int row, std::string_view field, const std::string& value)
{
    Edit edit;
    const CellText* cell = text.cell(table, row, field);
    if (!cell) {
        edit.why = "no field \"" + std::string(field) + "\" in " +
                   (row < 0 ? std::string("the file") : "row " + std::to_string(row)) + " of " +
                   text.format().file;
        return edit;
    }
    const FieldFormat& f = *cell->field;
    // Copied now, because apply replaces the cells that cell points into.
    edit.before = cell->value;
    // Compares addresses to tell whether this cell is a table's count. Writing a count by hand
    // would make it disagree with the rows, so AddRow and RemoveRow write it.
    for (size_t t = 0; t < FormatTables(text.format()).size(); ++t)
        if (&text.count(static_cast<int>(t)) == cell)
            edit.why = "the number of rows follows the rows: add or remove a row instead";
    if (edit.why.empty())
        edit.why = RefusedValue(f, value);
    const std::optional<std::string> bytes = encoded(text, value);
    if (edit.why.empty() && !bytes)
        edit.why = "the file is saved in Windows-1252, which has no place for a character of "
                   "the value";
    if (!edit.why.empty())
        return edit;
    edit.done = true;
    edit.after = value;
    // An unchanged value counts as done without a splice. For a special this also keeps the values
    // in its added lines, which the code below would replace with defaults.
    if (value == cell->value)
        return edit;

    // The test for an empty span comes first, since the byte at its start would belong to whatever
    // follows the item.
    const bool wasQuoted =
        cell->span.end > cell->span.begin && text.bytes()[cell->span.begin] == '"';
    std::vector<Splice> splices = {{cell->span, quotedIfNeeded(*bytes, wasQuoted, false)}};
    if (f.kind == FieldKind::Special) {
        // The old variant's lines go; the new one's defaults follow the special's line.
        const auto* variantOf = [&](const std::string& word) -> const SpecialVariant* {
            for (const SpecialVariant& v : f.variants)
                if (v.word == word)
                    return &v;
            return nullptr;
        }(cell->value);
        // Starts just past the special's own line and grows to the furthest added line found. If
        // the old word had no added lines, the range stays empty and the splice below purely
        // inserts.
        size_t lastOld = pastLineEnd(text.bytes(), cell->span.end);
        if (variantOf)
            for (const FieldFormat& added : variantOf->adds)
                if (const CellText* c = text.cell(table, row, added.name))
                    lastOld = std::max(lastOld, pastLineEnd(text.bytes(), c->span.end));
        std::string lines;
        for (const SpecialVariant& v : f.variants)
            if (v.word == value)
                for (const FieldFormat& added : v.adds)
                    lines += newLine(text, added, added.defaultValue);
        const size_t after = pastLineEnd(text.bytes(), cell->span.end);
        // The special stands on the last line and that line has no line feed, so one goes in
        // first; otherwise the new lines would be joined to its value.
        if (after == text.bytes().size() && !text.bytes().empty() && text.bytes().back() != '\n')
            lines = text.lineEnd() + lines;
        splices.push_back({{after, lastOld}, lines});
    }
    apply(text, std::move(splices));
    return edit;
}

// Inserts a default row behind row after; -1 puts it before the first row. before and after in the
// result are row counts, not values.
Edit AddRow(DataText& text, int table, int after)
{
    Edit edit;
    const FormatPart* rows = tablePart(text, table);
    const int n = rows ? text.rows(table) : 0;
    if (!rows || after < -1 || after >= n) {
        edit.why = rows ? "row " + std::to_string(after) + " is not in the file (it has " +
                              std::to_string(n) + " rows)"
                        : "the file has no such table";
        return edit;
    }
    // The walk caps the count at this limit, so a row beyond it would be in the file and not be
    // read.
    if (n >= static_cast<int>(text.count(table).field->hi)) {
        edit.why = "the table is full";
        return edit;
    }
    const RowLines* next = after >= 0 ? rowLines(text, table, after)
                           : n > 0    ? rowLines(text, table, 0)
                                      : nullptr;
    // With three rows and after 1, the new row goes in at the end of row 1's lines and becomes row
    // 2. For -1 it goes before row 0, or at the table's start when there are no rows.
    const size_t at = after >= 0 ? next->lines.end
                      : next     ? next->lines.begin
                                 : text.tableStart(table);
    std::string row = newRow(text, *rows, after + 1);
    if (at == text.bytes().size() && !text.bytes().empty() && text.bytes().back() != '\n')
        row = text.lineEnd() + row;
    edit.before = std::to_string(n);
    edit.after = std::to_string(n + 1);
    // Both splices are built from the old text before apply runs. The count is written from the
    // rows found, so a count of 5 over 3 rows becomes 4.
    apply(text, {{{at, at}, row}, countSplice(text, table, n + 1)});
    edit.done = true;
    return edit;
}

std::vector<RowReference> ReferencesFrom(const DataText& text, const std::string& file,
                                         int32_t from)
{
    std::vector<RowReference> refs;
    for (const CellText& c : text.cells()) {
        double v = 0;
        // The match is by file name, without case, and not by table. Values are rounded as in
        // reading before they are compared with from.
        if (c.field->kind == FieldKind::Row && equalsIgnoringCase(c.field->rowOf, file) &&
            wholeValue(c.value, v) && v >= from)
            refs.push_back({c.table, c.row, c.field->name, static_cast<int32_t>(v), c.line});
    }
    return refs;
}

// Removes the row, then lists this file's own references to that row number or higher, without
// changing them. After removing row 3, a 3 named the row that is gone and a 5 now means the row
// that was 6. An empty list can also mean that there was no such row.
std::vector<RowReference> RemoveRow(DataText& text, int table, int row)
{
    const RowLines* lines = rowLines(text, table, row);
    if (!lines)
        return {};
    const int n = text.rows(table);
    apply(text, {{lines->lines, ""}, countSplice(text, table, n - 1)});
    return ReferencesFrom(text, text.format().file, row);
}

namespace {

std::string newLabel(const FieldFormat& f)
{
    return f.meaning.empty() ? f.label : f.label + " (" + f.meaning + ")";
}

// "A mommy has 2 more rows: child type and child count."
std::string variantNote(const SpecialVariant& v)
{
    std::string note = "A " + v.word + " has " + std::to_string(v.adds.size()) + " more row" +
                       (v.adds.size() == 1 ? "" : "s") + ":";
    for (size_t i = 0; i < v.adds.size(); ++i)
        note += (i == 0 ? " " : " and ") + v.adds[i].name;
    return note + ".";
}

} // namespace

// Writes a complete file from the format's defaults, in the order in which Walk::run reads the
// parts, so the two must change together.
std::string NewDataFileText(const FileFormat& format, const std::string& eol)
{
    std::string out;
    const auto line = [&](const std::string& text) { out += text + eol; };
    const auto value = [&](const FieldFormat& f) {
        const std::string item = quotedIfNeeded(f.defaultValue, false, true);
        // The label can carry a meaning with a comma in it, so it is quoted when needed; an empty
        // default is written as a pair of quotes.
        line(format.labelled ? quotedIfNeeded(newLabel(f), false, false) + "," + item : item);
    };
    if (format.header) {
        line(format.file + " - " + format.about + ".");
        line("Below the blank line each row is a label and its value. The label is for you: the "
             "game skips it.");
        line("A separator line is blank or a heading without commas. Quote a value with a comma.");
        for (const FormatPart& p : format.parts)
            for (const FieldFormat& f : p.row)
                for (const SpecialVariant& v : f.variants)
                    if (!v.adds.empty())
                        line(variantNote(v));
        line("The help page of menu Help leads to the guide to every value.");
        line("");
    }
    int rows = 0;
    for (const FormatPart& p : format.parts) {
        switch (p.is) {
        case FormatPart::Is::Separator: line(p.heading); break;
        case FormatPart::Is::Field: value(p.field); break;
        case FormatPart::Is::Count:
            value(p.field);
            // The default count decides how many rows the next Rows part writes, as lastCount does
            // in reading. A default that is no number gives 0.
            rows = std::atoi(p.field.defaultValue.c_str());
            break;
        case FormatPart::Is::Rows:
            for (int r = 0; r < rows; ++r) {
                if (p.separatorPerRow)
                    line(p.heading.empty() ? ""
                                           : "--- " + p.heading + " " + std::to_string(r) + " ---");
                for (const FieldFormat& f : p.row)
                    value(f);
            }
            break;
        }
    }
    return out;
}

bool SaveDataText(const DataText& text, const std::string& path)
{
    // The bytes go out as they stand, byte order mark and original encoding included; the result
    // is the writer's own.
    return writeFileAtomically(path, text.bytes());
}

} // namespace zb
