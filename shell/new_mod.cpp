// Making a new MOD from the template in the user's data folder: its name's rules, the check,
// and the move into place.
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/limits.h"
#include "core/state.h"
#include "platform/files.h"
#include "shell/install.h"
#include "shell/mod_shelf.h"
#include "shell/mod_template.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

constexpr size_t kModNameBytes = 100;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Why a name cannot be a new MOD's, which names its folder too, on this system and on those it
// may travel to; "" when it can.
std::string nameRefusal(const std::string& name)
{
    if (name.empty())
        return "a MOD needs a name";
    if (name == "." || name == "..")
        return "it names no folder of its own";
    if (name.size() > kModNameBytes)
        return "it is longer than " + std::to_string(kModNameBytes) + " bytes";
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "it holds a control character";
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return "\"" + std::string(1, c) + "\" cannot be part of a folder's name";
    }
    if (name.front() == '.')
        return "a folder whose name starts with a dot is hidden";
    if (name.back() == '.')
        return "a folder's name cannot end with a dot on every system";
    return "";
}

} // namespace

ModAction NewMod(const ModShelf& shelf, const std::string& typed)
{
    try {
        const std::string name = trimmed(typed);
        if (const std::string why = nameRefusal(name); !why.empty())
            throw Refusal("A MOD cannot be named " + Named(name) + ": " + why + ".");
        if (shelf.userFolder.empty())
            throw Refusal("There is no data folder for your own MODs.", kCheckCannotRun);
        std::vector<IndexEntry> userIndex = ReadUserIndex(shelf.userFolder);
        if (ListedAs(BundledIndex(shelf), name) || ListedAs(userIndex, name))
            throw Refusal("A MOD named " + Named(name) + " is already there: choose another name.");

        const Scratch scratch(shelf.userFolder);
        Found mod{scratch.path() / name, name, name, "icon.bmp", ""};
        std::error_code ec;
        if (!fs::create_directory(mod.unpacked, ec) ||
            !WriteModTemplate(mod.unpacked.string(), name))
            throw Refusal("The new MOD's files cannot be written in " + Named(shelf.userFolder) +
                              ": " + (ec ? ec.message() : std::strerror(errno)),
                          kCheckCannotRun);
        const ModEntry entry{name, mod.unpacked.string(), (mod.unpacked / mod.icon).string(), true};
        for (const Problem& p : CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems)
            throw Refusal("The new MOD does not check clean: " + ProblemLine(p), kCheckCannotRun);

        // The name is the user's own choice; the folder is only where it is kept.
        mod.destination =
            NumberedFolder(name, FirstFree([&](int n) {
                               return FolderTaken(shelf.userFolder, NumberedFolder(name, n));
                           }));
        userIndex.push_back({name, mod.destination, mod.destination + "\\" + mod.icon});
        PlaceAndList(shelf, {mod}, userIndex);
        return {kCheckClean,
                {"Made the new MOD " + Named(name) + " in " +
                 Named((fs::path(shelf.userFolder) / mod.destination).string()) + "."},
                {name}};
    } catch (const Refusal& r) {
        return Refused(r);
    }
}

} // namespace zb
