// The MOD actions as the windows run them: asking at a clash or for a name, telling what was
// done, and the unzip message's offer to install.
#include <algorithm>
#include <filesystem>

#include "content/mod_files.h"
#include "core/engine.h"
#include "core/limits.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "shell/catalogue.h"
#include "shell/guard.h"
#include "shell/install.h"
#include "shell/mod_shelf.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// The lines of what was done, in one box; an error box when it was refused.
void tell(Dialogs& dialogs, const ModAction& done, const std::string& title)
{
    // Joins the lines without a trailing line break. Warnings that come with a clean status
    // therefore appear in the ordinary message box, above the lines of what was installed.
    std::string text;
    for (const std::string& line : done.lines)
        text += (text.empty() ? "" : "\n") + line;
    if (done.status == kCheckClean)
        dialogs.message(text, title);
    else
        dialogs.error(text, title);
}

} // namespace

std::vector<std::string> InstallAsking(Engine& e, const ModShelf& shelf,
                                       const std::vector<std::string>& sources)
{
    Dialogs& dialogs = e.sv.dialogs;
    // One callback serves all sources. The lambda keeps a reference to the dialogs, which is
    // enough as it is used only within this call.
    const AskOnClash ask = [&dialogs](const std::string& question, Replacing replacing) {
        std::vector<std::string> choices = {"Keep Both", "Cancel"};
        // "Replace" goes to the front only when something may be replaced, so position 0 means
        // "Replace" in one case and "Keep Both" in the other. The answer is therefore compared by
        // its text, not by its position.
        if (replacing != Replacing::Not)
            choices.insert(choices.begin(), "Replace");
        const char* offered =
            replacing == Replacing::Folder
                ? " Replace it (the old one goes to the trash), keep both, or cancel?"
            : replacing == Replacing::Listing ? " Replace the listing, keep both, or cancel?"
                                              : " Keep both, or cancel?";
        const int chosen = dialogs.choose(question + offered, "Install MOD", choices);
        // A negative result means no button was chosen and counts as Cancel; it must be tested
        // before it is used as an index.
        if (chosen < 0 || choices[static_cast<size_t>(chosen)] == "Cancel")
            return Clash::Cancel;
        return choices[static_cast<size_t>(chosen)] == "Replace" ? Clash::Replace : Clash::KeepBoth;
    };
    std::vector<std::string> names;
    // Each source is installed and told on its own: a refused one shows its error box, adds no
    // names, and the next one still gets its turn.
    for (const std::string& source : sources) {
        const ModAction done = InstallMods(shelf, source, ask);
        tell(dialogs, done, "Install MOD");
        names.insert(names.end(), done.names.begin(), done.names.end());
    }
    return names;
}

std::string NewModAsking(Engine& e, const ModShelf& shelf)
{
    // A name no MOD has yet.
    std::vector<IndexEntry> listed = BundledIndex(shelf);
    try {
        const std::vector<IndexEntry> user = ReadUserIndex(shelf.userFolder);
        listed.insert(listed.end(), user.begin(), user.end());
    } catch (const Refusal&) {
        // NewMod tells why the index cannot be read
    }
    // The preset is only a suggestion; whatever the user types is judged by NewMod.
    const std::string preset = NumberedName(
        "My MOD", FirstFree([&](int n) { return ListedAs(listed, NumberedName("My MOD", n)); }));
    const std::optional<std::string> name = e.sv.dialogs.input(
        "The name of the new MOD (its folder gets the same name):", "New MOD", preset);
    // No value means the box was cancelled, which ends quietly. An empty text that was confirmed
    // goes on to NewMod.
    if (!name)
        return "";
    const ModAction done = NewMod(shelf, *name);
    if (done.status != kCheckClean) {
        tell(e.sv.dialogs, done, "New MOD");
        return "";
    }
    // Relies on NewMod giving at least one line and one name whenever its status is clean.
    e.sv.dialogs.message(done.lines.front() +
                             "\n\nIt opens now. Its files are plain text: save one while the "
                             "start panel shows and the game reads it again. Its help page "
                             "(Help, Contents) leads to the MOD author's guide.",
                         "New MOD");
    return done.names.front();
}

bool TellUnzip(Engine& e, const UnzipError& missing)
{
    // Where the message points: the folder of the MOD it is about, as the catalogue keeps it.
    const std::string folder =
        missing.folder.empty() ? "" : e.mods[static_cast<size_t>(e.currentMod)].folder;
    // A catalogued folder "MODs\Foo" makes this look for "MODs\Foo.zip". With an empty folder the
    // path means nothing, and offered is then false.
    const std::string zip = resolvePath(folder + ".zip");
    std::error_code ec;
    // Installing needs both services, as a ModShelf holds references to them. If the folder does
    // exist, the failure has another cause that the zip would not cure, so only the message is
    // shown.
    const bool offered = !folder.empty() && e.sv.archives && e.sv.trash &&
                         !fs::is_directory(folder, ec) && isReadableFile(zip, UINTMAX_MAX);
    if (!offered) {
        e.sv.dialogs.error(missing.what(), kProgramTitle);
        return false;
    }
    if (!e.sv.dialogs.errorOffering(missing.what(), kProgramTitle, "Install it now"))
        return false;
    const std::vector<std::string> names = InstallAsking(e, ShelfOf(e), {zip});
    // Refused or cancelled: InstallAsking has already told the user, so no second box is needed.
    if (names.empty())
        return false;
    // The indexes must be read again first, or FindMod could not know the new entry. If the name
    // is still not found, the first MOD is shown. RunReported covers the case that this MOD cannot
    // be read either, and may lead back into TellUnzip.
    return RunReported(e, [&e, &names] {
        ReadModIndexes(e);
        ShowMod(e, std::max(0, FindMod(e, names.front())));
    });
}

std::string LoadedModToPack(const Engine& e)
{
    const ModEntry& mod = e.mods[static_cast<size_t>(e.currentMod)];
    // An empty indexFile marks a MOD that no index lists, so its name would find nothing and its
    // folder is given instead.
    return mod.indexFile.empty() ? resolvePath(mod.folder) : mod.name;
}

void PackTelling(Engine& e, const ModShelf& shelf, const std::string& zipPath)
{
    tell(e.sv.dialogs, PackMod(shelf, LoadedModToPack(e), zipPath), "Pack MOD");
}

bool RemoveShownAsking(Engine& e, const ModShelf& shelf)
{
    const ModEntry& mod = e.mods[static_cast<size_t>(e.currentMod)];
    Dialogs& dialogs = e.sv.dialogs;
    // Turns away three cases: no MOD at all, a bundled MOD, and a MOD started from its folder,
    // which has no entry to take off an index.
    if (e.modCount == 0 || !mod.userMod || mod.indexFile.empty()) {
        dialogs.message("Only MODs you installed can be removed; the MODs that come with "
                        "Zimbrool stay.",
                        "Remove MOD");
        return false;
    }
    if (!dialogs.confirm("Remove the MOD \"" + mod.name +
                             "\"? Its folder goes to the trash; its high scores and options "
                             "are kept.",
                         "Remove MOD"))
        return false;
    // A second question comes up only when another entry lists the same folder. RemoveMod changes
    // the folder and the index but not e.mods, so the caller has to read the indexes again after
    // true.
    const ModAction done = RemoveMod(shelf, mod.name, [&dialogs](const std::string& question) {
        return dialogs.confirm(question, "Remove MOD");
    });
    tell(dialogs, done, "Remove MOD");
    // Empty names cover both a refusal and a declined second question.
    return !done.names.empty();
}

} // namespace zb
