// The MOD editor's document: the files it lists, saving only what changed, a change on disk by
// another program, the autosave, a copy of a bundled MOD, and the sprite preview's pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/libarchive_archives.h"
#include "platform/trash.h"
#include "shell/editor/live_check.h"
#include "shell/editor/mends.h"
#include "shell/editor/mod_document.h"
#include "shell/editor/sprite_preview.h"
#include "shell/install.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// Every file of a folder tree with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder)
{
    // Keys are paths relative to the folder with forward slashes, so trees under different roots
    // compare equal when their files do. The map also shows a file added or removed, while an
    // empty folder leaves no trace.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] =
                readFile(entry.path().string());
    return files;
}

// A user's copy of Tiny, with a scheme beside it, opened in the editor.
struct EditedTiny {
    // The scheme is written before the document is opened, because the list of files is taken from
    // the folder at that point.
    EditedTiny() : mod(rig)
    {
        writeFile(mod.path("Easy.zfs"), "scheme\r\n");
        // A copy of the engine's entry, so marking it as the user's own leaves the engine's list
        // alone. That mark is what makes the document editable here; the bundled entry further
        // down goes without it and is read-only.
        entry = rig.e().mods[0];
        entry.userMod = true;
        doc = ModDocument::open(entry, rig.e().sv.programFolder);
    }
    size_t at(const std::string& name) const
    {
        // A missing name fails the test but does not stop it: the caller goes on with file 0, so
        // later failures in the same test may be about the wrong file.
        const std::optional<size_t> i = doc.find(name);
        EXPECT_TRUE(i) << name;
        return i.value_or(0);
    }
    // The order of these members matters: the constructor hands rig to mod, so rig must be
    // declared, and therefore built, first.
    Rig rig;
    TinyMod mod;
    ModEntry entry;
    ModDocument doc;
};

TEST(ModDocument, ListsTheModsFilesByKindInTheReadersOrder)
{
    EditedTiny t;
    std::vector<std::string> names;
    for (const ModDocumentFile& f : t.doc.files())
        names.push_back(f.name);
    // iface.txt, then the data files as the readers read them, then the schemes.
    const std::vector<std::string> first(names.begin(), names.begin() + 11);
    EXPECT_EQ(first, (std::vector<std::string>{
                         "iface.txt", "data/enemy.txt", "data/wizard.txt", "data/wizweapon.txt",
                         "data/game.txt", "data/money.txt", "data/enmweapon.txt", "data/music.txt",
                         "data/sounds.txt", "data/feedback.txt", "Easy.zfs"}));
    // Kind and text are checked apart, since help and schemes can be edited as text while pictures
    // and music cannot.
    const struct {
        const char* name;
        ModFileKind kind;
        bool text;
    } cases[] = {
        {"base/baseblob.bmp", ModFileKind::Picture, false},
        {"mask/maskblob.bmp", ModFileKind::Picture, false},
        {"music/menu.mid", ModFileKind::Music, false},
        {"first_run.htm", ModFileKind::Help, true},
        {"Easy.zfs", ModFileKind::Scheme, true},
    };
    for (const auto& c : cases) {
        const ModDocumentFile& f = t.doc.file(t.at(c.name));
        EXPECT_EQ(f.kind, c.kind) << c.name;
        EXPECT_EQ(f.isText(), c.text) << c.name;
    }
    // The held bytes keep their CR LF; a reader that normalised line ends would make an untouched
    // file differ from the disk.
    EXPECT_EQ(t.doc.file(t.at("Easy.zfs")).held, "scheme\r\n");
    EXPECT_FALSE(t.doc.readOnly());
    EXPECT_FALSE(t.doc.changed());
}

TEST(ModDocument, ABundledModIsReadOnly)
{
    Rig rig(ZIMBROOL_MODS);
    const std::string folder = std::string(ZIMBROOL_MODS) + "/Zorbleflux";
    // The entry leaves userMod at its default, unlike the one in EditedTiny.
    const ModEntry bundled{"Zorbleflux", folder, folder + "/icon.bmp"};
    ModDocument doc = ModDocument::open(bundled, rig.e().sv.programFolder);
    ASSERT_TRUE(doc.find("data/enemy.txt"));
    EXPECT_TRUE(doc.readOnly());
    // The refusal shows twice: setText returns false, and the document does not count as changed
    // afterwards.
    EXPECT_FALSE(doc.setText(*doc.find("data/enemy.txt"), "changed"));
    EXPECT_FALSE(doc.changed());
}

