// Where two MODs, two programs or a real folder meet the rules of installing, packing, making
// and removing MODs: the wrong thing is never touched and no listing is lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "content/mod_files.h"
#include "content/scheme_file.h"
#include "core/engine.h"
#include "platform/files.h"
#include "shell/mod_shelf.h"
#include "shell/mod_template.h"
#include "support/mod_shelf_rig.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::changed;
using test::entriesOf;
using test::Entry;
using test::joinedLines;
using test::kTiny;
using test::readFile;
using test::Shelf;
using test::snapshot;
using test::tinyIn;
using test::with;
using test::writeArchive;
using test::writeFile;

// The lines are joined before the search, so a phrase is found whichever line of the report holds
// it. An empty phrase would match any report.
bool has(const ModAction& done, const std::string& words)
{
    return joinedLines(done).find(words) != std::string::npos;
}

// The folders come in the order of the index, so an exact comparison also checks the order. A test
// whose order is not fixed has to sort the result first, as the one with threads does.
std::vector<std::string> folders(const std::vector<IndexEntry>& index)
{
    std::vector<std::string> found;
    for (const IndexEntry& entry : index)
        found.push_back(entry.folder);
    return found;
}

// The name and the format are two separate arguments and nothing here ties them together: a caller
// that changes one has to change the other too, as "Tiny.tar.gz" goes with "tar.gz".
std::string zipOf(const Shelf& shelf, const std::vector<Entry>& entries,
                  const std::string& name = "Tiny.zip", const std::string& format = "zip")
{
    const std::string path = shelf.file(name);
    writeArchive(path, entries, format);
    return path;
}

// The test needs a disk that tells letter case apart. Where "foo" and "Foo" are one folder, the
// second copy would land on the first and the kept folder could not be checked.
TEST(RemoveMod, TakesTheFolderTheEntryNamesExactlyAndAsksWhenAnotherEntryListsIt)
{
    // Whichever comes first in the folder, each entry's own folder goes.
    for (const auto& [name, gone, kept] :
         {std::tuple{"Lower", "foo", "Foo"}, std::tuple{"Upper", "Foo", "foo"}}) {
        SCOPED_TRACE(name);
        Shelf shelf;
        fs::copy(kTiny, shelf.user() + "/foo", fs::copy_options::recursive);
        fs::copy(kTiny, shelf.user() + "/Foo", fs::copy_options::recursive);
        // Both rounds write the same index, with Lower first. In the Upper round a search that
        // ignored letter case would stop at "foo" and take the wrong folder, so that round shows
        // the exact name is what counts.
        writeFile(UserIndexPath(shelf.user()), UserIndexText({{"Lower", "foo", "foo\\icon.bmp"},
                                                              {"Upper", "Foo", "Foo\\icon.bmp"}}));
        ASSERT_EQ(shelf.remove(name).status, kCheckClean);
        EXPECT_TRUE(shelf.asked.empty());
        EXPECT_EQ(shelf.trash.trashed, std::vector<std::string>{shelf.user() + "/" + gone});
        EXPECT_TRUE(fs::exists(shelf.user() + "/" + kept + "/iface.txt"));
        ASSERT_EQ(shelf.index().size(), 1u);
        EXPECT_EQ(shelf.index()[0].folder, kept);
    }

    // Two entries listing one folder: the removal says so and asks.
    Shelf shelf;
    fs::copy(kTiny, shelf.user() + "/Tiny", fs::copy_options::recursive);
    // The folders differ in letter case, "Tiny" and "tiny", yet the question below is expected:
    // the check for a shared folder ignores case, while the choice of the folder to remove goes by
    // its exact name.
    writeFile(UserIndexPath(shelf.user()),
              UserIndexText({{"First", "Tiny", "Tiny\\icon.bmp"}, {"Second", "tiny", "x"}}));
    const auto before = snapshot(shelf.user());
    // The second argument is the answer to the question. With false the folder has to stay as the
    // snapshot took it; with true, further down, the removal goes on.
    const ModAction declined = shelf.remove("First", false);
    EXPECT_EQ(shelf.asked, std::vector<std::string>{
                               "The folder \"Tiny\" of \"First\" is also the folder of \"Second\": "
                               "removing it takes \"Second\" away too. Remove both?"});
    EXPECT_EQ(joinedLines(declined), "Nothing was removed.\n");
    EXPECT_EQ(snapshot(shelf.user()), before);
    EXPECT_TRUE(shelf.trash.trashed.empty());

    ASSERT_EQ(shelf.remove("First", true).status, kCheckClean);
    // Both entries go although one was named, and the folder is trashed once. An entry left behind
    // would list a folder that is no longer there.
    EXPECT_TRUE(shelf.index().empty());
    EXPECT_EQ(shelf.trash.trashed, std::vector<std::string>{shelf.user() + "/Tiny"});
}

