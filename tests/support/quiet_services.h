// Quiet doubles of the platform services, for programs that exercise the rules without a
// desktop: the fuzz targets, the benchmarks and the soak.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/engine.h"
#include "core/limits.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/launcher.h"
#include "platform/media.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/window_host.h"
#include "temp_folder.h"

namespace zb::quiet {

// Any file the real loader would open is a 2 x 2 picture; decoding is the platform's job.
struct ExistingFilePictures : PictureLoader {
    std::optional<Surface> load(const std::string& path) override
    {
        if (!isReadableFile(path, kPictureFileBytes))
            return std::nullopt;
        return Surface(2, 2, 0xFFFFFFFF);
    }
};

using Silent = Headless;

// A scratch folder of this process, made and removed with its owner.
struct ScratchFolder {
    ScratchFolder() : scratch(scratchRoot()), folder(scratch.path()) {}

    test::TempFolder scratch;
    ExistingFilePictures existingFiles;
    std::string folder;

private:
    // Memory-backed when the system has it: a program that rewrites a file thousands of
    // times a second must not wait for a disk (ext4 flushes a truncated-and-rewritten file
    // when it is closed).
    static std::filesystem::path scratchRoot()
    {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }
};

// A headless engine whose program folder is a scratch folder of this process. Pictures come
// from the given loader, or every existing file is a small picture.
struct Rig : ScratchFolder, HeadlessEngine {
    explicit Rig(PictureLoader* pictures = nullptr)
        : HeadlessEngine(pictures ? *pictures : existingFiles, folder, {}, 7)
    {
    }

    // Rewrites a file of the scratch folder; its folder must exist (see makeFolder).
    void writeFile(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void writeFile(const std::string& name, const std::string& bytes) const
    {
        writeFile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    void makeFolder(const std::string& name) const
    {
        std::filesystem::create_directories(std::filesystem::path(folder) / name);
    }
};

} // namespace zb::quiet
