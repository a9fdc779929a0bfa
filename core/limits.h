// Fixed capacities of the tables, the field's design size, the largest file read of each kind,
// and the program's name and version.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zb {

// Fixed capacities of the tables.
inline constexpr int kModSlots = 1001;
inline constexpr int kHighScoreSlots = 11; // 0-9 stored, 10 the result being ranked
inline constexpr int kStoredScores = 10;
inline constexpr int kTypeSlots = 100; // enemy types, enemy weapons, spells, game tracks
inline constexpr int kEnemySlots = 100;
inline constexpr int kEnemyShotSlots = 10000;
inline constexpr int kSpellShotSlots = 10000;
inline constexpr int kCoinSlots = 501;
inline constexpr int kPickupIcons = 5;

// Design size of the play field in pixels.
inline constexpr int32_t kFieldWidth = 697;
inline constexpr int32_t kFieldHeight = 393;

// Largest file the program reads from a MOD or the settings, by kind; a larger one, or one that
// is not a regular file (a pipe or a device never ends), is reported like a missing file.
inline constexpr uintmax_t kDataFileBytes = 16u << 20; // data files, iface.txt, index.txt, schemes
inline constexpr uintmax_t kPictureFileBytes = 64u << 20;
inline constexpr uintmax_t kMusicFileBytes = 16u << 20;
inline constexpr uintmax_t kSoundFileBytes = 16u << 20;
// The user's extra controller mappings: some 9,000 of them, each added at a cost that grows
// with those before it.
inline constexpr uintmax_t kMappingFileBytes = 1u << 20;

// The mixer plays 44.1 kHz stereo in floats: a second of a decoded effect takes 352,800 bytes.
inline constexpr int kMixerRate = 44100;
inline constexpr int kMixerChannels = 2;
inline constexpr uintmax_t kMixerBytesPerSecond = kMixerRate * kMixerChannels * sizeof(float);
// Effects are short and stay decoded while the MOD runs: one may last 10 s (3.4 MB decoded), all
// together take 64 MB, three minutes of sound, far more than a MOD's set of effects needs.
inline constexpr double kEffectSeconds = 10;
inline constexpr uintmax_t kEffectsDecodedBytes = 64u << 20;

// A report quotes at most this many characters of an item or a file name, then "…".
inline constexpr size_t kReportItemChars = 80;
inline constexpr size_t kReportPathChars = 260;

inline constexpr const char* kProgramTitle = "Zimbrool";
inline constexpr const char* kProgramVersion = "1.0";

} // namespace zb