// Qt's decoders are not for threads: the pictures the installs and the new MOD check are
// decoded here first, on this thread, and found again by their bytes.
struct DecodedBefore : PictureLoader {
    // The key is a file's whole content, not its path: an install reads its pictures from places
    // that are not known when they are decoded. Two files with the same bytes share one entry, and
    // emplace keeps the first.
    std::map<std::string, Surface> byBytes;
    // This fills the map without a lock, so it has to be finished before the first thread starts.
    // A file that gives no picture is left out, and load then answers for it as the real loader
    // did, with nullopt.
    void decodeAll(const std::string& folder, PictureLoader& real)
    {
        for (const auto& f : fs::recursive_directory_iterator(folder))
            if (f.is_regular_file())
                if (std::optional<Surface> picture = real.load(f.path().string()))
                    byBytes.emplace(readFile(f.path().string()), std::move(*picture));
    }
    // Several threads may be in here at once. That holds because the map is merely read and the
    // picture is copied out; adding to the map here would need a lock. A picture that was not
    // decoded beforehand looks like one that cannot be read.
    std::optional<Surface> load(const std::string& path) override
    {
        if (!fs::is_regular_file(path))
            return std::nullopt;
        const auto found = byBytes.find(readFile(path));
        return found == byBytes.end() ? std::nullopt : std::optional<Surface>(found->second);
    }
};

// Eight installs and a new MOD at once, twenty times: every MOD listed each time.
TEST(InstallMods, InstallsAtOnceListEveryMod)
{
    // The expected list below spells out M0 to M7, so a change of this number needs a change
    // there.
    constexpr int kInstalls = 8;
    DecodedBefore pictures;
    {
        test::TempFolder made;
        // The template is written once just to decode its pictures. NewMod makes its own copy in
        // each round, and the loader finds those pictures by their bytes, though this folder's
        // path is another.
        ASSERT_TRUE(WriteModTemplate(made.path(), "Made Beside"));
        QtPictureLoader real;
        pictures.decodeAll(made.path(), real);
        pictures.decodeAll(kTiny, real);
    }
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Shelf shelf;
        std::vector<std::string> archives;
        for (int i = 0; i < kInstalls; ++i)
            archives.push_back(zipOf(shelf, tinyIn("M" + std::to_string(i) + "/"),
                                     "M" + std::to_string(i) + ".zip"));
        // One shelf is shared by the nine threads, with the loader that does not decode in place
        // of the shelf's own.
        const ModShelf mods{shelf.archives, pictures, shelf.trash, shelf.program(), shelf.user()};
        // The results have their full size before a thread starts: eight for the installs and the
        // last for the new MOD. Each thread writes its own element, so no lock is needed; a
        // push_back from the threads could move the elements under one another.
        std::vector<ModAction> done(kInstalls + 1);
        std::vector<std::thread> runs;
        // The counter is captured by value. By reference, a thread that starts late would read the
        // number of a later install, or one past the last.
        for (int i = 0; i < kInstalls; ++i)
            runs.emplace_back([&, i] {
                done[static_cast<size_t>(i)] =
                    InstallMods(mods, archives[static_cast<size_t>(i)],
                                [](const std::string&, Replacing) { return Clash::KeepBoth; });
            });
        runs.emplace_back([&] { done.back() = NewMod(mods, "Made Beside"); });
        // The joins come before the results are read, and before the locals that the threads refer
        // to are gone. A thread destroyed without its join would end the whole program.
        for (std::thread& run : runs)
            run.join();
        for (const ModAction& d : done)
            EXPECT_EQ(d.status, kCheckClean) << joinedLines(d);
        std::vector<std::string> listed = folders(shelf.index());
        // The threads finish in no fixed order, so the list is sorted before it is compared.
        // Sorting goes by bytes: "M7" stands before "Made Beside" because a digit comes before a
        // small letter.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7",
                                                    "Made Beside"}));
        for (const std::string& folder : listed)
            EXPECT_TRUE(fs::exists(shelf.user() + "/" + folder + "/iface.txt")) << folder;
    }
}

