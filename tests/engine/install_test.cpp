// Installing MODs from archives, hostile ones included, making a new MOD from the template
// and packing a MOD into a zip.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/libarchive_archives.h"
#include "platform/qt/qt_pictures.h"
#include "platform/trash.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/install.h"
#include "shell/load_mod.h"
#include "shell/replay_verify.h"
#include "support/archive_maker.h"
#include "support/fakes.h"
#include "support/mod_shelf_rig.h"
#include "support/play_loaded.h"
#include "support/temp_folder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::changed;
using test::entriesOf;
using test::Entry;
using test::FolderTrash;
using test::joinedLines;
using test::kTiny;
using test::readFile;
using test::Shelf;
using test::snapshot;
using test::tinyIn;
using test::with;
using test::writeArchive;
using test::writeFile;

// One row of the table below, for archives that must be refused and for those that must install.
// The refusal is searched for within the joined report lines, so a part of the message is enough.
struct HostileCase {
    const char* label;
    // Writes the archive at the given path. That path ends in .zip whatever format is written, so
    // the installer has to recognise the format by the content.
    std::function<void(const std::string& path)> make;
    const char* refusal; // the words of the refusal; nullptr: installs
    // The names expected in the report and in the index, in that order. It stays empty for refused
    // archives, which are never compared with it.
    std::vector<std::string> installed = {};
};

