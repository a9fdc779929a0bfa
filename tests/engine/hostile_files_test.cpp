// No file can hang it: special and oversized files named by a MOD or the settings, NUL bytes
// in names, huge items and every numeric row value at the 32-bit edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "content/items.h"
#include "content/readers.h"
#include "core/limits.h"
#include "platform/files.h"
#include "present/options.h"
#include "shell/guard.h"
#include "shell/load_mod.h"
#include "support/check_run.h"
#include "support/hostile_files.h"
#include "support/play_loaded.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// The ReadError of a call; fails the test when it throws none.
ReadError errorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ReadError& error) {
        return error;
    }
    ADD_FAILURE() << "no ReadError";
    return ReadError("", 0, "", "");
}

// ---- Special and oversized files ----------------------------------------------------

// Each file a MOD or the settings name: made hostile, it is reported (or left out) as an
// unreadable file of its kind is, at once.
TEST(HostileFiles, SpecialAndOversizedFilesAreUnreadable)
{
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        {
            SCOPED_TRACE("a data file");
            Rig rig;
            TinyMod mod(rig);
            mod.readIFace();
            const std::string path = mod.path("data/enemy.txt");
            fs::remove(path);
            h.make(path, kDataFileBytes);
            const ReadError error = errorOf([&] { ReadEnemyFile(rig.e()); });
            EXPECT_EQ(error.file, path);
            EXPECT_EQ(error.line, 0);
        }
        {
            SCOPED_TRACE("a MOD picture");
            Rig rig;
            TinyMod mod(rig);
            mod.readIFace();
            const std::string path = mod.path("base/basebomb.bmp");
            fs::remove(path);
            h.make(path, kPictureFileBytes);
            const ReadError error = errorOf([&] { ReadEnemyFile(rig.e()); });
            // Reported at the row that names it.
            EXPECT_EQ(error.file, mod.path("data/enemy.txt"));
            EXPECT_GT(error.line, 0);
            EXPECT_NE(error.message.find("picture \"bomb.bmp\": base/basebomb.bmp "),
                      std::string::npos)
                << error.message;
        }
        {
            SCOPED_TRACE("the stored background picture");
            Rig rig;
            const std::string path = rig.dir.filePath("back.bmp");
            h.make(path, kPictureFileBytes);
            rig.e().game.modName = "Tiny";
            rig.settings.write("Tiny-Options", "Picture", path);
            rig.e().field.backgroundPicture = Surface(3, 3);
            LoadOptions(rig.e());
            EXPECT_EQ(rig.e().field.backgroundPicture.width, 0);
        }
    }
}

// Which names written with either separator climb out of the folder they start in.
TEST(HostileFiles, NamesThatClimbOutOfTheirFolder)
{
    const std::pair<const char*, bool> cases[] = {
        {"..\\x", true}, {"a/../../x", true},    {"a/../b", false},        {"..", true},
        {"...", false},  {"a\\.\\..\\..", true}, {"a\\b/../..\\c", false}, {"", false},
    };
    for (const auto& [name, out] : cases)
        EXPECT_EQ(climbsOut(name), out) << name;
}

// A NUL byte ends a name for the system, which would read another file: a name with one names
// no file.
TEST(HostileFiles, ANulByteInAPictureNameIsAReadFailure)
{
    Rig rig;
    TinyMod mod(rig);
    mod.readIFace();
    std::string enemies = readFile(mod.path("data/enemy.txt"));
    enemies.replace(enemies.find("Picture,bomb.bmp"), 16, std::string("Picture,bomb.bmp\0.x", 19));
    mod.writeData("enemy.txt", enemies);
    ASSERT_TRUE(fs::exists(mod.path("base/basebomb.bmp"))); // what the cut name would load
    const ReadError error = errorOf([&] { ReadEnemyFile(rig.e()); });
    EXPECT_EQ(error.file, mod.path("data/enemy.txt"));
    EXPECT_NE(std::string(error.what()).find("base/basebomb.bmp\\0.x does not exist"),
              std::string::npos)
        << error.what();
}

