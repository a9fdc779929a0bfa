// The MOD editor's document: listing a MOD's files from its iface.txt, holding their bytes,
// saving the changed ones, changes made on disk, the autosave.
#include "shell/editor/mod_document.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "content/iface.h"
#include "content/items.h"
#include "content/mod_files.h"
#include "content/scheme_file.h"
#include "core/fnv1a.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/pictures.h"
#include "present/options.h"
#include "present/zoom.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// Reading iface.txt loads no picture.
struct NoPictures : PictureLoader {
    std::optional<Surface> load(const std::string&) override { return std::nullopt; }
};

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    // Each byte goes in as unsigned char because std::tolower is undefined for a negative value
    // other than EOF, and a plain char above 127 may be negative.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

// The regular files of a folder, sorted by name ignoring case.
std::vector<fs::path> filesIn(const std::string& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    // Errors go to ec instead of being thrown, so a folder that is missing or cannot be read gives
    // an empty list, and one that fails midway gives the files found up to then.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc))
            found.push_back(it->path());
    }
    // A directory is walked in no promised order; sorting is what makes the document list its
    // files the same way each time.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return lessIgnoringCase(a.filename().string(), b.filename().string());
    });
    return found;
}

// The autosave's text: for each changed file a line "file <bytes> <name>", then its bytes.
constexpr const char* kAutosaveHead = "ZIMBROOL EDITOR AUTOSAVE 1\n";

} // namespace

// A headless engine does the reading of iface.txt and the finding of paths, then goes away at the
// end of the call. The document keeps only strings and indexes, nothing that points into the
// engine.
ModDocument ModDocument::open(const ModEntry& mod, const std::string& programFolder)
{
    NoPictures pictures;
    HeadlessEngine run(pictures, programFolder);
    Engine& e = *run.engine;
    ModDocument doc;
    doc.mod_ = mod;
    e.game.modPath = mod.folder + "\\";
    doc.folder_ = fs::path(ModFilePath(e, "iface.txt")).parent_path().string();

    // folder_ must be set before this is called, as the name is the path relative to it:
    // "C:/m/Foo/pics/a.bmp" in "C:/m/Foo" becomes "pics/a.bmp". Pictures and music keep saved and
    // held empty, so they never count as changed.
    auto add = [&doc](const std::string& path, ModFileKind kind) {
        ModDocumentFile f;
        f.path = path;
        f.kind = kind;
        f.name = fs::path(path).lexically_relative(doc.folder_).generic_string();
        if (f.isText()) {
            const std::optional<std::string> bytes = readTextFileBytes(path);
            f.exists = bytes.has_value();
            // Both copies start equal, so a file just opened is unchanged. A missing one starts as
            // empty text, and the first bytes put in it make it a change that save writes out.
            f.saved = f.held = bytes.value_or("");
        }
        doc.files_.push_back(std::move(f));
    };
    add(ModFilePath(e, "iface.txt"), ModFileKind::Interface);
    try {
        ReadIFaceFile(e);
    } catch (const ReadError&) {
        return doc; // only iface.txt: the rest is found once it names its folders
    }
    // Readers with an empty file name are passed over, and iface.txt is already first in the list.
    // The string_view makes this a comparison of text, not of pointers.
    for (const ModReader& step : kModReaders)
        if (*step.file && std::string_view(step.file) != "iface.txt")
            add(DataFilePath(e, step.file), ModFileKind::Data);
    doc.baseFolder_ = ModFilePath(e, e.iface.baseFolder);
    doc.maskFolder_ = ModFilePath(e, e.iface.maskFolder);
    doc.background_ = ModFilePath(e, "background.bmp");
    doc.musicFolder_ = ModFilePath(e, e.iface.musicFolder);
    PointSchemeList(e, e.game.modPath);
    for (const std::string& scheme : e.setup.schemeFiles)
        add(ModFilePath(e, scheme), ModFileKind::Scheme);
    for (const std::string* folder : {&e.iface.baseFolder, &e.iface.maskFolder})
        for (const fs::path& p : filesIn(ModFilePath(e, *folder)))
            add(p.string(), ModFileKind::Picture);
    for (const fs::path& p : filesIn(ModFilePath(e, e.iface.musicFolder)))
        add(p.string(), ModFileKind::Music);
    for (const fs::path& p : filesIn(ModFilePath(e, e.iface.helpFolder)))
        add(p.string(), ModFileKind::Help);
    if (const std::string firstRun = ModFilePath(e, "first_run.htm"); pathExists(firstRun))
        add(firstRun, ModFileKind::Help);
    return doc;
}