TEST(InstallMods, RefusesAFolderThatIsInsideOrHoldsTheDataFolder)
{
    Shelf shelf;
    ASSERT_EQ(shelf.install(kTiny).status, kCheckClean);
    // A file that the fixture did not bring: if a refused install replaced Tiny with a fresh copy,
    // this note would be missing from the snapshot.
    writeFile(shelf.user() + "/Tiny/data/notes/keep.txt", "mine");
    // The working folder belongs to the whole process. It is put back straight after the install
    // and before the checks, so that a failing case cannot leave later ones in a shelf's folder.
    const std::string cwd = fs::current_path().string();
    // The same few folders are spelled in several ways, so a comparison of plain text would miss
    // them. "Tiny/.." is the data folder, while "Tiny/data/.." is Tiny inside it. The last two
    // rows are relative: ".." seen from Tiny is the data folder again. Rows that leave out the
    // working folder run in the one the test started in.
    const struct {
        std::string source;
        const char* why;
        std::string workingFolder = {};
    } cases[] = {
        {shelf.user(), "is your data folder itself"},
        {shelf.user() + "/.", "is your data folder itself"},
        {shelf.user() + "/Tiny/..", "is your data folder itself"},
        {shelf.user() + "/Tiny/data/..", "is in your data folder already"},
        {shelf.user() + "/Tiny/data", "is in your data folder already"},
        {shelf.dir.path(), "holds your data folder"},
        {".", "is your data folder itself", shelf.user()},
        {"..", "is your data folder itself", shelf.user() + "/Tiny"},
    };
    const auto before = snapshot(shelf.user());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        if (!c.workingFolder.empty())
            fs::current_path(c.workingFolder);
        const ModAction done = shelf.install(c.source);
        fs::current_path(cwd);
        EXPECT_EQ(done.status, kCheckErrors);
        EXPECT_TRUE(has(done, c.why)) << joinedLines(done);
        EXPECT_EQ(snapshot(shelf.user()), before);
    }
}

TEST(AtomicFile, NeverRenamesOverAnythingButAFile)
{
    test::TempFolder dir;
    const std::string fifo = dir.filePath("pipe");
    // The pipe is the case that the system would let through: a rename over a folder by a plain
    // file fails by itself, but a rename over a pipe replaces it without a word.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.filePath("folder");
    fs::create_directories(folder);
    for (const std::string& path : {fifo, folder}) {
        SCOPED_TRACE(path);
        // A writer that opened the pipe itself would wait for a reader, so such a mistake may show
        // as a test that hangs and not as one that fails.
        EXPECT_FALSE(writeFileAtomically(path, "bytes"));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    // The two entries are the pipe and the folder made above. A third would be what a refused
    // write left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "no temporary stays";
    const std::string file = dir.filePath("file");
    writeFile(file, "old");
    EXPECT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readFile(file), "new");
}

