// Reading sounds.txt, which is optional: the sound of each event and the sounds of a spell
// type, an enemy type or a reward kind of their own.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "content/format_reader.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"
#include "core/limits.h"
#include "platform/files.h"
#include "platform/sound_length.h"

namespace zb {

namespace {

bool endsWithIgnoringCase(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() &&
           std::equal(
               tail.begin(), tail.end(), s.end() - static_cast<ptrdiff_t>(tail.size()),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A name that starts at its folder: not absolute, no drive.
bool isRelative(const std::string& name)
{
    return name.empty() ||
           (name.front() != '\\' && name.front() != '/' && name.find(':') == std::string::npos);
}

class SoundReader {
public:
    SoundReader(Engine& e, ItemReader& in) : e_(e), in_(in), read_(in, "sounds.txt") {}

    void folder()
    {
        std::string f = read_.text();
        if (!isRelative(f))
            in_.fail(f, "a folder inside the MOD's folder");
        WarnIfOutsideMod(in_, in_.place(), "", f);
        folder_ = f.empty() ? e_.iface.musicFolder : f;
        if (in_.log() && !pathExists(ModFilePath(e_, folder_)))
            in_.warn(read_.name() + " \"" + folder_ + "\" does not exist in the MOD");
        read_.separator();
    }

    // The next event's sound.
    Sound eventSound() { return sound(read_.text()); }

    // A count, then that many rows of a number in its field's range and a sound for it.
    template <size_t N>
    void ownSounds(std::array<Sound, N>& list, std::optional<Reference::To> rowOf = {})
    {
        read_.separator();
        const int32_t count = read_.count();
        for (int32_t row = 0; row < count; ++row) {
            read_.beginRow(row);
            const FormatPart& rows = *read_.rowsPart();
            const int32_t n = read_.int32(rows.rowName);
            const FieldFormat& number = read_.field();
            if (n < number.lo || n > number.hi)
                in_.fail(std::to_string(n),
                         rows.rowName + " from " + std::to_string(static_cast<int32_t>(number.lo)) +
                             " to " + std::to_string(static_cast<int32_t>(number.hi)));
            if (rowOf)
                in_.refer(*rowOf, "", n, "the " + rows.rowName + " of a " + read_.peek().name);
            list[static_cast<size_t>(n)] = sound(read_.text(
                "the " + read_.peek().name + " of " + rows.rowName + " " + std::to_string(n)));
        }
    }

private:
    // A sound file name; empty is no sound. A named file must exist in the sound folder.
    Sound sound(const std::string& name)
    {
        if (name.empty())
            return {};
        if (!isRelative(name) ||
            !(endsWithIgnoringCase(name, ".wav") || endsWithIgnoringCase(name, ".ogg")))
            in_.fail(name, "a WAV or OGG file name in the sound folder");
        WarnIfOutsideMod(in_, in_.place(), folder_, name);
        const std::string path = ModFilePath(e_, folder_ + "\\" + name);
        if (!isReadableFile(path, kSoundFileBytes))
            in_.fail(name, "a sound file that exists in the sound folder \"" + folder_ +
                               "\" (a regular file of at most " +
                               std::to_string(kSoundFileBytes >> 20) + " MB)");
        // The player stays silent on what it cannot decode.
        const std::string head = fileHead(path, 12);
        const bool wave =
            head.size() >= 12 && head.rfind("RIFF", 0) == 0 && head.compare(8, 4, "WAVE") == 0;
        if (!wave && head.rfind("OggS", 0) != 0)
            in_.warn("sound \"" + name + "\" is not a WAV or OGG sound: it stays silent");
        return Sound{path, -1, keep(name, path)};
    }

    // Each file is decoded once however many rows name it; the first row that does is where
    // its length counts against the bounds, and where a file beyond them is reported.
    bool keep(const std::string& name, const std::string& path)
    {
        const auto [file, first] = kept_.try_emplace(path, true);
        if (!first)
            return file->second;
        if (const std::optional<double> seconds = SoundSeconds(path)) {
            const std::string why = budget_.takeSeconds(*seconds);
            if (!why.empty()) {
                in_.warn("sound \"" + name + "\" stays silent: " + why);
                file->second = false;
            }
        }
        return file->second;
    }

    Engine& e_;
    ItemReader& in_;
    FormatReader read_;
    std::string folder_;
    std::map<std::string, bool> kept_; // by path
    EffectBudget budget_{kMixerBytesPerSecond};
};

} // namespace

void ReadSoundFile(Engine& e)
{
    e.soundSet = SoundSet{};
    if (!TextExists(e.sv.texts, DataFilePath(e, "sounds.txt")))
        return; // a MOD without effects
    ItemReader in = OpenDataFile(e, "sounds.txt");
    SoundReader read(e, in);
    read.folder();
    SoundSet& s = e.soundSet;
    for (Sound& sound : s.byKind)
        sound = read.eventSound();
    read.ownSounds(s.casts, Reference::To::SpellType);
    read.ownSounds(s.deaths, Reference::To::EnemyType);
    read.ownSounds(s.catches);
}

} // namespace zb