// Most refused archives are the good Tiny MOD with one bad entry added. The refusal must therefore
// cover the whole archive: installing the good part and skipping the bad entry would change the
// user's folder and fail the snapshot comparison.
TEST(InstallMods, RefusesHostileArchivesLeavingNothingAndInstallsGoodOnes)
{
    // 8 MiB of zeros, 8,388,608 bytes. A 200th of that is about 41,900 bytes, and such a run of
    // equal bytes packs to far less, so the ratio limit is passed by a file of modest size.
    const std::string zeros(8 << 20, '\0');
    std::vector<Entry> many = tinyIn("Tiny/");
    // The loop includes the limit itself, so it adds 10,001 files for a limit of 10,000 and is
    // over it without counting Tiny's own files.
    for (int i = 0; i <= kArchiveEntries; ++i)
        many.push_back({"Tiny/many/" + std::to_string(i), "x"});
    const std::vector<HostileCase> cases = {
        {"zip-slip",
         [](auto& p) {
             // The first ".." only leaves Tiny, the second leaves the folder the archive is
             // unpacked in.
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/../../evil.txt", "x"}}));
         },
         "\"Tiny/../../evil.txt\" is refused: a \"..\" in the path"},
        {"dot-dot at the top",
         [](auto& p) {
             // No MOD is in this archive, yet the bad path is what must be reported: the entries
             // are judged before a MOD is looked for.
             writeArchive(p, {{"../evil.txt", "x"}}, "tar.gz");
         },
         "\"../evil.txt\" is refused: a \"..\" in the path"},
        {"absolute path",
         [](auto& p) {
             writeArchive(p, with(tinyIn("Tiny/"), {{"/zimbrool-evil.txt", "x"}}), "tar.gz");
         },
         "\"/zimbrool-evil.txt\" is refused: an absolute path"},
        {"symbolic link",
         [](auto& p) {
             // This link points out of the folder, while the hard link in the next case points to
             // a file of the MOD itself. Both are refused for being links, wherever they lead.
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/out", "../../..", Entry::Symlink}}),
                          "tar.xz");
         },
         "\"Tiny/out\" is refused: a link"},
        {"hard link",
         [](auto& p) {
             writeArchive(p,
                          with(tinyIn("Tiny/"), {{"Tiny/hard", "Tiny/iface.txt", Entry::Hardlink}}),
                          "tar.bz2");
         },
         "\"Tiny/hard\" is refused: a link"},
        {"FIFO",
         [](auto& p) {
             // Opening a FIFO to read waits for a writer, so one that got unpacked could hang
             // whatever reads the MOD's files afterwards.
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/pipe", "", Entry::Fifo}}), "tar.gz");
         },
         "\"Tiny/pipe\" is refused: a device, a FIFO or a socket"},
        {"10,001 entries", [&many](auto& p) { writeArchive(p, many, "tar.gz"); },
         "is refused: more than 10000 entries"},
        {"bomb",
         [&zeros](auto& p) {
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/bomb.bmp", zeros}}));
         },
         "\"Tiny/bomb.bmp\" is refused: it unpacks to more than 200 times its packed size"},
        {"case clash",
         [](auto& p) {
             // The MOD already has an icon.bmp. Where the file system ignores letter case, one of
             // the two would overwrite the other.
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/ICON.bmp", "x"}}));
         },
         "\"Tiny/ICON.bmp\" is refused: \"Tiny/ICON.bmp\" differs from \"Tiny/icon.bmp\" only in "
         "letter case"},
        {"control character",
         [](auto& p) {
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/a\x01.txt", "x"}}));
         },
         "is refused: a control character in the name"},
        {"NUL in a name",
         [](auto& p) {
             // The library ends a name at its NUL: the entry reads as the file it would hide.
             writeArchive(p, with(tinyIn("Tiny/"), {{"Tiny/iface.txt@evil", "x"}}));
             // The name is patched in the finished zip because the NUL has to get past the archive
             // writer. A zip holds each name twice, before the data and in the directory at its
             // end, hence the loop over every match.
             std::string bytes = readFile(p);
             // "iface.txt" is 9 characters long, so offset 9 is the "@". One byte replaces another
             // and no offset in the zip moves; a patched name no longer matches, which ends the
             // loop.
             for (size_t at; (at = bytes.find("iface.txt@evil")) != std::string::npos;)
                 bytes[at + 9] = '\0';
             writeFile(p, bytes);
         },
         "\"Tiny/iface.txt\" is in the archive twice"},
        {"encrypted", [](auto& p) { writeArchive(p, tinyIn("Tiny/"), "zip", "secret"); },
         "is refused: it is encrypted"},
        {"truncated",
         [](auto& p) {
             writeArchive(p, tinyIn("Tiny/"), "tar.gz");
             // Half of a good archive still starts with a valid header, so the failure comes while
             // reading on, not when the format is recognised.
             const std::string bytes = readFile(p);
             writeFile(p, bytes.substr(0, bytes.size() / 2));
         },
         "cannot be read as an archive"},
        {"not an archive", [](auto& p) { writeFile(p, "Just some text, no archive.\n"); },
         "cannot be read as an archive"},
        {"no MOD",
         [](auto& p) {
             // The archive itself is sound here; it is refused for lacking the iface.txt that
             // marks a folder as a MOD.
             writeArchive(p, {{"readme.txt", "hello"}});
         },
         "holds no MOD (a folder with an iface.txt)"},
        {"a MOD with errors",
         [](auto& p) {
             // Unpacks without trouble and has its iface.txt, so only the check of the MOD's data,
             // made before it is put in place, can refuse it.
             writeArchive(p, changed(tinyIn("Tiny/"), "Tiny/data/game.txt", "broken\n"));
         },
         "Nothing was installed: the MOD has errors."},
        {"two MODs",
         [](auto& p) { writeArchive(p, with(tinyIn("Tiny/"), tinyIn("Small/")), "7zip"); },
         nullptr,
         {"Small", "Tiny"}},
        {"a wrapping folder",
         [](auto& p) { writeArchive(p, tinyIn("pack-1.0/Tiny/"), "tar.xz"); },
         nullptr,
         {"Tiny"}},
        {"a MOD at the top", [](auto& p) { writeArchive(p, tinyIn("")); }, nullptr, {"Top"}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new shelf for each case, so no case can meet a folder or an index entry left by the
        // one before.
        Shelf shelf;
        // The file name matters to the last case: a MOD at the top of an archive has no folder to
        // be named after and takes the archive's name, "Top".
        const std::string archive = shelf.file("Top.zip");
        c.make(archive);
        // Taken once the archive is written and before the install, so any difference found later
        // is the installer's doing.
        const auto before = snapshot(shelf.user());
        const ModAction done = shelf.install(archive);
        if (c.refusal) {
            EXPECT_EQ(done.status, kCheckErrors);
            EXPECT_NE(joinedLines(done).find(c.refusal), std::string::npos) << joinedLines(done);
            EXPECT_EQ(snapshot(shelf.user()), before);
            continue;
        }
        EXPECT_EQ(done.status, kCheckClean) << joinedLines(done);
        EXPECT_EQ(done.names, c.installed);
        const std::vector<IndexEntry> index = shelf.index();
        ASSERT_EQ(index.size(), c.installed.size());
        for (size_t i = 0; i < index.size(); ++i) {
            EXPECT_EQ(index[i].name, c.installed[i]);
            // Every archive that installs is made of Tiny's files, even the MOD called Small, so
            // one reference serves them all.
            EXPECT_EQ(snapshot(shelf.user() + "/" + index[i].folder), snapshot(kTiny));
            EXPECT_EQ(index[i].icon, index[i].folder + "\\icon.bmp");
        }
        // Only the MODs and the index are left: no scratch folder.
        EXPECT_EQ(fs::directory_entry(shelf.user() + "/.zimbrool-install").exists(), false);
        // The one entry besides the MOD folders is index.txt.
        EXPECT_EQ(std::distance(fs::directory_iterator(shelf.user()), fs::directory_iterator()),
                  static_cast<long>(index.size() + 1));
    }
}