TEST(PackMod, RefusesAZipOverTheIndexAFileOfTheModOrADevice)
{
    Shelf author;
    const std::string folder = author.file("Tiny");
    fs::copy(kTiny, folder, fs::copy_options::recursive);
    const std::string fifo = author.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // "Tiny.zip" in the MOD's folder does not exist yet, so it is its place that is refused: the
    // archive would become one of the files it packs. The two index paths and the pipe lie outside
    // the MOD and each need a reason of their own.
    const struct {
        std::string zip;
        const char* why;
    } cases[] = {
        {UserIndexPath(author.user()), "it is your index.txt"},
        {author.program() + "/index.txt", "it is the program's index.txt"},
        {folder + "/data/game.txt", "it is inside the MOD being packed"},
        {folder + "/Tiny.zip", "it is inside the MOD being packed"},
        {fifo, "it is not a regular file"},
    };
    // One snapshot serves both paths inside the MOD: it would show a changed game.txt as well as
    // an added Tiny.zip.
    const auto mod = snapshot(folder);
    const std::string index = readFile(UserIndexPath(author.user()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        const ModAction done = PackMod(author.mods(), folder, c.zip);
        EXPECT_EQ(done.status, kCheckErrors);
        EXPECT_TRUE(has(done, c.why)) << joinedLines(done);
    }
    EXPECT_EQ(snapshot(folder), mod);
    EXPECT_EQ(readFile(UserIndexPath(author.user())), index);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(InstallMods, TheDataFoldersOwnNamesAreNoModsFolders)
{
    Shelf shelf;
    writeFile(shelf.user() + "/replays/last.zrp", "a replay");
    const std::string replaysMod = zipOf(shelf, tinyIn("replays/"));
    ASSERT_EQ(shelf.install(replaysMod).status, kCheckClean);
    EXPECT_TRUE(shelf.asked.empty()) << "no MOD is there to clash with";
    // Replacing the MOD of that name never takes the replays' folder.
    ASSERT_EQ(shelf.install(replaysMod, Clash::Replace).status, kCheckClean);
    EXPECT_EQ(readFile(shelf.user() + "/replays/last.zrp"), "a replay");
    EXPECT_TRUE(shelf.trash.trashed.empty());
    // With the folder gone the name is free on the disk, so what keeps the next MOD off it can no
    // longer be a check for an existing folder.
    fs::remove_all(shelf.user() + "/replays");
    // Before the first replay is saved too.
    ASSERT_EQ(shelf.newMod("Replays").status, kCheckClean);
    // The first install goes to replays-2. The second was told to replace, but no MOD owns
    // "replays", so it goes to replays-3. The new MOD becomes Replays-4: its number counts on past
    // the others although it begins with a capital.
    EXPECT_EQ(folders(shelf.index()),
              (std::vector<std::string>{"replays-2", "replays-3", "Replays-4"}));

    // An index written by hand that lists the replays as a MOD: its removal leaves them.
    writeFile(shelf.user() + "/replays/last.zrp", "a replay");
    // This replaces the whole index, so "Old" is the one entry left and it points straight at the
    // replays.
    writeFile(UserIndexPath(shelf.user()),
              UserIndexText({{"Old", "replays", "replays\\icon.bmp"}}));
    ASSERT_EQ(shelf.remove("Old").status, kCheckClean);
    EXPECT_EQ(readFile(shelf.user() + "/replays/last.zrp"), "a replay");
    EXPECT_TRUE(shelf.trash.trashed.empty());
}

// Names from an archive's index.txt pass the new MOD name rules; an index that is no text (an
// ESC byte in it) is not read, and the folder's name does.
TEST(InstallMods, NamesFromTheArchivesIndexPassTheNewModRules)
{
    // The ESC row holds the byte itself. Its escape ends at the bracket, which is no hex digit; a
    // letter from a to f put there would be read as part of the number.
    const struct {
        std::string name;
        const char* why; // nullptr: installed under the folder's name
    } cases[] = {
        {std::string(100000, 'x'), "it is longer than 100 bytes"},
        {"aux", "Windows keeps \"AUX\" for a device"},
        {"\x1b[31mRed", nullptr},
    };
    for (const auto& c : cases) {
        // The trace takes ten characters of the name, or a failure would print the row of 100000
        // in full.
        SCOPED_TRACE(c.name.substr(0, 10));
        Shelf shelf;
        const std::string zip = zipOf(
            shelf, with(tinyIn("Tiny/"),
                        {{"index.txt", "Index\n\n1\n\n" + c.name + "\nTiny\nTiny\\icon.bmp\n"}}));
        const auto before = snapshot(shelf.user());
        const ModAction done = shelf.install(zip);
        if (!c.why) {
            ASSERT_EQ(done.status, kCheckClean) << joinedLines(done);
            EXPECT_EQ(shelf.index()[0].name, "Tiny");
            // The fallback to the folder's name is not enough by itself: the ESC byte must not
            // reach the user's index by another way either.
            EXPECT_EQ(readFile(UserIndexPath(shelf.user())).find('\x1b'), std::string::npos);
            continue;
        }
        EXPECT_EQ(done.status, kCheckErrors);
        EXPECT_TRUE(has(done, "The archive's index.txt names the MOD")) << joinedLines(done);
        EXPECT_TRUE(has(done, c.why)) << joinedLines(done);
        EXPECT_EQ(snapshot(shelf.user()), before);
    }
}

TEST(InstallMods, ADataFolderReachedThroughALinkInstalls)
{
    // The link stands in two places in turn: above the data folder, as a part of its path, and
    // then as the data folder itself. An install that replaced the last part of the path would
    // harm just the second.
    for (const bool linkIsTheDataFolder : {false, true}) {
        SCOPED_TRACE(linkIsTheDataFolder);
        Shelf shelf;
        const std::string disk = shelf.file("disk");
        fs::create_directories(disk + "/Zimbrool");
        std::string user;
        if (linkIsTheDataFolder) {
            user = shelf.file("Zimbrool");
            fs::create_directory_symlink(disk + "/Zimbrool", user);
        } else {
            fs::create_directory_symlink(disk, shelf.file("home-data"));
            user = shelf.file("home-data/Zimbrool");
        }
        // The shelf is put together by hand because the data folder has to be given by the path
        // through the link.
        const ModShelf mods{shelf.archives, shelf.pictures, shelf.trash, shelf.program(), user};
        const ModAction done =
            InstallMods(mods, zipOf(shelf, tinyIn("Tiny/")),
                        [](const std::string&, Replacing) { return Clash::KeepBoth; });
        ASSERT_EQ(done.status, kCheckClean) << joinedLines(done);
        // The results are read by the real path and not through the link. Had the link been
        // replaced by a folder of its own, the files would be missing here.
        EXPECT_EQ(snapshot(disk + "/Zimbrool/Tiny"), snapshot(kTiny));
        EXPECT_EQ(folders(ReadIndexFile(UserIndexPath(disk + "/Zimbrool"))),
                  std::vector<std::string>{"Tiny"});
    }
}

// As "tar czf Tiny.tar.gz -C Tiny ." writes it: "./" first, every name under "./".
TEST(InstallMods, TheDotSlashEntryIsTheArchivesTop)
{
    Shelf shelf;
    // The paths in this archive name no folder of their own, yet the MOD is expected in "Tiny".
    // Both endings of "Tiny.tar.gz" have to go for that, not just the last.
    const ModAction done = shelf.install(zipOf(
        shelf, with({{"./", "", Entry::Folder}}, entriesOf(kTiny, "./")), "Tiny.tar.gz", "tar.gz"));
    ASSERT_EQ(done.status, kCheckClean) << joinedLines(done);
    EXPECT_EQ(done.names, std::vector<std::string>{"Tiny"});
    EXPECT_EQ(snapshot(shelf.user() + "/Tiny"), snapshot(kTiny));
}

TEST(InstallMods, AnEntryWhoseChecksumIsWrongIsRefused)
{
    Shelf shelf;
    const std::string text = "A note that the checksum covers.\n";
    // The entries are stored without compression, so the note stands in the archive as plain text,
    // where it can be found and changed.
    const std::string zip =
        zipOf(shelf, with(tinyIn("Tiny/"), {{"Tiny/note.txt", text}}), "Tiny.zip", "zip-stored");
    std::string bytes = readFile(zip);
    const size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos);
    // One letter changes from "A" to "a". The length stays the same, so the sizes and offsets in
    // the zip still agree and the checksum alone gives the change away.
    bytes[at] = 'a';
    writeFile(zip, bytes);
    const auto before = snapshot(shelf.user());
    const ModAction done = shelf.install(zip);
    EXPECT_EQ(done.status, kCheckErrors);
    EXPECT_TRUE(has(done, "the archive entry \"Tiny/note.txt\" is refused: ")) << joinedLines(done);
    EXPECT_TRUE(has(done, "CRC")) << joinedLines(done);
    EXPECT_EQ(snapshot(shelf.user()), before);
}

TEST(PackMod, RefusesNamesInstallWouldRefuseOrReadOtherwise)
{
    // The last row needs two files at once, on a disk that tells their names apart; for the others
    // one odd name is enough, and the third member stays empty.
    const struct {
        std::string file;
        const char* why;
        std::string other = {};
    } cases[] = {
        {"line\nbreak.txt", "a control character in the name"},
        {"bell\x07.txt", "a control character in the name"},
        {"\xff\xfe.txt", "a name that is not UTF-8"},
        {"sub\\evil.txt", "a \"\\\" in a name, which Windows reads as a folder"},
        {"notes.txt", "\"Tiny/notes.txt\" differs from \"Tiny/Notes.txt\" only in letter case",
         "Notes.txt"},
    };
    for (const auto& c : cases) {
        // The trace shows the reason and not the file's name, which may hold control characters or
        // bytes that are not UTF-8.
        SCOPED_TRACE(c.why);
        Shelf author;
        const std::string folder = author.file("Tiny");
        fs::copy(kTiny, folder, fs::copy_options::recursive);
        writeFile(folder + "/" + c.file, "x");
        if (!c.other.empty())
            writeFile(folder + "/" + c.other, "y");
        const std::string zip = author.file("out.zip");
        const ModAction done = PackMod(author.mods(), folder, zip);
        EXPECT_EQ(done.status, kCheckErrors);
        EXPECT_TRUE(has(done, "is refused: ")) << joinedLines(done);
        EXPECT_TRUE(has(done, c.why)) << joinedLines(done);
        EXPECT_FALSE(fs::exists(zip));
    }
}

TEST(PackMod, StreamsLargeFilesAndRefusesAModBeyondInstallsLimitsBeforeWriting)
{
    Shelf author;
    const std::string folder = author.file("Tiny");
    fs::copy(kTiny, folder, fs::copy_options::recursive);
    // Several chunks of bytes that do not repeat.
    std::string music;
    // The start value is fixed, so each run packs the same bytes. The top eight bits are taken
    // because the low bits of such a generator repeat after a short while and would compress well.
    uint32_t x = 12345;
    // 3 << 20 is 3145728 bytes, or 3 MiB.
    for (int i = 0; i < (3 << 20); ++i) {
        x = x * 1103515245u + 12345u;
        music += static_cast<char>(x >> 24);
    }
    writeFile(folder + "/music/long.ogg", music);
    const std::string zip = author.file("out.zip");
    ASSERT_EQ(PackMod(author.mods(), folder, zip).status, kCheckClean);
    Shelf player;
    ASSERT_EQ(player.install(zip).status, kCheckClean);
    EXPECT_EQ(readFile(player.user() + "/Tiny/music/long.ogg"), music);

    // Holes take no room on the disk, but unpack to their whole size.
    const std::string big = folder + "/music/huge.ogg";
    {
        // resize_file needs a file that exists. The stream is a temporary and closes at the end of
        // this statement, before the size is changed.
        std::ofstream(big, std::ios::binary).put('x');
    }
    // The file is one byte over the limit by itself, so the refusal does not depend on the size of
    // the rest of the MOD, the music above included.
    fs::resize_file(big, kArchiveUnpackedBytes + 1);
    const std::string refusedZip = author.file("big.zip");
    const ModAction done = PackMod(author.mods(), folder, refusedZip);
    EXPECT_EQ(done.status, kCheckErrors);
    EXPECT_TRUE(
        has(done, "\"Tiny/music/huge.ogg\" is refused: the files unpack to more than 1 GiB in all"))
        << joinedLines(done);
    EXPECT_FALSE(fs::exists(refusedZip));
    // The search goes by the start of the name. If the temporary file got another kind of name,
    // this check would pass without seeing it, so the two have to change together.
    for (const auto& f : fs::directory_iterator(author.dir.path()))
        EXPECT_FALSE(f.path().filename().string().starts_with(".big.zip")) << "no temporary";
}

TEST(NewMod, RefusesNamesWindowsKeepsForDevicesAndNamesThatHideOrLookAlike)
{
    Shelf shelf;
    ASSERT_EQ(shelf.newMod("Caf\xc3\xa9").status, kCheckClean); // é as one character
    // Device names are matched without regard to case and up to the first dot: "con.txt" is told
    // as "CON". The last row spells the name of the MOD made above with other bytes, 65 cc 81 in
    // place of c3 a9, and has to clash with it all the same.
    const struct {
        std::string name;
        const char* why;
    } cases[] = {
        {"CON", "Windows keeps \"CON\" for a device"},
        {"nul", "Windows keeps \"NUL\" for a device"},
        {"Com1", "Windows keeps \"COM1\" for a device"},
        {"AUX", "Windows keeps \"AUX\" for a device"},
        {"con.txt", "Windows keeps \"CON\" for a device"},
        {"LPT9.mod", "Windows keeps \"LPT9\" for a device"},
        {"\xe2\x80\x8b", "it shows nothing but blanks"},     // zero-width space
        {"\xc2\xa0\xc2\xa0", "it shows nothing but blanks"}, // no-break spaces
        {"Evil\xe2\x80\xaetxt.exe", "it holds a character that turns the text's direction"},
        {"\xef\xbb\xbfName", "it holds a byte-order mark"},
        {"Bad\xff", "it is not UTF-8 text"},
        {"Cafe\xcc\x81",
         "A MOD named \"Caf\xc3\xa9\" is already there"}, // e and a combining accent
    };
    const auto before = snapshot(shelf.user());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const ModAction done = shelf.newMod(c.name);
        EXPECT_EQ(done.status, kCheckErrors);
        EXPECT_TRUE(has(done, c.why)) << joinedLines(done);
        EXPECT_EQ(snapshot(shelf.user()), before);
    }
    // Names that only contain such words are names.
    EXPECT_EQ(shelf.newMod("Console Wars").status, kCheckClean);
    // A blank follows "NUL" here and not a dot, so the whole name is no device's name.
    EXPECT_EQ(shelf.newMod("NUL Points").status, kCheckClean);
}

