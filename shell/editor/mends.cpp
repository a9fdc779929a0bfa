// The editor's plain mends, each through the format's writer.
#include "shell/editor/mends.h"

#include <filesystem>

#include "content/data_text.h"
#include "core/limits.h"
#include "platform/files.h"
#include "shell/editor/live_check.h"
#include "shell/editor/mod_document.h"

namespace zb {

namespace {

std::optional<DataText> parsed(const ModDocumentFile& f)
{
    const FileFormat* format = FindFormat(std::filesystem::path(f.path).filename().string());
    if (!format)
        return std::nullopt;
    try {
        return DataText::Parse(*format, f.held, f.name);
    } catch (const ReadError&) {
        return std::nullopt;
    }
}

// Whether a value is a row from 0 to last.
bool namesRow(const std::string& value, int last)
{
    try {
        size_t used = 0;
        const int row = std::stoi(value, &used);
        return used == value.size() && row >= 0 && row <= last;
    } catch (const std::exception&) {
        return false;
    }
}

bool sameValue(const CellText& a, const CellText& b)
{
    return a.span.begin == b.span.begin && a.span.end == b.span.end;
}

// The file's bytes with a table's count written as n. The writer keeps a count to its rows;
// here the count is what is wrong, so its item's bytes are put right alone.
std::string withCount(const DataText& text, int table, int n)
{
    const ItemSpan at = text.count(table).span;
    std::string bytes = text.bytes();
    bytes.replace(at.begin, at.end - at.begin, std::to_string(n));
    return bytes;
}

// The rows a table holds when its count lets it hold every row there is.
std::optional<int> rowsThere(const DataText& text, int table)
{
    try {
        return DataText::Parse(text.format(),
                               withCount(text, table, int(text.count(table).field->hi)),
                               text.fileName())
            .rows(table);
    } catch (const ReadError&) {
        return std::nullopt;
    }
}

std::optional<Mend> set(size_t file, DataText text, const CellText& c, const std::string& value,
                        std::string what)
{
    if (!SetField(text, c.table, c.row, c.field->name, value).done)
        return std::nullopt;
    return Mend{std::move(what), file, text.bytes()};
}

} // namespace

std::optional<Mend> PlainMend(const ModDocument& doc, const Problem& p)
{
    const std::optional<size_t> file = ProblemFile(doc, p);
    if (!file || doc.readOnly())
        return std::nullopt;
    const std::optional<DataText> text = parsed(doc.file(*file));
    if (!text)
        return std::nullopt;
    // A count: its own line, or the first line after the rows it lets be read.
    const std::vector<const FormatPart*> tables = FormatTables(text->format());
    for (int t = 0; t < int(tables.size()); ++t) {
        const CellText& count = text->count(t);
        const bool atCount = p.line == count.line;
        const bool afterRows = p.kind == Problem::Kind::Warning && p.item == 0 &&
                               p.message.find("raise the number") != std::string::npos;
        if (!atCount && !afterRows)
            continue;
        const std::optional<int> rows = rowsThere(*text, t);
        if (rows && std::to_string(*rows) != count.value)
            return Mend{"Make the count " + std::to_string(*rows) + ", the rows there are", *file,
                        withCount(*text, t, *rows)};
    }
    const CellText* c = text->cellAt(p.line, p.item);
    if (!c || !c->field)
        return std::nullopt;
    // A row of another file beyond its rows.
    if (c->field->kind == FieldKind::Row && !c->field->rowOf.empty()) {
        for (const ModDocumentFile& other : doc.files())
            if (std::filesystem::path(other.path).filename() == c->field->rowOf)
                if (const std::optional<DataText> target = parsed(other);
                    target && target->rows(0) > 0) {
                    const int last = target->rows(0) - 1;
                    if (!namesRow(c->value, last))
                        return set(*file, *text, *c, std::to_string(last),
                                   "Make it " + std::to_string(last) + ", the last row of " +
                                       c->field->rowOf);
                }
        return std::nullopt;
    }
    // A missing mask named in full: its base's name, where the mask folder has that picture.
    if (c->field->kind == FieldKind::Picture && c->field->pictureIn == PictureIn::Mask &&
        p.kind == Problem::Kind::Error)
        for (const CellText& base : text->cells())
            if (&base != c && base.table == c->table && base.row == c->row && base.field &&
                base.field->kind == FieldKind::Picture &&
                base.field->pictureIn == PictureIn::Base && base.line == c->line - 1 &&
                !sameValue(base, *c) &&
                isReadableFile(resolveInside(doc.maskFolder(), base.value), kPictureFileBytes))
                return set(*file, *text, *c, base.value, "Name it " + base.value + ", as its base");
    return std::nullopt;
}

} // namespace zb