TEST(ModDocument, SavesOnlyTheChangedFilesAndAnUnchangedModStaysByteForByte)
{
    EditedTiny t;
    const auto before = snapshot(t.mod.folder);
    // Saving with nothing changed must not rewrite or add a file; the snapshot after it proves
    // that.
    EXPECT_TRUE(t.doc.save().empty());
    EXPECT_EQ(snapshot(t.mod.folder), before);

    const size_t enemy = t.at("data/enemy.txt");
    // Even in a mod the user may edit, a picture takes no text, so enemy.txt is the one change the
    // save below has to write.
    EXPECT_FALSE(t.doc.setText(t.at("base/baseblob.bmp"), "not a picture"));
    ASSERT_TRUE(t.doc.setText(enemy, t.doc.file(enemy).held + "\r\n"));
    EXPECT_TRUE(t.doc.changed());
    EXPECT_TRUE(t.doc.save().empty());
    EXPECT_FALSE(t.doc.changed());
    auto after = snapshot(t.mod.folder);
    EXPECT_EQ(after["data/enemy.txt"], before.at("data/enemy.txt") + "\r\n");
    // With the one expected difference put back, comparing the whole maps covers every other file,
    // including any the save might have created or dropped.
    after["data/enemy.txt"] = before.at("data/enemy.txt");
    EXPECT_EQ(after, before); // no other byte moved
}

TEST(ModDocument, AChangeOnDiskReloadsOrAsksAndLosesNothing)
{
    const std::string theirs = "written by another program\n";
    // In each row the editor first changes the file or not, then the disk changes. An answer of -1
    // calls neither keepMine nor takeTheirs, because without a change of ours there is no conflict
    // to settle.
    const struct {
        const char* what;
        bool mine;  // the editor changed the file first
        int answer; // 0 keep mine, 1 take theirs
        OutsideChange change;
        bool heldIsTheirs;
        bool changedAfter;
    } cases[] = {
        {"no change of ours", false, -1, OutsideChange::Reloaded, true, false},
        {"keep mine", true, 0, OutsideChange::Conflict, false, true},
        {"take theirs", true, 1, OutsideChange::Conflict, true, false},
    };
    for (const auto& c : cases) {
        EditedTiny t;
        const size_t game = t.at("data/game.txt");
        const std::string mine = "mine\n";
        if (c.mine)
            t.doc.setText(game, mine);
        writeFile(t.mod.path("data/game.txt"), theirs);
        // This call does more than report: without a change of ours it has already put the new
        // bytes in held. On a conflict it leaves the choice to the two calls below.
        EXPECT_EQ(t.doc.diskChanged(game), c.change) << c.what;
        if (c.answer == 0)
            t.doc.keepMine(game);
        if (c.answer == 1)
            t.doc.takeTheirs(game);
        EXPECT_EQ(t.doc.file(game).held, c.heldIsTheirs ? theirs : mine) << c.what;
        EXPECT_EQ(t.doc.file(game).changed(), c.changedAfter) << c.what;
        // Nothing asked twice: the disk holds what the editor last saw.
        EXPECT_EQ(t.doc.diskChanged(game), OutsideChange::None) << c.what;
        // After "keep mine" the file still counts as changed, so the save writes "mine" over the
        // other program's text. In the other two rows nothing is unsaved and the disk keeps
        // theirs.
        t.doc.save();
        EXPECT_EQ(readFile(t.mod.path("data/game.txt")), c.heldIsTheirs ? theirs : mine) << c.what;
    }
}

TEST(ModDocument, AFileGoneOrHalfWrittenKeepsWhatTheEditorHolds)
{
    EditedTiny t;
    const size_t game = t.at("data/game.txt");
    const std::string held = t.doc.file(game).held;
    // A vanished file is reported as no change, so the held text survives as perhaps the last copy
    // of it.
    fs::remove(t.mod.path("data/game.txt"));
    EXPECT_EQ(t.doc.diskChanged(game), OutsideChange::None);
    EXPECT_EQ(t.doc.file(game).held, held);
}

