// Plain models of the window's controls (start panel, spell list, meters, selector, options
// dialog, control places) that the rules read and write and the windows mirror.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/key_bindings.h"
#include "core/pad.h"
#include "core/surface.h"

namespace zb {

// Plain models of the controls that the rules read and write. The windows mirror them.

struct UpDown {
    int32_t value = 0;
    int32_t min = 0;
    int32_t max = 0;
    bool enabled = true;
};

struct CheckList {
    std::vector<std::string> items;
    std::vector<bool> checked;
    // Counts the changes of items, so the window compares the list only after one.
    uint64_t version = 0;
};

// The start panel: game type, the custom-game controls and the scheme list.
struct SetupPanel {
    bool schemeGame = true; // "Scheme Game" chosen; else "Custom Game"
    UpDown wumkinLevels{5, 1, 100};
    UpDown health{5, 1, 9};
    UpDown magic{5, 1, 9};
    UpDown diff{5, 1, 25};
    UpDown regen{5, 1, 100};
    bool regenLabelEnabled = false; // lblUPDRegen
    bool wumkinInc = false;
    bool diffInc = false;
    bool regenChecked = false;
    CheckList wumkinTypes;
    bool healthChanging = false; // guard flags of the health/mana coupling
    bool manaChanging = false;
    std::string schemeFolder;             // filScheme's path
    std::vector<std::string> schemeFiles; // filScheme's entries: the *.zfs files there
    uint64_t schemeFilesVersion = 0;      // counts the changes of schemeFiles
    int32_t schemeSelected = -1;          // filScheme's selected entry; -1 none
    std::string cheatText = "Type Cheat Code Here";
};

struct SpellList {
    std::vector<std::string> items;
    int32_t selected = -1; // single selection; -1 none
    // Counts the changes of items, so the window compares the list only after one.
    uint64_t version = 0;
};

// A meter's bar, text and border as the last HealthMeter/ManaMeter call left them.
struct MeterView {
    int32_t scaleWidth = 0;
    double barWidth = 0;
    std::string text = "0 / 0";
    int32_t borderColor = 0; // stored colour form
};

// The MOD selector's entry.
struct Selector {
    std::string name = "Default MOD"; // lblName
    std::string number = "1";         // lblNum
    std::string warning;              // imgIcon's tip: what is amiss with the MOD shown
    Surface icon;                     // imgIcon
    bool leftEnabled = true;
    bool rightEnabled = true;
};

struct FrameTimer {
    bool enabled = false;
    int32_t interval = 20;
};

// A control's place, in the units of its container: twips on the window and on twips-scale
// boxes, pixels on pixel-scale panels. Values snap to whole pixels, as a real control does.
struct ControlPlace {
    std::string name;
    std::string container; // empty: the window itself
    double left = 0, top = 0, width = 0, height = 0;
    bool pixels = false; // the container measures in pixels
};

// The design size of the main window's client area, twips (902 x 609 pixels).
inline constexpr int32_t kFormDesignWidth = 13530;
inline constexpr int32_t kFormDesignHeight = 9135;

// The main window's size and its control collection, in the collection's order.
struct WindowLayout {
    std::vector<ControlPlace> controls;
    // The area the controls are placed in, below the menu bar, in twips. The design's window
    // size is this area's: its controls reach to 180 twips of its edges, so a window whose
    // frame and menu bar came off it would cut the status area.
    int32_t clientWidth = kFormDesignWidth;
    int32_t clientHeight = kFormDesignHeight;
    int32_t screenWidth = 0; // twips, the screen's available area; 0 while unknown (no limit)
    int32_t screenHeight = 0;
    int32_t decorationWidth = 0; // twips the window's frame and menu bar add around the area
    int32_t decorationHeight = 0;
    bool minimized = false;
};

// Captions, texts, enabling and visibility of the main window.
struct PlayWindow {
    std::string caption = "Zorbleflux";
    std::string modName = "Default Zimbrool MOD"; // lblModName1
    std::string spellListCaption = "Spells:";
    std::string healthCaption = "Health:";
    std::string manaCaption = "Mana:";
    std::string levelCaption = "Level:";
    std::string scoreCaption = ":Score";
    std::string startCaption = "START &POPPING WUMKINS!!!";
    std::string setHealthCaption = "Health x 100:";
    std::string setManaCaption = "Mana x 100:";
    std::string iconPath;

    bool startEnabled = false;
    bool pauseEnabled = false;
    std::string pauseCaption = "Pause Game";
    bool stopEnabled = false;
    bool scoresMenuEnabled = true;
    bool reloadMenuEnabled = true;
    bool disCheatMenuEnabled = true;

    std::string scoreText = "0";
    std::string levelText = "0";
    std::string endingText = "VICTORY!!!";
    std::vector<std::string> players; // lstPlayers
    uint64_t playersVersion = 0;      // counts the changes of players, as SpellList's version
    int32_t playerSelected = -1;      // lstPlayers' selected line; -1 none

    bool startVisible = false;  // picStart
    bool statsVisible = false;  // picStats
    bool endingVisible = false; // picEnding
    bool newVisible = false;    // picNew
    bool viewVisible = false;   // picView

    int32_t magicPicture = -1;       // imgMagic: spell index whose picture is shown; -1 none
    bool healthPictureShown = false; // imgHealth holds the wizard picture

    WindowLayout layout;
    // The window's zoom: a percentage of the laid-out size, or 0 to fit the screen. It scales
    // what the window shows; the layout and the field keep their sizes.
    int32_t zoom = 100;
};

// The options dialog frmOptions: what it shows and what is pending until Apply.
struct OptionsDialog {
    // The option buttons of fraKey form one group: the actions, then the control modes.
    enum Option : int16_t {
        kNone = -1,
        kLeft,
        kRight,
        kFire,
        kShift,
        kShield,
        kPause,
        kStop,
        kKeyboard,
        kMouse
    };
    bool visible = false;
    bool chkTran = false;       // "Graphics Transparency": no mask passes
    bool chkBackground = false; // "Background Off"
    bool chkFlicker = false;    // "Flicker Graphics"
    bool chkMusic = false;      // "Play Music"
    UpDown updFrames{20, 10, 200};
    int16_t option = kNone;
    std::string pendingFile;                           // CommonDialog1's file name
    int32_t pendingColor = 0;                          // CommonDialog1's colour, stored colour form
    std::string backgroundText;                        // lblBackground, drawn in pendingColor
    std::string keyText = "Select an option above..."; // lblKey
    bool buttonsEnabled = true; // OK, Apply, Cancel: off while a key capture is pending
    // Sound group: "Sound effects" and the two volume sliders, in percent.
    bool chkEffects = true;
    UpDown sldMusicVolume{100, 0, 100};
    UpDown sldEffectsVolume{100, 0, 100};
    // Controller group: the bindings being edited, and the action whose button is awaited.
    std::array<PadAction, kPadInputs> padEdit = PadState::defaultBindings();
    PadAction padCapture = PadAction::None;
    KeyBindings keysEdit; // fraKey's keys, pending until Apply
    int32_t zoom = 100;   // cboZoom's choice, pending until Apply
    // "Pause when the window loses focus".
    bool chkPauseOnFocusLoss = true;
    // "Screen shake" and "Flashes", offered where the MOD has feedback.
    bool chkShake = true;
    bool chkFlashes = true;
    bool feedbackOffered = false;
};

} // namespace zb
