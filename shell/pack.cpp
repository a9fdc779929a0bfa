// Packing a MOD into a zip to share: checked first, its own files only, in a fixed order.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "content/items.h"
#include "core/state.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "shell/install.h"
#include "shell/mod_shelf.h"

namespace zb {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

namespace {

std::optional<std::string> readWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        return std::nullopt;
    return bytes.str();
}

// A catalogued MOD or a MOD folder, with its icon's path inside its folder.
struct Located {
    std::string name;
    fs::path folder;
    std::string icon = "icon.bmp";
};

Located locate(const ModShelf& shelf, const std::string& mod)
{
    const auto find = [&mod](const std::vector<IndexEntry>& entries,
                             const std::string& base) -> std::optional<Located> {
        for (const IndexEntry& entry : entries) {
            if (entry.name != mod)
                continue;
            Located found{entry.name, resolvePath(base + "\\" + entry.folder)};
            const fs::path icon = resolvePath(base + "\\" + entry.icon);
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
    const fs::path folder = fs::weakly_canonical(fs::absolute(mod), ec);
    if (ec || !IsModFolder(folder))
        throw Refusal(NoModNamed(mod), kCheckCannotRun);
    return {folder.filename().string(), folder};
}

// Files that are not the MOD's: hidden ones and editors' backups ("name~", ".name.swp").
bool leftOutOfPack(const std::string& name)
{
    return name.empty() || name.front() == '.' || name.back() == '~' ||
           (name.front() == '#' && name.back() == '#');
}

} // namespace

std::string PackedName(const ModShelf& shelf, const std::string& mod)
{
    try {
        return locate(shelf, mod).folder.filename().string() + ".zip";
    } catch (const Refusal&) {
        return "";
    }
}

ModAction PackMod(const ModShelf& shelf, const std::string& mod, const std::string& zipPath)
{
    try {
        const Located found = locate(shelf, mod);
        std::vector<std::string> lines;
        ModEntry entry{found.name, found.folder.string(), found.folder.string() + "\\" + found.icon,
                       true};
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
        std::vector<std::pair<std::string, bool>> files; // path inside the folder, is a folder
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(found.folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const fs::file_status status = it->symlink_status(ec);
            if (leftOutOfPack(name)) {
                if (fs::is_directory(status))
                    it.disable_recursion_pending();
                continue;
            }
            const std::string rel = it->path().lexically_relative(found.folder).string();
            if (!fs::is_regular_file(status) && !fs::is_directory(status))
                throw Refusal(Named(rel) + " in the MOD's folder is a link or not a file: a "
                                           "packed MOD holds only its own files");
            files.emplace_back(rel, fs::is_directory(status));
        }
        if (ec)
            throw Refusal("the MOD's folder cannot be read: " + ec.message(), kCheckCannotRun);
        std::sort(files.begin(), files.end());

        const fs::path target = fs::absolute(zipPath);
        AtomicFile out(target.string());
        if (out.fd() < 0)
            throw Refusal("cannot write in " + Named(target.parent_path().string()) + ": " +
                              std::strerror(out.error()),
                          kCheckCannotRun);
        try {
            const std::unique_ptr<ZipWriter> zip = shelf.archives.writeZip(out.fd());
            zip->addFile("index.txt", UserIndexText({{found.name, top, top + "\\" + found.icon}}));
            zip->addFolder(top + "/");
            for (const auto& [rel, isFolder] : files) {
                if (isFolder) {
                    zip->addFolder(top + "/" + rel + "/");
                    continue;
                }
                const std::optional<std::string> bytes = readWholeFile(found.folder / rel);
                if (!bytes)
                    throw ArchiveError(Named(rel) + " cannot be read");
                zip->addFile(top + "/" + rel, *bytes);
            }
            zip->finish();
        } catch (const ArchiveError& err) {
            throw Refusal("cannot write " + Named(target.string()) + ": " + err.what(),
                          kCheckCannotRun);
        }
        if (!out.commit())
            throw Refusal("cannot write " + Named(target.string()) + ": " +
                              std::strerror(out.error()),
                          kCheckCannotRun);
        lines.push_back("Packed " + Named(found.name) + " into " + Named(target.string()) + ".");
        return {kCheckClean, lines, {}};
    } catch (const Refusal& r) {
        return Refused(r);
    }
}

} // namespace zb
