// The MOD catalogue: reading the program's and the user's index.txt, and the MOD selector's
// buttons.
#include "shell/catalogue.h"

#include <filesystem>
#include <string_view>

#include "content/format_reader.h"
#include "content/items.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/pictures.h"
#include "platform/settings.h"
#include "platform/window_host.h"
#include "present/options.h"
#include "shell/check.h"

namespace zb {

namespace {

std::string programFile(const Engine& e, const std::string& name)
{
    return resolvePath(e.sv.programFolder + "\\" + name);
}

// A stored number as the 16-bit value it names; 0 when it is not one.
int16_t storedInt16(const std::string& text)
{
    try {
        return ItemReader("", text).int16Item("");
    } catch (const ReadError&) {
        return 0;
    }
}

// The user's index.txt, or empty when there is no user folder.
std::string userIndexPath(const Engine& e)
{
    return e.sv.userFolder.empty() ? std::string() : resolvePath(e.sv.userFolder + "\\index.txt");
}

// The entries of an index.txt, at most room of them.
std::vector<IndexEntry> readEntries(ItemReader& in, int32_t room)
{
    FormatReader read(in, "index.txt");
    const int32_t count = read.wholeItem(0, room);
    const int countLine = in.place().line;
    std::vector<IndexEntry> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        IndexEntry& entry = entries[static_cast<size_t>(i)];
        read.beginRow(i);
        entry.name = read.text();
        entry.folder = read.text();
        entry.folderLine = in.place().line;
        entry.icon = read.text();
        entry.iconLine = in.place().line;
    }
    // An entry the count leaves out would vanish from the selector.
    if (const int line = in.nextTextLine())
        throw ReadError({in.fileName(), line, 0}, "", "",
                        "an entry beyond the number of MODs (" + std::to_string(count) + ", line " +
                            std::to_string(countLine) + "): raise it to list this MOD");
    return entries;
}

// Appends the MODs of one index.txt to the catalogue. A user's index gives its paths relative
// to the user's folder (base); they are kept absolute so that they load from anywhere.
void readIndex(Engine& e, ItemReader in, const std::string& base)
{
    for (const IndexEntry& entry : readEntries(in, kModSlots - e.modCount)) {
        ModEntry& mod = e.mods[static_cast<size_t>(e.modCount++)];
        mod.name = entry.name;
        mod.folder = base + entry.folder;
        mod.indexFile = in.fileName();
        mod.folderLine = entry.folderLine;
        mod.iconLine = entry.iconLine;
        mod.icon = base + entry.icon;
        mod.userMod = !base.empty();
    }
}

// An item as the item reader reads it back: quoted when it holds a comma.
std::string indexItem(const std::string& text)
{
    return text.find(',') == std::string::npos ? text : '"' + text + '"';
}

// A user's MOD named like a bundled one shows its folder too, so the two can be told apart.
std::string selectorName(const Engine& e, const ModEntry& mod)
{
    if (!mod.userMod)
        return mod.name;
    for (int32_t i = 0; i < e.modCount; ++i) {
        const ModEntry& other = e.mods[static_cast<size_t>(i)];
        if (!other.userMod && other.name == mod.name)
            return mod.name + " (" + resolvePath(mod.folder) + ")";
    }
    return mod.name;
}

} // namespace

std::optional<ReadError> ReadModIndexes(Engine& e)
{
    e.modCount = 0;
    readIndex(e, ItemReader::open(programFile(e, "index.txt")), "");
    const std::string userIndex = userIndexPath(e);
    if (userIndex.empty() || !pathExists(userIndex))
        return std::nullopt;
    const int32_t bundled = e.modCount;
    try {
        readIndex(e, ItemReader::open(userIndex), e.sv.userFolder + "\\");
    } catch (const ReadError& bad) {
        e.modCount = bundled;
        return bad;
    }
    return std::nullopt;
}

void ReadModIndexesTelling(Engine& e)
{
    const std::optional<ReadError> user = ReadModIndexes(e);
    const std::string report = user ? UserIndexReport(*user, false) : std::string();
    if (!report.empty() && report != e.userIndexReported)
        e.sv.dialogs.error(report, kProgramTitle);
    e.userIndexReported = report;
}

std::string UserIndexReport(const ReadError& bad, bool oneLine)
{
    const std::string why = ReportQuote(bad.what(), kReportPathChars + kReportItemChars * 2);
    const std::string lead =
        "our own MODs' index cannot be read, so only the bundled MODs are listed";
    return oneLine ? "zimbrool: y" + lead + ": " + why : "Y" + lead + ".\n\n" + why;
}

void ShowRememberedMod(Engine& e)
{
    int32_t last = storedInt16(e.sv.settings.read("Mods", "LastMod", "0"));
    // A remembered MOD that is no longer listed falls back to the first one.
    if (last < 0 || last >= e.modCount)
        last = 0;
    ShowMod(e, last);
}

