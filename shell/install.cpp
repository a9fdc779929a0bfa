// Installing MODs from an archive or a folder into the user's data folder, and removing them.
#include "shell/install.h"

#include <algorithm>

#include "content/items.h"
#include "core/state.h"
#include "platform/files.h"
#include "shell/mod_shelf.h"
#include "shell/unpack.h"

namespace zb {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

namespace {

// Gives an empty list when the folder cannot be opened, as the iterator then starts at its end. An
// entry whose kind cannot be read is left out.
std::vector<fs::path> subfolders(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec))
        if (child.is_directory(ec))
            found.push_back(child.path());
    // Directory order is unspecified; sorting makes the MODs of an archive get checked, asked
    // about and installed in the same order on every run.
    std::sort(found.begin(), found.end());
    return found;
}

// The MOD folders of what was unpacked: the top itself, the folders in it holding an
// iface.txt, or the same one wrapping folder down. listing: the folder that holds them.
std::vector<fs::path> findMods(const fs::path& top, fs::path& listing)
{
    // listing goes back to the caller as the place where takeFromIndex looks for the archive's
    // index.txt. When the top is itself the MOD, that is the MOD's own folder.
    listing = top;
    if (IsModFolder(top))
        return {top};
    // Two passes look in the top and, failing that, in its single subfolder. With top/wrap/A and
    // top/wrap/B, the first pass finds only wrap, which is no MOD, so listing becomes top/wrap;
    // the second pass returns A and B.
    for (int depth = 0; depth < 2; ++depth) {
        const std::vector<fs::path> folders = subfolders(listing);
        std::vector<fs::path> mods;
        for (const fs::path& folder : folders)
            if (IsModFolder(folder))
                mods.push_back(folder);
        if (!mods.empty())
            return mods;
        // With no folder there is nothing to go down into, and with several there is no telling
        // which one wraps the MODs.
        if (folders.size() != 1)
            break;
        listing = folders.front();
        if (IsModFolder(listing)) {
            const fs::path wrapper = listing;
            listing = listing.parent_path();
            return {wrapper};
        }
    }
    return {};
}

// The archive's name without its archive extensions: "Foo.tar.gz" gives "Foo".
std::string archiveStem(const fs::path& archive)
{
    std::string name = archive.filename().string();
    // The order of the list matters, because each extension is tried once: ".gz" must come before
    // ".tar" so that "Foo.tar.gz" becomes "Foo.tar" and then "Foo". The size test keeps a file
    // called just ".zip" from ending up with an empty name.
    for (const char* ext : {".gz", ".xz", ".bz2", ".tar", ".zip", ".7z", ".tgz"})
        if (Lowered(name).ends_with(ext) && name.size() > std::string(ext).size())
            name.resize(name.size() - std::string(ext).size());
    return name;
}

// Name and icon from the archive's own index.txt, where it lists the folder.
void takeFromIndex(const fs::path& listing, Found& mod)
{
    // Without an index.txt, or with one that cannot be read, mod keeps the defaults InstallMods
    // gave it: the folder's name and "icon.bmp".
    const std::optional<fs::path> index = ChildNamed(listing, "index.txt", false);
    if (!index)
        return;
    std::vector<IndexEntry> entries;
    try {
        entries = ReadIndexFile(index->string());
    } catch (const ReadError&) {
        return; // the folder's name will do
    }
    for (const IndexEntry& entry : entries) {
        const std::vector<std::string> folder = IndexParts(entry.folder);
        // Only an entry whose folder is a single part can mean a folder in listing. Case is
        // ignored, so an entry for "FOO" serves the folder "Foo".
        if (folder.size() != 1 || Lowered(folder.front()) != Lowered(mod.folder))
            continue;
        std::string name;
        for (char c : entry.name)
            if (c != '"')
                name += c;
        if (name.empty())
            continue; // the folder's name will do
        // The Refusal is not caught here: it ends the whole installation, the archive's other MODs
        // included.
        if (const std::string why = ModNameRefusal(name); !why.empty())
            throw Refusal("The archive's index.txt names the MOD " + Named(name) +
                          ", which cannot be a MOD's name: " + why + ".");
        // The loop goes on after a match, so of several entries for the same folder the last
        // usable one decides.
        mod.name = name;
        const std::vector<std::string> icon = IndexParts(entry.icon);
        // The icon is kept relative to the MOD's folder, because that folder may still be
        // numbered: the parts Foo, art, icon.bmp give "art\icon.bmp". An icon outside the MOD's
        // folder is passed over and the one set before stays.
        if (icon.size() > 1 && Lowered(icon.front()) == Lowered(mod.folder)) {
            std::string inside;
            for (size_t i = 1; i < icon.size(); ++i)
                inside += (i > 1 ? "\\" : "") + icon[i];
            mod.icon = inside;
        }
    }
}