// An install cut off leaves its scratch folder; the next one removes it, and only it.
TEST(InstallMods, RemovesWhatAnInstallCutOffLeftAndNothingElse)
{
    Shelf shelf;
    writeFile(shelf.user() + "/.zimbrool-install-Ab12Cd/Tiny/iface.txt", "left by a kill");
    // This name begins like the leftover's but goes on with five characters where that one has
    // six. A cleaning that went by the beginning alone would take the user's folder.
    writeFile(shelf.user() + "/.zimbrool-install-notes/keep.txt", "the user's");
    writeFile(shelf.user() + "/.hidden/keep.txt", "the user's");
    // The object has to stay alive until the end of the test, since it stands for the install
    // still at work. Its folder is made the same way as a leftover, so the name alone cannot tell
    // the two apart.
    const Scratch running(shelf.user()); // another install, still at work
    writeFile(running.path().string() + "/Tiny/iface.txt", "in use");
    ASSERT_EQ(shelf.install(zipOf(shelf, tinyIn("Tiny/"))).status, kCheckClean);
    EXPECT_FALSE(fs::exists(shelf.user() + "/.zimbrool-install-Ab12Cd"));
    EXPECT_EQ(readFile(shelf.user() + "/.zimbrool-install-notes/keep.txt"), "the user's");
    EXPECT_EQ(readFile(shelf.user() + "/.hidden/keep.txt"), "the user's");
    EXPECT_EQ(readFile(running.path().string() + "/Tiny/iface.txt"), "in use");
}

