// Data files read through their format and written back: every bundled, template and fixture
// file comes back byte for byte, and each kind of edit changes only its own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "content/data_text.h"
#include "content/formats.h"
#include "content/readers.h"
#include "platform/text_source.h"
#include "shell/check.h"
#include "shell/formats_json.h"
#include "shell/mod_template.h"
#include "shell/set_value.h"
#include "support/temp_folder.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// Every file a format describes under a folder.
std::vector<std::string> describedFiles(const std::string& folder)
{
    // Formats are found by bare file name, so the folder a file lies in does not matter, and files
    // with no format, such as pictures, are passed over. The directory walk has no fixed order, so
    // callers must not depend on one.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && FindFormat(entry.path().filename().string()))
            files.push_back(entry.path().string());
    return files;
}

// A value of the field's kind other than the one it has.
std::string otherValue(const CellText& c)
{
    switch (c.field->kind) {
    case FieldKind::Whole:
    case FieldKind::Row: {
        const long v = std::strtol(c.value.c_str(), nullptr, 10);
        // The value goes up by one unless that would pass the field's upper limit, and then goes
        // down: with a limit of 32767, 32767 becomes 32766. The result always differs from the old
        // value.
        return std::to_string(v + 1 <= c.field->hi ? v + 1 : v - 1);
    }
    case FieldKind::Number: return c.value == "7.5" ? "8" : "7.5";
    case FieldKind::Flag: return c.value == "#TRUE#" ? "#FALSE#" : "#TRUE#";
    case FieldKind::Sound: return "other.wav";
    default: return c.value + "x";
    }
}

// Writes back every value as it is, then each changed and set back: the bytes stay the file's.
void expectRoundTrip(const std::string& path)
{
    SCOPED_TRACE(path);
    DataText text = DataText::Open(path);
    // A copy, because the text itself is edited many times below and every comparison is made
    // against these first bytes.
    const std::string original = text.bytes();
    ASSERT_FALSE(text.cells().empty());
    for (size_t i = 0; i < text.cells().size(); ++i) {
        // The cell is copied because SetField changes the text that owns the list, and c.value is
        // still needed afterwards to set the field back.
        const CellText c = text.cells()[i];
        if (c.field->kind == FieldKind::Special || !RefusedValue(*c.field, c.value).empty())
            continue; // a special's variant lines come back as defaults; a count follows rows
        const std::string name = c.field->name;
        // Some fields may refuse the made-up value; they are passed over, since a refused edit
        // leaves nothing to set back.
        if (!SetField(text, c.table, c.row, name, otherValue(c)).done)
            continue;
        ASSERT_NE(text.bytes(), original) << name;
        ASSERT_TRUE(SetField(text, c.table, c.row, name, c.value).done) << name;
        // The whole file is compared, so quotes, spacing and line ends around the value have to
        // return along with the value itself.
        ASSERT_EQ(text.bytes(), original) << name << " set back to " << c.value;
    }
    // Saving goes to a temporary copy, so the bundled and fixture files are never written by the
    // test.
    TempFolder dir;
    const std::string copy = dir.filePath(fs::path(path).filename().string());
    ASSERT_TRUE(SaveDataText(text, copy));
    EXPECT_EQ(readFile(copy), original);
}

TEST(DataText, EveryBundledTemplateAndFixtureFileComesBackByteForByte)
{
    TempFolder dir;
    ASSERT_TRUE(WriteModTemplate(dir.filePath("New"), "New"));
    std::vector<std::string> files = describedFiles(ZIMBROOL_MODS);
    for (const std::string& folder : {dir.filePath("New"), std::string(ZIMBROOL_FIXTURES)})
        for (const std::string& f : describedFiles(folder))
            files.push_back(f);
    // A wrong folder or a format lookup that stopped matching would leave few files and an empty
    // success; this lower limit catches that.
    ASSERT_GT(files.size(), 30u);
    for (const std::string& f : files) {
        // The catch is inside the loop, so one unreadable file does not stop the others from being
        // checked. Outside the fixtures folder a read error still counts as a failure.
        try {
            expectRoundTrip(f);
        } catch (const ReadError& broken) {
            // A fixture made to fail its format is not a file to write back.
            EXPECT_NE(f.find("fixtures"), std::string::npos) << f << ": " << broken.what();
        }
    }
}