// A newline or another control character in a MOD's folder name is quoted: each problem stays
// one "file:line:" line of the check's report.
TEST(HostileFiles, AControlCharacterInAFolderNameStaysOnItsReportLine)
{
    Rig rig;
    const std::string folder = rig.dir.path() + "/Line\nBreak\x1b";
    fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", folder, fs::copy_options::recursive);
    writeFile(folder + "/music/pop.wav", "RIFF"); // a warning, at sounds.txt:5
    const Checked checked = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", folder);
    const std::string quoted = rig.dir.path() + "/Line\\nBreak\\x1B";
    std::istringstream lines(checked.output);
    std::string line;
    int problems = 0;
    while (std::getline(lines, line) && line.rfind("1 MOD checked", 0) != 0) {
        EXPECT_EQ(line.rfind(quoted + "/data/", 0), 0u) << line;
        ++problems;
    }
    EXPECT_GT(problems, 0);
    EXPECT_NE(checked.output.find(quoted + "/data/sounds.txt:5: warning: sound \"pop.wav\""),
              std::string::npos)
        << checked.output;
}

// Four kilobytes of random bytes under a data file's name are no data file: an error at the
// first line that holds a character no text has, in the file it is in.
TEST(HostileFiles, RandomBytesAreReportedAtTheirFirstLineThatIsNoText)
{
    std::string noise;
    uint32_t x = 2027;
    while (noise.size() < 4096) {
        x = x * 1664525u + 1013904223u;
        const char c = static_cast<char>(x >> 24);
        if (c != '\r' && c != '\0') // lines end at line feeds alone; a NUL is a name's failure
            noise += c;
    }
    noise.insert(1000, "\n\n"); // a blank line: a header ends there, and rows seem to follow
    const size_t firstControl = noise.find_first_of(
        std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14\x15"
                    "\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7f"));
    const long line =
        1 + std::count(noise.begin(), noise.begin() + static_cast<long>(firstControl), '\n');
    for (const std::string file :
         {"data/enemy.txt", "data/enmweapon.txt", "data/music.txt", "iface.txt"}) {
        SCOPED_TRACE(file);
        Rig rig;
        TinyMod mod(rig);
        writeFile(mod.path(file), noise);
        const Checked checked = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
        EXPECT_EQ(checked.status, kCheckErrors);
        const std::string reported = mod.path(file) + ":" + std::to_string(line) + ": error: ";
        EXPECT_NE(checked.output.find(reported), std::string::npos) << checked.output;
        EXPECT_NE(checked.output.find("which no text file holds"), std::string::npos)
            << checked.output;
    }
}

// ---- Huge items ------------------------------------------------------------------------

