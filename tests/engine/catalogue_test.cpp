// The MOD catalogue: the bundled and the user's index.txt, the selector's steps, iface.txt,
// "\" paths and the encodings of a MOD's text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/iface.h"
#include "content/items.h"
#include "content/setup_panel.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/text_decoding.h"
#include "play/music.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/guard.h"
#include "shell/load_mod.h"
#include "shell/replay_verify.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb {
namespace {

using test::Rig;

// Follows a MOD from its entry in index.txt to the selector, the dialogs and the loaded game, and
// checks what the player would see at each step. The catalogue tests build a Rig on a program
// folder, a fixture or one written on the spot, read the index and then look at the engine and at
// what the Rig's dialogs, windows, settings and launcher recorded. Reading has to come before any
// selector step, because the steps move through the list it fills. The remaining tests cover what
// that reading rests on: iface.txt, paths written with backslashes or in another letter case, and
// text in either of two encodings.
const std::string kCatalogue = std::string(ZIMBROOL_FIXTURES) + "/catalogue";

// The visible part of the selector as one value, so that a single comparison covers the name, the
// number and both arrows. The number is the text shown, counted from 1, while the engine's
// currentMod counts from 0.
struct SelectorState {
    std::string name, number;
    bool left, right;
    bool operator==(const SelectorState&) const = default;
};

// Fills SelectorState by position, so the order here must follow the order of its members.
SelectorState shown(const Engine& e)
{
    return {e.selector.name, e.selector.number, e.selector.leftEnabled, e.selector.rightEnabled};
}

// LastMod holds an index from 0 as text, so "1" brings up the entry numbered "2". With three
// entries only 0 to 2 are valid; anything else shows the first entry instead of failing.
TEST(Catalogue, ReadsIndexAndShowsTheRememberedEntry)
{
    struct Case {
        const char* lastMod;
        SelectorState expected;
    } cases[] = {
        {nullptr, {"Alpha MOD", "1", false, true}},
        {"1", {"Beta, the second", "2", true, true}},
        {"2", {"Gamma, with comma", "3", true, false}},
        // A remembered MOD that is no longer listed falls back to the first.
        {"7", {"Alpha MOD", "1", false, true}},
        {"-1", {"Alpha MOD", "1", false, true}},
        {"abc", {"Alpha MOD", "1", false, true}},
        // A stored number's grammar: a sign is taken, a fraction is not.
        {"+1", {"Beta, the second", "2", true, true}},
        {"1.0", {"Alpha MOD", "1", false, true}},
    };
    for (const auto& c : cases) {
        Rig rig(kCatalogue);
        // A null case leaves the setting unwritten, as on a first start. The write has to precede
        // ReadCatalogue, which picks the entry to show from it.
        if (c.lastMod)
            rig.settings.write("Mods", "LastMod", c.lastMod);
        ReadCatalogue(rig.e());
        EXPECT_EQ(rig.e().modCount, 3);
        EXPECT_EQ(shown(rig.e()), c.expected) << (c.lastMod ? c.lastMod : "none");
        EXPECT_EQ(rig.e().selector.icon.width, 8) << "icon found despite its letter case";
    }
}

TEST(Catalogue, StepsThroughTheListAndRemembersOnlyWhatIsRun)
{
    Rig rig(kCatalogue);
    Engine& e = rig.e();
    ReadCatalogue(e);
    // The selection goes 0, 1, 2, back to 1 and, further down, to 0, which is the entry that is
    // run and stored.
    SelectorNext(e);
    SelectorNext(e);
    EXPECT_EQ(shown(e), (SelectorState{"Gamma, with comma", "3", true, false}));
    SelectorPrevious(e);
    EXPECT_EQ(e.currentMod, 1);
    // "unset" is the fallback handed to read(), so getting it back proves that stepping wrote
    // nothing.
    EXPECT_EQ(rig.settings.read("Mods", "LastMod", "unset"), "unset");

    SelectorPrevious(e);
    RunGuarded(e, [&] { SelectorRun(e); });
    EXPECT_EQ(rig.settings.read("Mods", "LastMod", "unset"), "0");
    EXPECT_EQ(rig.windows.calls.front(), "hideSelector");
    EXPECT_EQ(e.game.modPath, kCatalogue + "/Alpha\\") << "made absolute as the index is read";
    EXPECT_EQ(e.game.modName, "Alpha MOD");
}

TEST(Catalogue, OneModDisablesBothArrowsAndNoneSaysSo)
{
    Rig rig;
    const std::string folder = rig.dir.path();
    // The layout is a header up to the first blank line, the count, a blank line, then for each
    // MOD its name, folder and icon, with a blank line between MODs.
    test::writeFile(folder + "/index.txt", "h\r\n\r\n1\r\n\r\nSolo\r\nsolo\r\nicon.bmp\r\n");
    std::filesystem::copy_file(kCatalogue + "/Alpha/Icon.bmp", folder + "/icon.bmp");
    // The first Rig only lends its folder; this one takes that folder as its program folder and is
    // the one under test.
    Rig one(folder);
    ReadCatalogue(one.e());
    EXPECT_EQ(shown(one.e()), (SelectorState{"Solo", "1", false, false}));

    test::writeFile(folder + "/index.txt", "h\r\n\r\n0\r\n");
    // A new Rig is needed because the arrows are expected in their initial state, which the
    // earlier read has already changed in the other engine.
    Rig none(folder);
    ReadCatalogue(none.e());
    EXPECT_EQ(none.e().selector.name, "No Mods Available");
    EXPECT_TRUE(none.e().selector.rightEnabled) << "arrows keep their design state";
}

TEST(Catalogue, MissingModShowsTheUnzipMessageAndTheSelectorAgain)
{
    Rig rig;
    const std::string folder = rig.dir.path();
    // Entry 2's icon is missing (not unpacked); entry 1 has an icon but no folder.
    test::writeFile(
        folder + "/index.txt",
        "h\r\n\r\n2\r\n\r\nOne\r\nGone\r\nicon.bmp\r\n\r\nTwo\r\nAlsoGone\r\nnone.bmp\r\n");
    std::filesystem::copy_file(kCatalogue + "/Alpha/Icon.bmp", folder + "/icon.bmp");

    Rig run(folder);
    ReadCatalogue(run.e());
    // Entry 1 shows without trouble because its icon exists; the absent folder comes to light only
    // when it is run. RunGuarded turns the failure into a dialog, which is why the test can read a
    // message instead of catching an exception.
    RunGuarded(run.e(), [&] { SelectorRun(run.e()); });
    ASSERT_EQ(run.dialogs.messages.size(), 1u);
    EXPECT_EQ(run.dialogs.messages[0].text,
              "Please unzip the file Gone.zip into the Zimbrool Directory.");
    EXPECT_EQ(run.dialogs.messages[0].title, "Zimbrool");
    EXPECT_EQ(run.windows.exitCode, -1) << "the program goes on";
    // Running hides the selector first, so it has to be shown again after the message or the
    // player would be left without a window.
    EXPECT_EQ(run.windows.calls.back(), "showSelector");

    Rig step(folder);
    ReadCatalogue(step.e());
    // Here the failure comes while stepping: showing entry 2 needs its icon, and neither that nor
    // its folder exists. The message names the folder of entry 2, not of the one shown before.
    RunGuarded(step.e(), [&] { SelectorNext(step.e()); });
    ASSERT_EQ(step.dialogs.messages.size(), 1u);
    EXPECT_EQ(step.dialogs.messages[0].text,
              "Please unzip the file AlsoGone.zip into the Zimbrool Directory.");
}

// A MOD whose folder is there but whose icon is missing or broken is told by the icon's line in
// index.txt and its file, not as one to unzip.
TEST(Catalogue, AnIconThatCannotBeReadIsToldAtItsIndexLine)
{
    Rig rig;
    const std::string folder = rig.dir.path();
    test::writeFile(folder + "/index.txt", "h\r\n\r\n2\r\n\r\nOne\r\nOne\r\nicon.bmp\r\n\r\n"
                                           "Two\r\nTwo\r\nTwo\\icon.bmp\r\n");
    std::filesystem::copy_file(kCatalogue + "/Alpha/Icon.bmp", folder + "/icon.bmp");
    // The existing folder is what separates this case from the unzip message; without it the same
    // missing icon would ask for Two.zip.
    std::filesystem::create_directory(folder + "/Two");
    // The order matters: the first pass needs the icon to be absent, and the second pass creates
    // it and leaves it there.
    for (const char* icon : {"", "not a picture"}) {
        SCOPED_TRACE(*icon ? "a broken icon" : "a missing icon");
        if (*icon)
            test::writeFile(folder + "/Two/icon.bmp", icon);
        Rig step(folder);
        ReadCatalogue(step.e());
        RunGuarded(step.e(), [&] { SelectorNext(step.e()); });
        ASSERT_EQ(step.dialogs.messages.size(), 1u);
        EXPECT_EQ(step.dialogs.messages[0].text,
                  "The MOD cannot be loaded.\n\n" + folder +
                      "/index.txt:11: the icon of MOD \"Two\", " + folder +
                      "/Two/icon.bmp, is missing or cannot be decoded as a picture");
    }
}

TEST(Catalogue, IndexShorterThanItsCountIsAReadError)
{
    Rig rig;
    const std::string folder = rig.dir.path();
    test::writeFile(folder + "/index.txt", "h\r\n\r\n2\r\n\r\nOne\r\nfolder\r\n");
    Rig short_(folder);
    try {
        ReadCatalogue(short_.e());
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.line, 7);
        EXPECT_NE(e.expected.find("icon of MOD 1"), std::string::npos);
    }
    // One more than the 1001 entries the catalogue can hold, so the count is refused.
    test::writeFile(folder + "/index.txt", "h\r\n\r\n1002\r\n");
    Rig big(folder);
    EXPECT_THROW(ReadCatalogue(big.e()), ReadError);
}