TEST(ModDocument, TheAutosaveGivesTheUnsavedChangesBackAndRefusesWhatIsNotOne)
{
    EditedTiny t;
    EXPECT_EQ(t.doc.autosaveText(), "");
    // Mixed line ends inside a text, and below a text emptied completely, must both come back
    // exactly. The autosave gives each file's length before its bytes, so line breaks in the text
    // do not end it.
    t.doc.setText(t.at("data/enemy.txt"), "enemy\r\nwith\nlines");
    t.doc.setText(t.at("Easy.zfs"), "");
    const std::string kept = t.doc.autosaveText();
    ASSERT_TRUE(KeepAutosave(t.rig.dir.path(), t.doc));

    // Opened from the disk, where the changes were never saved, so what it holds after the restore
    // can have come only from the autosave.
    ModDocument again = ModDocument::open(t.entry, t.rig.e().sv.programFolder);
    const std::optional<std::string> found = FindAutosave(t.rig.dir.path(), t.entry);
    ASSERT_EQ(found, kept);
    ASSERT_TRUE(again.restoreAutosave(*found));
    for (size_t i = 0; i < t.doc.files().size(); ++i)
        EXPECT_EQ(again.file(i).held, t.doc.file(i).held) << t.doc.file(i).name;

    // The genuine first line is kept for the bad samples, so they are refused for the entry after
    // it: a name the mod lacks (its length 5 does fit "abcde"), a length of 99 with 5 bytes left,
    // a length that is no number, and a line that is no entry.
    const std::string head = kept.substr(0, kept.find('\n') + 1);
    for (const std::string& bad :
         {std::string("not an autosave"), head + "file 5 nothing.txt\nabcde",
          head + "file 99 data/enemy.txt\nshort", head + "file x data/enemy.txt\n",
          head + "junk\n"}) {
        ModDocument fresh = ModDocument::open(t.entry, t.rig.e().sv.programFolder);
        EXPECT_FALSE(fresh.restoreAutosave(bad)) << bad;
        // A refused autosave must leave no part of itself behind in the document.
        EXPECT_FALSE(fresh.changed()) << bad;
    }
    // Saved, nothing is left to offer.
    t.doc.save();
    // Keeping an autosave with nothing unsaved also retires the one kept earlier, which would
    // otherwise be offered again over the saved files.
    KeepAutosave(t.rig.dir.path(), t.doc);
    EXPECT_FALSE(FindAutosave(t.rig.dir.path(), t.entry));
}

TEST(ModDocument, ACopyOfABundledModIsTheUsersOwnUnderANumberedName)
{
    Rig rig;
    TempFolder user;
    const std::string folder = std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny";
    const ModEntry bundled{"Tiny", folder, folder + "/icon.bmp"};
    const ModDocument doc = ModDocument::open(bundled, rig.e().sv.programFolder);
    struct NoTrash : Trash {
        bool moveToTrash(const std::string&) override { return false; }
    } trash; // a copy replaces nothing
    LibArchives archives;
    const ModShelf shelf{archives, rig.pictures, trash, ZIMBROOL_FIXTURES, user.path()};
    // The first copy takes the plain name; the second finds it in use and gets a number instead of
    // replacing it.
    const ModAction first = CopyToMyMods(shelf, doc);
    const ModAction second = CopyToMyMods(shelf, doc);
    ASSERT_EQ(first.names, std::vector<std::string>{"Tiny"});
    ASSERT_EQ(second.names, std::vector<std::string>{"Tiny (2)"});
    EXPECT_EQ(snapshot(user.path() + "/Tiny"), snapshot(doc.folder()));
}

