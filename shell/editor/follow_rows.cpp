/*
 * Renumbers values that name rows by position after a row is removed or two neighbours are
 * swapped. FollowRowsIn parses the document's data and scheme files and passes each to FollowRows,
 * which rewrites row references through RowsMoved::to, or hands a scheme to followTypes. The
 * document itself is not touched: the caller gets the new bytes of the files that changed.
 */
#include "shell/editor/follow_rows.h"

#include <filesystem>

#include "content/data_text.h"
#include "shell/editor/mod_document.h"

namespace zb {

int32_t RowsMoved::to(int32_t old) const
{
    // With row 2 removed, 5 becomes 4 and 1 stays 1.
    if (how == How::Removed)
        return old > row ? old - 1 : old;
    return old == row ? row + 1 : old == row + 1 ? row : old;
}

namespace {

// A scheme's enemy-type table holds a check per type of enemy.txt, in its order.
int followTypes(DataText& scheme, const RowsMoved& moved)
{
    const int rows = scheme.rows(0);
    if (moved.how == RowsMoved::How::Removed) {
        if (moved.row >= rows)
            return 0;
        RemoveRow(scheme, 0, moved.row);
        return 1;
    }
    // A swap needs both rows in the scheme; a shorter scheme is left alone.
    if (moved.row + 1 >= rows)
        return 0;
    // Copies, since the first SetField overwrites the upper check before the lower one is set from
    // it.
    const std::string upper = scheme.cell(0, moved.row, "check")->value;
    const std::string lower = scheme.cell(0, moved.row + 1, "check")->value;
    if (upper == lower)
        return 0;
    SetField(scheme, 0, moved.row, "check", lower);
    SetField(scheme, 0, moved.row + 1, "check", upper);
    return 2;
}

} // namespace

int FollowRows(DataText& text, const RowsMoved& moved)
{
    if (text.format().file == "*.zfs")
        return moved.file == "enemy.txt" ? followTypes(text, moved) : 0;
    int changed = 0;
    for (const RowReference& r : ReferencesFrom(text, moved.file, moved.row))
        if (const int32_t now = moved.to(r.target); now != r.target) {
            SetField(text, r.table, r.row, r.field, std::to_string(now));
            ++changed;
        }
    return changed;
}

std::vector<FollowedFile> FollowRowsIn(const ModDocument& doc, size_t changed,
                                       const std::string& changedBytes, const RowsMoved& moved)
{
    std::vector<FollowedFile> followed;
    for (size_t i = 0; i < doc.files().size(); ++i) {
        const ModDocumentFile& f = doc.file(i);
        if (f.kind != ModFileKind::Data && f.kind != ModFileKind::Scheme)
            continue;
        const std::string name = std::filesystem::path(f.name).filename().string();
        const FileFormat* format = FindFormat(name);
        if (!format || !f.exists)
            continue;
        try {
            // The bytes returned are the whole file, so the changed file must start from
            // changedBytes or its own row move would be lost.
            DataText text = DataText::Parse(*format, i == changed ? changedBytes : f.held, name);
            if (const int n = FollowRows(text, moved); n > 0)
                followed.push_back({i, text.bytes(), n});
        } catch (const ReadError&) {
        }
    }
    return followed;
}

} // namespace zb