// A 10 MB item: read whole where text is expected; quoted by its first characters where it
// is wrong, in the report the player sees.
TEST(HostileFiles, ATenMegabyteItemLoadsOrIsQuotedShort)
{
    // Digits: too large for any number, so a number field refuses it.
    const std::string huge(10u << 20, '9');
    const std::string shown = std::string(kReportItemChars, '9') + "\u2026";
    struct Case {
        const char* line; // the enemy.txt line given the huge item
        bool loads;
    } cases[] = {{"Name,Blob", true}, {"Health,10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Rig rig;
        TinyMod mod(rig);
        mod.readIFace();
        std::string enemies = readFile(mod.path("data/enemy.txt"));
        const std::string label = std::string(c.line).substr(0, std::string(c.line).find(',') + 1);
        enemies.replace(enemies.find(c.line), std::string(c.line).size(), label + huge);
        mod.writeData("enemy.txt", enemies);
        Engine& e = rig.e();
        if (c.loads) {
            ReadEnemyFile(e);
            EXPECT_TRUE(e.enemyTypes[0].name == huge);
            EXPECT_EQ(e.setup.wumkinTypes.items[0], huge);
            continue;
        }
        RunGuarded(e, [&] { ReadEnemyFile(e); });
        ASSERT_EQ(rig.dialogs.messages.size(), 1u);
        const std::string& report = rig.dialogs.messages[0].text;
        EXPECT_TRUE(rig.dialogs.messages[0].error);
        EXPECT_LT(report.size(), 1000u);
        EXPECT_NE(report.find(":6: read \"" + shown + "\" where the health of enemy type row 0"),
                  std::string::npos)
            << report.substr(0, 1000);
    }
}

// A picture name of 10 MB: the report quotes the start of the path.
TEST(HostileFiles, ATenMegabytePictureNameIsQuotedShort)
{
    Rig rig;
    TinyMod mod(rig);
    mod.readIFace();
    std::string enemies = readFile(mod.path("data/enemy.txt"));
    enemies.replace(enemies.find("bomb.bmp"), 8, std::string(10u << 20, 'P'));
    mod.writeData("enemy.txt", enemies);
    const ReadError error = errorOf([&] { ReadEnemyFile(rig.e()); });
    EXPECT_EQ(error.item.size(), 10u << 20);
    const std::string what = error.what();
    EXPECT_LT(what.size(), 2 * kReportPathChars + kReportItemChars + 200);
    const std::string name = std::string(kReportItemChars, 'P') + "\u2026";
    EXPECT_NE(what.find("picture \"" + name + "\": base/basePPP"), std::string::npos) << what;
    EXPECT_NE(what.find("P\u2026 does not exist"), std::string::npos) << what;
}

// ---- Row values at the 32-bit edges ------------------------------------------------------

// The numeric "Label,value" lines of the fixture's data files, numbered in file order, each
// given the value edge(n, narrow) where that has one. narrow marks the 16-bit fields. The row
// counts and spells available keep theirs: their readers refuse values out of their ranges.
// Returns how many such lines there are.
int RewriteRowValues(TinyMod& mod, const std::function<std::optional<int64_t>(int, bool)>& edge)
{
    const std::set<std::string> sixteenBit = {"Money", "Fall", "Total", "Weight"};
    const std::regex numeric(R"(^([^,]+),(-?[0-9.]+)\r?$)");
    int n = 0;
    for (const char* file :
         {"game.txt", "wizard.txt", "enemy.txt", "enmweapon.txt", "wizweapon.txt", "money.txt"}) {
        std::istringstream in(readFile(mod.path(std::string("data/") + file)));
        std::string out, line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_match(line, m, numeric) && m[1] != "Count" && m[1] != "Available") {
                if (const auto v = edge(n++, sixteenBit.count(m[1]) > 0))
                    line = std::string(m[1]) + "," + std::to_string(*v);
            }
            out += line + "\n";
        }
        mod.writeData(file, out);
    }
    return n;
}

int64_t lowEdge(bool narrow)
{
    return narrow ? INT16_MIN : INT32_MIN;
}
int64_t highEdge(bool narrow)
{
    return narrow ? INT16_MAX : INT32_MAX;
}

// Loads the fixture MOD with its values rewritten and plays it; the first broken table rule.
std::string PlayWithRowValues(const std::function<std::optional<int64_t>(int, bool)>& edge)
{
    Rig rig;
    TinyMod mod(rig);
    RewriteRowValues(mod, edge);
    mod.readIFace();
    Engine& e = rig.e();
    ReadModFiles(e);
    return quiet::PlayLoadedMod(e, 150);
}

// Speeds, damage, power, costs, scores, chances and amounts at INT32_MIN and INT32_MAX, one
// field at a time and all of them at once: the MOD loads and plays with every table within its
// rules. Under the sanitizers (./test.sh sanitize) any overflow or out-of-range conversion
// stops the test.
TEST(HostileFiles, EveryNumericRowValueAtTheEdgesLoadsAndPlays)
{
    int fields = 0;
    {
        Rig rig;
        TinyMod mod(rig);
        fields = RewriteRowValues(mod, [](int, bool) { return std::nullopt; });
    }
    ASSERT_GT(fields, 60); // every row of the fixture's seven data files
    for (int f = 0; f < fields; ++f) {
        for (bool low : {true, false}) {
            SCOPED_TRACE("field " + std::to_string(f) + (low ? " low" : " high"));
            EXPECT_EQ(PlayWithRowValues([&](int n, bool narrow) -> std::optional<int64_t> {
                          if (n != f)
                              return std::nullopt;
                          return low ? lowEdge(narrow) : highEdge(narrow);
                      }),
                      "");
        }
    }
    for (int parity : {0, 1}) {
        SCOPED_TRACE("all fields, alternating edges " + std::to_string(parity));
        EXPECT_EQ(PlayWithRowValues([&](int n, bool narrow) -> std::optional<int64_t> {
                      return n % 2 == parity ? lowEdge(narrow) : highEdge(narrow);
                  }),
                  "");
    }
}

} // namespace
} // namespace zb::test
