/*
 * Changes one value in a MOD's text file and tells what the checker then says. SetModValue first
 * tests FILE and ROW against the file's format, with tableOf turning ROW into a table index, so
 * that mistakes there are told before any MOD is looked up. It then finds the MOD, edits the text
 * in memory with SetField and saves it only when the value differs. One Engine carries the chosen
 * MOD through the path lookups and on to CheckMod, so the MOD must be chosen before either.
 */
#include "shell/set_value.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "content/data_text.h"
#include "content/iface.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/headless.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/load_mod.h"

namespace zb {

namespace {

// At most nine digits, so the largest row is 999999999 and std::stoi cannot overflow a 32-bit int.
// An empty text, a sign or a blank is refused.
bool isWhole(const std::string& s)
{
    return !s.empty() && s.size() < 10 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The table of a row written as "N" (the one table whose rows hold the field) or "NAME:N"
// (the table whose rows are named NAME); -1 with why when there is none.
int tableOf(const FileFormat& format, const std::string& row, const std::string& field,
            std::string& why)
{
    const std::vector<const FormatPart*> tables = FormatTables(format);
    const size_t colon = row.rfind(':');
    std::vector<int> holding;
    std::string names;
    for (size_t t = 0; t < tables.size(); ++t) {
        names += (names.empty() ? "" : ", ") + tables[t]->rowName + ":0";
        const bool named = colon != std::string::npos && row.substr(0, colon) == tables[t]->rowName;
        // With a colon the table's name decides and the field is not looked at; without one, each
        // table that has the field counts. "enemy type:0" thus picks the table whose rows are
        // named "enemy type".
        if (colon != std::string::npos ? named
                                       : FindField(format, static_cast<int>(t), field) != nullptr)
            holding.push_back(static_cast<int>(t));
    }
    // Two or more matches are refused like none: a bare number must not pick a table by chance.
    if (holding.size() == 1)
        return holding[0];
    why = colon != std::string::npos ? "\"" + row.substr(0, colon) + "\" names no table of " +
                                           format.file + " (" + names + ")"
          : holding.empty() ? "no field \"" + field + "\" in the rows of " + format.file
                            : "\"" + field + "\" is in several tables of " + format.file +
                                  ": write ROW as NAME:N (" + names + ")";
    return -1;
}

std::string shownValue(const std::string& v)
{
    return "\"" + v + "\"";
}

} // namespace

int SetModValue(PictureLoader& pictures, const std::string& programFolder,
                const std::string& userFolder, const std::string& mod, const std::string& file,
                const std::string& row, const std::string& field, const std::string& value,
                std::ostream& out)
{
    const auto refuse = [&out](const std::string& why) {
        out << "zimbrool: " << why << ": nothing changed\n";
        return kCheckCannotRun;
    };
    const FileFormat* format = FindFormat(file);
    if (!format || format->folder == "program")
        return refuse("\"" + file + "\" is not a MOD's data file, iface.txt or a scheme (.zfs)");
    // Without a colon rfind gives npos, and npos + 1 wraps to 0, so "12" stays whole while "enemy
    // type:12" gives "12".
    const std::string number = row.substr(row.rfind(':') + 1);
    if (row != "-" && !isWhole(number))
        return refuse("ROW is a row's number from 0 (NAME:N where the file has several tables), "
                      "or - for a value outside the rows");
    std::string why;
    // For "-" the -1 is a valid answer, a value outside the rows, so the test below must look at
    // row again before taking -1 for a failure.
    const int table = row == "-" ? -1 : tableOf(*format, row, field, why);
    if (row != "-" && table < 0)
        return refuse(why);

    HeadlessEngine run(pictures, programFolder, userFolder);
    Engine& e = *run.engine;
    try {
        ReadModIndexes(e);
    } catch (const ReadError& err) {
        return refuse(std::string("the MOD index cannot be read: ") + err.what());
    }
    const int32_t i = FindMod(e, mod);
    if (i < 0)
        return refuse(NoModNamed(mod));
    e.currentMod = static_cast<int16_t>(i);
    PrepareModLoad(e);
    std::string path;
    try {
        // iface.txt names the data folder, so it is read before DataFilePath is asked. The other
        // formats lie in the MOD's own folder and do not need it.
        if (format->folder == "data")
            ReadIFaceFile(e);
        path = format->folder == "data" ? DataFilePath(e, file) : ModFilePath(e, file);
        DataText text = DataText::Open(path);
        const int r = row == "-" ? -1 : std::stoi(number);
        // Only the text in memory changes here; a refused edit returns before the save.
        const Edit edit = SetField(text, table, r, field, value);
        if (!edit.done)
            return refuse(edit.why);
        const std::string where = file + (r < 0 ? "" : " row " + row) + ", " + field;
        if (edit.before == edit.after)
            out << where << ": already " << shownValue(edit.after) << "\n";
        else if (!SaveDataText(text, path))
            return refuse("\"" + path + "\" cannot be written");
        else
            out << where << ": " << shownValue(edit.before) << " -> " << shownValue(edit.after)
                << "\n";
        const ProblemLog log = CheckMod(e);
        // Problems are matched by the cell's own row and field name, since FIELD may have been
        // typed as a label or in another letter case.
        const CellText* cell = text.cell(table, r, field);
        int onCell = 0;
        for (const Problem& p : log.problems) {
            if (std::filesystem::path(p.file).filename() !=
                    std::filesystem::path(path).filename() ||
                p.row != cell->row || p.field != cell->field->name)
                continue;
            out << ProblemLine(p) << "\n";
            ++onCell;
        }
        // The status speaks for the whole MOD: one error in another file gives kCheckErrors even
        // when the new value is fine. Warnings do not change it.
        const int errors = log.count(Problem::Kind::Error);
        out << "the checker: " << (onCell ? "" : "nothing to say of the value; ") << "the MOD has "
            << Counted(errors, "error") << " and "
            << Counted(log.count(Problem::Kind::Warning), "warning") << "\n";
        return errors ? kCheckErrors : kCheckClean;
    } catch (const ReadError& err) {
        return refuse(err.what());
    } catch (const UnzipError& err) {
        return refuse(err.cause ? err.cause->what() : err.what());
    }
}

} // namespace zb
