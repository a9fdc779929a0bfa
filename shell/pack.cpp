// Packing a MOD into a zip to share: checked first, its own files only, in a fixed order.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "content/items.h"
#include "core/state.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "shell/install.h"
#include "shell/mod_shelf.h"
#include "shell/unpack.h"

namespace zb {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

namespace {

// A catalogued MOD or a MOD folder, with its icon's path inside its folder.
struct Located {
    std::string name;
    fs::path folder;
    // Stands for a MOD given by its folder, and for a catalogued one whose icon lies outside its
    // folder.
    std::string icon = "icon.bmp";
};

// Tries the bundled index, then the user's, and only then takes the text as a path. A catalogued
// name therefore wins over a folder of the same name in the current directory.
Located locate(const ModShelf& shelf, const std::string& mod)
{
    const auto find = [&mod](const std::vector<IndexEntry>& entries,
                             const std::string& base) -> std::optional<Located> {
        for (const IndexEntry& entry : entries) {
            if (entry.name != mod)
                continue;
            Located found{entry.name, EntryPath(base, entry.folder)};
            const fs::path icon = EntryPath(base, entry.icon);
            // Worked out from the text of the paths alone. Folder "mods/zed" with icon
            // "mods/zed/art/z.bmp" gives "art/z.bmp", which is kept; icon "mods/other/z.bmp" gives
            // "../other/z.bmp", so the default stands.
            const std::string inside = icon.lexically_relative(found.folder).string();
            if (!inside.empty() && !inside.starts_with(".."))
                found.icon = inside;
            return found;
        }
        return std::nullopt;
    };
    if (auto found = find(BundledIndex(shelf), shelf.programFolder))
        return *found;
    if (auto found = find(ReadUserIndex(shelf.userFolder), shelf.userFolder))
        return *found;
    std::error_code ec;
    // The canonical form gives the folder its real last part, which becomes the MOD's name below:
    // "." would otherwise be named ".".
    const fs::path folder = fs::weakly_canonical(fs::absolute(mod), ec);
    if (ec || !IsModFolder(folder))
        throw Refusal(NoModNamed(mod), kCheckCannotRun);
    return {folder.filename().string(), folder};
}

// Why the zip cannot go to target; "" when it can. Never over the index, into the MOD it packs
// or over what is not a file (a device, a pipe, a folder).
std::string outputRefusal(const ModShelf& shelf, const fs::path& folder, const fs::path& target)
{
    std::error_code ec;
    // Links and ".." are resolved first, so another spelling of an index's path is still
    // recognised by the comparisons below.
    const fs::path real = fs::weakly_canonical(target, ec);
    const auto same = [&real](const std::string& path) {
        std::error_code error;
        return real == fs::weakly_canonical(fs::absolute(path), error);
    };
    if (!shelf.userFolder.empty() && same(UserIndexPath(shelf.userFolder)))
        return "it is your index.txt";
    if (same(resolvePath(shelf.programFolder + "\\index.txt")))
        return "it is the program's index.txt";
    // A zip written there would be taken for one of the MOD's own files at the next packing.
    if (IsWithin(real, fs::weakly_canonical(folder, ec)))
        return "it is inside the MOD being packed";
    // Looks at the name itself without following a link. A target that does not exist yet passes.
    const fs::file_status there = fs::symlink_status(target, ec);
    if (fs::exists(there) && !fs::is_regular_file(there) && !fs::is_symlink(there))
        return "it is not a regular file";
    return "";
}

// Files that are not the MOD's: hidden ones and editors' backups ("name~", ".name.swp").
bool leftOutOfPack(const std::string& name)
{
    // The empty test must come first, since front() and back() need at least one character.
    // "#units.txt#" is left out, while "#units.txt" is packed.
    return name.empty() || name.front() == '.' || name.back() == '~' ||
           (name.front() == '#' && name.back() == '#');
}

} // namespace

std::string PackedName(const ModShelf& shelf, const std::string& mod)
{
    try {
        // Named after the folder, not the catalogue entry, just as PackMod names the top folder in
        // the zip.
        return locate(shelf, mod).folder.filename().string() + ".zip";
    } catch (const Refusal&) {
        return "";
    }
}

ModAction PackMod(const ModShelf& given, const std::string& mod, const std::string& zipPath)
{
    // Refusals thrown anywhere below end in the catch at the bottom and become the returned
    // action. All checks of the MOD and its files come before the output is opened.
    try {
        // Done first, because both the lookup and the check of the target depend on the user
        // folder.
        const ModShelf shelf = WithRealUserFolder(given);
        const Located found = locate(shelf, mod);
        const fs::path target = fs::absolute(zipPath);
        if (const std::string why = outputRefusal(shelf, found.folder, target); !why.empty())
            throw Refusal("The zip cannot be written to " + Named(target.string()) + ": " + why +
                          ".");
        std::vector<std::string> lines;
        ModEntry entry{found.name, found.folder.string(), found.folder.string() + "\\" + found.icon,
                       true};
        // Warnings are reported but do not stop the packing; one error does. The loop still runs
        // to its end, so the user sees all the problems at once.
        bool errors = false;
        for (const Problem& p :
             CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems) {
            lines.push_back(ProblemLine(p));
            errors = errors || p.kind == Kind::Error;
        }
        if (errors) {
            lines.push_back("Nothing was packed: the MOD has errors.");
            return {kCheckErrors, lines, {}};
        }

        const std::string top = found.folder.filename().string();
        struct File {
            std::string rel; // inside the folder, "/" between folders
            bool isFolder;
            int64_t size;
        };
        std::vector<File> files;
        std::error_code ec;
        // increment(ec) is used because ++ would throw a filesystem error, which the catch for
        // Refusal does not take. An error also ends the loop, so ec is tested after it.
        for (auto it = fs::recursive_directory_iterator(found.folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // The status of the entry itself, so a link is seen as a link and refused below
            // instead of being followed out of the folder.
            const fs::file_status status = it->symlink_status(ec);
            if (leftOutOfPack(name)) {
                // Skipping the folder's own entry is not enough: in ".git/config" the name
                // "config" looks ordinary and would be packed.
                if (fs::is_directory(status))
                    it.disable_recursion_pending();
                continue;
            }
            const std::string rel = it->path().lexically_relative(found.folder).string();
            if (!fs::is_regular_file(status) && !fs::is_directory(status))
                throw Refusal(Named(rel) + " in the MOD's folder is a link or not a file: a "
                                           "packed MOD holds only its own files");
            const bool isFolder = fs::is_directory(status);
            files.push_back(
                {rel, isFolder, isFolder ? 0 : static_cast<int64_t>(it->file_size(ec))});
        }
        if (ec)
            throw Refusal("the MOD's folder cannot be read: " + ec.message(), kCheckCannotRun);
        // Directory order differs between file systems; sorting gives the same order each time. A
        // folder still comes before its contents, as "art" sorts before "art/a.bmp", though
        // "art-old" may stand between them.
        std::sort(files.begin(), files.end(),
                  [](const File& a, const File& b) { return a.rel < b.rel; });
        // What install would refuse is refused here, before anything is written.
        EntryLedger ledger("the file ");
        for (const File& file : files) {
            // The ledger is given the path as it will stand in the zip, top folder included,
            // because that is the path an install will meet.
            const std::string name = top + "/" + file.rel;
            if (file.rel.find('\\') != std::string::npos)
                throw Refusal("the file " + Named(name) +
                              " is refused: a \"\\\" in a name, which Windows reads as a folder");
            ledger.add(name, PathParts(name, "the file "), !file.isFolder);
            if (const std::string why = ledger.unpacking(file.size, file.size); !why.empty())
                throw Refusal("the file " + Named(name) + " is refused: " + why);
            ledger.finished(file.size);
        }

        AtomicFile out(target.string());
        if (out.fd() < 0)
            throw Refusal("cannot write in " + Named(target.parent_path().string()) + ": " +
                              std::strerror(out.error()),
                          kCheckCannotRun);
        try {
            // The writer uses the descriptor that out owns. Declared inside the try, it is
            // destroyed before commit() is called.
            const std::unique_ptr<ZipWriter> zip = shelf.archives.writeZip(out.fd());
            // A one-line catalogue at the zip's root. For a MOD in the folder "zed" with the
            // default icon it names "zed" and "zed\icon.bmp".
            zip->addFile("index.txt", UserIndexText({{found.name, top, top + "\\" + found.icon}}));
            zip->addFolder(top + "/");
            for (const File& file : files) {
                // The closing "/" marks a folder entry in a zip; with it, empty folders are kept
                // too.
                if (file.isFolder)
                    zip->addFolder(top + "/" + file.rel + "/");
                else
                    zip->addFileFrom(top + "/" + file.rel, (found.folder / file.rel).string(),
                                     file.size);
            }
            zip->finish();
        } catch (const ArchiveError& err) {
            // Turned into a Refusal so that a failed write leaves by the same way as the other
            // refusals.
            throw Refusal("cannot write " + Named(target.string()) + ": " + err.what(),
                          kCheckCannotRun);
        }
        // Reached only after finish() has succeeded, so a half-written zip is never committed.
        if (!out.commit())
            throw Refusal("cannot write " + Named(target.string()) + ": " +
                              std::strerror(out.error()),
                          kCheckCannotRun);
        lines.push_back("Packed " + Named(found.name) + " into " + Named(target.string()) + ".");
        return {kCheckClean, lines, {}};
    } catch (const Refusal& r) {
        // Only the refusal is passed on; warnings gathered in lines before it are not part of this
        // result.
        return Refused(r);
    }
}

} // namespace zb
