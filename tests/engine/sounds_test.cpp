// Sound events: the queue the passes record into, sounds.txt, and the hand-over to the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "content/items.h"
#include "content/readers.h"
#include "engine/arena.h"
#include "platform/sound_length.h"
#include "play/casting.h"
#include "play/coins.h"
#include "play/enemies.h"
#include "play/enemy_shots.h"
#include "play/game.h"
#include "play/sounds.h"
#include "play/spells.h"
#include "play/wizard.h"
#include "support/tiny_mod.h"

namespace zb {

// Defined in zb, beside SoundEvent, so that argument-dependent lookup finds it from inside
// std::vector's own comparison; the tests compare whole lists of events with EXPECT_EQ.
bool operator==(const SoundEvent& a, const SoundEvent& b)
{
    return a.kind == b.kind && a.variant == b.variant;
}

// GoogleTest finds this through the same lookup and calls it when a comparison fails; without it
// the events would show as raw bytes. The kind is printed as its number.
void PrintTo(const SoundEvent& ev, std::ostream* os)
{
    *os << "{kind " << int(ev.kind) << ", variant " << ev.variant << "}";
}

namespace test {
namespace {

using K = SoundKind;

// Copies the first count entries alone. The events array has a fixed size, and slots from count
// onward are not part of the queue.
std::vector<SoundEvent> queued(const Engine& e)
{
    return {e.sounds.events.begin(), e.sounds.events.begin() + e.sounds.count};
}

// Pins the queue's two rules: a kind already queued is ignored when recorded again, and what is
// kept stays in the order of first recording.
TEST(SoundQueue, KeepsTheFirstEventOfEachKindInOrder)
{
    struct Case {
        const char* name;
        std::vector<SoundEvent> recorded;
        std::vector<SoundEvent> kept;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"order as recorded",
         {{K::GameLost, -1}, {K::Cast, 2}, {K::SpellHit, -1}},
         {{K::GameLost, -1}, {K::Cast, 2}, {K::SpellHit, -1}}},
        {"a repeated kind keeps its first variant",
         {{K::EnemyDeath, 3}, {K::SpellHit, -1}, {K::EnemyDeath, 1}, {K::SpellHit, -1}},
         {{K::EnemyDeath, 3}, {K::SpellHit, -1}}},
    };
    for (const Case& c : cases) {
        SoundQueue q;
        for (const SoundEvent& ev : c.recorded)
            q.record(ev.kind, ev.variant);
        EXPECT_EQ(std::vector<SoundEvent>(q.events.begin(), q.events.begin() + q.count), c.kept)
            << c.name;
    }