TEST(PlainMend, CuresWhatIsNotInDoubtAndTheCheckAgreesAfterwards)
{
    // Each row breaks a good file by putting "to" in place of "from", and "offered" is the exact
    // wording of the mend. The count is tried both above and below the three rows there are.
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* offered;
    } cases[] = {
        {"data/enemy.txt", "Count,3", "Count,5", "Make the count 3, the rows there are"},
        {"data/enemy.txt", "Count,3", "Count,2", "Make the count 3, the rows there are"},
        {"data/enemy.txt", "Weapon,1", "Weapon,9", "Make it 1, the last row of enmweapon.txt"},
        {"data/game.txt", "Large mask,boomLm.bmp", "Large mask,gone.bmp",
         "Name it boomL.bmp, as its base"},
    };
    for (const auto& c : cases) {
        EditedTiny t;
        // A mask named as its base, for the missing one to take.
        fs::copy_file(t.mod.path("mask/boomLm.bmp"), t.mod.path("mask/boomL.bmp"));
        const size_t file = t.at(c.file);
        std::string bytes = t.doc.file(file).held;
        // Replaces the first match only. If the fixture no longer contained the text, find would
        // return npos and replace would throw, so a stale row cannot pass unnoticed.
        bytes.replace(bytes.find(c.from), std::string(c.from).size(), c.to);
        t.doc.setText(file, bytes);
        // The check reads the texts the editor holds; the damage is never saved to disk.
        const ProblemLog before = CheckHeld(t.rig.pictures, t.rig.e().sv.programFolder, t.doc);
        std::optional<Mend> mend;
        Problem mended;
        // Takes the first problem of this file that has a mend. Once mend is set the condition
        // stops at its first term, so later problems cannot overwrite it, and mended keeps the
        // problem it belongs to.
        for (const Problem& p : before.problems)
            if (!mend && ProblemFile(t.doc, p) == file && (mend = PlainMend(t.doc, p)))
                mended = p;
        std::string seen;
        for (const Problem& p : before.problems)
            seen += p.file + ":" + std::to_string(p.line) + ":" + std::to_string(p.item) + " " +
                    p.message + "\n";
        ASSERT_TRUE(mend) << c.to << "\n" << seen;
        EXPECT_EQ(mend->what, c.offered) << c.to;
        t.doc.setText(mend->file, mend->bytes);
        const ProblemLog after = CheckHeld(t.rig.pictures, t.rig.e().sv.programFolder, t.doc);
        // Other problems may remain; only the mended one, known by its file and message, has to be
        // gone.
        for (const Problem& p : after.problems)
            EXPECT_FALSE(p.file == mended.file && p.message == mended.message) << p.message;
        EXPECT_EQ(t.doc.file(file).held.find(c.to), std::string::npos) << c.to;
    }
}

// Pictures by file name, so a test draws its own.
struct PicturesByName : PictureLoader {
    std::map<std::string, Surface> byName;
    std::optional<Surface> load(const std::string& path) override
    {
        // Only the file name counts, not its folder, so base and mask need different names here. A
        // name not in the map acts as a picture that cannot be loaded.
        auto it = byName.find(fs::path(path).filename().string());
        return it == byName.end() ? std::nullopt : std::optional<Surface>(it->second);
    }
};

TEST(SpritePreview, FindsThePairFromEitherHalfAndMarksWhatIsWrong)
{
    EditedTiny t;
    constexpr uint32_t back = 0xFF203040, sprite = 0xFFC08020, white = 0xFFFFFFFF,
                       black = 0xFF000000;
    Surface base(4, 4, black), mask(4, 4, white);
    // One pixel, column 2 of row 1, is sprite: coloured in the base and black in the mask.
    // Everywhere else the white mask and black base let the background through.
    base.row(1)[2] = sprite;
    mask.row(1)[2] = black;
    const struct {
        const char* what;
        Surface mask;
        bool otherSize, hidesAll;
    } cases[] = {
        {"a sound pair", mask, false, false},
        {"a mask of another size", Surface(3, 4, black), true, false},
        {"a mask with no black pixel", Surface(4, 4, white), false, true},
    };
    for (const auto& c : cases) {
        PicturesByName pictures;
        pictures.byName = {{"baseblob.bmp", base},
                           {"maskblob.bmp", c.mask},
                           {"background.bmp", Surface(40, 40, back)}};
        // Either half must lead to the same pair, so every check runs once from the base and once
        // from the mask.
        for (const char* from : {"base/baseblob.bmp", "mask/maskblob.bmp"}) {
            const SpritePreview p = PreviewSpritePair(pictures, t.doc, t.doc.file(t.at(from)).path);
            ASSERT_TRUE(p.baseFound && p.maskFound) << c.what << " from " << from;
            EXPECT_EQ(p.maskOtherSize, c.otherSize) << c.what;
            EXPECT_EQ(p.maskHidesAll, c.hidesAll) << c.what;
            // The sprite's size and a quarter of it round it; the background where the mask
            // is white, the base where it is black.
            ASSERT_EQ(p.drawn.width, 6);
            EXPECT_EQ(p.drawn.row(0)[0], back);
            // The faulty pairs are left out, as their masks do not follow the single-pixel pattern
            // checked here.
            if (!c.otherSize && !c.hidesAll) {
                // A quarter of 4 is a margin of 1 on each side, giving the width 4 + 2 = 6 and
                // moving the sprite pixel from (2, 1) to (3, 2). The pixel below it, at (3, 3), is
                // white in the mask and so shows the background.
                EXPECT_EQ(p.drawn.row(1 + 1)[2 + 1], sprite) << c.what;
                EXPECT_EQ(p.drawn.row(1 + 2)[2 + 1], back) << c.what;
            }
        }
    }
}

} // namespace
} // namespace zb::test
