// The new MOD's template: the text of every file, written with the pictures drawn for it
// (shell/template_pictures).
#include "shell/mod_template.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "shell/template_pictures.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// Each file's header ends at its first blank line; then every row is a label, which the game
// skips and which says what the value is, a comma and the value. Headers hold no comma and no
// quote: they would end the header early.
constexpr const char* kIFace = R"(iface.txt - the interface of this MOD (in the MOD's own folder).
Below the blank line each row is a label and its value. The label is for you: the game skips it.
First the five folders of the MOD (inside its folder) then a separator line (blank or a
heading without commas) and then the eight captions of the main window.
An ampersand in a caption underlines the next letter as its Alt access key.
Quote a caption that contains a comma.

Help folder (help/index.htm is the page of menu Help),help
Data folder (the other .txt files),data
Base picture folder (the pictures' colours),base
Mask picture folder (black where the sprite is and white around it),mask
Music folder (MIDI or other music; the sound effects too while sounds.txt names no folder),music
--- Captions ---
Spell list caption,Spells:
Health meter caption,Health:
Mana meter caption,Mana:
Level caption,Level:
Score caption (the colon first puts it after the number),:Score
Start button caption,&START!
Health setting caption,Health x 100:
Mana setting caption,Mana x 100:
)";

constexpr const char* kEnemies = R"(enemy.txt - the enemy types. Rows are numbered from 0.
First the number of types. Then per type a separator line and its values.
A picture P names base + P in the base folder and mask + P in the mask folder.
A mommy has two more rows (its child type and child count) and a deathshoot one (the weapon
row it fires once when it dies). The help page of menu Help leads to the guide to every value.

Number of types,1
--- Type 0 ---
Name (shown in the set-up's list of types),Imp
Health (hit points at difficulty 5),20
Speed (pixels per frame),2
Weapon (row of enmweapon.txt from 0),0
Picture (baseimp.bmp and maskimp.bmp),imp.bmp
Fire chance (out of 500 per frame),3
Turn range (each frame a roll of 1 to this turns it on 1 to 4),50
Element (empty or a word; other elements' spells do half damage),""
Kill score (points at difficulty 5),50
Money chance (percent chance of dropping a coin),40
Special (mommy or deathshoot or polyimmune or none),none
)";

constexpr const char* kEnemyWeapons =
    R"(enmweapon.txt - the enemies' weapons. Rows are numbered from 0.
First the number of weapons. Then per weapon a separator line and its values.
A createwumkin shot has one more row: the enemy type that appears where it hits the wizard.

Number of weapons,1
--- Weapon 0 ---
Name (for you),Dart
Power (damage of a hit on the wizard at difficulty 5),10
Picture (basedart.bmp and maskdart.bmp),dart.bmp
Speed (pixels the shot falls per frame),4
Special (createwumkin or none),none
)";

constexpr const char* kSpells =
    R"(wizweapon.txt - the wizard's spells. Read again at every game start.
First the number of spells and how many of them (from the top) the wizard knows at the start.
Coins may teach the next ones. Then per spell a separator line and its values.
A storm spell has two more rows: its shot count and their spread in pixels.

Number of spells,1
Spells known at the start,1
--- Spell 0 ---
Name (shown in the spell list),Spark
Mana cost (per cast),5
Damage (hit points per hit),10
Hits per frame (the most enemies one shot hurts in a frame),1
Piercing (#TRUE# flies on through enemies and #FALSE# stops at the first),#FALSE#
Health cost (per cast),0
Picture (basespark.bmp and maskspark.bmp),spark.bmp
Speed (pixels per frame upward),8
Range (pixels it may fly),400
Element (empty or a word),""
Special (storm or shockwave or morph or none),none
)";

constexpr const char* kWizard = R"(wizard.txt - the wizard. Read again at every game start.
The four pictures are file names in full. The shield is drawn instead of the wizard and
centred on it so it shows the wizard inside. Health and mana come from the set-up panel.

Speed (pixels per frame),4
Mana regeneration (mana per frame while the shield is down),0.5
Shield cost (mana per frame while the shield is up),1.5
Shield hit cost (mana per point of power of a shot the shield stops),1
Wizard base picture (in the base folder),basewizard.bmp
Wizard mask picture (in the mask folder),maskwizard.bmp
Shield base picture (in the base folder),baseshield.bmp
Shield mask picture (in the mask folder),maskshield.bmp
)";

constexpr const char* kGame = R"(game.txt - the game's values.
Then a separator line and six picture file names in full: base names in the base folder and
mask names in the mask folder.

Hit score penalty (score lost per point of a hit's power),1
Score decay per frame (taken off the score 50 times a second),0.05
--- Explosions ---
Large explosion base (a full hit),baseboomlarge.bmp
Large explosion mask,maskboomlarge.bmp
Small explosion base (a hit halved by an element),baseboomsmall.bmp
Small explosion mask,maskboomsmall.bmp
Death explosion base (where an enemy dies),baseboomdeath.bmp
Death explosion mask,maskboomdeath.bmp
)";