    // Thousands of events fill the queue with one of each kind; after a clear a kind is
    // heard again.
    SoundQueue q;
    // The kinds come round in turn, so in the first round event n has kind n and variant n. With
    // thirteen kinds, event 12 fills the last slot with variant 12; event 25 is the same kind
    // again and is ignored, which is why the last slot must still hold 12.
    for (int n = 0; n < 5000; ++n)
        q.record(static_cast<SoundKind>(n % kSoundKinds), n);
    EXPECT_EQ(q.count, kSoundKinds);
    EXPECT_EQ(q.events[kSoundKinds - 1].variant, kSoundKinds - 1);
    // Clearing has to forget which kinds were seen as well as reset the count. A Cast is already
    // queued here, so otherwise the next one would be taken for a repeat and dropped.
    q.clear();
    q.record(K::Cast, 7);
    ASSERT_EQ(q.count, 1);
    EXPECT_EQ(q.events[0].variant, 7);
}

// Runs the real game passes and compares the complete queue afterwards, so a case fails on an
// extra sound or a wrong order as well as on a missing one.
TEST(SoundEvents, ThePassesRecordWhatHappens)
{
    struct Case {
        const char* name;
        std::function<void(Arena&)> play;
        std::vector<SoundEvent> heard;
    };
    const Case cases[] = {
        {"a cast of the selected spell",
         [](Arena& a) {
             // The selected slot becomes the event's variant, which later picks that spell's own
             // sound.
             a.e().lstWeapons.selected = 1;
             CastSpell(a.e());
         },
         {{K::Cast, 1}}},
        {"a storm is heard instead of the cast",
         [](Arena& a) {
             // A storm records its own kind with no variant, and the Cast event is absent
             // altogether rather than queued behind it.
             a.e().spellTypes[0].special = Special::Storm;
             a.e().spellTypes[0].stormCount = 3;
             CastSpell(a.e());
         },
         {{K::Storm, -1}}},
        {"no cast without the mana",
         [](Arena& a) {
             // A cost the wizard cannot pay: the cast is refused before anything is recorded.
             a.e().spellTypes[0].manaCost = 500;
             CastSpell(a.e());
         },
         {}},
        {"a hit that kills",
         [](Arena& a) {
             // Enemy type 2 with 5 health, standing at 40..49 both ways. The shot starts at y 48
             // and moves onto it in this pass; the hit is recorded before the death, and the death
             // carries the enemy's type, 2, as its variant.
             a.enemy(2, 5, 40, 40);
             a.spell(0, 44, 48);
             MoveSpells(a.e());
         },
         {{K::SpellHit, -1}, {K::EnemyDeath, 2}}},
        {"a hit that morphs",
         [](Arena& a) {
             a.e().spellTypes[0].special = Special::Morph;
             // 500 health lets the enemy survive the hit, so the morph is heard and not a death.
             a.enemy(0, 500, 40, 40);
             a.spell(0, 44, 48);
             MoveSpells(a.e());
         },
         {{K::SpellHit, -1}, {K::Morph, -1}}},
        {"an enemy fires",
         [](Arena& a) {
             a.enemy(0, 50, 40, 40);
             EnemyFire(a.e(), 0);
         },
         {{K::EnemyShot, -1}}},
        {"a strike on the wizard",
         [](Arena& a) {
             // The shot starts just above the wizard and reaches him with the move made in this
             // pass.
             a.enemyShot(0, 48, 85);
             MoveEnemyShots(a.e());
         },
         {{K::WizardHit, -1}}},
        {"a strike the shield takes",
         [](Arena& a) {
             a.e().game.shieldUp = true;
             a.enemyShot(0, 48, 85);
             MoveEnemyShots(a.e());
         },
         {}},
        {"the shield goes up, then down",
         [](Arena& a) {
             // shieldRequested is the wish and MoveWizard acts on it. The sounds belong to the
             // change of state, so a request that is merely held adds nothing.
             a.e().game.shieldRequested = true;
             MoveWizard(a.e());
             MoveWizard(a.e()); // still up: nothing new
             a.e().game.shieldRequested = false;
             MoveWizard(a.e());
         },
         {{K::ShieldUp, -1}, {K::ShieldDown, -1}}},
        {"a coin drops and is caught as its reward",
         [](Arena& a) {
             // The health weight equals the total weight, so whatever number is drawn the reward
             // is health, heard as variant 2. AddCoin records the drop; the catch follows when
             // MoveCoins brings the coin down to the wizard.
             MoneyConfig& m = a.e().money;
             m.fallSpeed = 1;
             m.totalWeight = 10;
             m.healthWeight = 10;
             m.healthAmount = 5;
             AddCoin(a.e(), 48, 86);
             // Scripted after AddCoin, so this draw is there for MoveCoins when it chooses the
             // reward.
             a.draws({0.5});
             MoveCoins(a.e());
         },
         {{K::CoinDropped, -1}, {K::CoinCaught, 2}}},
        {"an empty field wins the level",
         [](Arena& a) { MoveEnemies(a.e()); },
         {{K::LevelWon, -1}}},
        {"stop loses the game", [](Arena& a) { StopGame(a.e()); }, {{K::GameLost, -1}}},
    };
    for (const Case& c : cases) {
        // A new arena for every case: the queue starts empty and no changed spell, shield or money
        // setting carries over.
        Arena a;
        c.play(a);
        EXPECT_EQ(queued(a.e()), c.heard) << c.name;
    }
}

// Follows events from the queue to the player through three states: sounds loaded, effects
// switched off, and a player that can decode nothing. The parts run in sequence on one engine, so
// each starts from what the last one left.
TEST(SoundEvents, TheQueueGoesToThePlayerAsTheVariantsOwnSoundOrTheKinds)
{
    Arena a;
    Engine& e = a.e();
    SoundSet& s = e.soundSet;
    // The paths are set directly, without reading sounds.txt. Cast and EnemyDeath have a general
    // sound and one variant each with its own; the other entries name no file.
    s.byKind[size_t(K::Cast)].path = "cast.wav";
    s.byKind[size_t(K::EnemyDeath)].path = "death.wav";
    s.casts[1].path = "cast1.wav";
    s.deaths[0].path = "death0.wav";
    s.byKind[size_t(K::Morph)].path = ""; // no morph sound
    LoadSoundEffects(e);
    // Four different files are named. The empty morph path must not reach the loader, or there
    // would be a fifth.
    ASSERT_EQ(a.media.effects.size(), 4u);
    // A handle is the file's position in the order of loading. Looking it up by name keeps the
    // test independent of which table is loaded first; -1 means the file was not loaded.
    const auto handle = [&](const char* file) {
        for (size_t i = 0; i < a.media.effects.size(); ++i)
            if (a.media.effects[i] == file)
                return static_cast<int32_t>(i);
        return -1;
    };

    // Spell 1 has its own cast1.wav, which wins over cast.wav. Morph has no sound and is passed
    // over without a gap. Death variant 2 falls back to death.wav and does not borrow death0.wav
    // from type 0.
    e.sounds.record(K::Cast, 1);
    e.sounds.record(K::Morph);
    e.sounds.record(K::EnemyDeath, 2); // type 2 has none of its own
    PlaySoundEvents(e);
    EXPECT_EQ(a.media.played, (std::vector<int32_t>{handle("cast1.wav"), handle("death.wav")}));
    EXPECT_EQ(e.sounds.count, 0);

    // Switched off: the events are dropped all the same.
    a.media.played.clear();
    // The queue must be emptied even when nothing is played; events left in it would sound late
    // once effects are switched on again.
    e.soundOptions.effects = false;
    e.sounds.record(K::Cast, 0);
    PlaySoundEvents(e);
    EXPECT_TRUE(a.media.played.empty());
    EXPECT_EQ(e.sounds.count, 0);

    // A player that decodes nothing (no sound device) is never asked to play.
    e.soundOptions.effects = true;
    // Effects are on again, so silence can come from the loading alone. Loading a second time must
    // also replace the handles of the first load: if the old one for cast1.wav stayed, the event
    // below would still be played.
    a.media.effectsDecode = false;
    LoadSoundEffects(e);
    e.sounds.record(K::Cast, 1);
    PlaySoundEvents(e);
    EXPECT_TRUE(a.media.played.empty());
}

// A file named by many rows is decoded once; a sound left silent by the reader is not loaded.
TEST(SoundEvents, EachFileIsLoadedOnceAndOnlyTheKeptOnes)
{
    Arena a;
    Engine& e = a.e();
    SoundSet& s = e.soundSet;
    // All the death entries and the cast share one path, so a hundred and more entries must lead
    // to a single load and the same handle, 0.
    for (Sound& death : s.deaths)
        death.path = "death.wav";
    s.byKind[size_t(K::Cast)].path = "death.wav";
    // Marked as not kept. It has a path, but the loader must skip it and leave its handle at -1.
    s.byKind[size_t(K::Morph)] = Sound{"long.wav", -1, false};
    LoadSoundEffects(e);
    EXPECT_EQ(a.media.effects, std::vector<std::string>{"death.wav"});
    EXPECT_EQ(s.deaths[99].effect, 0);
    EXPECT_EQ(s.byKind[size_t(K::Cast)].effect, 0);
    EXPECT_EQ(s.byKind[size_t(K::Morph)].effect, -1);
}

// Fixture with a small MOD on disk and an engine to read it into. The order of the members
// matters: the MOD is built on the rig and e refers to the rig's engine, so rig has to come first.
struct SoundFile : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    void SetUp() override
    {
        // The sound files hold four bytes and no real header. That is enough here: the reader
        // needs the file to exist with a known ending, and a length it cannot tell is no reason to
        // silence it. The two hit files differ in the case of their ending on purpose.
        mod.readIFace();
        for (const char* f :
             {"music/cast.wav", "music/hit.OGG", "music/fire.wav", "sfx/boom.wav", "sfx/hit.ogg"})
            writeFile(mod.path(f), "RIFF");
    }

