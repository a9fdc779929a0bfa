// Installing a 50 MB MOD archive, against bsdtar extracting the same archive in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "platform/files.h"
#include "platform/libarchive_archives.h"
#include "platform/qt/qt_services.h"
#include "platform/trash.h"
#include "shell/catalogue.h"
#include "shell/install.h"

namespace {

namespace fs = std::filesystem;

// Refuses every move, so no file of a benchmark run can end up in the desktop's trash.
struct NoTrash : zb::Trash {
    bool moveToTrash(const std::string&) override { return false; }
};

// The bundled MOD with 50 MB of sound that does not compress, zipped once.
struct Load {
    Load()
    {
        // The folders come first: neither the stream below nor the archive's file in root can be
        // counted on to create its parent.
        fs::create_directories(root / "program");
        std::ofstream(root / "program" / "index.txt") << zb::kUserIndexTemplate;
        const fs::path mod = fs::path(ZIMBROOL_MODS) / "Zorbleflux";
        zb::AtomicFile out(archive.string());
        const std::unique_ptr<zb::ZipWriter> zip = archives.writeZip(out.fd());
        for (const auto& f : fs::recursive_directory_iterator(mod)) {
            const std::string name = "Zorbleflux/" + fs::relative(f.path(), mod).string();
            if (f.is_directory()) {
                zip->addFolder(name + "/");
                continue;
            }
            std::ifstream in(f.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            zip->addFile(name, bytes.str());
        }
        std::mt19937_64 random(1);
        std::string noise(50u << 20, '\0');
        // 50u << 20 is 52428800 bytes, a multiple of 8, so the loop leaves no zero tail that would
        // compress. The fixed seed gives the same bytes in every run.
        for (size_t i = 0; i + 8 <= noise.size(); i += 8) {
            const uint64_t v = random();
            std::memcpy(&noise[i], &v, 8);
        }
        zip->addFile("Zorbleflux/sounds/noise.raw", noise);
        // A zip ends with its central directory, so the writer has to finish before the file is
        // committed.
        zip->finish();
        if (!out.commit())
            throw std::runtime_error("cannot write " + archive.string());
    }
    ~Load() { fs::remove_all(root); }
    // Must stay declared above archive, whose initialiser reads it. The process id keeps runs side
    // by side apart.
    fs::path root =
        fs::temp_directory_path() / ("zimbrool-install-bench-" + std::to_string(::getpid()));
    fs::path archive = root / "Zorbleflux.zip";
    zb::LibArchives archives;
};

Load& load()
{
    // Built by whichever benchmark calls first, ahead of its timed loop, and removed with its
    // folder at normal exit.
    static Load l;
    return l;
}

void InstallArchive(benchmark::State& state)
{
    Load& l = load();
    zb::QtPictureLoader pictures;
    NoTrash trash;
    const fs::path user = l.root / "user";
    for (auto _ : state) {
        const zb::ModAction done = zb::InstallMods(
            {l.archives, pictures, trash, (l.root / "program").string(), user.string()},
            l.archive.string(),
            [](const std::string&, zb::Replacing) { return zb::Clash::KeepBoth; });
        if (done.status != 0)
            state.SkipWithError(done.lines.back().c_str());
        state.PauseTiming();
        // Each pass then installs into a missing user folder, and the deletion stays out of the
        // measured time.
        fs::remove_all(user);
        state.ResumeTiming();
    }
    // Decimal megabytes: the noise alone counts as about 52.4, not 50.
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(l.archive)) / 1e6;
}

void BsdtarExtract(benchmark::State& state)
{
    Load& l = load();
    const fs::path out = l.root / "bsdtar";
    const std::string command = "bsdtar -xf '" + l.archive.string() + "' -C '" + out.string() + "'";
    for (auto _ : state) {
        // Part of the timed work, since bsdtar needs the -C folder to exist and the last pass
        // deleted it.
        fs::create_directories(out);
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("bsdtar failed");
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
}

} // namespace

// Wall time, because bsdtar works in a child process whose CPU time this process's own clock would
// miss.
BENCHMARK(BsdtarExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(InstallArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