// A problem as the user sees it: files named inside the archive, not in the scratch folder.
std::string problemLine(Problem p, const fs::path& scratch, const std::string& source)
{
    // For the source "/home/u/Foo.zip", the file "<scratch>/Foo/enemy.txt" becomes "Foo.zip:
    // Foo/enemy.txt". A path that is not under the scratch folder is shown unchanged.
    const std::string prefix = scratch.string() + "/";
    if (p.file.starts_with(prefix))
        p.file = fs::path(source).filename().string() + ": " + p.file.substr(prefix.size());
    return ProblemLine(p);
}

// A MOD folder to install, as its real path: never the data folder, one in it, or one holding
// it (".", ".." and links taken for what they name).
fs::path folderToInstall(const std::string& source, const std::string& userFolder)
{
    std::error_code ec;
    // canonical fails for a path that does not exist, so a folder that vanished is refused here.
    // The comparisons below hold only if userFolder is a real path too, which InstallMods sees to
    // with WithRealUserFolder.
    const fs::path real = fs::canonical(source, ec);
    if (ec)
        throw Refusal(Named(source) + " cannot be read: " + ec.message(), kCheckCannotRun);
    const fs::path data(userFolder);
    if (real == data)
        throw Refusal(Named(source) + " is your data folder itself, where your MODs are kept: "
                                      "install a MOD's own folder from elsewhere.");
    if (IsWithin(real, data))
        throw Refusal(Named(source) + " is in your data folder already: the MOD selector lists "
                                      "the MODs of your index.txt.");
    // The scratch folder is made for the data folder, so copying a folder that holds the data
    // folder would take in every installed MOD as well.
    if (IsWithin(data, real))
        throw Refusal(Named(source) + " holds your data folder: install the MOD's own folder, "
                                      "not one above it.");
    return real;
}

} // namespace