// The match is exact, case included. An index found stays good, since only open adds to files_ and
// nothing removes from it.
std::optional<size_t> ModDocument::find(const std::string& name) const
{
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i].name == name)
            return i;
    return std::nullopt;
}

bool ModDocument::changed() const
{
    return std::any_of(files_.begin(), files_.end(),
                       [](const ModDocumentFile& f) { return f.changed(); });
}

// Only held is replaced. Setting the text back to the saved bytes therefore makes the file
// unchanged again. An index out of range throws from at().
bool ModDocument::setText(size_t i, const std::string& bytes)
{
    ModDocumentFile& f = files_.at(i);
    if (readOnly() || !f.isText())
        return false;
    f.held = bytes;
    return true;
}

std::vector<std::string> ModDocument::save()
{
    std::vector<std::string> failed;
    for (ModDocumentFile& f : files_) {
        if (!f.changed())
            continue;
        // One failure does not stop the rest. saved moves on only after the write succeeded, so a
        // failed file is tried again at the next save.
        if (!writeFileAtomically(f.path, f.held)) {
            failed.push_back(f.name);
            continue;
        }
        f.saved = f.held;
        f.exists = true;
        f.outside.clear();
    }
    return failed;
}

// Compares three texts: the disk's, saved and held. With saved "A" and held "B", a disk of "B" is
// Reloaded, while "C" is a Conflict with "C" kept in outside.
OutsideChange ModDocument::diskChanged(size_t i)
{
    ModDocumentFile& f = files_.at(i);
    if (!f.isText())
        return OutsideChange::None;
    const std::optional<std::string> bytes = readTextFileBytes(f.path);
    // This also keeps the editor's own save quiet, because save has already set saved to the bytes
    // it wrote.
    if (!bytes || *bytes == f.saved)
        return OutsideChange::None;
    if (!f.changed()) {
        f.saved = f.held = *bytes;
        f.exists = true;
        return OutsideChange::Reloaded;
    }
    if (*bytes == f.held) { // the other program wrote what we hold
        f.saved = *bytes;
        return OutsideChange::Reloaded;
    }
    // saved stays as it was, so asking again reports the Conflict again until keepMine or
    // takeTheirs settles it.
    f.outside = *bytes;
    return OutsideChange::Conflict;
}

// Call this only after a Conflict: otherwise outside is empty, and saved would become empty text
// that no longer matches the disk.
void ModDocument::keepMine(size_t i)
{
    ModDocumentFile& f = files_.at(i);
    // What is on disk now is what a save replaces: ours stays a change against it.
    f.saved = f.outside;
    f.outside.clear();
}

// Needs a Conflict first, as keepMine does; the editor's own bytes are dropped and the file ends
// unchanged.
void ModDocument::takeTheirs(size_t i)
{
    ModDocumentFile& f = files_.at(i);
    f.saved = f.held = f.outside;
    f.outside.clear();
}

// The byte count lets a text hold line breaks or even a "file " line of its own. Holding "a\nb"
// for enemy.txt gives "file 3 enemy.txt", a line break, then those 3 bytes, with the next entry
// directly after them.
std::string ModDocument::autosaveText() const
{
    std::string text;
    for (const ModDocumentFile& f : files_)
        if (f.changed())
            text += "file " + std::to_string(f.held.size()) + ' ' + f.name + '\n' + f.held;
    return text.empty() ? text : kAutosaveHead + text;
}

