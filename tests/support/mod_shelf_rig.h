// A program folder and a user's data folder for the MOD actions, with a trash of its own, and
// what the tests of installing, packing and making MODs compare.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/libarchive_archives.h"
#include "platform/qt/qt_pictures.h"
#include "platform/trash.h"
#include "shell/catalogue.h"
#include "shell/install.h"
#include "support/archive_maker.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

namespace zb::test {

inline const std::string kTiny = std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny";

// A trash that keeps what it is given in a folder of its own.
struct FolderTrash : Trash {
    std::string folder;
    std::vector<std::string> trashed;
    bool moveToTrash(const std::string& path) override
    {
        trashed.push_back(path);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::filesystem::rename(
            path, std::filesystem::path(folder) / std::filesystem::path(path).filename(), ec);
        return !ec;
    }
};

// Every file and folder under a folder with a hash of each file's bytes.
inline std::map<std::string, size_t> snapshot(const std::string& folder)
{
    std::map<std::string, size_t> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
        files[std::filesystem::relative(f.path(), folder).string()] =
            f.is_directory() ? 0 : std::hash<std::string>{}(readFile(f.path().string()));
    return files;
}

// A program folder without bundled MODs and a user's data folder listing none.
struct Shelf {
    Shelf()
    {
        writeFile(program() + "/index.txt", kUserIndexTemplate);
        writeFile(UserIndexPath(user()), UserIndexText({}));
        trash.folder = dir.filePath("trash");
    }
    std::string program() const { return dir.filePath("program"); }
    std::string user() const { return dir.filePath("user"); }
    std::string file(const std::string& name) const { return dir.filePath(name); }
    ModAction install(const std::string& source, Clash answer = Clash::KeepBoth)
    {
        asked.clear();
        return InstallMods(mods(), source, [this, answer](const std::string& question, Replacing) {
            asked.push_back(question);
            return answer;
        });
    }
    ModAction newMod(const std::string& name) { return NewMod(mods(), name); }
    // agree: the answer when the removal asks.
    ModAction remove(const std::string& name, bool agree = false)
    {
        asked.clear();
        return RemoveMod(mods(), name, [this, agree](const std::string& question) {
            asked.push_back(question);
            return agree;
        });
    }
    ModShelf mods() { return ModShelf{archives, pictures, trash, program(), user()}; }
    std::vector<IndexEntry> index() const { return ReadIndexFile(UserIndexPath(user())); }

    test::TempFolder dir;
    LibArchives archives;
    QtPictureLoader pictures;
    FolderTrash trash;
    std::vector<std::string> asked;
};

inline std::string joinedLines(const ModAction& done)
{
    std::string text;
    for (const std::string& line : done.lines)
        text += line + "\n";
    return text;
}

inline std::vector<Entry> tinyIn(const std::string& prefix)
{
    return entriesOf(kTiny, prefix);
}

inline std::vector<Entry> with(std::vector<Entry> entries, const std::vector<Entry>& more)
{
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// The entries with one file's bytes changed.
inline std::vector<Entry> changed(std::vector<Entry> entries, const std::string& path,
                                  const std::string& bytes)
{
    for (Entry& e : entries)
        if (e.path == path)
            e.bytes = bytes;
    return entries;
}

} // namespace zb::test