// Runs in stages: copy or unpack into a scratch folder, check every MOD found, ask about clashes,
// then place and list them all in one PlaceAndList call. A Refusal at any stage lands in the catch
// at the end, which turns it into the ModAction returned.
ModAction InstallMods(const ModShelf& given, const std::string& source, const AskOnClash& ask)
{
    ModAction done;
    try {
        const ModShelf shelf = WithRealUserFolder(given);
        // Read before anything is unpacked, so an index that cannot be read refuses at once. This
        // copy serves the questions only.
        const std::vector<IndexEntry> userIndex = ReadUserIndex(shelf.userFolder);
        std::error_code ec;
        const bool isFolder = fs::is_directory(source, ec);
        const fs::path folderSource =
            isFolder ? folderToInstall(source, shelf.userFolder) : fs::path();
        // Must live until PlaceAndList has returned: each Found holds a path inside this folder.
        const Scratch scratch(shelf.userFolder);
        fs::path top;
        if (isFolder) {
            // The name comes from the real path, so a source given as "." still yields the
            // folder's own name. CopyFolder is given the parent, and top is where the copy is then
            // expected.
            top = scratch.path() / folderSource.filename();
            CopyFolder(folderSource, scratch.path());
        } else {
            // is_directory is also false for a path that does not exist, so a missing source ends
            // up here and is refused as one that cannot be read.
            if (!isReadableFile(source, UINTMAX_MAX))
                throw Refusal(Named(source) + " is not a file that can be read", kCheckCannotRun);
            // A MOD at the archive's top is named after the archive.
            top = scratch.path() / archiveStem(source);
            UnpackArchive(shelf.archives, source, top);
        }
        fs::path listing;
        const std::vector<fs::path> folders = findMods(top, listing);
        if (folders.empty())
            throw Refusal(Named(fs::path(source).filename().string()) +
                          " holds no MOD (a folder with an iface.txt)");

        // Every MOD checks clean before anything is installed.
        std::vector<Found> mods;
        std::vector<std::string> problems;
        bool errors = false;
        for (const fs::path& folder : folders) {
            // The folder's name serves as both folder and name until takeFromIndex finds better
            // ones.
            Found mod{folder, folder.filename().string(), folder.filename().string(), "icon.bmp",
                      ""};
            takeFromIndex(listing, mod);
            // The check runs on the copy in the scratch folder, with the icon already taken from
            // the archive's index, since that is the icon the new entry will list.
            ModEntry entry{mod.name, folder.string(), folder.string() + "\\" + mod.icon, true};
            for (const Problem& p :
                 CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems) {
                // Warnings are collected along with errors; they are shown after a successful
                // installation too.
                problems.push_back(problemLine(p, scratch.path(), source));
                errors = errors || p.kind == Kind::Error;
            }
            mods.push_back(mod);
        }
        // One MOD with an error stops them all: of three MODs with one bad, none is installed, and
        // no question has been asked yet.
        if (errors) {
            problems.push_back("Nothing was installed: the MOD has errors.");
            return {kCheckErrors, problems, {}};
        }

        // The user is asked about the index as it was read; the index is read again, under
        // the data folder's lock, when the MODs are listed.
        const std::vector<IndexEntry> bundled = BundledIndex(shelf);
        // The index is a parameter because the test is needed twice: with userIndex for the
        // question, and later with the freshly read index for choosing a free name.
        const auto nameTaken = [&bundled](const std::vector<IndexEntry>& index,
                                          const std::string& name) {
            return ListedAs(bundled, name) || ListedAs(index, name);
        };
        std::vector<Found> installing;
        // The folder of the user's MOD listed under that name is there.
        const auto listedFolder = [&](const std::string& name) {
            return std::any_of(userIndex.begin(), userIndex.end(), [&](const IndexEntry& e) {
                const std::vector<std::string> folder = IndexParts(e.folder);
                return e.name == name && folder.size() == 1 &&
                       ChildNamed(shelf.userFolder, folder[0], true);
            });
        };
        for (Found& mod : mods) {
            // A name the data folder keeps for itself only gives the MOD a numbered folder.
            const bool ownName = KeptByTheDataFolder(mod.folder);
            const bool folderClash = !ownName && FolderTaken(shelf.userFolder, mod.folder);
            // KeepBoth also stands for "no clash": such a MOD goes through the same search for a
            // free folder and name as one the user chose to keep beside the old.
            Clash answer = Clash::KeepBoth;
            if (folderClash || nameTaken(userIndex, mod.name)) {
                // A bundled name wins over the other cases, so Replacing::Not is passed even if
                // the user's data folder has a clashing folder as well. Listing is passed only
                // when neither a clashing folder nor the listed MOD's folder is there to take
                // away.
                const bool bundledClash = ListedAs(bundled, mod.name);
                const bool folderless = !folderClash && !bundledClash && !listedFolder(mod.name);
                answer = ask("A MOD " +
                                 (folderClash ? "in the folder " + Named(mod.folder)
                                              : "named " + Named(mod.name)) +
                                 (folderless ? " is listed, but its folder is missing."
                                             : " is already installed."),
                             bundledClash ? Replacing::Not
                             : folderless ? Replacing::Listing
                                          : Replacing::Folder);
            }
            // Cancel drops this MOD alone; the remaining ones are still asked about and installed.
            if (answer == Clash::Cancel) {
                done.lines.push_back(Named(mod.name) + " was not installed.");
                continue;
            }
            // The answer alone is not enough. A bundled MOD is never replaced, whatever ask
            // returns, and replacing under a name the data folder keeps for itself would send that
            // folder to the trash below. Both cases go on as KeepBoth.
            mod.replace = answer == Clash::Replace && !ListedAs(bundled, mod.name) && !ownName;
            installing.push_back(mod);
        }
        // Cancelling everything is no failure: the status stays 0 and names stays empty.
        if (installing.empty()) {
            done.lines.push_back("Nothing was installed.");
            return done;
        }

        // Folders and names are settled here against the index handed in, which may have changed
        // since the questions. The callback writes destination and name back into installing, and
        // the lines reported afterwards are made from those.
        PlaceAndList(shelf, installing, [&](std::vector<IndexEntry>& index) {
            std::vector<fs::path> replaced;
            for (Found& mod : installing) {
                mod.destination = mod.folder;
                if (mod.replace) {
                    // An entry goes if it shares the name or the folder. Installing "Foo" in foo
                    // over the entries "Foo" in bar and "Baz" in foo drops both entries and
                    // collects both folders. The folder is looked up inside the predicate because
                    // the entry is gone afterwards.
                    std::erase_if(index, [&](const IndexEntry& e) {
                        const std::vector<std::string> folder = IndexParts(e.folder);
                        const bool same =
                            SameName(e.name, mod.name) ||
                            (folder.size() == 1 && Lowered(folder[0]) == Lowered(mod.folder));
                        if (same)
                            if (auto old = ListedFolder(shelf.userFolder, e))
                                replaced.push_back(*old);
                        return same;
                    });
                    // Catches a folder of that name that no entry lists; it too is in the way of
                    // the new MOD.
                    if (auto old = ChildNamed(shelf.userFolder, mod.folder, true))
                        replaced.push_back(*old);
                } else {
                    // Folder and name share one number, so a candidate that is free as a folder
                    // but taken as a name is passed over. The index already holds the MODs added
                    // earlier in this loop, which keeps two MODs of one archive from getting the
                    // same name.
                    const int n = FirstFree([&](int candidate) {
                        return FolderTaken(shelf.userFolder,
                                           NumberedFolder(mod.folder, candidate)) ||
                               nameTaken(index, NumberedName(mod.name, candidate));
                    });
                    mod.destination = NumberedFolder(mod.folder, n);
                    mod.name = NumberedName(mod.name, n);
                }
                // Paths in the index are relative to the data folder and use backslashes:
                // destination "foo" with icon "art\icon.bmp" is listed as "foo\art\icon.bmp".
                index.push_back({mod.name, mod.destination, mod.destination + "\\" + mod.icon});
            }
            // The same folder can be collected twice, through its entry and by its name; unique
            // drops only neighbouring duplicates, hence the sort. Each folder is then discarded
            // once.
            std::sort(replaced.begin(), replaced.end());
            replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
            // Discarding waits until every MOD has its place, so a Refusal thrown during the loop
            // above comes before any old folder is touched.
            for (const fs::path& old : replaced)
                Discard(shelf.trash, old);
        });
        // Only warnings can be left in problems here, as errors have returned already.
        done.lines = problems;
        for (const Found& mod : installing) {
            done.lines.push_back("Installed " + Named(mod.name) + " in " +
                                 Named((fs::path(shelf.userFolder) / mod.destination).string()) +
                                 ".");
            // The name after any numbering, so that a caller can look the MOD up in the catalogue.
            done.names.push_back(mod.name);
        }
    } catch (const Refusal& r) {
        return Refused(r);
    }
    return done;
}

