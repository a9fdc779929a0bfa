// "zimbrool --set": one value of a MOD's data file set from the command line, for authors who
// script their edits.
#pragma once
#include <ostream>
#include <string>

namespace zb {

class PictureLoader;

// Sets FIELD (the guide's name or the label, any letter case) of ROW (from 0, "NAME:N" in a
// file of several tables such as sounds.txt's "enemy type:0", or "-" for a value outside the
// rows) in FILE ("enemy.txt", "Easy.zfs") of MOD (a name in index.txt or a
// MOD folder), changing only that value's bytes, then prints what changed and what the checker
// says of the value. Exit status as --check; a refused value changes nothing and is told.
int SetModValue(PictureLoader& pictures, const std::string& programFolder,
                const std::string& userFolder, const std::string& mod, const std::string& file,
                const std::string& row, const std::string& field, const std::string& value,
                std::ostream& out);

} // namespace zb
