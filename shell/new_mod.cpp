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

std::string trimmed(const std::string& text)
{
    // Blanks and tabs go from both ends, those inside stay; text of nothing else becomes empty,
    // which ModNameRefusal then refuses.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// The MOD is built and checked in a scratch folder and moved only when complete, so a refusal on
// the way leaves nothing in the user's folder. Each Refusal becomes the returned action.
ModAction NewMod(const ModShelf& given, const std::string& typed)
{
    try {
        const ModShelf shelf = WithRealUserFolder(given);
        const std::string name = trimmed(typed);
        if (const std::string why = ModNameRefusal(name); !why.empty())
            throw Refusal("A MOD cannot be named " + Named(name) + ": " + why + ".");
        if (shelf.userFolder.empty())
            throw Refusal("There is no data folder for your own MODs.", kCheckCannotRun);
        const auto refuseTaken = [&](const std::vector<IndexEntry>& userIndex) {
            // The program's own MODs count too, so a new MOD cannot share a name with one of them.
            for (const std::vector<IndexEntry>& index : {BundledIndex(shelf), userIndex})
                for (const IndexEntry& entry : index)
                    if (SameName(entry.name, name))
                        throw Refusal("A MOD named " + Named(entry.name) +
                                      " is already there: choose another name.");
        };
        // An early look, before any file is written; the one that decides is repeated under the
        // lock.
        refuseTaken(ReadUserIndex(shelf.userFolder));

        // Made before PlaceAndList, since both lock the data folder, and kept until the function
        // ends, when whatever is left in it is removed.
        const Scratch scratch(shelf.userFolder);
        std::vector<Found> made = {{scratch.path() / name, name, name, "icon.bmp", ""}};
        // This refers into made, so made must not grow afterwards: the index change sets the
        // destination through it, and PlaceAndList reads it from the same element.
        Found& mod = made[0];
        std::error_code ec;
        if (!fs::create_directory(mod.unpacked, ec))
            throw Refusal("The new MOD's folder cannot be made in " + Named(shelf.userFolder) +
                              ": " + ec.message(),
                          kCheckCannotRun);
        if (!WriteModTemplate(mod.unpacked.string(), name)) {
            // A trial write where they failed says why (a full disk, a quota).
            const std::string why = writeFailureReason((mod.unpacked / "iface.txt").string());
            throw Refusal("The new MOD's files cannot be written in " + Named(shelf.userFolder) +
                              ": " + (why.empty() ? "the system refused them" : why),
                          kCheckCannotRun);
        }
        const ModEntry entry{name, mod.unpacked.string(), (mod.unpacked / mod.icon).string(), true};
        // The first problem of whatever kind stops the action, so the body never runs twice.
        for (const Problem& p : CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems)
            throw Refusal("The new MOD does not check clean: " + ProblemLine(p), kCheckCannotRun);

        // The name is the user's own choice; the folder is only where it is kept.
        PlaceAndList(shelf, made, [&](std::vector<IndexEntry>& userIndex) {
            // Another program may have added the name while the template was written; this index
            // was read under the lock.
            refuseTaken(userIndex);
            mod.destination =
                NumberedFolder(name, FirstFree([&](int n) {
                                   // Letter case does not matter: for "Foo", with "foo" and
                                   // "Foo-2" there, n = 1 and 2 are taken and the folder becomes
                                   // "Foo-3". The lock is held, so other installs cannot take it
                                   // before the move.
                                   return FolderTaken(shelf.userFolder, NumberedFolder(name, n));
                               }));
            // The listed name stays as typed even when the folder is numbered: "Foo" with folder
            // "Foo-3" and icon "Foo-3\icon.bmp".
            userIndex.push_back({name, mod.destination, mod.destination + "\\" + mod.icon});
        });
        return {kCheckClean,
                {"Made the new MOD " + Named(name) + " in " +
                 Named((fs::path(shelf.userFolder) / mod.destination).string()) + "."},
                {name}};
    } catch (const Refusal& r) {
        return Refused(r);
    }
}

} // namespace zb