TEST(InstallMods, TakesNameAndIconFromTheArchivesIndexAndInstallsAFolder)
{
    Shelf shelf;
    const std::string archive = shelf.file("shared.tar.gz");
    // The archive brings its own index: a header, the count, then name, folder and icon, a line
    // each. The name holds a comma and is therefore quoted, and the quotes must be gone once it is
    // read.
    writeArchive(archive,
                 with(tinyIn("Tiny/"), {{"index.txt", "Index\n\n1\n\n\"Tiny Wars, the MOD\"\nTiny\n"
                                                      "Tiny\\base\\basecoin.bmp\n"}}),
                 "tar.gz");
    ASSERT_EQ(shelf.install(archive).status, kCheckClean);
    ASSERT_EQ(shelf.install(kTiny).status, kCheckClean); // a folder, dropped as it is
    const std::vector<IndexEntry> index = shelf.index();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].name, "Tiny Wars, the MOD");
    EXPECT_EQ(index[0].icon, "Tiny\\base\\basecoin.bmp");
    // This copy comes without an index and is named after its folder. As the folder Tiny is taken,
    // folder and name both get a number, although the first copy is listed under a different name.
    EXPECT_EQ(index[1].name, "Tiny (2)");
    EXPECT_EQ(index[1].folder, "Tiny-2");
    EXPECT_EQ(snapshot(shelf.user() + "/Tiny-2"), snapshot(kTiny));
}

