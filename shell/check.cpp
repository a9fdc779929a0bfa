// The MOD checker: reading a MOD noting every problem, resolving the references the readers
// noted, "--check", and a MOD that does not load told in a box.
#include "shell/check.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "content/data_text.h"
#include "content/items.h"
#include "content/mod_files.h"
#include "content/scheme_file.h"
#include "core/engine.h"
#include "core/limits.h"
#include "core/loaded_rows.h"
#include "core/report_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/pictures.h"
#include "platform/window_host.h"
#include "shell/catalogue.h"
#include "shell/install.h"
#include "shell/load_mod.h"
#include "shell/play_checks.h"

namespace zb {

namespace {

using Kind = Problem::Kind;

// Turns the exception a reader stopped with into an entry of the log, with the place the exception
// carries. CheckMod can then go on with the next file instead of letting the failure end the
// check.
void noteError(ProblemLog& log, const ReadError& err)
{
    log.add(Kind::Error, err.file, err.line, err.itemOnLine, err.message);
}

// The warning is placed where the reference was written, not in the table it points into: an enemy
// type out of range is told at the line that asks for it.
void warnAt(ProblemLog& log, const Reference& r, const std::string& message)
{
    log.add(Kind::Warning, r.file, r.line, r.item, message);
}

// A MOD folder as its author finds it ("help/index.htm").
std::string shown(const std::string& folder, const std::string& name)
{
    // An empty folder gives the name alone, without a leading slash. Backslashes become slashes in
    // the text shown only: "help\en" with "index.htm" reads "help/en/index.htm".
    std::string path = folder.empty() ? name : folder + "/" + name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return ReportQuote(path, kReportPathChars);
}

// Whether the file starts like a music file the player decodes (MIDI, WAVE, OGG, MP3, FLAC).
bool looksPlayable(const std::string& path)
{
    // Twelve bytes reach the end of the longest mark looked for: "RIFF", four bytes of size, then
    // "WAVE" at offset 8. A shorter file can give a shorter head, so the sizes are tested before
    // any byte at a fixed position is read; compare would throw for a start beyond the end.
    const std::string head = fileHead(path, 12);
    auto starts = [&](const char* magic) { return head.rfind(magic, 0) == 0; };
    // An MP3 without an ID3 tag starts straight with a frame, whose first eleven bits are set: FF
    // FB passes, FF 1F does not. The cast matters where char is signed, since the byte FF would
    // then be -1 and never equal 0xFF.
    const bool mp3Frame = head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                          (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
    return starts("MThd") ||
           (starts("RIFF") && head.size() >= 12 && head.compare(8, 4, "WAVE") == 0) ||
           starts("OggS") || starts("ID3") || starts("fLaC") || mp3Frame;
}

// A reference to a row of a table that has rows 0 to rows - 1; loaded: whether it names one.
void warnOutOfRows(ProblemLog& log, const Reference& r, bool loaded, int32_t rows, const char* file,
                   const char* what)
{
    if (loaded)
        return;
    warnAt(log, r,
           r.what + " is " + std::to_string(r.index) + " but " + file + " has " +
               (rows < 1 ? "no " + std::string(what)
                         : what + std::string(" 0 to ") + std::to_string(rows - 1)));
}

// The references the readers noted, against every file read. A table whose file stopped is
// not judged: its rows are not all there.
void resolveReferences(const Engine& e, ProblemLog& log, const std::set<std::string>& stopped)
{
    const bool typesRead = !stopped.count("enemy.txt");
    const bool weaponsRead = !stopped.count("enmweapon.txt");
    std::set<std::string> enemyElements, spellElements;
    for (const Reference& r : log.references) {
        if (r.to == Reference::To::EnemyElement)
            enemyElements.insert(r.text);
        else if (r.to == Reference::To::SpellElement)
            spellElements.insert(r.text);
    }

    const std::vector<Reference> references = log.references;
    for (const Reference& r : references) {
        switch (r.to) {
        case Reference::To::EnemyType:
            if (typesRead)
                warnOutOfRows(log, r, EnemyTypeLoaded(e, r.index), e.enemyTypeMax + 1, "enemy.txt",
                              "types");
            break;
        case Reference::To::SpellType:
            if (!stopped.count("wizweapon.txt"))
                warnOutOfRows(log, r, SpellTypeLoaded(e, r.index), e.spellTypeCount,
                              "wizweapon.txt", "spells");
            break;
        case Reference::To::EnemyWeapon:
            if (weaponsRead)
                warnOutOfRows(log, r, EnemyWeaponLoaded(e, r.index), e.enemyWeaponTypeCount,
                              "enmweapon.txt", "weapons");
            break;
        case Reference::To::EnemyElement:
        case Reference::To::SpellElement: {
            const bool enemy = r.to == Reference::To::EnemyElement;
            const auto& others = enemy ? spellElements : enemyElements;
            const bool othersRead = !stopped.count(enemy ? "wizweapon.txt" : "enemy.txt");
            // An element matters only against the other side's: one no row there has is
            // most likely misspelt ("Fire" beside "fire").
            if (othersRead && !r.text.empty() && !others.count(r.text))
                warnAt(log, r,
                       "element " + ReportQuoted(r.text) + " is on no " +
                           (enemy ? "spell: every spell with an element does half damage to "
                                    "this enemy type"
                                  : "enemy type: this spell does half damage to every enemy "
                                    "type with an element") +
                           " (" + r.what + "; a letter's case differs?)");
            break;
        }
        case Reference::To::MusicFile: {
            if (r.text.empty())
                break;
            const std::string path = ModFilePath(e, e.iface.musicFolder + "\\" + r.text);
            const std::string name = shown(e.iface.musicFolder, r.text);
            if (!isReadableFile(path, kMusicFileBytes))
                warnAt(log, r, "music " + ReportQuoted(r.text) + ": " + name + " does not exist");
            else if (!looksPlayable(path))
                warnAt(log, r,
                       "music " + ReportQuoted(r.text) + ": " + name +
                           " is not a MIDI file or other music the player can play");
            break;
        }
        case Reference::To::HelpFolder: {
            const std::string path = ModFilePath(e, r.text + "\\index.htm");
            if (!isReadableFile(path, kDataFileBytes))
                warnAt(log, r,
                       "the help page " + shown(r.text, "index.htm") +
                           " does not exist: Help shows nothing");
            break;
        }
        case Reference::To::Caption: // measured by the window's extra check
            break;
        }
    }
}

// Puts each problem of a described file on its cell: the row and the field of the value at its
// line and item. A file its format cannot follow keeps its problems as they are.
void placeOnCells(const Engine& e, ProblemLog& log)
{
    std::map<std::string, std::optional<DataText>> texts;
    for (Problem& p : log.problems) {
        if (p.line <= 0 || !FindFormat(std::filesystem::path(p.file).filename().string()))
            continue;
        auto [at, fresh] = texts.try_emplace(p.file);
        if (fresh) {
            try {
                at->second = DataText::Open(p.file, e.sv.texts);
            } catch (const ReadError&) {
            }
        }
        if (!at->second)
            continue;
        if (const CellText* cell = at->second->cellAt(p.line, p.item)) {
            p.row = cell->row;
            p.field = cell->field->name;
        }
    }
}

// The index.txt line that names a MOD's folder, when the folder is not there.
bool folderMissing(const ModEntry& mod)
{
    // With the error code a path that cannot be examined counts as missing instead of throwing. A
    // plain file of that name counts as missing too.
    std::error_code ec;
    return !std::filesystem::is_directory(resolvePath(mod.folder), ec);
}

// The catalogue entries to check.
std::vector<int32_t> entriesFor(Engine& e, const std::string& mod)
{
    if (!mod.empty()) {
        const int32_t i = FindMod(e, mod);
        return i < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{i};
    }
    std::vector<int32_t> all(static_cast<size_t>(e.modCount));
    for (int32_t i = 0; i < e.modCount; ++i)
        all[static_cast<size_t>(i)] = i;
    return all;
}

// A user's MOD listed under a bundled MOD's name keeps its scores and options under that name;
// the bundled MOD's folder for each entry that is one, before the entries are made absolute.
std::vector<std::string> bundledNamesakes(const Engine& e)
{
    std::vector<std::string> folders(static_cast<size_t>(e.modCount));
    for (int32_t i = 0; i < e.modCount; ++i)
        if (const ModEntry* bundled = BundledNamesake(e, e.mods[static_cast<size_t>(i)]))
            folders[static_cast<size_t>(i)] = bundled->folder;
    return folders;
}

void warnSharedName(const ModEntry& mod, const std::string& bundledFolder, ProblemLog& log)
{
    if (!bundledFolder.empty())
        log.add(Kind::Warning, mod.indexFile, mod.nameLine, 0,
                "the MOD " + ReportQuoted(mod.name) + " has the name of the bundled MOD in " +
                    shown("", bundledFolder) +
                    ": the two share their high scores, keys and options; give it a name of "
                    "its own");
}

// What a box tells of a MOD that does not load: the checker's errors, the first few of them;
// the load's own failure when the check finds none (the MOD changed in between).
std::string loadReport(const Engine& e, const std::string& failure)
{
    constexpr int kShownErrors = 8;
    std::string report = "The MOD cannot be loaded.\n";
    int errors = 0;
    for (const Problem& p : CheckModApart(e).problems) {
        if (p.kind != Kind::Error)
            continue;
        if (++errors <= kShownErrors)
            report += "\n" + ProblemLine(p);
    }
    if (errors == 0)
        return report + "\n" + failure;
    if (errors > kShownErrors)
        report += "\n... and " + Counted(errors - kShownErrors, "more error");
    return report + "\n\n\"zimbrool --check\" lists every problem of the MOD.";
}

} // namespace

std::string Counted(int n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string ProblemLine(const Problem& p)
{
    // A line of 0 means the problem concerns the file as a whole, and an item of 0 that no single
    // item is to blame; either part is then left out.
    std::string s = ReportQuote(p.file, kReportPathChars);
    if (p.line > 0)
        s.append(":").append(std::to_string(p.line));
    s += p.kind == Kind::Error ? ": error: " : ": warning: ";
    s += p.message;
    if (p.item > 0)
        s += " [item " + std::to_string(p.item) + "]";
    return s;
}

ProblemLog CheckMod(Engine& e)
{
    ProblemLog log;
    e.problems = &log;
    PrepareModLoad(e);
    const ModEntry& mod = e.mods[static_cast<size_t>(e.currentMod)];
    std::set<std::string> stopped;
    for (const ModReader& step : kModReaders) {
        try {
            step.read(e);
        } catch (const UnzipError& missing) {
            // Nothing else can be read without iface.txt.
            if (folderMissing(mod) && mod.folderLine > 0)
                log.add(Kind::Error, mod.indexFile, mod.folderLine, 0,
                        "the folder of MOD " + ReportQuoted(mod.name) +
                            " does not exist: " + missing.what());
            else if (missing.cause)
                noteError(log, *missing.cause);
            else
                log.add(Kind::Error, resolvePath(mod.folder), 0, 0, missing.what());
            e.problems = nullptr;
            return log;
        } catch (const ReadError& err) {
            noteError(log, err);
            stopped.insert(step.file);
        }
    }
    try {
        LoadPicture(e, resolvePath(e.game.modIcon));
    } catch (const ReadError& err) {
        noteError(log, err);
    }
    const std::string background = ModFilePath(e, "background.bmp");
    if (!e.sv.pictures.load(background))
        log.add(Kind::Warning, background, 0, 0,
                "the background picture is missing or cannot be decoded: the field shows only "
                "its colour");
    // A scheme lists the MOD's enemy types: judged only against all of them, each as it
    // loads after the MOD's, with no type ticked before it.
    std::vector<PlaySetUp> setUps;
    if (!stopped.count("enemy.txt")) {
        PointSchemeList(e, e.game.modPath);
        std::vector<bool>& ticked = e.setup.wumkinTypes.checked;
        for (const std::string& name : e.setup.schemeFiles) {
            std::fill(ticked.begin(), ticked.end(), false);
            const std::string path = ModFilePath(e, name);
            try {
                ItemReader in = ItemReader::open(path, &log, e.sv.texts);
                ReadScheme(e, in);
                setUps.push_back(SetUpOfPanel(e, name));
            } catch (const ReadError& err) {
                noteError(log, err);
            }
            CheckSchemeStart(e, path, log);
        }
    }
    if (setUps.empty())
        setUps.push_back(SetUpOfPanel(e, ""));
    resolveReferences(e, log, stopped);
    if (stopped.empty())
        CheckPlay(e, setUps, log);
    placeOnCells(e, log);
    e.problems = nullptr;
    return log;
}

ProblemLog CheckModApart(const Engine& e)
{
    HeadlessEngine run(e.sv.pictures, e.sv.programFolder, e.sv.userFolder);
    Engine* scratch = run.engine.get();
    scratch->mods[static_cast<size_t>(e.currentMod)] = e.mods[static_cast<size_t>(e.currentMod)];
    scratch->modCount = e.modCount;
    scratch->currentMod = e.currentMod;
    return CheckMod(*scratch);
}

bool LoadModOrReport(Engine& e)
{
    std::string report;
    try {
        LoadMod(e);
        return true;
    } catch (const UnzipError& missing) {
        // A missing folder is handled by TellUnzip, which leaves report empty, so no error box
        // follows. A folder that exists but lacks something gets the checker's report instead.
        if (folderMissing(e.mods[static_cast<size_t>(e.currentMod)]))
            TellUnzip(e, missing); // the selector shows the MOD if it was installed
        else
            report = loadReport(e, missing.what());
    } catch (const ReadError& bad) {
        report = loadReport(e, bad.what());
    }
    if (!report.empty())
        e.sv.dialogs.error(report, kProgramTitle);
    // Reached only after a failure, since success has returned above; both kinds of failure end at
    // the selector.
    e.sv.windows.hidePlayWindow();
    e.sv.windows.showSelector();
    return false;
}

ProblemLog CheckModEntry(PictureLoader& pictures, const std::string& programFolder,
                         const ModEntry& mod)
{
    HeadlessEngine run(pictures, programFolder);
    Engine& e = *run.engine;
    PickOnlyMod(e, mod);
    return CheckMod(e);
}

bool ModIsKnown(PictureLoader& pictures, const std::string& programFolder,
                const std::string& userFolder, const std::string& mod)
{
    HeadlessEngine run(pictures, programFolder, userFolder);
    try {
        ReadModIndexes(*run.engine);
    } catch (const ReadError&) {
        return false;
    }
    return FindMod(*run.engine, mod) >= 0;
}

int CheckMods(PictureLoader& pictures, const std::string& programFolder,
              const std::string& userFolder, const std::string& mod, std::ostream& out,
              const ExtraCheck& extra)
{
    HeadlessEngine run(pictures, programFolder, userFolder);
    const auto& e = run.engine;
    std::optional<ReadError> userIndex;
    try {
        if (std::optional<ReadError> user = ReadModIndexes(*e))
            userIndex.emplace(*user);
    } catch (const ReadError& err) {
        out << ProblemLine({Kind::Error, err.file, err.line, err.itemOnLine, err.message}) << '\n'
            << "zimbrool: the MOD index cannot be read\n";
        return kCheckCannotRun;
    }
    const std::vector<std::string> namesakes = bundledNamesakes(*e);
    const std::vector<int32_t> picked = entriesFor(*e, mod);
    if (picked.empty()) {
        out << "zimbrool: " << NoModNamed(mod) << '\n';
        return kCheckCannotRun;
    }
    int errors = 0, warnings = 0;
    // The user's MODs the index could not list are missing from the check: its error first.
    if (userIndex) {
        out << ProblemLine({Kind::Error, userIndex->file, userIndex->line, userIndex->itemOnLine,
                            userIndex->message + " (only the bundled MODs are listed)"})
            << '\n';
        ++errors;
    }
    std::set<std::string> shownLines; // a problem met by two reads of a file is told once
    for (int32_t i : picked) {
        e->currentMod = static_cast<int16_t>(i);
        run.settings.clear();
        ProblemLog log = CheckMod(*e);
        if (static_cast<size_t>(i) < namesakes.size()) // a folder checked is no entry
            warnSharedName(e->mods[static_cast<size_t>(i)], namesakes[static_cast<size_t>(i)], log);
        if (extra)
            extra(*e, log);
        for (const Problem& p : log.problems) {
            const std::string line = ProblemLine(p);
            if (!shownLines.insert(line).second)
                continue;
            out << line << '\n';
            ++(p.kind == Kind::Error ? errors : warnings);
        }
    }
    out << Counted(static_cast<int>(picked.size()), "MOD")
        << " checked: " << (errors ? Counted(errors, "error") : std::string("no errors"))
        << (warnings ? ", " + Counted(warnings, "warning") : std::string()) << '\n';
    return errors ? kCheckErrors : kCheckClean;
}

} // namespace zb