TEST(SchemeList, AModFolderWhoseNameEndsInABackslashListsItsOwnSchemes)
{
    test::TempFolder dir;
    const std::string own = dir.filePath("Odd\\");
    writeFile(own + "/Own.zfs", "scheme");
    // The neighbour "Odd" is the trap. The path handed over ends in two backslashes, one from the
    // name and one as the separator; taking both off would list this folder's scheme.
    writeFile(dir.filePath("Odd/Other.zfs"), "scheme");
    test::Rig rig;
    Engine& e = rig.e();
    PointSchemeList(e, own + "\\"); // as the MOD's path: its folder and one separator
    EXPECT_EQ(e.setup.schemeFiles, std::vector<std::string>{"Own.zfs"});
}

} // namespace
} // namespace zb

namespace zb {
namespace {

TEST(InstallMods, AnArchiveCutShortIsToldAsOne)
{
    Shelf shelf;
    // A 7z file keeps the list of its entries at the end, so the half that is left has lost it and
    // no entry can be read.
    const std::string archive = zipOf(shelf, tinyIn("Tiny/"), "Tiny.7z", "7zip");
    const std::string bytes = readFile(archive);
    writeFile(archive, bytes.substr(0, bytes.size() / 2));
    const ModAction done = shelf.install(archive);
    EXPECT_EQ(done.status, kCheckErrors);
    // The whole report is compared, so a further line from the archive library would fail the test
    // too.
    EXPECT_EQ(joinedLines(done),
              "\"" + archive + "\" cannot be read as an archive: it is cut short or damaged\n");
}

// A user's index may name a folder by its whole path: the unzip message names it as it is.
TEST(Catalogue, AUsersModFolderGivenWholeIsNamedAsItIs)
{
    Shelf shelf;
    // The folder is named but not made: its absence is what brings the unzip message.
    const std::string gone = shelf.file("elsewhere/Gone");
    writeFile(UserIndexPath(shelf.user()), UserIndexText({{"Gone", gone, gone + "\\icon.bmp"}}));
    test::Rig rig(shelf.program());
    Engine& e = rig.e();
    // The user's folder has to be set before the indexes are read, or the entry written above
    // would not be found.
    e.sv.userFolder = shelf.user();
    ReadModIndexes(e);
    ASSERT_EQ(e.modCount, 1);
    EXPECT_EQ(e.mods[0].folder, gone);
    try {
        ShowMod(e, 0);
        // This is reached when ShowMod returns without throwing; without it the test would then
        // pass with nothing checked.
        FAIL() << "no unzip message";
    } catch (const UnzipError& missing) {
        EXPECT_STREQ(
            missing.what(),
            ("Please unzip the file " + gone + ".zip into the Zimbrool Directory.").c_str());
    }
}

} // namespace
} // namespace zb
