// The engine: the whole state of the program in one record, and the platform services the
// rules are handed.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/controls.h"
#include "core/limits.h"
#include "core/pad.h"
#include "core/problems.h"
#include "core/recording.h"
#include "core/sound_events.h"
#include "core/state.h"
#include "core/tables.h"

namespace zb {

class SettingsStore;
class PictureLoader;
class Launcher;
class Dialogs;
class Random;
class MediaPlayer;
class WindowHost;
class Archives;
class TextSource;
class Trash;

// The platform services the rules use. Owned by the caller; they outlive the engine.
struct Services {
    SettingsStore& settings;
    PictureLoader& pictures;
    Launcher& launcher;
    Dialogs& dialogs;
    Random& random;
    MediaPlayer& media;
    WindowHost& windows;
    std::string programFolder; // ends without a separator
    // The user's data folder, whose index.txt lists MODs of the user's own after the bundled
    // ones; empty: none. Ends without a separator.
    std::string userFolder = {};
    // For installing MODs from the windows: none where nothing is ever installed.
    Archives* archives = nullptr;
    Trash* trash = nullptr;
    // Where the readers read the MOD's text files: null, the disk; texts held in memory let
    // the checker read an unsaved text.
    const TextSource* texts = nullptr;
};

// The whole state of the program: records, tables, counts and the control models.
struct Engine {
    explicit Engine(Services services);

    Services sv;
    // The checker's log: while set, the readers note problems instead of stopping at the first.
    ProblemLog* problems = nullptr;

    GameState game;
    CheatFlags cheats;
    int16_t currentMod = 0;
    int32_t modCount = 0;
    int32_t regenCounter = 0;
    bool finalFrame = false;
    bool saveFailureShown = false; // the player was told the settings file cannot be written
    std::string userIndexReported; // the failure of the user's index last told, "" none

    std::array<ModEntry, kModSlots> mods;
    std::array<ScoreEntry, kHighScoreSlots> highScores;
    IFaceConfig iface;

    std::array<EnemyType, kTypeSlots> enemyTypes;
    int32_t enemyTypeMax = 0;
    std::array<EnemyWeaponType, kTypeSlots> enemyWeaponTypes;
    int32_t enemyWeaponTypeCount = 0;
    std::array<SpellType, kTypeSlots> spellTypes;
    int32_t spellTypeCount = 0;
    int32_t spellsAvailable = 0;
    MoneyConfig money;
    MusicConfig music;
    SoundSet soundSet;
    SoundOptions soundOptions;
    int32_t musicStatusInterval = 0; // ms between status events of the player; 0 none
    WizardStats wizard;
    // What wizard.txt and wizweapon.txt gave at the MOD's load: every level starts from it, so
    // a file saved during a game never reaches the game.
    WizardStats wizardAsRead;
    int32_t spellsAvailableAsRead = 0;
    KeyBindings keys;
    PadState pad;

    std::array<Enemy, kEnemySlots> enemies;
    int32_t enemyMax = 0;
    LiveTable<EnemyShot, kEnemyShotSlots> enemyShots;
    LiveTable<SpellShot, kSpellShotSlots> spells;
    LiveTable<MoneyDrop, kCoinSlots> coins;
    SoundQueue sounds; // taken by the window after each handler

    SpriteStore sprites;
    // The picture files the MOD's readers looked for, as real paths (see NamedModFiles).
    std::vector<std::string> modPictures;
    Field field;

    // Window layout.
    int32_t formWidth = 0;
    int32_t formHeight = 0;
    bool resizing = false;

    // Control models.
    Selector selector;
    PlayWindow play;
    SetupPanel setup;
    SpellList lstWeapons;
    MeterView healthMeter;
    MeterView manaMeter;
    FrameTimer timPlay;
    OptionsDialog options;

    Recording recording;

    int32_t fieldWidth() const { return field.picBack.width; }
    int32_t fieldHeight() const { return field.picBack.height; }
};

// The tables are large: engines live on the heap.
std::unique_ptr<Engine> makeEngine(Services services);

// Empties the content tables and the records before a MOD is read.
void ResetTables(Engine& e);

} // namespace zb