void ReadCatalogue(Engine& e)
{
    ReadModIndexes(e);
    ShowRememberedMod(e);
}

std::string CataloguePath(const Engine& e, const ModEntry& mod, const std::string& path)
{
    return mod.userMod ? resolvePath(path) : programFile(e, path);
}

void MakeEntryAbsolute(const Engine& e, ModEntry& mod)
{
    if (mod.userMod)
        return; // absolute already
    mod.folder = programFile(e, mod.folder);
    mod.icon = programFile(e, mod.icon);
    mod.userMod = true; // an absolute path, as a user's MOD has
}

void ShowMod(Engine& e, int32_t i)
{
    Selector& s = e.selector;
    if (e.modCount == 0) {
        s.name = "No Mods Available";
        return;
    }
    if (i < 0 || i >= kModSlots)
        throw UnzipError("");
    e.currentMod = static_cast<int16_t>(i);
    const ModEntry& mod = e.mods[i];
    s.name = selectorName(e, mod);
    auto path = [&](const std::string& p) { return CataloguePath(e, mod, p); };
    // The arrows and the number follow the MOD shown even when its icon cannot be.
    s.number = std::to_string(i + 1);
    s.leftEnabled = i != 0;
    s.rightEnabled = i + 1 != e.modCount;
    s.icon = {};
    auto icon = e.sv.pictures.load(path(mod.icon));
    if (!icon) {
        // Only a MOD whose folder is not there at all is one to unzip.
        std::error_code ec;
        if (!std::filesystem::is_directory(path(mod.folder), ec))
            throw UnzipError(mod.userMod ? path(mod.folder) : mod.folder);
        throw ReadError({mod.indexFile, mod.iconLine, 0}, mod.icon, "the MOD's icon picture",
                        "the icon of MOD \"" + mod.name + "\", " + path(mod.icon) +
                            ", is missing or cannot be decoded as a picture");
    }
    s.icon = std::move(*icon);
}

void SelectorPrevious(Engine& e)
{
    ShowMod(e, e.currentMod - 1);
}

void SelectorNext(Engine& e)
{
    ShowMod(e, e.currentMod + 1);
}

void SelectorRun(Engine& e)
{
    e.sv.windows.hideSelector();
    SaveSettings(e, [&e] { e.sv.settings.write("Mods", "LastMod", std::to_string(e.currentMod)); });
    LoadModOrReport(e);
}

int32_t FindMod(Engine& e, const std::string& mod)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(resolvePath(mod), ec);
    for (int32_t i = 0; i < e.modCount; ++i) {
        const ModEntry& entry = e.mods[static_cast<size_t>(i)];
        const std::string folder = CataloguePath(e, entry, entry.folder);
        if (entry.name == mod || (!ec && fs::weakly_canonical(folder, ec) == wanted))
            return i;
    }
    if (mod.empty() || e.modCount >= kModSlots || !fs::is_directory(wanted, ec))
        return -1;
    ModEntry& entry = e.mods[static_cast<size_t>(e.modCount)];
    entry = ModEntry{};
    entry.name = wanted.filename().string();
    entry.folder = wanted.string();
    entry.icon = (wanted / "icon.bmp").string();
    entry.userMod = true; // an absolute path, as a user's MOD has
    return e.modCount++;
}

std::string NoModNamed(const std::string& mod)
{
    return "no MOD named or in the folder \"" + ReportQuote(mod, kReportPathChars) + "\"";
}

std::string NoModToStartLine(const std::string& mod)
{
    return "zimbrool: " + NoModNamed(mod) + " (the names are those of index.txt)\n";
}

std::string IndexFileToEdit(Engine& e)
{
    const std::string program = programFile(e, "index.txt");
    if (e.sv.userFolder.empty() || isWritableFolder(resolvePath(e.sv.programFolder)))
        return program;
    // An installed program's folder is read-only: the user's own index is the one to edit.
    const std::string user = userIndexPath(e);
    std::error_code ec;
    if (!std::filesystem::exists(user, ec)) {
        std::filesystem::create_directories(resolvePath(e.sv.userFolder), ec);
        writeFileAtomically(user, kUserIndexTemplate);
    }
    return user;
}

std::vector<IndexEntry> ReadIndexFile(const std::string& path)
{
    ItemReader in = ItemReader::open(path);
    return readEntries(in, kModSlots);
}

std::string UserIndexText(const std::vector<IndexEntry>& entries)
{
    const std::string_view layout(kUserIndexTemplate);
    std::string text(layout.substr(0, layout.rfind("\n\n") + 2));
    text += std::to_string(entries.size()) + "\n";
    for (const IndexEntry& entry : entries)
        text += "\n" + indexItem(entry.name) + "\n" + indexItem(entry.folder) + "\n" +
                indexItem(entry.icon) + "\n";
    return text;
}

void SelectorOpenIndex(Engine& e)
{
    e.sv.launcher.openInEditor(IndexFileToEdit(e));
}

} // namespace zb