bool ModDocument::restoreAutosave(const std::string& text)
{
    const std::string head = kAutosaveHead;
    if (readOnly() || text.compare(0, head.size(), head) != 0)
        return false;
    // Entries are gathered here and applied only once the whole text has been read, so a bad entry
    // near the end leaves every file as it was.
    std::vector<std::pair<size_t, std::string>> taken;
    for (size_t at = head.size(); at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos || text.compare(at, 5, "file ") != 0)
            return false;
        const std::string line = text.substr(at + 5, end - at - 5);
        const size_t space = line.find(' ');
        // Only digits may stand before the first space, and at most nine of them: 999999999 fits
        // an unsigned long, so stoul cannot throw. Later spaces belong to the name.
        if (space == std::string::npos || space == 0 ||
            line.find_first_not_of("0123456789") != space || space > 9)
            return false;
        const size_t bytes = std::stoul(line.substr(0, space));
        const std::optional<size_t> i = find(line.substr(space + 1));
        // end is a position inside the text, so the subtraction cannot wrap; a count larger than
        // what is left means the text was cut short.
        if (!i || !files_[*i].isText() || bytes > text.size() - end - 1)
            return false;
        taken.emplace_back(*i, text.substr(end + 1, bytes));
        at = end + 1 + bytes;
    }
    // saved is left alone, so the restored bytes show as changes against the disk. If a name comes
    // twice, the later entry wins.
    for (auto& [i, bytes] : taken)
        files_[i].held = std::move(bytes);
    return !taken.empty();
}

int32_t ModZoom(SettingsStore& settings, PictureLoader& pictures, const std::string& programFolder,
                const std::string& modName)
{
    // The game's own reading of the options, in an engine that shows and plays nothing.
    Headless quiet;
    MersenneRandom random(1);
    const std::unique_ptr<Engine> e =
        makeEngine(Services{settings, pictures, quiet, quiet, random, quiet, quiet, programFolder});
    e->game.modName = modName;
    LoadOptions(*e);
    // kZoomFit marks a mode and is no percentage, so it is replaced before the value leaves here.
    return e->play.zoom == kZoomFit ? kZoomDefault : e->play.zoom;
}

ModAction CopyToMyMods(const ModShelf& shelf, const ModDocument& doc)
{
    // The callback answers every clash with KeepBoth, so no existing MOD is replaced.
    return InstallMods(shelf, doc.folder(),
                       [](const std::string&, Replacing) { return Clash::KeepBoth; });
}

std::string AutosavePath(const std::string& userFolder, const ModEntry& mod)
{
    // One file per MOD folder: two MODs of one name do not share it.
    Fnv1a h;
    // The hash is of the folder's path as spelled, so a MOD that is moved or renamed no longer
    // finds its earlier autosave.
    h.addBytes(mod.folder.data(), mod.folder.size());
    // Sixteen hex digits and the closing null. The padding keeps the length fixed: 255 becomes
    // "00000000000000ff".
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.value()));
    return userFolder + "/editor-autosave/" + hex + ".txt";
}

bool KeepAutosave(const std::string& userFolder, const ModDocument& doc)
{
    const std::string path = AutosavePath(userFolder, doc.mod());
    const std::string text = doc.autosaveText();
    // With nothing unsaved, an older autosave must go, or the next opening would offer changes
    // already saved or undone.
    if (text.empty()) {
        removeFile(path);
        return true;
    }
    // The error is not looked at: without the folder the write below fails, and that is what the
    // caller is told.
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return writeFileAtomically(path, text);
}

std::optional<std::string> FindAutosave(const std::string& userFolder, const ModEntry& mod)
{
    return readTextFileBytes(AutosavePath(userFolder, mod));
}

} // namespace zb