constexpr const char* kMoney = R"(money.txt - the coins enemies drop and what catching one gives.
A caught coin rolls 1 to the total weight. The five rewards follow in a fixed order each with
its weight: a roll up to the first weight gives the first reward and so on (weights add up).
A roll above their sum gives only points. Each reward names an icon P (base + P and mask + P).

Coin picture (basecoin.bmp and maskcoin.bmp),coin.bmp
Fall speed (pixels per frame),2
Coin score (points at difficulty 5),50
--- Roll ---
Total weight (a roll of 1 to this),100
--- Reward 1: a new spell ---
Weight (0: there is no spell left to learn),0
Icon,iconspell.bmp
--- Reward 2: health ---
Weight,30
Health added,100
Icon,iconheart.bmp
--- Reward 3: mana regeneration ---
Weight,15
Regeneration added (per frame),0.1
Icon,iconregen.bmp
--- Reward 4: armour ---
Weight,10
Armour added (damage is divided by the armour which starts at 1),0.25
Icon,iconarmor.bmp
--- Reward 5: mana ---
Weight,30
Mana added,100
Icon,iconmana.bmp
)";

constexpr const char* kMusic = R"(music.txt - the music. Files are looked up in the music folder.
Empty names play nothing. Tracks are MIDI or other music files.

Menu track (loops on the start panel),""
Victory track (played once at a win),""
Defeat track (played once at a loss),""
--- Game tracks ---
Number of game tracks (played in turn during games),0
--- List ---
)";

constexpr const char* kSounds =
    R"(sounds.txt - the sound effects (WAV or OGG). Empty names are silent.
Sound folder: where every sound file goes (empty: the music folder of iface.txt). Then one
sound per event and
three lists of sounds of their own: per spell type (its cast) - per enemy type (its death) -
per reward (its catch: 1 new spell 2 health 3 regeneration 4 armour 5 mana). Each list is a
separator line and the number of rows and per row its number and its sound.

Sound folder,""
--- One sound per event ---
Cast,""
Spell hits an enemy,""
Enemy death,""
Enemy shot,""
Wizard hit,""
Shield up,""
Shield down,""
Coin dropped,""
Coin caught,""
Morph,""
Storm,""
Level won,""
Game lost,""
--- Casts of their own ---
Number of rows,0
--- Deaths of their own ---
Number of rows,0
--- Catches of their own ---
Number of rows,0
)";

// A set-up for the start panel's scheme list, one value a line: 5 enemies at difficulty 5,
// health and mana 5 x 100 each, one enemy more per level, the one type on, no auto-regen.
constexpr const char* kScheme =
    " 5 \r\n 5 \r\n 5 \r\n 5 \r\n 1 \r\n 0 \r\n 1 \r\n#TRUE#\r\n 0 \r\n 5 \r\n";

std::string escapedHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The MOD's own page, which travels with it: it names the guide, never a path of this computer.
std::string helpPage(const std::string& name)
{
    const std::string title = escapedHtml(name);
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                       "</title></head>\n<body>\n<h1>" + title + "</h1>\n" +
                       "<p>This page is what menu Help shows for this MOD: rewrite it for your "
                       "players.</p>\n"
                       "<p>Every file of the MOD is plain text. Each row of a data file is a "
                       "label and a value; the label says what the value is. Save a file while "
                       "the start panel shows and the game reads it again.</p>\n"
                       "<p>The MOD author's guide, which tells every value of every data file, "
                       "is the help page of Zorbleflux, the MOD that comes with Zimbrool: run "
                       "Zorbleflux and open Help, Contents.</p>\n"
                       "<p>When the MOD is ready, Menu, Pack MOD... writes a zip to share.</p>\n"
                       "</body></html>\n";
    return page;
}

std::string firstRunPage(const std::string& name)
{
    const std::string title = escapedHtml(name);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>Welcome to " + title + "</h1>\n" +
           "<p>This page opens once, the first time a player runs the MOD. Rewrite it to "
           "greet your players (first_run.htm in the MOD's folder).</p>\n</body></html>\n";
}

bool writeFile(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool WriteModTemplate(const std::string& folder, const std::string& name)
{
    const fs::path top(folder);
    bool written = true;
    const auto write = [&](const std::string& path, const std::string& bytes) {
        written = written && writeFile(top / path, bytes);
    };
    write("iface.txt", kIFace);
    write("data/enemy.txt", kEnemies);
    write("data/enmweapon.txt", kEnemyWeapons);
    write("data/wizweapon.txt", kSpells);
    write("data/wizard.txt", kWizard);
    write("data/game.txt", kGame);
    write("data/money.txt", kMoney);
    write("data/music.txt", kMusic);
    write("data/sounds.txt", kSounds);
    write("help/index.htm", helpPage(name));
    write("first_run.htm", firstRunPage(name));
    write("Normal.zfs", kScheme);
    for (const auto& [path, bytes] : TemplatePictures())
        write(path, bytes);
    std::error_code ec;
    fs::create_directories(top / "music", ec);
    return written && !ec;
}

} // namespace zb
