// The main window's design table: every control's place and size, in twips or pixels as its
// container measures, containers before what they hold.
#include "core/design_layout.h"

namespace zb {

namespace {

// One line of the design table. It holds only literals and numbers, so the table can be constexpr.
// Places are relative to the container: Label8 at 180, 60 inside picKey at 240, 5040 lies at 420,
// 5100 twips on the window.
struct Row {
    const char* name;
    // Has to match the holding control's name exactly, as nothing here checks it. A misspelt pixel
    // container would also turn its controls' numbers into twips.
    const char* container;
    // The unit depends on the container, at 15 twips to the pixel: picStart is 10455 by 5895 twips
    // on the window, which gives its contents 697 by 393 pixels, the design size of the play
    // field.
    double left, top, width, height;
};

// Pixel-scale containers: the start panel and its frames, the score and end panels.
bool measuresInPixels(const std::string& container)
{
    // Asks about the container, not the control itself: picStart lies on the window and is given
    // in twips, while Label3 inside it is given in pixels. The two frames are listed as well
    // because a control names only its direct container. A new pixel panel has to be added here,
    // or a width of 697 pixels would be taken as 697 twips, about 46 pixels.
    return container == "picStart" || container == "fraSchemeGame" ||
           container == "fraCustomGame" || container == "picStats" || container == "picEnding" ||
           container == "picNew" || container == "picView";
}

// Containers come before what they hold.
constexpr Row kDesign[] = {
    // Title, side column, field, panels, status area (twips).
    {"Shape3", "", 2340, 180, 11055, 735},
    {"lblModName1", "", 2400, 240, 10935, 615},
    {"Shape2", "", 180, 180, 2055, 4680},
    {"lblWeaponListCaption", "", 240, 240, 1935, 255},
    {"lstWeapons", "", 240, 480, 1935, 4320},
    {"Shape5", "", 180, 4980, 2055, 1095},
    {"picKey", "", 240, 5040, 1935, 975},
    {"Label8", "picKey", 180, 60, 720, 420},
    {"Label10", "picKey", 900, 60, 960, 420},
    {"Label15", "picKey", 30, 555, 1875, 300},
    {"Shape6", "", 180, 6180, 2055, 1215},
    {"cmdPause", "", 240, 6240, 1935, 375},
    {"cmdStop", "", 240, 6600, 1935, 375},
    {"cmdQuit", "", 240, 6960, 1935, 375},
    {"Shape1", "", 2580, 1140, 10575, 6015},
    {"picBack", "", 2640, 1200, 10455, 5895},
    {"picFore", "", 2640, 1200, 10455, 5895},
    {"picStart", "", 2640, 1200, 10455, 5895},
    {"picStats", "", 2640, 1200, 10455, 5895},
    {"picEnding", "", 5400, 2280, 4935, 495},
    {"picNew", "", 5400, 2880, 4935, 375},
    {"picView", "", 5400, 3480, 4935, 375},
    {"Shape4", "", 180, 7500, 13215, 1455},
    {"picStatus", "", 240, 7560, 13095, 1335},
    {"picHealth", "picStatus", 0, 0, 13095, 495},
    {"imgHealth", "picHealth", 0, 0, 480, 495},
    {"lblHealth1", "picHealth", 480, 0, 4500, 240},
    {"lblHealth2", "picHealth", 6480, 0, 6615, 240},
    {"picHealthBar", "picHealth", 480, 240, 12615, 255},
    {"picMagic", "picStatus", 0, 480, 13095, 495},
    {"imgMagic", "picMagic", 0, 0, 480, 495},
    {"lblMagic1", "picMagic", 480, 0, 4500, 240},
    {"lblMagic2", "picMagic", 6480, 0, 6615, 240},
    {"picMagicBar", "picMagic", 480, 240, 12615, 255},
    {"lblLevelCaption", "picStatus", 0, 960, 900, 255},
    {"lblLevel", "picStatus", 960, 960, 2400, 255},
    {"lblScore", "picStatus", 6480, 960, 2760, 255},
    {"lblScoreCaption", "picStatus", 9360, 960, 1500, 255},

    // The start panel (pixels).
    // The captions keep room for their text on a screen smaller than the design.
    {"Label3", "picStart", 16, 14, 84, 20},
    {"optSchemeGame", "picStart", 100, 12, 130, 22},
    {"optCustomGame", "picStart", 240, 12, 130, 22},
    {"fraSchemeGame", "picStart", 16, 44, 665, 262},
    {"fraCustomGame", "picStart", 16, 44, 665, 262},
    {"Label13", "fraSchemeGame", 12, 20, 510, 32},
    {"cmdLoadScheme", "fraSchemeGame", 530, 20, 120, 26},
    {"filScheme", "fraSchemeGame", 12, 54, 641, 196},
    {"Label7", "fraCustomGame", 12, 26, 170, 20},
    {"lblUPDWumkinLevels", "fraCustomGame", 186, 24, 44, 22},
    {"updWumkinLevels", "fraCustomGame", 232, 22, 20, 26},
    {"lblSetHealthCaption", "fraCustomGame", 12, 58, 170, 20},
    {"lblUPDHealth", "fraCustomGame", 186, 56, 44, 22},
    {"updHealth", "fraCustomGame", 232, 54, 20, 26},
    {"lblSetWeaponEnergyCaption", "fraCustomGame", 12, 90, 170, 20},
    {"lblUPDMagic", "fraCustomGame", 186, 88, 44, 22},
    {"updMagic", "fraCustomGame", 232, 86, 20, 26},
    {"Label14", "fraCustomGame", 12, 122, 170, 20},
    {"lblUPDDiff", "fraCustomGame", 186, 120, 44, 22},
    {"updDiff", "fraCustomGame", 232, 118, 20, 26},
    {"chkWumkinInc", "fraCustomGame", 12, 156, 240, 20},
    {"chkDiffInc", "fraCustomGame", 12, 180, 240, 20},
    {"chkRegen", "fraCustomGame", 12, 206, 170, 20},
    {"lblUPDRegen", "fraCustomGame", 186, 204, 44, 22},
    {"updRegen", "fraCustomGame", 232, 202, 20, 26},
    {"cmdSaveScheme", "fraCustomGame", 12, 228, 130, 26},
    {"Label12", "fraCustomGame", 270, 26, 200, 20},
    {"lstWumkinTypes", "fraCustomGame", 270, 48, 383, 206},
    {"Label5", "picStart", 16, 322, 120, 20},
    {"txtCheat", "picStart", 140, 320, 240, 24},
    {"cmdStart", "picStart", 400, 314, 281, 64},

    // The high-score panel and the end panels (pixels).
    {"Label4", "picStats", 0, 8, 697, 44},
    {"lstPlayers", "picStats", 98, 62, 500, 262},
    {"cmdWatchScoreReplay", "picStats", 606, 62, 84, 30},
    {"cmdClearScores", "picStats", 98, 338, 180, 30},
    {"cmdSaveScoreReplay", "picStats", 288, 338, 120, 30},
    {"cmdScoreOK", "picStats", 418, 338, 180, 30},
    {"lblEnding", "picEnding", 0, 0, 329, 33},
    {"comNew", "picNew", 0, 0, 329, 25},
    {"comView", "picView", 0, 0, 329, 25},
};

} // namespace

// Builds a fresh layout on each call, so a caller may move or resize the controls in its copy
// without changing the design. The Engine constructor takes its starting layout from here.
WindowLayout DesignLayout()
{
    // Only the controls are filled in below. The client area keeps its default design size, the
    // screen size stays 0 for unknown, and the window counts as not minimized.
    WindowLayout l;
    // Keeps the table's order, which the collection relies on to have containers first. The values
    // are matched to ControlPlace by position, so reordering its fields would silently mix up
    // places and sizes. The names are copied into strings of the layout's own.
    for (const Row& r : kDesign)
        l.controls.push_back(
            {r.name, r.container, r.left, r.top, r.width, r.height, measuresInPixels(r.container)});
    return l;
}

} // namespace zb
