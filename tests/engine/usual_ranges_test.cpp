// The description's usual ranges: every numeric field has one, and the checker tells each value
// outside it at the value's line, in the description's words.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "content/data_text.h"
#include "content/formats.h"
#include "core/numbers.h"
#include "support/check_run.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

bool numeric(const FieldFormat& f)
{
    return f.kind == FieldKind::Whole || f.kind == FieldKind::Number;
}

// A field the game takes only within a range narrower than its width on both sides (a scheme's
// value, a reward's number): every value it takes is usual, and outside it the file cannot be
// read.
bool boundedByTheGame(const FieldFormat& f)
{
    const double lo =
        f.bits == 16 ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    const double hi =
        f.bits == 16 ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    return f.kind == FieldKind::Whole && f.lo > lo && f.hi < hi;
}

void eachField(const std::vector<FieldFormat>& fields,
               const std::function<void(const FieldFormat&)>& visit)
{
    for (const FieldFormat& f : fields) {
        visit(f);
        for (const SpecialVariant& v : f.variants)
            eachField(v.adds, visit);
    }
}

TEST(UsualRanges, EveryNumericFieldHasAUsualRangeAndWhatTheGameDoesOutsideIt)
{
    std::vector<std::string> without;
    int judged = 0;
    for (const FileFormat& file : FileFormats()) {
        auto visit = [&](const FieldFormat& f) {
            if (!numeric(f) || boundedByTheGame(f))
                return;
            ++judged;
            if (f.usual.empty() || f.unusual.empty())
                without.push_back(file.file + ": " + f.name);
            for (const Unusual& u : f.unusual)
                EXPECT_FALSE(u.effect.empty()) << file.file << ": " << f.name;
        };
        for (const FormatPart& p : file.parts) {
            if (p.is == FormatPart::Is::Field || p.is == FormatPart::Is::Count)
                visit(p.field);
            else if (p.is == FormatPart::Is::Rows)
                eachField(p.row, visit);
        }
    }
    EXPECT_GT(judged, 30);
    EXPECT_EQ(without, std::vector<std::string>{}) << "numeric fields without a usual range";
}

// A value that falls in an entry's region, within what the field accepts.
std::optional<double> valueFor(const FieldFormat& f, const Unusual& u)
{
    const double step = f.kind == FieldKind::Whole ? 1 : 0.5;
    double v = u.bound;
    if (u.when == Unusual::When::Below)
        v -= step;
    else if (u.when == Unusual::When::Above)
        v += step;
    if (v < f.lo || v > f.hi)
        return std::nullopt;
    return v;
}

// Each entry of every data file's description, planted in a copy of the fixture MOD at a value
// of its region: the checker tells the entry's effect and the usual range at that value's line.
TEST(UsualRanges, EveryValueOutsideTheUsualRangeIsToldAtItsLine)
{
    int planted = 0;
    Rig source;
    TinyMod original(source);
    for (const FileFormat& file : FileFormats()) {
        if (file.folder != "data")
            continue;
        const std::string relative = "data/" + file.file;
        // An optional file the fixture leaves out is planted in a new file of its defaults.
        const DataText text =
            std::filesystem::exists(original.path(relative))
                ? DataText::Open(original.path(relative))
                : DataText::Parse(file, NewDataFileText(file, "\r\n"), original.path(relative));
        for (const CellText& cell : text.cells()) {
            if (!numeric(*cell.field))
                continue;
            for (const Unusual& u : cell.field->unusual) {
                const std::optional<double> v = valueFor(*cell.field, u);
                if (!v)
                    continue;
                // First match wins: the value may fall in an earlier entry's region.
                const Unusual* told = UnusualFor(*cell.field, *v);
                ASSERT_NE(told, nullptr);
                SCOPED_TRACE(relative + ": " + cell.field->name + " " + formatGeneral(*v));
                Rig rig;
                TinyMod mod(rig);
                // The value's bytes replaced, as an author types it: a count too, which the
                // writer keeps equal to its rows.
                std::string bytes = text.bytes();
                bytes.replace(cell.span.begin, cell.span.end - cell.span.begin, formatGeneral(*v));
                writeFile(mod.path(relative), bytes);
                const Checked result =
                    RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
                const std::string at =
                    mod.folder + "/" + relative + ":" + std::to_string(cell.line) + ": warning: ";
                // A storm's speed is worded with a storm's usual range by its reader.
                const std::string says = ": " + told->effect + " (usually ";
                bool found = false;
                for (size_t line = result.output.find(at); line != std::string::npos;
                     line = result.output.find(at, line + 1))
                    found =
                        found || result.output.substr(line, result.output.find('\n', line) - line)
                                         .find(says) != std::string::npos;
                EXPECT_TRUE(found) << says << "\nin:\n" << result.output;
                ++planted;
            }
        }
    }
    EXPECT_GT(planted, 40);
}

} // namespace
} // namespace zb::test