// A count that is not a number, or an entry it leaves out, would make MODs vanish from the
// selector: each is a read failure at its line.
TEST(Catalogue, AnIndexCountAndTheEntriesBeyondItAreJudgedAtTheirLine)
{
    Rig rig;
    const std::string folder = rig.dir.path();
    const std::pair<const char*, int> cases[] = {
        {"h\r\n\r\ntwo\r\n\r\nOne\r\nfolder\r\nicon.bmp\r\n", 3},
        {"h\r\n\r\n1\r\n\r\nOne\r\nfolder\r\nicon.bmp\r\n\r\nTwo\r\nother\r\nicon.bmp\r\n", 9},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        test::writeFile(folder + "/index.txt", text);
        Rig read(folder);
        try {
            // A fault in the program folder's own index is thrown, whereas one in the user's index
            // comes back as the return value, because the bundled list can still be used then.
            ReadModIndexes(read.e());
            FAIL() << "no ReadError";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.line, line) << e.what();
        }
    }
}

TEST(Catalogue, ListsTheUsersOwnModsAfterTheBundledOnes)
{
    Rig user;
    const std::string folder = user.dir.path();
    // Without the recursive option only the files directly inside Alpha are copied, not its
    // subfolders. The icon is among them, and that is enough for MODs that are listed and shown
    // but not loaded.
    std::filesystem::copy(kCatalogue + "/Alpha", folder + "/Alpha");
    std::filesystem::copy(kCatalogue + "/Alpha", folder + "/Delta");
    test::writeFile(folder + "/index.txt", "mine\n\n2\n\nAlpha MOD\nAlpha\nAlpha\\Icon.bmp\n"
                                           "\nDelta\nDelta\nDelta\\icon.bmp\n");
    Rig rig(kCatalogue);
    Engine& e = rig.e();
    // The user's folder must be set before the read, which joins both indexes into one list:
    // bundled MODs at 0 to 2, the user's at 3 and 4.
    e.sv.userFolder = folder;
    ReadCatalogue(e);
    ASSERT_EQ(e.modCount, 5);
    EXPECT_FALSE(e.mods[2].userMod);
    EXPECT_EQ(e.mods[3].folder, folder + "/Alpha") << "kept absolute: it loads from anywhere";
    EXPECT_TRUE(e.mods[4].userMod);

    ShowMod(e, 3);
    EXPECT_EQ(shown(e), (SelectorState{"Alpha MOD (" + folder + "/Alpha)", "4", true, true}))
        << "a name the bundled MODs use shows the folder";
    EXPECT_EQ(e.selector.warning, kSharedNameWarning) << "and tells what the two share";
    EXPECT_EQ(e.selector.icon.width, 8);
    ShowMod(e, 4);
    EXPECT_EQ(shown(e), (SelectorState{"Delta", "5", true, false}));
    EXPECT_EQ(e.selector.warning, "");
    ShowMod(e, 0);
    EXPECT_EQ(e.selector.name, "Alpha MOD") << "the bundled one keeps its plain name";

    // The user's index shares the catalogue's 1001 slots; past them it is reported and the
    // bundled MODs stay.
    test::writeFile(folder + "/index.txt", "mine\n\n999\n");
    Rig full(kCatalogue);
    full.e().sv.userFolder = folder;
    const std::optional<ReadError> err = ReadModIndexes(full.e());
    ASSERT_TRUE(err);
    EXPECT_NE(err->file.find(folder), std::string::npos);
    // The three bundled MODs leave 1001 - 3 = 998 slots, so the 999 written above is the smallest
    // count that no longer fits.
    EXPECT_NE(err->expected.find("from 0 to 998"), std::string::npos);
    EXPECT_EQ(full.e().modCount, 3);

    // No index in the user's folder: only the bundled MODs.
    std::filesystem::remove(folder + "/index.txt");
    Rig bundled(kCatalogue);
    bundled.e().sv.userFolder = folder;
    ReadCatalogue(bundled.e());
    EXPECT_EQ(bundled.e().modCount, 3);
}

