// One data file of an otherwise valid MOD replaced by any bytes: the MOD loads, or loading
// ends in the ReadError report; never undefined behaviour. The first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "content/iface.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "quiet_services.h"
#include "present/options.h"
#include "control/scores.h"

namespace {

struct DataFile {
    const char* name;
    void (*read)(zb::Engine&);
};

const DataFile kFiles[] = {
    {"game.txt", zb::ReadGameFile},       {"wizard.txt", zb::ReadWizardFile},
    {"enemy.txt", zb::ReadEnemyFile},     {"enmweapon.txt", zb::ReadEnemyWeaponFile},
    {"wizweapon.txt", zb::ReadSpellFile}, {"money.txt", zb::ReadMoneyFile},
    {"music.txt", zb::ReadMusicFile},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zb::quiet::Rig rig;
    static const std::string mod = [] {
        const std::string folder = rig.folder + "/Tiny";
        std::filesystem::remove_all(folder);
        std::filesystem::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", folder,
                              std::filesystem::copy_options::recursive);
        return folder;
    }();
    if (size == 0)
        return 0;
    const DataFile& file = kFiles[data[0] % std::size(kFiles)];
    const auto original = mod + "/data/" + file.name;
    const auto saved = rig.folder + "/saved.txt";
    std::filesystem::copy_file(original, saved, std::filesystem::copy_options::overwrite_existing);
    rig.writeFile(std::string("Tiny/data/") + file.name, data + 1, size - 1);

    zb::Engine& e = *rig.engine;
    zb::ResetTables(e);
    zb::ClearField(e);
    e.game.modPath = mod + "\\";
    e.game.modName = "Tiny";
    try {
        zb::ReadIFaceFile(e);
        for (const DataFile& f : kFiles)
            f.read(e);
    } catch (const zb::ReadError& error) {
        if (error.file.empty())
            __builtin_trap();
    }
    std::filesystem::copy_file(saved, original, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
