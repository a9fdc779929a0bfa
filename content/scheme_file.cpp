// The scheme files (.zfs): their text, reading one into the start panel, loading and saving
// one through the boxes, and the list of a folder's schemes.
#include "content/scheme_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "content/format_reader.h"
#include "content/items.h"
#include "content/setup_panel.h"
#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace zb {

namespace {

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    // Bytes go through unsigned char because std::tolower is undefined for a negative char. Names
    // that differ only in case compare as equal.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

bool hasSchemeExtension(const std::string& name)
{
    // Without this check, size() - 4 would wrap round for a shorter name and substr would throw.
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".zfs";
}

// Writes one number line: a sign column, the digits, a space and CR LF, so 7 becomes " 7 " and -7
// becomes "-7 ".
void appendNumber(std::string& out, int32_t v)
{
    out += v < 0 ? '-' : ' ';
    // Widened to 64 bits before negating, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    out += std::to_string(v < 0 ? -static_cast<int64_t>(v) : v);
    out += " \r\n";
}

// A value inside its control's range.
int16_t rangedItem(FormatReader& read, const UpDown& u)
{
    return static_cast<int16_t>(read.wholeItem(u.min, u.max));
}

bool stateItem(FormatReader& read)
{
    return read.wholeItem(0, 1, "as 0 or 1") == 1;
}

} // namespace

std::string SchemeListFolder(const Engine& e)
{
    std::string f = e.setup.schemeFolder;
    // Strips trailing separators of either kind but keeps the last character, so a lone "\" stays
    // and does not become an empty folder name.
    while (f.size() > 1 && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f;
}

void PointSchemeList(Engine& e, const std::string& folder)
{
    e.setup.schemeFolder = folder;
    RefreshSchemeList(e);
}

void RefreshSchemeList(Engine& e)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    const std::string folder = SchemeListFolder(e);
    if (!folder.empty()) {
        // A folder that cannot be opened or stepped through ends the loop through ec; the list
        // then holds what was found so far, perhaps nothing.
        for (fs::directory_iterator it(resolvePath(folder), ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Has its own error code, so an entry whose type cannot be read is skipped without
            // ending the listing.
            std::error_code fileEc;
            if (hasSchemeExtension(name) && it->is_regular_file(fileEc))
                files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    e.setup.schemeFiles = std::move(files);
    ++e.setup.schemeFilesVersion;
    // The selection is an index into the old list and could point at another file in the new one.
    e.setup.schemeSelected = -1;
}

// The order of items here must match the order in which ReadScheme takes them.
std::string SchemeText(const Engine& e)
{
    const SetupPanel& s = e.setup;
    std::string out;
    appendNumber(out, s.wumkinLevels.value);
    appendNumber(out, s.diff.value);
    appendNumber(out, s.health.value);
    appendNumber(out, s.magic.value);
    appendNumber(out, s.wumkinInc ? 1 : 0);
    appendNumber(out, s.diffInc ? 1 : 0);
    appendNumber(out, static_cast<int32_t>(s.wumkinTypes.checked.size()));
    for (bool c : s.wumkinTypes.checked)
        out += c ? "#TRUE#\r\n" : "#FALSE#\r\n";
    appendNumber(out, s.regenChecked ? 1 : 0);
    appendNumber(out, s.regen.value);
    return out;
}

void ReadScheme(Engine& e, ItemReader& in)
{
    SetupPanel& s = e.setup;
    FormatReader read(in, "scheme.zfs");
    SetUpDownValue(s.wumkinLevels, rangedItem(read, s.wumkinLevels));
    SetUpDownValue(s.diff, rangedItem(read, s.diff));
    SetHealthValue(e, rangedItem(read, s.health));
    // Each setter moves the other value too, so magic, read last, wins: health 7 then magic 5
    // gives 7 and 3, then 5 and 5, if the ranges allow.
    SetMagicValue(e, rangedItem(read, s.magic));
    s.wumkinInc = stateItem(read);
    s.diffInc = stateItem(read);
    const int32_t types = static_cast<int32_t>(s.wumkinTypes.items.size());
    // A file may hold fewer flags than the panel has types; with 4 flags for 10 types, rows 4 to 9
    // keep their ticks.
    const int32_t n = read.wholeItem(0, types);
    for (int32_t i = 0; i < n; ++i) {
        read.beginRow(i);
        SetWumkinTypeChecked(e, i, read.flagItem());
    }
    SetRegenChecked(e, stateItem(read));
    SetUpDownValue(s.regen, rangedItem(read, s.regen));
}

void LoadScheme(Engine& e, const std::string& path)
{
    // ReadScheme changes the panel as it reads, so undoing a failure halfway needs a full copy.
    const SetupPanel before = e.setup;
    try {
        ItemReader in = ItemReader::open(resolvePath(path));
        ReadScheme(e, in);
    } catch (const ReadError& bad) {
        // This brings back e.setup only. The start button's state is in e.play and may have
        // changed with the type flags, so callers run UpdateStartButton afterwards.
        e.setup = before;
        e.sv.dialogs.error("The scheme cannot be used, so the set-up stays as it was.\n\n" +
                               std::string(bad.what()),
                           "Load Scheme");
    }
}

void SaveScheme(Engine& e)
{
    std::optional<std::string> chosen = e.sv.dialogs.saveFile(kSchemeFilter, e.sv.programFolder);
    if (!chosen || chosen->empty())
        return;
    std::string path = *chosen;
    // A name typed without an extension gets the one the scheme list looks for.
    const std::string name = std::filesystem::path(path).filename().string();
    // Only the last part of the path is tested, so a dot in a folder name does not count: "easy"
    // becomes "easy.zfs", while "easy.txt" stays as typed.
    if (name.find('.') == std::string::npos)
        path += ".zfs";
    if (!writeFileAtomically(path, SchemeText(e)))
        e.sv.dialogs.error("The scheme could not be saved as \"" + path +
                               "\".\n\nCheck that the folder exists and that you may write "
                               "there, then save it again.",
                           "Save Scheme");
}

} // namespace zb