// A user's index that cannot be read (a pipe, a folder, garbage, more MODs than there is room
// for) is an error of the check at its place and one line on stderr of the verifier; the
// bundled MODs are checked and their replays verified.
TEST(Catalogue, ABrokenUserIndexLeavesTheBundledModsCheckedAndVerified)
{
    Rig rig;
    const std::string user = rig.dir.path() + "/Zimbrool";
    const std::string index = user + "/index.txt";
    // Two bundled MODs leave 999 slots, so 1000 is one too many. Each entry is written out in
    // full, which leaves the count as the only fault.
    std::string thousand = "mine\n\n1000\n";
    for (int k = 0; k < 1000; ++k)
        thousand += "\nMOD " + std::to_string(k) + "\nm" + std::to_string(k) + "\nm\\icon.bmp\n";
    // The makers run later, once the user's folder has been emptied. The pipe has no writer, so an
    // ordinary blocking open for reading would wait on it forever; a reader has to recognise it
    // without that.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(index.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directories(index); }},
        {"garbage", [&] { test::writeFile(index, "\xff\x01\n\nmany\n"); }},
        {"1000 MODs", [&] { test::writeFile(index, thousand); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // The previous case may have left a pipe, a folder or a file at the index path, and
        // remove_all clears each of them.
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        make();
        Rig read(ZIMBROOL_MODS);
        read.e().sv.userFolder = user;
        const std::optional<ReadError> bad = ReadModIndexes(read.e());
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->file, index);
        EXPECT_EQ(read.e().modCount, 2) << "the bundled MODs";

        std::ostringstream out, verified;
        // Capturing starts before CheckMods, so the single line counted at the end also shows that
        // the check itself put nothing on stderr; its report goes to the stream it is given.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CheckMods(rig.pictures, ZIMBROOL_MODS, user, "Bubblemere", out), kCheckErrors)
            << out.str();
        // rfind with position 0 can match only at the very start, so this reads as "begins with".
        // The report has to open with the path of the faulty index.
        EXPECT_EQ(out.str().rfind(index, 0), 0u) << out.str();
        EXPECT_NE(out.str().find(": error: "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("(only the bundled MODs are listed)"), std::string::npos);
        // The index fault counts as the one error, while the MOD asked for is still checked and
        // adds none of its own.
        EXPECT_NE(out.str().find("1 MOD checked: 1 error\n"), std::string::npos) << out.str();
        EXPECT_EQ(VerifyReplay(rig.pictures, ZIMBROOL_MODS, user,
                               std::string(ZIMBROOL_GOLDEN_REPLAYS) + "/bubblemere_defeat.zrp",
                               verified),
                  kReplayMatches)
            << verified.str();
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string line = "zimbrool: your own MODs' index cannot be read, so only the "
                                 "bundled MODs are listed: " +
                                 index;
        EXPECT_EQ(said.rfind(line, 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "the verifier's line";
    }
}

// The windows re-read the catalogue after every install and removal: a user's index that cannot
// be read is told once, again only when what is wrong with it changes or it breaks anew.
TEST(Catalogue, ABrokenUserIndexIsToldOnceUntilItsReportChanges)
{
    Rig rig(ZIMBROOL_MODS);
    Engine& e = rig.e();
    const std::string user = rig.dir.path() + "/data/Zimbrool";
    const std::string index = user + "/index.txt";
    e.sv.userFolder = user;
    const auto told = [&] { return rig.dialogs.messages.size(); };
    // toldAfter is the running total of dialogs, not the number a step adds. Mending the index
    // forgets the last report, so the same fault is told again afterwards and the total goes from
    // 2 to 3; an index that is gone is no fault.
    const struct {
        const char* what;
        std::string text; // "" no index
        size_t toldAfter;
    } steps[] = {
        {"broken", "mine\n\ngarbage\n", 1},
        {"read again as it is", "mine\n\ngarbage\n", 1},
        {"broken otherwise", "mine\n\n1\n", 2},
        {"mended", "mine\n\n0\n", 2},
        {"broken anew as the first time", "mine\n\ngarbage\n", 3},
        {"gone", "", 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Removing a file that does not exist is not an error, so the first step needs no special
        // case.
        std::filesystem::remove(index);
        if (!step.text.empty())
            test::writeFile(index, step.text);
        ReadModIndexesTelling(e);
        EXPECT_EQ(told(), step.toldAfter);
        EXPECT_EQ(e.modCount, 2) << "the bundled MODs stay";
    }
    ASSERT_EQ(told(), 3u);
    // Dialogs 0 and 2 come from the same garbage text. Dialog 1 comes from a count of 1 with no
    // entry after it, which is a different fault.
    EXPECT_EQ(rig.dialogs.messages[2].text, rig.dialogs.messages[0].text);
    EXPECT_NE(rig.dialogs.messages[1].text, rig.dialogs.messages[0].text);
}

TEST(Catalogue, IndexToEditIsTheUsersWhenTheProgramFolderIsReadOnly)
{
    Rig rig(kCatalogue);
    Engine& e = rig.e();
    const std::string user = rig.dir.path() + "/data/Zimbrool";
    e.sv.userFolder = user;
    // While the program folder can be written to, its index is the one to edit, and merely asking
    // must not create the user's folder.
    EXPECT_EQ(IndexFileToEdit(e), kCatalogue + "/index.txt");
    EXPECT_FALSE(std::filesystem::exists(user));

    e.sv.programFolder = "/proc"; // not writable, even for root
    EXPECT_EQ(IndexFileToEdit(e), user + "/index.txt");
    ItemReader made = ItemReader::open(user + "/index.txt");
    made.skipHeader();
    EXPECT_EQ(made.int16Item("count"), 0) << "made with a count of 0 on first use";

    test::writeFile(user + "/index.txt", "mine\n\n1\n");
    // The second call finds an index already there and must not put the empty one over it, or the
    // user's list would be lost.
    IndexFileToEdit(e);
    EXPECT_EQ(*readTextFile(user + "/index.txt"), "mine\n\n1\n") << "an existing index is kept";
    // The selector's command makes the same choice of file and hands it to the editor.
    SelectorOpenIndex(e);
    EXPECT_EQ(rig.launcher.editor.back(), user + "/index.txt");
}

TEST(IFaceFile, SetsFoldersAndCaptions)
{
    Rig rig(kCatalogue);
    Engine& e = rig.e();
    // ReadIFaceFile looks for its file under this path, so it has to be set first. The trailing
    // backslash is kept as the index reader leaves it.
    e.game.modPath = kCatalogue + "/Alpha\\";
    ReadIFaceFile(e);
    EXPECT_EQ(e.iface.dataFolder, "data");
    EXPECT_EQ(e.iface.musicFolder, "music");
    EXPECT_EQ(e.play.spellListCaption, "Charms:");
    EXPECT_EQ(e.play.scoreCaption, ":Points");
    EXPECT_EQ(e.play.startCaption, "GO, &GO!");
    EXPECT_EQ(e.play.setManaCaption, "Magic x 100:");
}

TEST(IFaceFile, TruncatedFileShowsTheUnzipMessageNamingTheCatalogueFolder)
{
    Rig rig;
    const std::string folder = rig.dir.path();
    // Ends after the separator; and one with no blank line at all (all header).
    const char* bodies[] = {
        "h\r\n\r\nHelp,help\r\nData,data\r\nBase,b\r\nMask,m\r\nMusic,mu\r\nCaps\r\nSpells,S\r\n",
        "all header\r\nno blank line\r\n"};
    for (const char* body : bodies) {
        test::writeFile(folder + "/M/iface.txt", body);
        Engine& e = rig.e();
        // The catalogue folder is "Mine" while the files lie in "M", so the expected Mine.zip
        // shows that the name comes from the entry of currentMod and not from the path.
        e.mods[0].folder = "Mine";
        e.currentMod = 0;
        e.game.modPath = folder + "/M\\";
        try {
            // Called without RunGuarded, so the exception itself reaches the test and its text can
            // be compared.
            ReadIFaceFile(e);
            FAIL();
        } catch (const UnzipError& u) {
            EXPECT_STREQ(u.what(), "Please unzip the file Mine.zip into the Zimbrool Directory.");
        }
    }
}

TEST(Paths, BackslashesAndLetterCaseResolveToRealFiles)
{
    Rig rig;
    const std::string root = rig.dir.path();
    test::writeFile(root + "/Mods/Zorb/Data/Game.txt", "x");
    // Each name below the root is matched without regard to case and comes back in the spelling it
    // has on disk.
    EXPECT_EQ(resolvePath(root + "\\mods\\zorb\\data\\GAME.TXT"),
              root + "/Mods/Zorb/Data/Game.txt");
    EXPECT_EQ(resolvePath(root + "/Mods\\Zorb\\"), root + "/Mods/Zorb/");
    // What does not exist keeps its spelling.
    EXPECT_EQ(resolvePath(root + "\\Mods\\nothing\\x.bmp"), root + "/Mods/nothing/x.bmp");
}

TEST(Paths, AFolderWhoseNameHoldsABackslashKeepsItAndOnlyTheNameInsideIsTurned)
{
    Rig rig;
    const std::string folder = rig.dir.path() + "/back\\slash";
    test::writeFile(folder + "/Data/Game.txt", "x");
    // The path exists exactly as written, so its backslash is part of a name and must not be
    // turned into a separator.
    EXPECT_EQ(resolvePath(folder), folder);
    // Only the second argument is translated; the folder is taken as it stands. That is why the
    // MOD's folder and the name inside it are passed separately rather than joined first.
    EXPECT_EQ(resolveInside(folder, "data\\GAME.TXT"), folder + "/Data/Game.txt");
    EXPECT_EQ(resolveInside(folder, "Data/Game.txt"), folder + "/Data/Game.txt");
    // The part that exists, Data, gets its real spelling, and the missing file keeps the one it
    // was given.
    EXPECT_EQ(resolveInside(folder, "data\\none.txt"), folder + "/Data/none.txt");
    // Only a forward slash separates names here, and one at the end is ignored.
    EXPECT_EQ(lastName(folder + "/"), "back\\slash");
    EXPECT_EQ(lastName("mods/Zorbleflux"), "Zorbleflux");
}

// A folder named "back\slash", given as a path: checked clean, loaded with its schemes, music
// and pictures, and a scheme of its list loads.
TEST(Catalogue, AModFolderWhoseNameHoldsABackslashIsFoundCheckedAndLoaded)
{
    Rig rig;
    const std::string folder = rig.dir.path() + "/back\\slash";
    std::filesystem::copy(std::string(ZIMBROOL_MODS) + "/Bubblemere", folder,
                          std::filesystem::copy_options::recursive);
    std::ostringstream out;
    EXPECT_EQ(CheckMods(rig.pictures, ZIMBROOL_MODS, "", folder, out), kCheckClean) << out.str();
    EXPECT_EQ(out.str(), "1 MOD checked: no errors\n");

    Engine& e = rig.e();
    const int32_t found = FindMod(e, folder);
    // A negative result means not found, and it has to stop the test here: the next lines use the
    // value as the current MOD.
    ASSERT_GE(found, 0);
    e.currentMod = static_cast<int16_t>(found);
    LoadMod(e);
    EXPECT_EQ(e.game.modName, "back\\slash");
    EXPECT_GT(e.enemyTypeMax, 0);
    EXPECT_EQ(e.play.iconPath, folder + "/icon.bmp");
    const std::string track = MusicTrackPath(e, e.music.menuTrack);
    EXPECT_EQ(track.rfind(folder + "/", 0), 0u) << track;
    EXPECT_TRUE(isReadableFile(track, kMusicFileBytes)) << track;
    ASSERT_EQ(e.setup.schemeFiles.size(), 3u);
    e.setup.schemeSelected = 0;
    // A scheme that fails to load is told in a dialog, so an empty message list is the sign of
    // success. The text streamed after the check is evaluated only when it fails, so front() is
    // never called on an empty list.
    FilSchemeClick(e);
    EXPECT_TRUE(rig.dialogs.messages.empty()) << rig.dialogs.messages.front().text;
}

TEST(Text, Windows1252DecodesToUtf8)
{
    // The three bytes above ASCII become two, three and three bytes: 0xE9 is U+00E9, 0x80 is the
    // euro sign U+20AC and 0x93 is the left double quote U+201C.
    EXPECT_EQ(decodeWindows1252("caf\xE9 \x80 \x93"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C");
}

// Valid UTF-8 stays UTF-8; anything else is Windows-1252 as a whole.
TEST(Text, FilesAreUtf8WhenValidElseWindows1252)
{
    // The last four cases look like UTF-8 but break its rules, so every byte is read by itself: C0
    // AF becomes U+00C0 and U+00AF, not a slash. Byte 0x90 has no character in Windows-1252 and
    // turns into U+FFFD, the replacement character.
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"ASCII", "Spells:", "Spells:"},
        {"UTF-8", "Sortil\xC3\xA8ges \xE2\x82\xAC", "Sortil\xC3\xA8ges \xE2\x82\xAC"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F"},
        {"Windows-1252", "Sortil\xE8ges \x80\x93\x94\x8A",
         "Sortil\xC3\xA8ges \xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xC5\xA0"},
        {"overlong form", "a\xC0\xAF", "a\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"cut-off tail", "caf\xC3", "caf\xC3\x83"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
}

// A caption typed on Linux (UTF-8) and one typed on Windows read the same.
TEST(Text, ACaptionReadsTheSameInEitherEncoding)
{
    for (const char* caption : {"Sortil\xC3\xA8ges:", "Sortil\xE8ges:"}) {
        Rig rig;
        test::TinyMod mod(rig);
        // Opened as binary so that the line ends and bytes are written back unchanged.
        std::ifstream in(mod.path("iface.txt"), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        // The TinyMod's iface.txt must contain "Charms:"; if it did not, find would return npos
        // and replace would throw. The 7 is the length of that caption.
        text.replace(text.find("Charms:"), 7, caption);
        test::writeFile(mod.path("iface.txt"), text);
        mod.readIFace();
        EXPECT_EQ(rig.e().iface.spellListCaption, "Sortil\xC3\xA8ges:");
    }
}

} // namespace
} // namespace zb