TEST(InstallMods, AClashReplacesThroughTheTrashKeepsBothOrCancels)
{
    Shelf shelf;
    const std::string archive = shelf.file("Tiny.zip");
    writeArchive(archive, tinyIn("Tiny/"));
    ASSERT_EQ(shelf.install(archive).status, kCheckClean);
    // Marks the installed copy. The archive has no such file, so it shows later which copy was
    // kept and which went to the trash.
    writeFile(shelf.user() + "/Tiny/mine.txt", "the old copy");

    const auto before = snapshot(shelf.user());
    EXPECT_EQ(joinedLines(shelf.install(archive, Clash::Cancel)), "\"Tiny\" was not installed.\n"
                                                                  "Nothing was installed.\n");
    // One question in all: the first install, into an empty folder, asked nothing.
    EXPECT_EQ(shelf.asked,
              std::vector<std::string>{"A MOD in the folder \"Tiny\" is already installed."});
    EXPECT_EQ(snapshot(shelf.user()), before);

    ASSERT_EQ(shelf.install(archive, Clash::Replace).status, kCheckClean);
    EXPECT_EQ(shelf.trash.trashed, std::vector<std::string>{shelf.user() + "/Tiny"});
    // The old copy moves to the trash whole, with the file the user had added to it. The new copy
    // is not merged into the old, which the next line shows by finding Tiny's files and no others.
    EXPECT_EQ(readFile(shelf.trash.folder + "/Tiny/mine.txt"), "the old copy");
    EXPECT_EQ(snapshot(shelf.user() + "/Tiny"), snapshot(kTiny));
    // Replacing reuses the entry in the index and adds no second one for the same folder.
    ASSERT_EQ(shelf.index().size(), 1u);

    ASSERT_EQ(shelf.install(archive, Clash::KeepBoth).status, kCheckClean);
    const std::vector<IndexEntry> index = shelf.index();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[1].name, "Tiny (2)");

    // A MOD is removed by its listed name, "Tiny (2)", while the folder that has to go is Tiny-2.
    EXPECT_EQ(shelf.remove("Tiny (2)").status, kCheckClean);
    EXPECT_EQ(shelf.index().size(), 1u);
    EXPECT_FALSE(fs::exists(shelf.user() + "/Tiny-2"));
    EXPECT_EQ(shelf.remove("Nothing").status, kCheckErrors);
}

TEST(InstallMods, AnUnreadableUserIndexIsLeftAsItIs)
{
    Shelf shelf;
    // The count promises two MODs and the text ends after one name, so reading it must fail.
    // Writing a new index over it would lose whatever the user had listed there.
    writeFile(UserIndexPath(shelf.user()), "header\n\n2\n\nOnly one MOD\n");
    const std::string archive = shelf.file("Tiny.zip");
    writeArchive(archive, tinyIn("Tiny/"));
    const auto before = snapshot(shelf.user());
    const ModAction done = shelf.install(archive);
    // The status differs from that of a refused archive: the archive is good, and it is the user's
    // own folder that stops the install.
    EXPECT_EQ(done.status, kCheckCannotRun);
    EXPECT_NE(joinedLines(done).find("Your index.txt cannot be read"), std::string::npos);
    EXPECT_EQ(snapshot(shelf.user()), before);
}