// Gives each edit test a small MOD and an engine that can read edited text before it is saved. The
// member order matters: mod is built from rig and e refers into it, so rig has to come first.
struct Edits : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    HeldTexts held;
    void SetUp() override
    {
        mod.readIFace();
        // The engine keeps only a pointer to the held texts, so held is a member of the fixture
        // and lives as long as the engine uses it.
        e.sv.texts = &held;
    }
    // Reads the edited text back through the engine's reader, the text held unsaved.
    void readBack(const DataText& text, void (*reader)(Engine&))
    {
        // The text is held under its file name, which is how the reader comes to see the edited
        // bytes while the file on disk stays as it was.
        held.hold(text.fileName(), text.bytes());
        reader(e);
    }
};

// One edit and its expected outcome. A row of -1 means a field outside any table, and the test
// then passes -1 for the table as well; otherwise it uses table 0. The item is the exact text
// expected in the file, which can differ from the value, as when a name with a comma gains quotes.
struct EditCase {
    const char* file;
    int row;
    const char* field;
    const char* value;
    const char* item; // as written in the file (an empty value in place of one needs no quotes)
    void (*reader)(Engine&);
    bool (*readsBack)(const Engine&);
};

TEST_F(Edits, EachKindChangesOnlyItsItemAndReadsBack)
{
    const EditCase cases[] = {
        {"enemy.txt", 1, "health", "75", "75", ReadEnemyFile,
         [](const Engine& read) { return read.enemyTypes[1].health == 75; }},
        {"enemy.txt", 0, "Name", "Blob, the first", "\"Blob, the first\"", ReadEnemyFile,
         [](const Engine& read) { return read.enemyTypes[0].name == "Blob, the first"; }},
        {"enemy.txt", 2, "element", "", "", ReadEnemyFile,
         [](const Engine& read) { return read.enemyTypes[2].element.empty(); }},
        {"enemy.txt", 1, "weapon type", "0", "0", ReadEnemyFile,
         [](const Engine& read) { return read.enemyTypes[1].weaponType == 0; }},
        {"enemy.txt", 0, "picture", "mimic.bmp", "mimic.bmp", ReadEnemyFile,
         [](const Engine& read) { return read.enemyTypes[0].picture == "mimic.bmp"; }},
        {"wizard.txt", -1, "mana regeneration", "1.25", "1.25", ReadWizardFile,
         [](const Engine& read) { return read.wizard.manaRegen == 1.25; }},
        {"wizweapon.txt", 0, "piercing", "#TRUE#", "#TRUE#", ReadSpellFile,
         [](const Engine& read) { return read.spellTypes[0].piercing; }},
        {"music.txt", -1, "menu track", "win.mid", "win.mid", ReadMusicFile,
         [](const Engine& read) { return read.music.menuTrack == "win.mid"; }},
        {"sounds.txt", -1, "cast sound", "", "", ReadSoundFile,
         [](const Engine& read) { return read.soundSet.byKind[0].path.empty(); }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        DataText text = DataText::Open(mod.path("data/" + std::string(c.file)));
        const std::string before = text.bytes();
        const CellText* cell = text.cell(c.row < 0 ? -1 : 0, c.row, c.field);
        ASSERT_NE(cell, nullptr);
        // The span is copied before the edit, because the cell belongs to the text that is about
        // to change and its offsets describe the old bytes.
        const ItemSpan span = cell->span;
        const Edit edit = SetField(text, c.row < 0 ? -1 : 0, c.row, c.field, c.value);
        ASSERT_TRUE(edit.done) << edit.why;
        const std::string& after = text.bytes();
        EXPECT_EQ(after.substr(0, span.begin), before.substr(0, span.begin));
        // The old text continues at the end of the old item, the new text after the length of the
        // new one. If an item at bytes 100 to 103 gives way to 75, the new text from byte 102 must
        // equal the old text from byte 103. Together with the prefix and item comparisons this
        // covers the whole file.
        EXPECT_EQ(after.substr(span.begin + std::string(c.item).size()), before.substr(span.end));
        EXPECT_EQ(after.substr(span.begin, std::string(c.item).size()), c.item);
        readBack(text, c.reader);
        // The bytes alone would not show that the engine understands the edit, so its own reader
        // has to arrive at the new value too.
        EXPECT_TRUE(c.readsBack(e));
    }
}

TEST_F(Edits, ASpecialWordBringsItsVariantsFieldsAndTakesTheOldOnesOut)
{
    DataText text = DataText::Open(mod.path("data/enemy.txt"));
    ASSERT_TRUE(SetField(text, 0, 0, "special", "deathshoot").done);
    // Row 0 starts as a mommy, so its child type line has to disappear along with the old special.
    EXPECT_EQ(text.cell(0, 0, "child type"), nullptr);
    ASSERT_NE(text.cell(0, 0, "death-shot weapon"), nullptr);
    EXPECT_EQ(text.cell(0, 0, "death-shot weapon")->value, "0");
    const std::string& eol = text.lineEnd();
    // The search text runs on to the heading of the next row, which proves that the new line
    // directly follows the special and that nothing of the old variant is left between them.
    EXPECT_NE(text.bytes().find("Special,deathshoot" + eol + "Death shot weapon,0" + eol + "Row 2"),
              std::string::npos);
    readBack(text, ReadEnemyFile);
    EXPECT_EQ(e.enemyTypes[0].special, Special::DeathShoot);
    // The next row is read after the changed one, so a line too many or too few in row 0 would
    // shift its fields and spoil this name.
    EXPECT_EQ(e.enemyTypes[1].name, "Bomber");
}

TEST_F(Edits, ARefusedValueChangesNothingAndSaysWhy)
{
    struct Refused {
        const char* file;
        int row;
        const char* field;
        const char* value;
        const char* why;
    };
    // Each case breaks a different rule. 40000 is a whole number but lies above 32767, Mommy
    // differs from an accepted word only in its capital letter, and 1,5 uses a decimal comma. The
    // row count is refused whatever its value, because it follows the rows and changes only when
    // one is added or removed.
    const Refused cases[] = {
        {"enemy.txt", 0, "health", "ten", "a whole number from"},
        {"enemy.txt", 0, "money chance", "40000", "from -32768 to 32767"},
        {"enemy.txt", 0, "special", "Mommy", "mommy, deathshoot, polyimmune, or none"},
        {"enemy.txt", -1, "number of enemy types", "2", "add or remove a row"},
        {"wizweapon.txt", 0, "piercing", "yes", "#TRUE# or #FALSE#"},
        {"wizard.txt", -1, "shield cost", "1,5", "a number"},
        {"enemy.txt", 0, "name", "say \"hi\"", "double quote"},
        {"enemy.txt", 0, "wings", "2", "no field \"wings\""},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.field);
        DataText text = DataText::Open(mod.path("data/" + std::string(c.file)));
        const std::string before = text.bytes();
        const Edit edit = SetField(text, c.row < 0 ? -1 : 0, c.row, c.field, c.value);
        EXPECT_FALSE(edit.done);
        // Only a fragment of the reason is compared, enough to show that the right rule refused
        // the value.
        EXPECT_NE(edit.why.find(c.why), std::string::npos) << edit.why;
        EXPECT_EQ(text.bytes(), before);
    }
}

