#include "shell/check.h"

#include <filesystem>
#include <vector>

#include "content/items.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"

namespace zb {

namespace {

void report(std::ostream& out, const ReadError& err)
{
    out << err.file;
    if (err.line > 0)
        out << ':' << err.line;
    out << ": error: expected " << err.expected;
    if (!err.item.empty())
        out << "; found \"" << err.item << '"';
    out << '\n';
}

// The catalogue entries to check, with absolute paths so that reports name whole paths
// whatever the working folder; a folder that is not catalogued is added as an entry.
std::vector<int32_t> entriesFor(Engine& e, const std::string& mod)
{
    std::vector<int32_t> picked;
    for (int32_t i = 0; i < e.modCount; ++i) {
        ModEntry& entry = e.mods[static_cast<size_t>(i)];
        if (!entry.userMod) {
            entry.folder = resolvePath(e.sv.programFolder + "\\" + entry.folder);
            entry.icon = resolvePath(e.sv.programFolder + "\\" + entry.icon);
            entry.userMod = true;
        }
        if (mod.empty() || entry.name == mod || resolvePath(entry.folder) == resolvePath(mod))
            picked.push_back(i);
    }
    std::error_code ec;
    if (picked.empty() && !mod.empty() && e.modCount < kModSlots &&
        std::filesystem::is_directory(mod, ec)) {
        const std::filesystem::path folder = std::filesystem::absolute(mod, ec).lexically_normal();
        ModEntry& entry = e.mods[static_cast<size_t>(e.modCount)];
        entry.name = folder.has_filename() ? folder.filename().string()
                                           : folder.parent_path().filename().string();
        entry.folder = folder.string();
        entry.icon = (folder / "icon.bmp").string();
        entry.userMod = true;
        picked.push_back(e.modCount++);
    }
    return picked;
}

} // namespace

int CheckMods(PictureLoader& pictures, const std::string& programFolder,
              const std::string& userFolder, const std::string& mod, std::ostream& out)
{
    MemorySettings settings;
    Headless quiet;
    MersenneRandom random;
    auto e = makeEngine(Services{settings, pictures, quiet, quiet, random, quiet, quiet,
                                 programFolder, userFolder});
    try {
        ReadModIndexes(*e);
    } catch (const ReadError& err) {
        report(out, err);
        out << "zimbrool: the MOD index cannot be read\n";
        return kCheckCannotRun;
    }
    const std::vector<int32_t> picked = entriesFor(*e, mod);
    if (picked.empty()) {
        out << "zimbrool: no MOD named or in the folder \"" << mod << "\"\n";
        return kCheckCannotRun;
    }
    int failed = 0;
    for (int32_t i : picked) {
        e->currentMod = static_cast<int16_t>(i);
        try {
            LoadMod(*e);
        } catch (const UnzipError& missing) {
            out << resolvePath(e->mods[static_cast<size_t>(i)].folder)
                << ": error: " << missing.what() << '\n';
            ++failed;
        } catch (const ReadError& err) {
            report(out, err);
            ++failed;
        }
    }
    out << picked.size() << (picked.size() == 1 ? " MOD" : " MODs") << " checked: ";
    if (failed)
        out << failed << " with errors\n";
    else
        out << "no errors\n";
    return failed ? kCheckErrors : kCheckClean;
}

} // namespace zb