TEST(NewMod, TheTemplateIsListedChecksCleanLoadsAndPlays)
{
    // The test follows a new MOD through its whole life: made from the template, listed, checked,
    // searched for paths of this computer, then loaded and played.
    Shelf shelf;
    // The guide beside the program is named by the help page, never linked: the MOD travels.
    writeFile(shelf.program() + "/Zorbleflux/help/index.htm", "<p>the guide</p>");
    const ModAction done = shelf.newMod("Star Fall");
    ASSERT_EQ(done.status, kCheckClean) << joinedLines(done);
    EXPECT_EQ(joinedLines(done),
              "Made the new MOD \"Star Fall\" in \"" + shelf.user() + "/Star Fall\".\n");
    EXPECT_EQ(done.names, std::vector<std::string>{"Star Fall"});
    const std::vector<IndexEntry> index = shelf.index();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].name, "Star Fall");
    EXPECT_EQ(index[0].folder, "Star Fall");
    EXPECT_EQ(index[0].icon, "Star Fall\\icon.bmp");
    // Nothing is left of the folder it was made in.
    EXPECT_EQ(std::distance(fs::directory_iterator(shelf.user()), fs::directory_iterator()), 2);

    // As "--check" reads it: not one error or warning.
    std::ostringstream report;
    EXPECT_EQ(CheckMods(shelf.pictures, shelf.program(), shelf.user(), "Star Fall", report),
              kCheckClean);
    EXPECT_EQ(report.str(), "1 MOD checked: no errors\n");

    // Every row below a data file's header says what its value is: a label, or a heading.
    for (const auto& file : fs::directory_iterator(shelf.user() + "/Star Fall/data")) {
        std::istringstream lines(readFile(file.path().string()));
        std::string line;
        // Skips the header, which ends at the first blank line. The loop needs no body, as its
        // condition does the reading.
        while (std::getline(lines, line) && !line.empty()) {
        }
        while (std::getline(lines, line)) {
            const size_t comma = line.find(',');
            // A comma at index 4 or later leaves at least four characters for the label, so a bare
            // value or a very short word before the comma fails.
            EXPECT_TRUE(line.starts_with("---") || (comma != std::string::npos && comma > 3))
                << file.path().filename() << ": " << line;
        }
    }

    // No file names a place of this computer.
    for (const auto& file : fs::recursive_directory_iterator(shelf.user() + "/Star Fall")) {
        // The recursive walk also yields the folders, which have no text to read.
        if (!file.is_regular_file())
            continue;
        const std::string text = readFile(file.path().string());
        // A "file:" link or the path of either folder would point nowhere once the MOD is copied
        // to another computer.
        for (const std::string& place : {std::string("file:"), shelf.program(), shelf.user()})
            EXPECT_EQ(text.find(place), std::string::npos)
                << file.path().filename() << ": " << place;
    }

    // It loads as "Run MOD" does and plays: enemies come, fire and die.
    test::Rig rig(shelf.program());
    Engine& e = rig.e();
    // Has to be set before the indexes are read, or the new MOD, listed in the user's index alone,
    // would not be found by name.
    e.sv.userFolder = shelf.user();
    ReadModIndexes(e);
    e.currentMod = static_cast<int16_t>(FindMod(e, "Star Fall"));
    LoadMod(e);
    EXPECT_EQ(e.sprites.picWiz.width, 32);
    EXPECT_EQ(e.setup.wumkinTypes.items, std::vector<std::string>{"Imp"});
    EXPECT_FALSE(e.feedback.look.read) << "a new MOD answers a hit as a MOD without feedback";
    // An empty answer means that play broke none of the table rules.
    EXPECT_EQ(quiet::PlayLoadedMod(e, 300), "");
    EXPECT_GE(e.enemyMax, 0);
}

TEST(NewMod, RefusesNamesThatCannotBeAFolderOrAreTakenAndNumbersATakenFolder)
{
    Shelf shelf;
    // "Tiny" is listed by the program and "Star Fall" by the user, so the last two rows below show
    // that a name taken in either list is refused.
    writeFile(shelf.program() + "/index.txt", UserIndexText({{"Tiny", "Tiny", "Tiny\\icon.bmp"}}));
    ASSERT_EQ(shelf.newMod("Star Fall").status, kCheckClean);
    // Written in lower case on purpose: "Comet" must count this folder as its own name taken, or
    // the two would be one folder where letter case is ignored.
    writeFile(shelf.user() + "/comet/notes.txt", "a folder of the user's, no MOD");

    const struct {
        std::string name;
        const char* refusal;
    } refused[] = {
        {"", "a MOD needs a name"},
        {"  ", "a MOD needs a name"},
        {"..", "it names no folder of its own"},
        {"../Evil", "\"/\" cannot be part of a folder's name"},
        {"Evil\\..\\x", "\"\\\" cannot be part of a folder's name"},
        {"C:Evil", "\":\" cannot be part of a folder's name"},
        {"Who?", "\"?\" cannot be part of a folder's name"},
        {"Tab\tinside", "it holds a control character"},
        {".hidden", "a folder whose name starts with a dot is hidden"},
        {"Trailing.", "a folder's name cannot end with a dot"},
        {std::string(101, 'x'), "it is longer than 100 bytes"},
        {"Tiny", "A MOD named \"Tiny\" is already there: choose another name."},
        {"Star Fall", "A MOD named \"Star Fall\" is already there: choose another name."},
    };
    const auto before = snapshot(shelf.user());
    for (const auto& c : refused) {
        const ModAction done = shelf.newMod(c.name);
        EXPECT_EQ(done.status, kCheckErrors) << c.name;
        EXPECT_NE(joinedLines(done).find(c.refusal), std::string::npos)
            << c.name << ": " << joinedLines(done);
        // Compared after each name, so a folder or an index line left behind is blamed on the name
        // that caused it.
        EXPECT_EQ(snapshot(shelf.user()), before) << c.name;
    }

    // The name is the user's; a folder already there only moves the new one to a free folder.
    ASSERT_EQ(shelf.newMod("  Comet ").status, kCheckClean);
    const std::vector<IndexEntry> index = shelf.index();
    ASSERT_EQ(index.size(), 2u);
    // The spaces around the name given are dropped, and unlike an installed copy the MOD keeps its
    // name without a number; only the folder gets one.
    EXPECT_EQ(index[1].name, "Comet");
    EXPECT_EQ(index[1].folder, "Comet-2");
    EXPECT_EQ(readFile(shelf.user() + "/comet/notes.txt"), "a folder of the user's, no MOD");
    EXPECT_TRUE(fs::exists(shelf.user() + "/Comet-2/iface.txt"));

    // A data folder that cannot be written to is a failure, not a success.
    writeFile(shelf.file("blocked"), "a file where the data folder's parent should be");
    // NewMod is called directly here because the shelf's own helper always works on its normal
    // user folder. A path that leads through a plain file can be neither opened nor created.
    const ModAction blocked = NewMod(ModShelf{shelf.archives, shelf.pictures, shelf.trash,
                                              shelf.program(), shelf.file("blocked/Zimbrool")},
                                     "Comet");
    EXPECT_EQ(blocked.status, kCheckCannotRun);
    EXPECT_NE(joinedLines(blocked).find("Not a directory"), std::string::npos)
        << joinedLines(blocked);
}

} // namespace
} // namespace zb