    // A sounds.txt: the folder, the thirteen sounds (the cast and hit given, the rest none),
    // then the three lists as given.
    static std::string file(const std::string& folder, const std::string& cast,
                            const std::string& lists)
    {
        // The rows have fixed places that the tests below count on: the folder is row 3, the cast
        // row 5, the hit row 6, the other kinds rows 7 to 17, and the lists start at row 18.
        std::string s = "Sounds\n\nSound folder," + folder + "\n--- Sounds ---\nCast," + cast +
                        "\nSpell hit,hit.OGG\n";
        // An empty name after the comma means no sound for that kind.
        for (int k = 2; k < kSoundKinds; ++k)
            s += "Sound " + std::to_string(k) + ",\n";
        return s + lists;
    }
    // The three lists with no entries, for tests concerned with the folder and the general sounds.
    static constexpr const char* kNoLists =
        "--- Spells ---\nNumber,0\n--- Enemies ---\nNumber,0\n--- Rewards ---\nNumber,0\n";
};

// The first read fills the table, so the second one shows that a missing file is no error and that
// it clears the paths read before instead of leaving them in force.
TEST_F(SoundFile, AMissingFileMeansNoSounds)
{
    ReadSoundFile(e);
    EXPECT_EQ(e.soundSet.byKind[0].path, mod.path("music/pop.wav")) << "the fixture's own";
    std::filesystem::remove(mod.path("data/sounds.txt"));
    ReadSoundFile(e);
    EXPECT_EQ(e.soundSet.byKind[0].path, "");
    EXPECT_EQ(e.soundSet.casts[1].path, "");
}

TEST_F(SoundFile, NamesEachEventsFileInTheSoundFolder)
{
    // The empty folder stands for music. Entries go by the number they give and not by their
    // position: reward 5 comes before reward 1, and 99 is the last enemy type the table holds.
    mod.writeData("sounds.txt",
                  file("", "cast.wav",
                       "--- Spells ---\nNumber,1\nSpell type,2\nSound,fire.wav\n"
                       "--- Enemies ---\nNumber,1\nEnemy type,99\nSound,\n"
                       "--- Rewards ---\nNumber,2\nReward,5\nSound,cast.wav\nReward,1\n"
                       "Sound,fire.wav\n"));
    ReadSoundFile(e);
    const SoundSet& s = e.soundSet;
    EXPECT_EQ(s.byKind[size_t(K::Cast)].path, mod.path("music/cast.wav"));
    EXPECT_EQ(s.byKind[size_t(K::SpellHit)].path, mod.path("music/hit.OGG"));
    EXPECT_EQ(s.byKind[size_t(K::GameLost)].path, "");
    EXPECT_EQ(s.casts[2].path, mod.path("music/fire.wav"));
    EXPECT_EQ(s.casts[1].path, "");
    EXPECT_EQ(s.deaths[99].path, "");
    EXPECT_EQ(s.catches[5].path, mod.path("music/cast.wav"));
    EXPECT_EQ(s.catches[1].path, mod.path("music/fire.wav"));

    // boom.wav exists in sfx alone, so finding it shows that the folder row is used.
    mod.writeData("sounds.txt", file("sfx", "boom.wav", kNoLists));
    ReadSoundFile(e);
    EXPECT_EQ(e.soundSet.byKind[size_t(K::Cast)].path, mod.path("sfx/boom.wav"));
    // The name's case need not match the file's.
    EXPECT_EQ(e.soundSet.byKind[size_t(K::SpellHit)].path, mod.path("sfx/hit.ogg"));
}

// A folder or a name that climbs out of the MOD's folder is read all the same, with a warning at
// its line; one that climbs only within the MOD is no warning.
TEST_F(SoundFile, NamesLeavingTheModAreReadWithAWarning)
{
    ProblemLog log;
    // The engine belongs to the fixture and outlives this local log, so the pointer is taken back
    // at the end of the test.
    e.problems = &log;
    struct Case {
        const char* name;
        std::string text;
        int warnedLine; // 0: no warning
        const char* file;
    };
    // The MOD's own folder is called Tiny. From music, two steps up leave it and the name leads
    // back in, so the file is the right one but the path depends on the folder's name. The folder
    // row starts at the MOD itself, where one step up is enough to leave. From sfx, one step up is
    // still inside.
    const Case cases[] = {
        {"a name", file("", "..\\..\\Tiny\\music\\cast.wav", kNoLists), 5, "music/cast.wav"},
        {"a folder", file("../Tiny/sfx", "boom.wav", kNoLists), 3, "sfx/boom.wav"},
        {"a name within the MOD", file("sfx", "..\\music\\cast.wav", kNoLists), 0,
         "music/cast.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        mod.writeData("sounds.txt", c.text);
        ReadSoundFile(e);
        // canonical resolves the steps up, so two spellings of one file compare equal. It throws
        // if the file does not exist.
        EXPECT_EQ(std::filesystem::canonical(e.soundSet.byKind[size_t(K::Cast)].path),
                  std::filesystem::canonical(mod.path(c.file)));
        std::vector<int> warned;
        // Counts this one warning by its text; other problems the reader may log do not disturb
        // the case.
        for (const Problem& p : log.problems)
            if (p.message.find("the MOD will not travel as one folder") != std::string::npos)
                warned.push_back(p.line);
        EXPECT_EQ(warned, c.warnedLine ? std::vector<int>{c.warnedLine} : std::vector<int>{});
    }
    e.problems = nullptr;
}

// Bad content, unlike a missing sounds.txt, ends the read with a ReadError, whose fields must lead
// the MOD's author to the exact row and word.
TEST_F(SoundFile, ReadFailuresNameTheLineAndTheItem)
{
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string item;
        std::string expected; // a part of what was expected
    };
    // The rows follow from file(): with the first list's heading at 18 and its count at 19, the
    // first spell type is row 20. With two empty lists before it, the rewards' count is row 23 and
    // the first reward row 24. In the list cut short, the text ends after row 20, so the error
    // names row 21 with an empty item.
    const Case cases[] = {
        {"a missing sound file", file("", "gone.wav", kNoLists), 5, "gone.wav", "exists"},
        {"a file in another folder", file("sfx", "cast.wav", kNoLists), 5, "cast.wav", "\"sfx\""},
        {"not WAV or OGG", file("", "tune.mid", kNoLists), 5, "tune.mid", "WAV or OGG"},
        {"a name from the root", file("", "\\cast.wav", kNoLists), 5, "\\cast.wav", "WAV or OGG"},
        {"a folder on a drive", file("C:\\music", "cast.wav", kNoLists), 3, "C:\\music",
         "inside the MOD"},
        {"a spell type beyond the table",
         file("", "cast.wav", "--- Spells ---\nNumber,1\nSpell type,100\nSound,cast.wav\n"), 20,
         "100", "spell type from 0 to 99"},
        {"reward 0",
         file("", "cast.wav",
              "--- Spells ---\nNumber,0\n--- Enemies ---\nNumber,0\n--- Rewards ---\n"
              "Number,1\nReward,0\nSound,cast.wav\n"),
         24, "0", "reward from 1 to 5"},
        {"more rewards than there are",
         file("", "cast.wav",
              "--- Spells ---\nNumber,0\n--- Enemies ---\nNumber,0\n--- Rewards ---\n"
              "Number,6\n"),
         23, "6", "at most 5"},
        {"a list cut short", file("", "cast.wav", "--- Spells ---\nNumber,2\nSpell type,1\n"), 21,
         "", "the sound of spell type 1"},
    };
    for (const Case& c : cases) {
        mod.writeData("sounds.txt", c.text);
        try {
            ReadSoundFile(e);
            // Reached when the read succeeds; without it a case that throws nothing would pass
            // unnoticed.
            ADD_FAILURE() << c.name << ": no ReadError";
        } catch (const ReadError& err) {
            EXPECT_NE(err.file.find("sounds.txt"), std::string::npos) << c.name;
            EXPECT_EQ(err.line, c.line) << c.name << ": " << err.what();
            EXPECT_EQ(err.item, c.item) << c.name;
            EXPECT_NE(err.expected.find(c.expected), std::string::npos)
                << c.name << ": " << err.what();
        }
    }
}

// A WAV of 8-bit mono frames; declared: the data size its header gives (0: the real one).
void writeWav(const std::string& path, uint32_t rate, uint32_t frames, uint32_t declared = 0)
{
    // These copy the number's bytes as they lie in memory, which gives the little-endian order WAV
    // needs on a little-endian machine.
    const auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The LIST chunk before the format has an odd size, 3, and so a padding byte after it; a
    // reader has to skip both to find "fmt ". The format is PCM, one channel, 8 bits: a frame is
    // one byte, so the byte rate equals the sample rate and the data size equals the frames. 0x80
    // is silence in unsigned 8-bit sound.
    std::ofstream(path, std::ios::binary)
        << "RIFF" << u32(36 + frames) << "WAVE"
        << "LIST" << u32(3) << "abc" << '\0' << "fmt " << u32(16) << u16(1) << u16(1) << u32(rate)
        << u32(rate) << u16(1) << u16(8) << "data" << u32(declared ? declared : frames)
        << std::string(frames, '\x80');
}

// An Ogg Vorbis stream as far as its length goes: the first page with the identification
// packet, and a last page whose granule is the count of frames.
void writeOgg(const std::string& path, uint32_t rate, uint64_t frames)
{
    // One page carrying one packet. The packet's size is written as a single segment length, so it
    // must stay below 255; the three used here do.
    const auto page = [](uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';
        p += '\2';
        p += std::string(reinterpret_cast<const char*>(&granule), 8);
        p += std::string(12, '\0'); // serial, sequence, checksum
        p += '\1';
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    // The identification packet: type 1 and the name, the version, two channels, then the sample
    // rate that turns the granule into seconds.
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');
    id += '\2';
    id += std::string(reinterpret_cast<const char*>(&rate), 4);
    id += std::string(16, '\0');
    // A granule of all ones means that no packet ends on that page. A reader must pass over it and
    // take the count from the last page, not read it as an enormous length.
    std::ofstream(path, std::ios::binary)
        << page(0, id) << page(~uint64_t(0), std::string(200, 'x')) << page(frames, "end");
}

// Length is frames divided by rate: 8000 / 8000 is 1 s, 2700 / 1 is 2700 s, and 1323000 / 44100 is
// 30 s.
TEST_F(SoundFile, TheHeaderGivesTheLengthBeforeAnythingIsDecoded)
{
    const auto at = [this](const char* name) { return mod.path(std::string("sfx/") + name); };
    writeWav(at("second.wav"), 8000, 8000);
    writeWav(at("one_hertz.wav"), 1, 2700);
    // The header claims almost 4 GiB, but 4000 bytes follow. The length must come from what is
    // there: 4000 / 8000 is 0.5 s.
    writeWav(at("claims_more.wav"), 8000, 4000, 0xFFFFFFF0u); // the file holds half a second
    writeOgg(at("half_minute.ogg"), 44100, 44100 * 30);
    writeFile(at("text.wav"), "RIFF....WAVEnot a sound at all");
    writeFile(at("riff.wav"), "RIFF");
    EXPECT_DOUBLE_EQ(*SoundSeconds(at("second.wav")), 1.0);
    EXPECT_DOUBLE_EQ(*SoundSeconds(at("one_hertz.wav")), 2700.0);
    EXPECT_DOUBLE_EQ(*SoundSeconds(at("claims_more.wav")), 0.5);
    EXPECT_DOUBLE_EQ(*SoundSeconds(at("half_minute.ogg")), 30.0);
    // Three ways to have no length: the right opening words but no format chunk, a file that ends
    // after four bytes, and no file. Each gives an empty result, not zero seconds.
    for (const char* unknown : {"text.wav", "riff.wav", "missing.wav"})
        EXPECT_FALSE(SoundSeconds(at(unknown))) << unknown;
}

// An effect longer than 10 s, and those past 64 MB of decoded effects together, are reported at
// the row that names them first and stay silent; a file named again is counted once.
TEST_F(SoundFile, EffectsBeyondTheBoundsAreReportedAndLeftSilent)
{
    ProblemLog log;
    e.problems = &log;
    writeWav(mod.path("music/long.wav"), 8000, (16u << 20) - 64); // the most a sound file holds
    // A file of under 3 KB that plays for 45 minutes: the bound has to look at the playing time,
    // since the file's size gives no hint of it.
    writeWav(mod.path("music/one_hertz.wav"), 1, 2700);
    // 9.8 s each, 3.3 MiB decoded: nineteen fit in the 64 MiB.
    std::string rows;
    // 78400 / 8000 is 9.8 s, just within the limit for a single effect, so these can fail on the
    // total alone. Nineteen take about 62.7 MiB and a twentieth would make 66, so nine0 to nine18
    // are kept and nine19 is the first one too many.
    for (int k = 0; k < 25; ++k) {
        const std::string name = "nine" + std::to_string(k) + ".wav";
        writeWav(mod.path("music/" + name), 8000, 78400);
        rows += "Spell type," + std::to_string(k) + "\nSound," + name + "\n";
    }
    // The later lists name two files again: nine0.wav, already counted, must stay audible although
    // the total is used up, and long.wav must stay silent without a second report.
    mod.writeData("sounds.txt", file("", "long.wav",
                                     "--- Spells ---\nNumber,25\n" + rows +
                                         "--- Enemies ---\nNumber,2\nEnemy type,0\nSound,"
                                         "one_hertz.wav\nEnemy type,1\nSound,nine0.wav\n"
                                         "--- Rewards ---\nNumber,1\nReward,1\nSound,long.wav\n"));
    ReadSoundFile(e);
    std::vector<std::pair<int, std::string>> silent;
    for (const Problem& p : log.problems)
        if (p.message.find("\" stays silent: ") != std::string::npos)
            silent.emplace_back(p.line, p.message.substr(0, p.message.find(':')));
    // Each spell takes two rows, so the sound of type k is at 21 + 2k: nine19.wav is at 59. The
    // last spell sound is at 69, and the enemies' heading, count and first type follow, which puts
    // one_hertz.wav at 73.
    const int firstSpellRow = 21; // the sound of spell type 0
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "sound \"long.wav\" stays silent"},
        {firstSpellRow + 2 * 19, "sound \"nine19.wav\" stays silent"},
        {firstSpellRow + 2 * 20, "sound \"nine20.wav\" stays silent"},
        {firstSpellRow + 2 * 21, "sound \"nine21.wav\" stays silent"},
        {firstSpellRow + 2 * 22, "sound \"nine22.wav\" stays silent"},
        {firstSpellRow + 2 * 23, "sound \"nine23.wav\" stays silent"},
        {firstSpellRow + 2 * 24, "sound \"nine24.wav\" stays silent"},
        {firstSpellRow + 2 * 25 + 2, "sound \"one_hertz.wav\" stays silent"},
    };
    EXPECT_EQ(silent, expected);
    // The flags must agree with the reports, since the loader goes by kept: casts 18 and 19 lie on
    // either side of the total's bound.
    const SoundSet& s = e.soundSet;
    EXPECT_FALSE(s.byKind[size_t(K::Cast)].kept);
    EXPECT_FALSE(s.catches[1].kept) << "named again, still beyond";
    EXPECT_TRUE(s.casts[18].kept);
    EXPECT_FALSE(s.casts[19].kept);
    EXPECT_TRUE(s.deaths[1].kept) << "nine0.wav again: counted once";
    EXPECT_FALSE(s.deaths[0].kept);
    e.problems = nullptr;
}

} // namespace
} // namespace test
} // namespace zb