TEST_F(Edits, AddedRowsGetTheDefaultsAndTheCountFollows)
{
    DataText text = DataText::Open(mod.path("data/enemy.txt"));
    // The last argument is the row to insert after: the new row becomes row 1 and the old row 1,
    // Bomber, moves to row 2.
    ASSERT_TRUE(AddRow(text, 0, 0).done);
    EXPECT_EQ(text.rows(0), 4);
    EXPECT_EQ(text.count(0).value, "4");
    EXPECT_EQ(text.cell(0, 1, "name")->value, "Imp");
    EXPECT_EQ(text.cell(0, 2, "name")->value, "Bomber");
    ASSERT_TRUE(SetField(text, 0, 1, "picture", "blob.bmp").done);
    readBack(text, ReadEnemyFile);
    // Four rows give a highest index of 3.
    EXPECT_EQ(e.enemyTypeMax, 3);
    EXPECT_EQ(e.enemyTypes[1].health, 20);

    // A table with no rows takes its first after the line before it.
    DataText music = DataText::Open(mod.path("data/music.txt"));
    // Row 0 is removed each time because the remaining rows move down to fill the gap. The loop
    // ends once the table is empty.
    while (music.rows(0) > 0)
        RemoveRow(music, 0, 0);
    // There is no row to insert after in an empty table, so -1 is passed.
    ASSERT_TRUE(AddRow(music, 0, -1).done);
    readBack(music, ReadMusicFile);
    EXPECT_EQ(e.music.gameTrackCount, 1);
}