namespace zb {
namespace {

TEST(PackMod, APackedMODInstallsElsewhereAsTheSameFilesAndPlaysItsGoldenReplays)
{
    // Each MOD comes with recorded games that must still play out the same from the installed
    // copy, a stricter test than comparing its files.
    const std::vector<std::pair<std::string, std::vector<std::string>>> mods = {
        {"Zorbleflux", {"zorbleflux_campaign.zrp", "zorbleflux_win.zrp"}},
        {"Bubblemere", {"bubblemere_defeat.zrp"}},
    };
    Shelf author;
    // The author's shelf with the program folder swapped for the real MODs, so that PackMod finds
    // them by name.
    const ModShelf bundled{author.archives, author.pictures, author.trash, ZIMBROOL_MODS,
                           author.user()};
    for (const auto& [name, replays] : mods) {
        SCOPED_TRACE(name);
        const std::string zip = author.file(name + ".zip");
        ASSERT_EQ(PackMod(bundled, name, zip).status, kCheckClean);
        // Equal folders give equal zips.
        const std::string again = author.file("again.zip");
        ASSERT_EQ(PackMod(bundled, name, again).status, kCheckClean);
        // The zips are compared byte for byte, so neither the order of the entries nor any time
        // stored with them may depend on the run.
        EXPECT_EQ(readFile(zip), readFile(again));

        Shelf player; // no bundled MODs: the copy keeps its name, and the replays find it
        // The zip is renamed as a shared file might be. The MOD's name must come from the folder
        // inside it, so this name must not show up in the result.
        const std::string shared = player.file("shared-copy.zip");
        fs::copy_file(zip, shared);
        const ModAction done = player.install(shared);
        ASSERT_EQ(done.status, kCheckClean) << joinedLines(done);
        EXPECT_EQ(done.names, std::vector<std::string>{name});
        EXPECT_EQ(snapshot(player.user() + "/" + name),
                  snapshot(std::string(ZIMBROOL_MODS) + "/" + name));
        std::ostringstream out;
        EXPECT_EQ(CheckMods(player.pictures, player.program(), player.user(), name, out),
                  kCheckClean)
            << out.str();
        for (const std::string& replay : replays) {
            std::ostringstream verified;
            EXPECT_EQ(VerifyReplay(player.pictures, player.program(), player.user(),
                                   std::string(ZIMBROOL_GOLDEN_REPLAYS) + "/" + replay, verified),
                      kReplayMatches)
                << verified.str();
        }
    }
}

TEST(PackMod, LeavesOutBackupsAndHiddenFilesAndRefusesAModWithErrors)
{
    Shelf author;
    const ModShelf shelf{author.archives, author.pictures, author.trash, author.program(),
                         author.user()};
    // PackMod takes a folder's path here, where the test above gave it a listed name.
    const std::string folder = author.file("Tiny");
    fs::copy(kTiny, folder, fs::copy_options::recursive);
    // Three kinds to leave out: a name ending in a tilde, a name starting with a dot, and an
    // ordinary file inside a folder whose name starts with a dot.
    writeFile(folder + "/data/game.txt~", "backup");
    writeFile(folder + "/data/.game.txt.swp", "swap");
    writeFile(folder + "/.git/config", "hidden");
    const std::string zip = author.file("out.zip");
    ASSERT_EQ(PackMod(shelf, folder, zip).status, kCheckClean);
    Shelf player;
    ASSERT_EQ(player.install(zip).status, kCheckClean);
    // Equality with the untouched fixture proves both halves: none of the three extra files
    // travelled, and nothing that belongs to the MOD was left out.
    EXPECT_EQ(snapshot(player.user() + "/Tiny"), snapshot(kTiny));

    writeFile(folder + "/data/game.txt", "broken\n");
    const ModAction refused = PackMod(shelf, folder, author.file("bad.zip"));
    EXPECT_EQ(refused.status, kCheckErrors);
    EXPECT_EQ(refused.lines.back(), "Nothing was packed: the MOD has errors.");
    // The check comes before the writing, so a refused MOD leaves no zip, not even an empty one.
    EXPECT_FALSE(fs::exists(author.file("bad.zip")));
    EXPECT_EQ(PackMod(shelf, "No such MOD", zip).status, kCheckCannotRun);
}

// The zip is written as every file is: a link at its name is replaced, never written through,
// and no temporary stays beside it; a folder it cannot be written in is told.
TEST(PackMod, ALinkWhereTheZipGoesIsReplacedAndNoTemporaryStays)
{
    Shelf author;
    const ModShelf shelf{author.archives, author.pictures, author.trash, author.program(),
                         author.user()};
    const std::string folder = author.file("Tiny");
    fs::copy(kTiny, folder, fs::copy_options::recursive);
    // A folder of its own for the zip, so that counting its entries later can reveal a forgotten
    // temporary.
    const std::string shared = author.file("shared");
    fs::create_directories(shared);
    const std::string victim = author.file("victim");
    writeFile(victim, "untouched");
    const std::string zip = shared + "/Tiny.zip";
    // Opening this path for writing would follow the link and overwrite the victim. Writing a
    // temporary and renaming it over the path replaces the link itself.
    fs::create_symlink(victim, zip);

    ASSERT_EQ(PackMod(shelf, folder, zip).status, kCheckClean);
    EXPECT_EQ(readFile(victim), "untouched");
    EXPECT_FALSE(fs::is_symlink(zip));
    EXPECT_EQ(snapshot(shared).size(), 1u) << "the zip alone";
    Shelf player;
    // Installing the result shows that a complete zip took the link's place.
    ASSERT_EQ(player.install(zip).status, kCheckClean);
    EXPECT_EQ(snapshot(player.user() + "/Tiny"), snapshot(kTiny));

    // The folder "none" does not exist. Packing must say so and not create it, as the last line
    // checks.
    const ModAction nowhere = PackMod(shelf, folder, author.file("none/Tiny.zip"));
    EXPECT_EQ(nowhere.status, kCheckCannotRun);
    EXPECT_NE(joinedLines(nowhere).find("cannot write in"), std::string::npos)
        << joinedLines(nowhere);
    EXPECT_FALSE(fs::exists(author.file("none")));
}

} // namespace
} // namespace zb
