// The program's records: game state and cheats, catalogue and score entries, what the MOD
// files fill, the live objects, key bindings, the sprite store and the field's surfaces.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/key_bindings.h"
#include "core/limits.h"
#include "core/surface.h"

namespace zb {

struct GameState {
    std::string modPath;
    std::string modName;
    std::string modIcon;
    int32_t level = 0;
    double score = 0;
    int16_t mouseX = 0;
    int16_t controlMode = 0;
    bool movingLeft = false;
    bool movingRight = false;
    bool shieldRequested = false;
    bool shieldUp = false;
    bool running = false;
    bool noTransparency = false;
    std::string backgroundPicture;
    bool showBackground = false;
    bool flicker = false;
    std::string largeExplBase;
    std::string largeExplMask;
    std::string smallExplBase;
    std::string smallExplMask;
    std::string deathExplBase;
    std::string deathExplMask;
    int16_t difficulty = 0;
    double hitScorePenalty = 0;
    double scoreDecayPerFrame = 0;
    bool playMusic = false;
    bool pauseOnFocusLoss = true; // a running game pauses when the window loses the keys
};

struct CheatFlags {
    bool pokable = false;
    bool morphable = false;
    bool creatable = false;
    bool unlimitedHealth = false;
    bool unlimitedMana = false;
    bool gatling = false;
    bool cheated = false;
};

struct ModEntry {
    std::string name;
    std::string folder;            // absolute, made so when its index is read
    std::string icon;              // the same
    bool userMod = false;          // listed by the index in the user's data folder
    std::string listedFolder = {}; // the folder as its index.txt writes it
    std::string indexFile =
        {}; // the index.txt that lists it and the line of its folder, for reports
    int nameLine = 0;
    int folderLine = 0;
    int iconLine = 0;
};

struct IFaceConfig {
    std::string helpFolder;
    std::string dataFolder;
    std::string baseFolder;
    std::string maskFolder;
    std::string musicFolder;
    std::string spellListCaption;
    std::string healthCaption;
    std::string manaCaption;
    std::string levelCaption;
    std::string scoreCaption;
    std::string startCaption;
    std::string setHealthCaption;
    std::string setManaCaption;
};

// A row's special column, read once: any word the engine does not know reads as None.
enum class Special : uint8_t {
    None,
    Storm,
    Shockwave,
    Morph,
    Mommy,
    DeathShoot,
    PolyImmune,
    CreateWumkin
};

struct EnemyType {
    std::string name;
    int32_t health = 0;
    int32_t speed = 0;
    int32_t weaponType = 0;
    std::string picture;
    int32_t fireChance = 0;
    int32_t turnRange = 0;
    std::string element;
    int32_t killScore = 0;
    int16_t moneyChance = 0;
    Special special = Special::None;
    int32_t childType = 0;
    int32_t childCount = 0;
    int32_t deathShotWeapon = 0;
};

struct EnemyWeaponType {
    std::string name;
    int32_t power = 0;
    std::string picture;
    int32_t speed = 0;
    Special special = Special::None;
    int32_t createdType = 0;
};

struct SpellType {
    std::string name;
    int32_t manaCost = 0;
    int32_t damage = 0;
    int32_t hitsPerFrame = 0;
    bool piercing = false;
    int32_t healthCost = 0;
    std::string picture;
    int32_t speed = 0;
    int32_t range = 0;
    std::string element;
    Special special = Special::None;
    int32_t stormSpread = 0;
    int32_t stormCount = 0;
};

struct MoneyConfig {
    std::string coinPicture;
    int16_t fallSpeed = 0;
    int32_t coinScore = 0;
    int16_t totalWeight = 0;
    int16_t spellWeight = 0;
    std::string spellIcon;
    int16_t healthWeight = 0;
    int32_t healthAmount = 0;
    std::string healthIcon;
    int16_t regenWeight = 0;
    double regenAmount = 0;
    std::string regenIcon;
    int16_t armorWeight = 0;
    double armorAmount = 0;
    std::string armorIcon;
    int16_t manaWeight = 0;
    int32_t manaAmount = 0;
    std::string manaIcon;
};

// What the player plays: the menu track (loops), the victory or defeat jingle (once), the game
// tracks in turn.
enum class MusicKind : int16_t { Menu = 0, Win = 1, Lose = 2, Game = 3 };

struct MusicConfig {
    std::string menuTrack;
    std::string winTrack;
    std::string loseTrack;
    int16_t gameTrackCount = 0;
    std::array<std::string, kTypeSlots> gameTracks;
    MusicKind currentKind = MusicKind::Menu;
    bool repeatTrack = false;
    int16_t currentGameTrack = 0;
};

struct ScoreEntry {
    ScoreEntry(int32_t points = 0, std::string name = {}, bool added = false,
               std::string replayFile = {})
        : score(points), player(std::move(name)), isNew(added), replay(std::move(replayFile))
    {
    }
    int32_t score;
    std::string player;
    bool isNew;
    // The file in the replays folder that holds the game of this row; empty if none.
    std::string replay;
};

struct WizardStats {
    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t speed = 0;
    double mana = 0;
    int32_t maxMana = 0;
    int32_t x = 0;
    int32_t y = 0;
    double manaRegen = 0;
    double shieldCost = 0;
    double shieldHitCost = 0;
    double armor = 0;
};

struct SpellShot {
    int32_t spellType = 0;
    int32_t rangeLeft = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct Enemy {
    int32_t health = 0;
    int32_t type = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0; // 1 up, 2 right, 3 down, 4 left
    int32_t flashLeft = 0; // frames it still shows a spell's hit: drawing only
};

struct EnemyShot {
    int32_t weaponType = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct MoneyDrop {
    int16_t x = 0;
    int16_t y = 0;
};

// A base picture and its mask, as one sprite.
struct SpritePair {
    Surface base;
    Surface mask;
};

// The pictures of the hidden sprite window. Image-list entry k (from 1) is index k - 1 here.
struct SpriteStore {
    std::vector<Surface> imlWumkin, imlWumMask;
    std::vector<Surface> imlWumWeap, imlWumWeapMask;
    std::vector<Surface> imlWizWeapon, inlWizWeapMask;
    std::vector<Surface> imlMIcon, imlMIconMask;
    Surface picWiz, picMWiz;
    Surface picShield, picMShield;
    Surface picLargeExplBase, picLargeExplMask;
    Surface picSmallExplBase, picSmallExplMask;
    Surface picDeathExplBase, picDeathExplMask;
    Surface picMoney, picMoneyMask;
};

// The play-field surfaces.
struct Field {
    FieldSurface picBack{kFieldWidth, kFieldHeight};
    FieldSurface picFore{kFieldWidth, kFieldHeight};
    int32_t backColor = 0; // stored colour form
    // Empty: none. Changed only through SetFieldBackground, which raises the version: a
    // surface cleared with another picture is then cleared all over.
    Surface backgroundPicture;
    uint32_t backgroundVersion = 0;
    uint64_t framesShown = 0; // raised by each frame presented
    bool picBackVisible = false;
    bool picForeVisible = true;
    // False when nobody looks (a replay verified headless): the field is neither cleared nor
    // shown, only the sprites are drawn (checking each of them would cost the full load).
    bool drawn = true;
};

} // namespace zb