TEST_F(Edits, RemovingARowListsTheValuesThatNameTheRowsAfterIt)
{
    DataText text = DataText::Open(mod.path("data/enemy.txt"));
    // Row 0 is a mommy of child type 2: row 1 goes, and the child type now names the row
    // after the one it meant.
    const std::vector<RowReference> refs = RemoveRow(text, 0, 1);
    EXPECT_EQ(text.count(0).value, "2");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].row, 0);
    EXPECT_EQ(refs[0].field, "child type");
    // The reference is reported with the value it still holds. Mimic has moved from row 2 to row
    // 1, so renumbering the child type is left to the caller.
    EXPECT_EQ(refs[0].target, 2);
    readBack(text, ReadEnemyFile);
    EXPECT_EQ(e.enemyTypes[1].name, "Mimic");

    DataText spells = DataText::Open(mod.path("data/wizweapon.txt"));
    // No value in the spell file names an enemy row, so removing enemies has no effect there.
    EXPECT_TRUE(ReferencesFrom(spells, "enemy.txt", 0).empty());
}

TEST(DataTextEncoding, AWindows1252FileKeepsItsCodePageAndRefusesWhatItCannotHold)
{
    const FileFormat& format = *FindFormat("wizard.txt");
    // The byte E9 followed by a space or a full stop is not valid UTF-8, which is what marks this
    // text as Windows-1252.
    const std::string bytes = "Caf\xE9 header\r\n\r\nSpeed,4\r\nMana regeneration,0.5\r\nShield "
                              "cost,1.5\r\nShield hit cost,1\r\nWizard,w\xE9.bmp\r\nMask,m.bmp\r\n"
                              "Shield,s.bmp\r\nShield mask,sm.bmp\r\n";
    DataText text = DataText::Parse(format, bytes, "wizard.txt");
    EXPECT_EQ(text.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(text.lineEnd(), "\r\n");
    // Values are handed out as UTF-8 whatever the file's encoding: the single byte E9 is read as
    // the two bytes C3 A9.
    EXPECT_EQ(text.cell(-1, -1, "wizard base picture")->value, "w\xC3\xA9.bmp");
    ASSERT_TRUE(SetField(text, -1, -1, "wizard base picture", "\xC3\xBC.bmp").done); // ü
    // The way back makes the same conversion: C3 BC goes in as UTF-8 and is stored as the one byte
    // FC, so the file keeps a single encoding.
    EXPECT_NE(text.bytes().find("Wizard,\xFC.bmp\r\n"), std::string::npos);
    // This Cyrillic letter has no place in the code page. The edit is refused and the reason names
    // the encoding, rather than a substitute character being written.
    const Edit cyrillic = SetField(text, -1, -1, "wizard mask picture", "\xD0\x96.bmp");
    EXPECT_FALSE(cyrillic.done);
    EXPECT_NE(cyrillic.why.find("Windows-1252"), std::string::npos);
}

TEST_F(Edits, SetFromTheCommandLineTellsTheChangeAndTheCheckersVerdict)
{
    const std::string enemies = mod.path("data/enemy.txt");
    const std::string before = readFile(enemies);
    // Runs the command on enemy.txt, checks its status and returns what it printed, so that each
    // call below can also look for its own message. The calls build on each other, because every
    // accepted value is saved to the same file.
    const auto set = [&](const char* row, const char* field, const char* value, int status) {
        std::ostringstream out;
        EXPECT_EQ(SetModValue(rig.pictures, std::string(ZIMBROOL_FIXTURES) + "/mods", "",
                              mod.folder, "enemy.txt", row, field, value, out),
                  status)
            << out.str();
        return out.str();
    };
    // The field is found although it is typed in capitals. A turn range of 0 draws a remark from
    // the checker, but the value is saved and the status remains clean.
    EXPECT_NE(set("1", "TURN RANGE", "0", kCheckClean)
                  .find("the turn range of enemy type row 1 is 0: it turns up every frame"),
              std::string::npos);
    // The expected file is made from the original by replacing these seven characters, so the
    // comparison below also proves that the command left every other byte alone.
    std::string changed = before;
    changed.replace(changed.find("Turn,40"), 7, "Turn,0");
    EXPECT_EQ(readFile(enemies), changed);

    // Setting a value the field already holds is reported as such and counts as success, and the
    // file stays the same.
    EXPECT_NE(set("1", "turn range", "0", kCheckClean).find("already \"0\""), std::string::npos);
    EXPECT_EQ(readFile(enemies), changed);
    EXPECT_NE(set("1", "health", "a lot", kCheckCannotRun).find("nothing changed"),
              std::string::npos);
    EXPECT_NE(set("9", "health", "5", kCheckCannotRun).find("no field"), std::string::npos);
    EXPECT_EQ(readFile(enemies), changed);
    // Row 7 does not exist in the weapon file, yet the value is a valid number for the field. The
    // command writes it and leaves it to the checker's message to say which rows there are.
    EXPECT_NE(set("0", "weapon type", "7", kCheckClean).find("enmweapon.txt has weapons 0 to 1"),
              std::string::npos);
}

TEST_F(Edits, SetFindsTheTableOfARowInAFileOfSeveral)
{
    std::ostringstream out;
    const std::string program = std::string(ZIMBROOL_FIXTURES) + "/mods";
    // Every list of sounds.txt has a sound: the row says which list.
    EXPECT_EQ(
        SetModValue(rig.pictures, program, "", mod.folder, "sounds.txt", "0", "sound", "", out),
        kCheckCannotRun);
    // The message lists the names that would have been accepted, each made of a list's name, a
    // colon and the row.
    EXPECT_NE(out.str().find("spell type:0, enemy type:0, reward:0"), std::string::npos)
        << out.str();
    EXPECT_EQ(SetModValue(rig.pictures, program, "", mod.folder, "sounds.txt", "spell type:0",
                          "sound", "", out),
              kCheckClean)
        << out.str();
    // A field that only one list holds needs no name.
    EXPECT_EQ(SetModValue(rig.pictures, program, "", mod.folder, "sounds.txt", "0", "spell type",
                          "0", out),
              kCheckClean)
        << out.str();
    // The file is opened again from disk, which shows that both edits were saved and that the
    // second one kept the first.
    const DataText text = DataText::Open(mod.path("data/sounds.txt"));
    EXPECT_EQ(text.cell(0, 0, "sound")->value, "");
    EXPECT_EQ(text.cell(0, 0, "spell type")->value, "0");
}

TEST(Formats, TheJsonNamesEveryFileAndFieldWithItsKindRangesAndDefault)
{
    const nlohmann::json all = nlohmann::json::parse(FormatsJson());
    // Every format the program knows must have an entry, so a newly added one is covered without
    // changing this test.
    for (const FileFormat& f : FileFormats())
        EXPECT_TRUE(all.contains(f.file)) << f.file;
    // The second part of this format is the table, after the part that comes before its rows.
    const nlohmann::json& rows = all["enemy.txt"]["parts"][1]["rows"]["fields"];
    ASSERT_TRUE(rows.is_array());
    // Fields are looked up by name, so adding or reordering fields in the format does not break
    // these checks.
    const auto health = std::find_if(rows.begin(), rows.end(),
                                     [](const nlohmann::json& f) { return f["name"] == "health"; });
    ASSERT_NE(health, rows.end());
    EXPECT_EQ((*health)["kind"], "whole");
    EXPECT_EQ((*health)["usual"], "10 to 100");
    EXPECT_EQ((*health)["default"], "20");
    EXPECT_EQ((*health)["outside usual"][0]["effect"], "it dies at the first hit");
    const auto special = std::find_if(
        rows.begin(), rows.end(), [](const nlohmann::json& f) { return f["name"] == "special"; });
    ASSERT_NE(special, rows.end());
    EXPECT_EQ((*special)["variants"][0]["word"], "mommy");
    // A field that holds a row number also tells which file's rows it counts; a mommy's child is
    // another row of the enemy file itself.
    EXPECT_EQ((*special)["variants"][0]["adds"][0]["row of"], "enemy.txt");
}

} // namespace
} // namespace zb::test