// Works out what goes twice: once to ask the user, and again inside ChangeUserIndex on the index
// that is really changed.
ModAction RemoveMod(const ModShelf& given, const std::string& name, const AskOnShared& ask)
{
    try {
        const ModShelf shelf = WithRealUserFolder(given);
        // The entries that go with name's folder, name's own first, and that folder.
        struct Going {
            std::vector<std::string> names;
            std::optional<fs::path> folder;
        };
        const auto goingWith = [&](const std::vector<IndexEntry>& index) {
            const auto it = std::find_if(index.begin(), index.end(),
                                         [&name](const IndexEntry& e) { return e.name == name; });
            // The name must match exactly. A bundled MOD is refused here simply because the user's
            // index does not list it.
            if (it == index.end())
                throw Refusal(Named(name) +
                              " is not one of your own MODs: only those can be removed.");
            Going going{{name}, ListedFolder(shelf.userFolder, *it)};
            // If A and B both list the folder duo, removing A gives the names A and B. When name's
            // entry has no folder of its own in the data folder, nothing is shared and only name
            // goes.
            for (const IndexEntry& e : index)
                if (going.folder && e.name != name &&
                    ListedFolder(shelf.userFolder, e) == going.folder)
                    going.names.push_back(e.name);
            return going;
        };
        const Going asked = goingWith(ReadUserIndex(shelf.userFolder));
        // More than one name means that goingWith found a folder, so asked.folder can be
        // dereferenced here.
        if (asked.names.size() > 1) {
            const std::vector<std::string> others(asked.names.begin() + 1, asked.names.end());
            if (!ask("The folder " + Named(asked.folder->filename().string()) + " of " +
                     Named(name) + " is also the folder of " + NamedList(others) +
                     ": removing it takes " + NamedList(others) + " away too. Remove " +
                     (others.size() > 1 ? "them all" : "both") + "?"))
                return {kCheckClean, {"Nothing was removed."}, {}};
        }
        ModAction done{kCheckClean, {}, {}};
        ChangeUserIndex(shelf.userFolder, [&](std::vector<IndexEntry>& index) {
            // The index may have changed while the question was open. If name has left it
            // meanwhile, goingWith throws and the removal is refused.
            const Going going = goingWith(index);
            std::erase_if(index, [&going](const IndexEntry& e) {
                return std::find(going.names.begin(), going.names.end(), e.name) !=
                       going.names.end();
            });
            done.names = going.names;
            // A folder that is not one plain folder of the user's data folder stays where it is.
            if (going.folder)
                Discard(shelf.trash, *going.folder);
        });
        done.lines.push_back("Removed " + NamedList(done.names) + ".");
        return done;
    } catch (const Refusal& r) {
        return Refused(r);
    }
}

} // namespace zb
