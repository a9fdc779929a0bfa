// One data file of an otherwise valid MOD replaced by any bytes: the MOD loads, or loading
// ends in the ReadError report naming the file; never undefined behaviour. An accepted MOD
// is then played for a few frames, so the values it let through are used too. The first
// byte picks the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "content/items.h"
#include "play/game.h"
#include "play_loaded.h"
#include "quiet_services.h"
#include "shell/load_mod.h"
#include "table_checks.h"

namespace {

// The data files a run may replace, read as a load reads them.
const char* const kFiles[] = {"game.txt",      "wizard.txt", "enemy.txt", "enmweapon.txt",
                              "wizweapon.txt", "money.txt",  "music.txt", "sounds.txt"};
constexpr int kFileCount = static_cast<int>(std::size(kFiles));

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What the picture double said of each path: the fixture's files never change their kind, so
// the file-system looks of the double (not of the code under test) are made once per path.
struct RememberedPictures : zb::PictureLoader {
    zb::quiet::ExistingFilePictures files;
    std::unordered_map<std::string, bool> readable;
    std::optional<zb::Surface> load(const std::string& path) override
    {
        if (readable.size() > 4096)
            readable.clear(); // fuzzed names make new paths: keep the memory bounded
        auto [at, added] = readable.try_emplace(path, false);
        if (added)
            at->second = files.load(path).has_value();
        return at->second ? std::optional<zb::Surface>(zb::Surface(2, 2, 0xFFFFFFFF))
                          : std::nullopt;
    }
};

// The fixture MOD copied once; afterwards only the file a run fuzzes is rewritten, and put
// back when a later run fuzzes another one.
struct Fixture {
    RememberedPictures pictures;
    zb::quiet::Rig rig{&pictures};
    std::string mod = rig.folder + "/Tiny";
    std::string original[kFileCount];
    int dirty = -1;

    Fixture()
    {
        std::filesystem::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", mod,
                              std::filesystem::copy_options::recursive);
        for (int i = 0; i < kFileCount; ++i)
            original[i] = slurp(mod + "/data/" + kFiles[i]);
    }

    void replace(int file, const uint8_t* data, size_t size)
    {
        if (dirty >= 0 && dirty != file)
            rig.writeFile(std::string("Tiny/data/") + kFiles[dirty], original[dirty]);
        rig.writeFile(std::string("Tiny/data/") + kFiles[file], data, size);
        dirty = file;
    }
};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A rejection names a file of the MOD; a data file's by the line of the item, a picture or a
// missing file by line 0; and says what was expected.
void checkReport(const zb::ReadError& error, const std::string& mod)
{
    check(error.file.rfind(mod, 0) == 0 || error.file == "enemy.txt");
    check(error.line >= 0 && !error.expected.empty() && *error.what() != '\0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fx;
    if (size == 0)
        return 0;
    const int file = data[0] % kFileCount;
    fx.replace(file, data + 1, size - 1);

    zb::Engine& e = *fx.rig.engine;
    // A small field: the rules are the same and a frame's pixel work is a tenth.
    if (e.field.picBack.width != 160) {
        e.field.picBack = zb::Surface(160, 100);
        e.field.picFore = zb::Surface(160, 100);
    }
    try {
        zb::LoadOnlyMod(e, zb::ModInFolder(fx.mod));
    } catch (const zb::ReadError& error) {
        checkReport(error, fx.mod);
        return 0;
    }
    fx.rig.random.seed(1); // the load seeds from the clock; a crash must replay
    check(zb::quiet::CheckTables(e, false).empty());
    check(e.sprites.imlWumkin.size() == static_cast<size_t>(e.enemyTypeMax + 1) &&
          e.sprites.imlWumWeap.size() == static_cast<size_t>(e.enemyWeaponTypeCount) &&
          e.sprites.imlWizWeapon.size() == static_cast<size_t>(e.spellTypeCount) &&
          e.setup.wumkinTypes.items.size() == static_cast<size_t>(e.enemyTypeMax + 1));

    try {
        check(zb::quiet::PlayLoadedMod(e, 40).empty());
    } catch (const zb::ReadError& error) {
        checkReport(error, fx.mod);
    }
    e.game.running = false;
    return 0;
}
