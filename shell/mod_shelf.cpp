// What the MOD actions share: their refusals, the folders a path names, the user's data folder
// and index, and the one move of new MODs into that folder.
#include "shell/mod_shelf.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "platform/trash.h"

namespace zb {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

ModAction Refused(const Refusal& r, std::vector<std::string> lines)
{
    lines.push_back(r.what());
    return {r.status, std::move(lines), {}};
}

std::string Named(const std::string& text)
{
    return "\"" + ReportQuote(text, kReportPathChars) + "\"";
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Scratch::Scratch(const fs::path& beside)
{
    std::error_code ec;
    fs::create_directories(beside, ec);
    std::string name = (beside / ".zimbrool-install-XXXXXX").string();
    if (!::mkdtemp(name.data()))
        throw Refusal("cannot make a folder in " + Named(beside.string()) + ": " +
                          std::strerror(errno),
                      kCheckCannotRun);
    path_ = name;
}

Scratch::~Scratch()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::vector<std::string> PathParts(const std::string& name)
{
    const auto refuse = [&name](const std::string& why) {
        return Refusal("the archive entry " + Named(name) + " is refused: " + why);
    };
    if (name.empty())
        throw refuse("it has no name");
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        throw refuse("an absolute path");
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c != '/' && c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                throw refuse("a control character in the name");
            part += c;
            continue;
        }
        if (part == "..")
            throw refuse("a \"..\" in the path");
        if (part.size() > 255)
            throw refuse("a name longer than 255 bytes");
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    if (parts.empty())
        throw refuse("it names no file");
    return parts;
}

std::vector<std::string> IndexParts(const std::string& path)
{
    try {
        return PathParts(path);
    } catch (const Refusal&) {
        return {};
    }
}

std::optional<fs::path> ChildNamed(const fs::path& folder, const std::string& name, bool wantFolder)
{
    std::error_code ec;
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec))
        if (Lowered(child.path().filename().string()) == Lowered(name) &&
            (wantFolder ? child.is_directory(ec) : child.is_regular_file(ec)))
            return child.path();
    return std::nullopt;
}

bool IsModFolder(const fs::path& folder)
{
    return ChildNamed(folder, "iface.txt", false).has_value();
}

std::vector<IndexEntry> ReadUserIndex(const std::string& userFolder)
{
    const std::string path = UserIndexPath(userFolder);
    std::error_code ec;
    if (!fs::exists(path, ec))
        return {};
    try {
        return ReadIndexFile(path);
    } catch (const ReadError& err) {
        throw Refusal(ProblemLine({Kind::Error, err.file, err.line, err.itemOnLine, err.message}) +
                          "\nYour index.txt cannot be read: mend it, then try again.",
                      kCheckCannotRun);
    }
}

void WriteUserIndex(const std::string& userFolder, const std::vector<IndexEntry>& entries)
{
    if (!writeFileAtomically(UserIndexPath(userFolder), UserIndexText(entries)))
        throw Refusal("your index.txt cannot be written: " +
                          writeFailureReason(UserIndexPath(userFolder)),
                      kCheckCannotRun);
}

std::vector<IndexEntry> BundledIndex(const ModShelf& shelf)
{
    try {
        return ReadIndexFile(resolvePath(shelf.programFolder + "\\index.txt"));
    } catch (const ReadError&) {
        return {};
    }
}

bool ListedAs(const std::vector<IndexEntry>& index, const std::string& name)
{
    return std::any_of(index.begin(), index.end(),
                       [&name](const IndexEntry& e) { return e.name == name; });
}

bool FolderTaken(const std::string& userFolder, const std::string& folder)
{
    return ChildNamed(userFolder, folder, true).has_value() ||
           ChildNamed(userFolder, folder, false).has_value();
}

std::string NumberedName(const std::string& name, int n)
{
    return n < 2 ? name : name + " (" + std::to_string(n) + ")";
}

std::string NumberedFolder(const std::string& folder, int n)
{
    return n < 2 ? folder : folder + "-" + std::to_string(n);
}

void PlaceAndList(const ModShelf& shelf, const std::vector<Found>& mods,
                  const std::vector<IndexEntry>& userIndex)
{
    std::error_code ec;
    std::vector<fs::path> placed;
    const auto undo = [&placed, &ec] {
        for (const fs::path& p : placed)
            fs::remove_all(p, ec);
    };
    for (const Found& mod : mods) {
        const fs::path target = fs::path(shelf.userFolder) / mod.destination;
        fs::rename(mod.unpacked, target, ec);
        if (ec) {
            const std::string why = ec.message();
            undo();
            throw Refusal("cannot move the MOD to " + Named(target.string()) + ": " + why,
                          kCheckCannotRun);
        }
        placed.push_back(target);
    }
    try {
        WriteUserIndex(shelf.userFolder, userIndex);
    } catch (const Refusal&) {
        undo();
        throw;
    }
}

void Discard(Trash& trash, const fs::path& folder)
{
    std::error_code ec;
    if (!trash.moveToTrash(folder.string()))
        fs::remove_all(folder, ec);
}

std::string UserIndexPath(const std::string& userFolder)
{
    return (fs::path(userFolder) / "index.txt").string();
}

ModShelf ShelfOf(Engine& e)
{
    return {*e.sv.archives, e.sv.pictures, *e.sv.trash, e.sv.programFolder, e.sv.userFolder};
}

} // namespace zb
