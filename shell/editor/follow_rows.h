// Values that name rows of a data file by their place, kept on the rows they meant when rows of
// that file are removed or change places: the files' Row fields (as ReferencesFrom finds them)
// and the schemes' enemy-type checks, which name enemy.txt's types by position.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zb {

class DataText;
class ModDocument;

// Rows of one file's first table that moved: one removed, or two neighbours that changed places.
struct RowsMoved {
    enum class How { Removed, Swapped };
    std::string file; // "enemy.txt"
    How how = How::Removed;
    int row = 0; // the removed row, or the upper of the two

    // The row a value that named `old` means now. A value that named the removed row keeps its
    // number: no row is what it meant.
    int32_t to(int32_t old) const;
};

// Renumbers the values of text that name rows that moved; a scheme's checks follow enemy
// types. Returns how many values changed.
int FollowRows(DataText& text, const RowsMoved& moved);

// The text files of doc that change when their values follow the rows, with their new bytes;
// file `changed` is read from `changedBytes` (the rows already moved there), the others from
// what the editor holds. A file that cannot be read is left as it is.
struct FollowedFile {
    size_t file = 0;
    std::string bytes;
    int values = 0; // renumbered in it
};
std::vector<FollowedFile> FollowRowsIn(const ModDocument& doc, size_t changed,
                                       const std::string& changedBytes, const RowsMoved& moved);

} // namespace zb
