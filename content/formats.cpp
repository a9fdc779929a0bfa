// The description of every data file: the table the readers, the writer, the template, the
// guide and the tools share.
#include "content/formats.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/controls.h"
#include "core/limits.h"
#include "platform/files.h"

namespace zb {

namespace {

using When = Unusual::When;

// The limits are doubles so that one pair of members, lo and hi, serves whole and fractional
// fields alike. A double holds each 32-bit and 16-bit whole number exactly, so comparing with
// these bounds loses nothing at the edges.
constexpr double kInt32Lo = std::numeric_limits<int32_t>::min();
constexpr double kInt32Hi = std::numeric_limits<int32_t>::max();
constexpr double kInt16Lo = std::numeric_limits<int16_t>::min();
constexpr double kInt16Hi = std::numeric_limits<int16_t>::max();
constexpr double kAny = std::numeric_limits<double>::max();
// A score factor beyond this takes the score to its limit at the first hit or within a frame.
constexpr double kScoreLimit = 1e9;
// The most health and mana the start panel gives (9 x 100).
constexpr double kMostSetUp = 900;

// Starts a description with its parts empty and the remaining members at their defaults. The
// function for each file then fills in the parts and changes what differs, as scheme() does with
// header and labelled.
FileFormat format(std::string file, std::string folder, std::string about)
{
    FileFormat f;
    f.file = std::move(file);
    f.folder = std::move(folder);
    f.about = std::move(about);
    return f;
}

// The base of the field helpers below. They take and return fields by value, so they nest:
// reported(usually(whole(...), ...), ...) makes the field first, then gives it its usual range,
// then its report name. What a helper does not set keeps its default.
FieldFormat make(FieldKind kind, std::string name, std::string label, std::string meaning,
                 std::string defaultValue)
{
    FieldFormat f;
    f.kind = kind;
    f.name = std::move(name);
    f.label = std::move(label);
    f.meaning = std::move(meaning);
    f.defaultValue = std::move(defaultValue);
    return f;
}

// The accepted range starts as all that the width can hold. A field declared with 16 bits has to
// be read with FormatReader::int16() and one with 32 bits with int32(), as ReadEnemyFile does for
// the money chance and the kill score; the two sides are not checked against each other here.
FieldFormat whole(std::string name, std::string label, std::string meaning, std::string def,
                  int bits = 32)
{
    FieldFormat f = make(FieldKind::Whole, std::move(name), std::move(label), std::move(meaning),
                         std::move(def));
    f.bits = bits;
    f.lo = bits == 16 ? kInt16Lo : kInt32Lo;
    f.hi = bits == 16 ? kInt16Hi : kInt32Hi;
    return f;
}

FieldFormat ranged(FieldFormat f, double lo, double hi)
{
    f.lo = lo;
    f.hi = hi;
    return f;
}

FieldFormat number(std::string name, std::string label, std::string meaning, std::string def)
{
    FieldFormat f = make(FieldKind::Number, std::move(name), std::move(label), std::move(meaning),
                         std::move(def));
    // The lowest double is -kAny. numeric_limits<double>::min() would not do, as it is the
    // smallest positive normal value and would shut out zero and the negatives.
    f.lo = -kAny;
    f.hi = kAny;
    return f;
}

// A whole number that points to a row of another file, named by rowOf. It defaults to row 0 and
// keeps the full 32-bit range, because how many rows the other file has is not known here;
// sounds() narrows it where a capacity depends on it.
FieldFormat row(std::string name, std::string label, std::string meaning, std::string rowOf)
{
    FieldFormat f = whole(std::move(name), std::move(label), std::move(meaning), "0");
    f.kind = FieldKind::Row;
    f.rowOf = std::move(rowOf);
    return f;
}

// Serves the kinds that are plain words in the file: text, folders, sounds, music and elements.
// The kind is what tells them apart later, so it is passed in; the default is empty unless one is
// given.
FieldFormat text(FieldKind kind, std::string name, std::string label, std::string meaning,
                 std::string def = "")
{
    return make(kind, std::move(name), std::move(label), std::move(meaning), std::move(def));
}

// `in` says how the name is to be understood. With Base or Mask the file gives the picture's full
// name, as "baseboomlarge.bmp" in game.txt; with Pair it gives the shared end, so "imp.bmp" stands
// for baseimp.bmp and maskimp.bmp.
FieldFormat picture(std::string name, std::string label, std::string meaning, std::string def,
                    PictureIn in)
{
    FieldFormat f = make(FieldKind::Picture, std::move(name), std::move(label), std::move(meaning),
                         std::move(def));
    f.pictureIn = in;
    return f;
}

FieldFormat flag(std::string name, std::string label, std::string meaning, std::string def)
{
    return make(FieldKind::Flag, std::move(name), std::move(label), std::move(meaning),
                std::move(def));
}

// The order of the variants is part of the contract with the reader: FormatReader::special() pairs
// the first variant with the first value of the reader's list, and so on. Putting a new word in
// the middle here without doing the same there would give the words after it another meaning. The
// default "none" is no variant, so a default row has no added fields.
FieldFormat special(std::string name, std::string label, std::string meaning,
                    std::vector<SpecialVariant> variants)
{
    FieldFormat f =
        make(FieldKind::Special, std::move(name), std::move(label), std::move(meaning), "none");
    f.variants = std::move(variants);
    return f;
}

// `usual` is only the text shown in a warning; the conditions in `unusual` decide when there is
// one. They are tried in order and the first that holds wins, so where two overlap the narrower
// must come first. A value outside the text's range that meets no condition passes silently: a
// wizard speed of 12 is beyond "3 to 8" but draws no warning.
FieldFormat usually(FieldFormat f, std::string usual, std::vector<Unusual> unusual)
{
    f.usual = std::move(usual);
    f.unusual = std::move(unusual);
    return f;
}

// Replaces the name ReportName() would build, which is "the " and the field's name. The text given
// here must bring its own article, since nothing is put before it.
FieldFormat reported(FieldFormat f, std::string reportName)
{
    f.reportName = std::move(reportName);
    return f;
}

FormatPart field(FieldFormat f)
{
    FormatPart p;
    p.is = FormatPart::Is::Field;
    p.field = std::move(f);
    return p;
}

FormatPart separator(std::string heading = "")
{
    FormatPart p;
    p.is = FormatPart::Is::Separator;
    p.heading = std::move(heading);
    return p;
}

// Sets just the upper limit, to the number of rows the table has room for, which replaces the one
// whole() gave. The lower limit stays as the field has it, so a negative count is still within the
// range; the two files that need 0 as the lowest set it themselves.
FormatPart count(FieldFormat f, int capacity)
{
    FormatPart p;
    p.is = FormatPart::Is::Count;
    f.hi = capacity;
    p.field = std::move(f);
    return p;
}

// Describes one row, which stands for as many as the count says. The Count part must come earlier
// in the list but need not be next to it: wizweapon.txt has another value between the two and
// music.txt a separator.
FormatPart rows(std::string rowName, std::string heading, bool separatorPerRow,
                std::vector<FieldFormat> row)
{
    FormatPart p;
    p.is = FormatPart::Is::Rows;
    p.rowName = std::move(rowName);
    p.heading = std::move(heading);
    p.separatorPerRow = separatorPerRow;
    p.row = std::move(row);
    return p;
}

// Changes what reports call the rows, not how they are stored: the index still starts at 0, and
// firstNumber is added when a name is made. With 1, row 0 of music.txt is reported as "game track
// 1".
FormatPart numberedFrom(int first, FormatPart rows)
{
    rows.firstNumber = first;
    return rows;
}

std::string lower(std::string_view s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a byte above 127 becomes where char is signed.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

FileFormat iface()
{
    FileFormat f = format("iface.txt", "", "the MOD's folders and the captions of the main window");
    auto folder = [](std::string name, std::string label, std::string meaning, std::string def) {
        return field(text(FieldKind::Folder, std::move(name), std::move(label), std::move(meaning),
                          std::move(def)));
    };
    auto caption = [](std::string name, std::string label, std::string meaning, std::string def) {
        return field(
            text(FieldKind::Text, std::move(name), std::move(label), std::move(meaning), def));
    };
    // The order of this list is the order of the values in the file, here and in the functions
    // below. FormatReader steps through it part by part, so moving, adding or removing one changes
    // what files must look like and has to be matched in the reader.
    f.parts = {
        folder("help folder", "Help folder", "the folder of index.htm; the page of menu Help",
               "help"),
        folder("data folder", "Data folder", "the folder of the other data files", "data"),
        folder("base picture folder", "Base picture folder", "the folder of the pictures' colours",
               "base"),
        folder("mask picture folder", "Mask picture folder",
               "the folder of the masks (black where the sprite is; white around it)", "mask"),
        folder("music folder", "Music folder",
               "the folder of the music files and of the sounds while sounds.txt names no folder",
               "music"),
        separator("--- Captions ---"),
        caption("spell list caption", "Spell list caption",
                "above the spell list; & underlines the next letter as its access key", "Spells:"),
        caption("health caption", "Health caption", "beside the health meter", "Health:"),
        caption("mana caption", "Mana caption", "beside the mana meter", "Mana:"),
        caption("level caption", "Level caption", "beside the level", "Level:"),
        caption("score caption", "Score caption",
                "beside the score (a colon first puts it after the number)", ":Score"),
        caption("start button caption", "Start button caption", "on the start button", "&START!"),
        caption("set-up health caption", "Health setting caption",
                "beside the set-up's health x 100", "Health x 100:"),
        caption("set-up mana caption", "Mana setting caption", "beside the set-up's mana x 100",
                "Mana x 100:"),
    };
    return f;
}

// At the default decay of 0.05 a frame and 50 frames a second, a game loses 2.5 points a second.
// Both factors are fractional numbers with no hard limit short of a double's own, so a value past
// kScoreLimit is accepted and gets a warning.
FileFormat game()
{
    FileFormat f = format("game.txt", "data", "the two score factors and the explosions' pictures");
    auto explosion = [](std::string which, std::string part, std::string label, std::string meaning,
                        std::string def, PictureIn in) {
        // The name is put together from two words: "large" and "base" give "large explosion's base
        // picture", which ReportName() turns into "the large explosion's base picture" without a
        // report name of its own.
        FieldFormat p = picture(which + " explosion's " + part + " picture", std::move(label),
                                std::move(meaning), std::move(def), in);
        return field(std::move(p));
    };
    f.parts = {
        field(usually(
            number("hit score penalty", "Hit score penalty",
                   "score lost per point of a hit's power on the wizard; x difficulty / 5", "1"),
            "0.5 to 5",
            {{When::Below, 0, "a hit on the wizard raises the score"},
             {When::Above, kScoreLimit, "the first hit takes the score to its lowest"}})),
        field(usually(number("score decay per frame", "Score decay per frame",
                             "score taken off every frame (50 frames a second)", "0.05"),
                      "0 to 0.1",
                      {{When::Below, 0, "the score grows by itself every frame"},
                       {When::Above, kScoreLimit, "the score falls to its lowest at once"}})),
        separator("--- Explosions ---"),
        explosion("large", "base", "Large explosion base",
                  "a full hit's explosion; in full in the base folder", "baseboomlarge.bmp",
                  PictureIn::Base),
        explosion("large", "mask", "Large explosion mask", "its mask; in full in the mask folder",
                  "maskboomlarge.bmp", PictureIn::Mask),
        explosion("small", "base", "Small explosion base",
                  "a hit halved by an element; in full in the base folder", "baseboomsmall.bmp",
                  PictureIn::Base),
        explosion("small", "mask", "Small explosion mask", "its mask; in full in the mask folder",
                  "maskboomsmall.bmp", PictureIn::Mask),
        explosion("death", "base", "Death explosion base",
                  "drawn where an enemy dies; in full in the base folder", "baseboomdeath.bmp",
                  PictureIn::Base),
        explosion("death", "mask", "Death explosion mask", "its mask; in full in the mask folder",
                  "maskboomdeath.bmp", PictureIn::Mask),
    };
    return f;
}

// The report names put the owner in front, as in "the wizard's speed"; without them a report would
// say just "the speed". The field names stay short because they are also what FieldNamed()
// compares with when a value is looked up.
FileFormat wizard()
{
    FileFormat f = format("wizard.txt", "data", "the wizard's numbers and pictures");
    f.parts = {
        field(reported(usually(whole("speed", "Speed", "pixels the wizard walks per frame", "4"),
                               "3 to 8",
                               {{When::Equal, 0, "the wizard cannot walk"},
                                {When::Below, 0, "Left walks right and Right left"}}),
                       "the wizard's speed")),
        field(usually(number("mana regeneration", "Mana regeneration",
                             "mana added per frame while the shield is down", "0.5"),
                      "0.2 to 2", {{When::Below, 0, "mana drains away by itself"}})),
        field(usually(number("shield cost", "Shield cost",
                             "mana taken per frame while the shield is up", "1.5"),
                      "1 to 5", {{When::Below, 0, "the shield adds mana while it is up"}})),
        field(usually(number("shield hit cost", "Shield hit cost",
                             "mana taken per point of power of a shot the shield stops", "1"),
                      "0.5 to 2", {{When::Below, 0, "each shot the shield stops adds mana"}})),
        field(reported(picture("wizard base picture", "Wizard base",
                               "the wizard; in full in the base folder", "basewizard.bmp",
                               PictureIn::Base),
                       "the wizard's base picture")),
        field(reported(picture("wizard mask picture", "Wizard mask",
                               "its mask; in full in the mask folder", "maskwizard.bmp",
                               PictureIn::Mask),
                       "the wizard's mask picture")),
        field(reported(picture("shield base picture", "Shield base",
                               "drawn instead of the wizard and centred on it; in the base folder",
                               "baseshield.bmp", PictureIn::Base),
                       "the shield's base picture")),
        field(reported(picture("shield mask picture", "Shield mask",
                               "its mask; in full in the mask folder", "maskshield.bmp",
                               PictureIn::Mask),
                       "the shield's mask picture")),
    };
    return f;
}

// The special stands last in the row, so the fields a word adds end the row. Its three words are
// in the order ReadEnemyFile lists its Special values. That reader also takes the row's values one
// by one in this order, so a field added here needs a read at the same place there.
FileFormat enemies()
{
    FileFormat f = format("enemy.txt", "data", "the enemy types; rows are numbered from 0");
    const FieldFormat element =
        text(FieldKind::Element, "element", "Element",
             "empty or a word; a spell of another element does half damage");
    // Two sets of conditions depend on their order or on the game's numbers. A turn range of -5
    // meets both Below 0 and AtMost 1 and must get the first text, while 0 and 1 get the second. A
    // fire chance of 3 in 500 a frame is, at 50 frames a second, one shot in about 3.3 seconds on
    // average.
    f.parts = {
        count(
            usually(whole("number of enemy types", "Number of types", "the rows that follow", "1"),
                    "1 to 20",
                    {{When::AtMost, 0, "no type can be ticked, so START never lights up"}}),
            kTypeSlots),
        rows(
            "enemy type", "Type", true,
            {
                text(FieldKind::Text, "name", "Name", "shown in the set-up's list of types", "Imp"),
                usually(whole("health", "Health", "hit points at difficulty 5", "20"), "10 to 100",
                        {{When::AtMost, 0, "it dies at the first hit"}}),
                usually(whole("speed", "Speed", "pixels moved per frame", "2"), "1 to 5",
                        {{When::Below, 0, "it moves against its direction and sticks to the edges"},
                         {When::Above, kFieldWidth, "it crosses the whole field in one frame"}}),
                row("weapon type", "Weapon", "the row of enmweapon.txt it fires", "enmweapon.txt"),
                picture("picture", "Picture",
                        "P: base + P in the base folder and mask + P in the mask folder", "imp.bmp",
                        PictureIn::Pair),
                usually(
                    whole("fire chance", "Fire chance", "chance out of 500 per frame to fire", "3"),
                    "0 to 20",
                    {{When::Below, 0, "it never fires, as with 0"},
                     {When::AtLeast, 500,
                      "it fires on every frame, 50 shots a second from each one"}}),
                usually(
                    whole("turn range", "Turn range",
                          "each frame a roll of 1 to this turns it on 1 to 4 (1: up)", "50"),
                    "20 to 100",
                    {{When::Below, 0, "it never turns by itself and only bounces off the edges"},
                     {When::AtMost, 1, "it turns up every frame and sticks to the top edge"}}),
                element,
                usually(
                    whole("kill score", "Kill score", "points for a kill at difficulty 5", "50"),
                    "10 to 500", {{When::Below, 0, "every kill lowers the score"}}),
                usually(whole("money chance", "Money chance", "percent chance of dropping a coin",
                              "40", 16),
                        "0 to 100",
                        {{When::Below, 0, "it never drops a coin, as with 0"},
                         {When::Above, 100, "it drops a coin at every death, as with 101"}}),
                special(
                    "special", "Special", "what the type does besides (exact lower case)",
                    {
                        {"mommy",
                         "its death makes child count enemies of the child type",
                         {row("child type", "Child type", "the row of enemy.txt its children are",
                              "enemy.txt"),
                          usually(whole("child count", "Child count", "the enemies one death makes",
                                        "2"),
                                  "1 to 10",
                                  {{When::AtLeast, kEnemySlots,
                                    "one death fills the field's " + std::to_string(kEnemySlots) +
                                        " places for enemies"}})}},
                        {"deathshoot",
                         "it fires once as it dies",
                         {row("death-shot weapon", "Death shot weapon",
                              "the row of enmweapon.txt it fires as it dies", "enmweapon.txt")}},
                        {"polyimmune", "morph spells cannot change it", {}},
                    }),
            }),
    };
    return f;
}

// The capacity is kTypeSlots, as for the enemy types, though the two tables are counted apart. The
// speed's three conditions do not overlap: 0 leaves the shot in place, a negative value sends it
// up and kFieldHeight or more takes it past the field in one frame, so their order is free.
FileFormat enemyWeapons()
{
    FileFormat f =
        format("enmweapon.txt", "data", "the enemies' weapons; rows are numbered from 0");
    f.parts = {
        count(usually(whole("number of enemy weapons", "Number of weapons", "the rows that follow",
                            "1"),
                      "1 to 20",
                      {{When::AtMost, 0, "an enemy that fires names a weapon that is not there"}}),
              kTypeSlots),
        rows("enemy weapon", "Weapon", true,
             {
                 text(FieldKind::Text, "name", "Name", "for the author only", "Dart"),
                 usually(
                     whole("power", "Power", "damage of a hit on the wizard at difficulty 5", "10"),
                     "5 to 50", {{When::Below, 0, "a hit heals the wizard"}}),
                 picture("picture", "Picture",
                         "P: base + P in the base folder and mask + P in the mask folder",
                         "dart.bmp", PictureIn::Pair),
                 usually(whole("speed", "Speed", "pixels the shot falls per frame", "4"), "2 to 8",
                         {{When::Equal, 0, "its shots stay where they are fired"},
                          {When::Below, 0, "its shots rise and never reach the wizard"},
                          {When::AtLeast, kFieldHeight,
                           "its shots cross the whole field in one frame and are never seen"}}),
                 special("special", "Special", "what the shot does besides (exact lower case)",
                         {{"createwumkin",
                           "an enemy appears where it hits the unshielded wizard",
                           {row("created type", "Created type", "the row of enemy.txt that appears",
                                "enemy.txt")}}}),
             }),
    };
    return f;
}

// The number of spells known at the start stands between the count and the rows, so a reader takes
// it after rows() and before the first beginRow(). Its usual range depends on the count just read,
// which a fixed bound cannot express; the table therefore judges only the case of 0 or less.
FileFormat spells()
{
    FileFormat f = format("wizweapon.txt", "data", "the wizard's spells; rows are numbered from 0");
    // The two costs use different comparisons on the same 900. A mana cost of exactly 900 can
    // still be paid from a full set-up, so only more than that is unusual; a cast needs more
    // health than its health cost, so a cost of 900 is already out of reach and AtLeast is used.
    f.parts = {
        count(
            usually(whole("number of spell types", "Number of spells", "the rows that follow", "1"),
                    "1 to 10", {{When::AtMost, 0, "the wizard has no spell to cast"}}),
            kTypeSlots),
        field(usually(
            ranged(whole("number of spells available at the start", "Spells known at start",
                         "the spells from the top the wizard knows at the start (at least 1)", "1"),
                   kInt32Lo, kInt32Hi),
            "1 to the number of spell types",
            {{When::AtMost, 0, "the spell list is empty and no game can start"}})),
        rows(
            "spell", "Spell", true,
            {
                text(FieldKind::Text, "name", "Name", "shown in the spell list", "Spark"),
                usually(whole("mana cost", "Mana cost", "mana taken per cast", "5"), "5 to 200",
                        {{When::Below, 0, "casting it adds mana"},
                         {When::Above, kMostSetUp,
                          "no set-up gives that much mana (900 at most): it can never be cast"}}),
                usually(whole("damage", "Damage",
                              "hit points an enemy loses per hit (half if the elements differ)",
                              "10"),
                        "5 to 60",
                        {{When::Equal, 0, "its hits do no harm"},
                         {When::Below, 0, "each hit heals the enemy"}}),
                // Judged on its low 16 bits, the width the game keeps it in.
                usually(whole("hits per frame", "Hits per frame",
                              "the most enemies one shot hurts in a frame", "1"),
                        "1 to 5",
                        {{When::AtMost, 0, "its shots touch enemies but never hurt them"}}),
                reported(flag("piercing", "Piercing",
                              "#TRUE# flies on through enemies; #FALSE# stops at the first",
                              "#FALSE#"),
                         "the piercing flag"),
                usually(whole("health cost", "Health cost",
                              "health taken per cast (a cast needs more health than this)", "0"),
                        "0 to 50",
                        {{When::Below, 0, "casting it heals the wizard"},
                         {When::AtLeast, kMostSetUp,
                          "a cast needs more health than any set-up gives (900 at most): it can "
                          "never be cast"}}),
                picture("picture", "Picture",
                        "P: base + P in the base folder and mask + P in the mask folder",
                        "spark.bmp", PictureIn::Pair),
                // A storm's speed is judged against its special, by the reader.
                usually(whole("speed", "Speed",
                              "pixels per frame upward (a storm's fall: negative)", "8"),
                        "5 to 15", {{When::Equal, 0, "its shots stay where they are cast"}}),
                usually(whole("range", "Range", "pixels a shot may fly", "400"), "200 to 500",
                        {{When::AtMost, 0, "its shots vanish as they are cast"}}),
                text(FieldKind::Element, "element", "Element",
                     "empty or a word; enemies of another element take half damage"),
                special(
                    "special", "Special", "what the spell does besides (exact lower case)",
                    {
                        {"storm",
                         "one cast drops many shots from above the field",
                         {usually(whole("storm count", "Storm shot count", "the shots of one cast",
                                        "10"),
                                  "5 to 30",
                                  {{When::AtMost, 0, "the storm makes no shots"},
                                   {When::AtLeast, kSpellShotSlots,
                                    "one storm fills the table of spell shots (" +
                                        std::to_string(kSpellShotSlots) +
                                        ") and no other spell can be cast"}}),
                          usually(whole("storm spread", "Storm spread",
                                        "pixels the shots spread over", "100"),
                                  "0 to 300",
                                  {{When::Below, 0,
                                    "its shots start inside the field, below its top edge"}})}},
                        {"shockwave", "the shot starts at the left edge; as wide as the field", {}},
                        {"morph",
                         "an enemy hit and not killed turns into the next checked type",
                         {}},
                    }),
            }),
    };
    return f;
}

// The rewards repeat the labels "Weight" and "Icon", and their names tell them apart: "health
// pickup weight", "mana pickup weight". The helpers build the field name and the report name from
// the same word, so the two agree for each reward.
FileFormat money()
{
    FileFormat f = format("money.txt", "data", "the coin and the five weighted rewards");
    const std::vector<Unusual> negativeWeight = {
        {When::Below, 0, "it takes its share from the rewards after it"}};
    // Captures negativeWeight by reference, which holds because the lambda is used within this
    // function alone. The 16 bits mean a weight is to be read with int16(), like the total weight
    // they are compared with.
    auto weight = [&](std::string who, std::string def) {
        return field(reported(usually(whole(who + " weight", "Weight",
                                            "its share of the roll (weights add up)", def, 16),
                                      "0 to 100", negativeWeight),
                              "the " + who + "'s weight"));
    };
    auto icon = [](std::string who, std::string def) {
        return field(
            reported(picture(who + " icon", "Icon", "P; shown on the wizard: base + P and mask + P",
                             def, PictureIn::Pair),
                     "the " + who + "'s icon"));
    };
    // Takes a finished field instead of building one, because the amounts differ in kind: health
    // and mana are whole numbers, regeneration and armour fractional ones.
    auto amount = [](FieldFormat a, std::string who) {
        return field(reported(std::move(a), "the " + who + "'s amount"));
    };
    // The defaults are meant to be read together. The weights 0, 30, 15, 10 and 30 add up to 85 of
    // a total of 100, so 15 rolls in 100 give points only, and the weight of 0 keeps the new spell
    // from being rolled. The armour's conditions overlap: an amount of -2 is also below 0, so
    // AtMost -1 has to come first, and -0.5 then gets the second text.
    f.parts = {
        field(picture("coin picture", "Coin picture",
                      "P: base + P in the base folder and mask + P in the mask folder", "coin.bmp",
                      PictureIn::Pair)),
        field(reported(
            usually(whole("fall speed", "Fall speed", "pixels a coin falls per frame", "2", 16),
                    "2 to 5",
                    {{When::Equal, 0,
                      "coins hang where the enemy died, above the wizard's row, and are never "
                      "caught"},
                     {When::Below, 0, "coins rise off the top of the field and are never caught"},
                     {When::AtLeast, kFieldHeight,
                      "coins cross the field in one frame and are never seen"}}),
            "the coin's fall speed")),
        field(reported(
            usually(whole("coin score", "Coin score", "points per coin at difficulty 5", "50"),
                    "10 to 200", {{When::Below, 0, "every coin caught lowers the score"}}),
            "the coin's score")),
        separator("--- Roll ---"),
        field(usually(
            whole("total weight", "Total weight",
                  "a caught coin rolls 1 to this; above the weights' sum: only points", "100", 16),
            "the sum of the five weights",
            {{When::AtMost, 0, "every coin gives the same reward: the roll is always 1"}})),
        separator("--- Reward 1: a new spell ---"),
        weight("new spell", "0"),
        icon("new spell", "iconspell.bmp"),
        separator("--- Reward 2: health ---"),
        weight("health pickup", "30"),
        amount(usually(whole("health pickup amount", "Health added", "health added", "100"),
                       "25 to 200",
                       {{When::Below, 0, "catching it takes health away and can kill the wizard"}}),
               "health pickup"),
        icon("health pickup", "iconheart.bmp"),
        separator("--- Reward 3: mana regeneration ---"),
        weight("regeneration pickup", "15"),
        amount(usually(number("regeneration pickup amount", "Regeneration added",
                              "mana regeneration added per frame", "0.1"),
                       "0.05 to 0.5",
                       {{When::Below, 0,
                         "each one slows the mana's regeneration, and below 0 mana drains away"}}),
               "regeneration pickup"),
        icon("regeneration pickup", "iconregen.bmp"),
        separator("--- Reward 4: armour ---"),
        weight("armor pickup", "10"),
        amount(usually(number("armor pickup amount", "Armour added",
                              "armour added (damage is divided by the armour; which starts at 1)",
                              "0.25"),
                       "0.1 to 1",
                       {{When::AtMost, -1,
                         "one pickup takes the armour from 1 to 0 or below: hits then do nothing "
                         "or heal the wizard, who cannot die"},
                        {When::Below, 0, "each one makes every hit on the wizard hurt more"}}),
               "armor pickup"),
        icon("armor pickup", "iconarmor.bmp"),
        separator("--- Reward 5: mana ---"),
        weight("mana pickup", "30"),
        amount(usually(whole("mana pickup amount", "Mana added", "mana added", "100"), "50 to 200",
                       {{When::Below, 0, "catching it takes mana away"}}),
               "mana pickup"),
        icon("mana pickup", "iconmana.bmp"),
    };
    return f;
}

FileFormat music()
{
    FileFormat f = format("music.txt", "data",
                          "the menu track - the victory and defeat tracks - the game tracks");
    // Gives back a bare field, not a part, because it is used in two ways: wrapped by field() for
    // the three single tracks, and as the one value of a row in the list.
    auto track = [](std::string name, std::string label, std::string meaning) {
        return text(FieldKind::Music, std::move(name), std::move(label), std::move(meaning));
    };
    // Separators stand before the count and again between the count and the list, so the rows
    // themselves have none. The row's single field has the same name as the row, which makes
    // NumberedRow() true and the report "game track 1", not "the game track of" some row.
    f.parts = {
        field(track("menu track", "Menu track", "loops on the start panel; empty: none")),
        field(track("victory track", "Victory track", "played once at a win; empty: none")),
        field(track("defeat track", "Defeat track", "played once at a loss; empty: none")),
        separator("--- Game tracks ---"),
        count(usually(whole("number of game tracks", "Number of game tracks",
                            "the tracks that follow; played in turn during games", "0"),
                      "0 to 10", {{When::Below, 0, "it reads as none: no music plays in games"}}),
              kTypeSlots),
        separator("--- List ---"),
        numberedFrom(1,
                     rows("game track", "", false,
                          {track("game track", "Game track", "a music file in the music folder")})),
    };
    return f;
}

// The file has one sound for each event and then three tables of the same shape: a separator, a
// count and rows of a number and a sound. `own` makes such a table, so the number's range is the
// one thing that sets its capacity. As tables they are numbered 0 for spell types, 1 for enemy
// types and 2 for rewards.
FileFormat sounds()
{
    FileFormat f =
        format("sounds.txt", "data", "the sound effects (optional: without it no sounds)");
    f.optional = true;
    auto sound = [](std::string event, std::string label, std::string meaning) {
        return field(
            text(FieldKind::Sound, event + " sound", std::move(label), std::move(meaning)));
    };
    // Each row holds a number from lo to hi: at most one row for each.
    auto own = [](std::string heading, std::string what, std::string numberName, std::string label,
                  FieldFormat number) {
        number.name = numberName;
        number.label = std::move(label);
        // Worked out from the range before `number` is moved into the row below. Rewards run from
        // 1 to kPickupIcons, which gives kPickupIcons rows; types run from 0 to kTypeSlots - 1,
        // which gives kTypeSlots.
        const int capacity = static_cast<int>(number.hi - number.lo) + 1;
        return std::vector<FormatPart>{
            separator(std::move(heading)),
            count(usually(whole("number of " + what + " with a sound of their own",
                                "Number of rows", "the rows that follow", "0"),
                          "0 to the rows of its table",
                          {{When::Below, 0, "it reads as none: no sound of their own"}}),
                  capacity),
            rows(numberName, "", false,
                 {std::move(number),
                  text(FieldKind::Sound, "sound", "Sound", "a WAV or OGG file; empty: none")}),
        };
    };
    FieldFormat spellType =
        row("", "", "the row of wizweapon.txt whose casts sound", "wizweapon.txt");
    FieldFormat enemyType = row("", "", "the row of enemy.txt whose deaths sound", "enemy.txt");
    // These limits must be set before own() is called. row() leaves the full 32-bit range, whose
    // size of 4294967296 does not fit the int the capacity is turned into.
    spellType.lo = enemyType.lo = 0;
    spellType.hi = enemyType.hi = kTypeSlots - 1;
    FieldFormat reward =
        ranged(whole("", "", "1 new spell; 2 health; 3 regeneration; 4 armour; 5 mana", "1"), 1,
               kPickupIcons);
    f.parts = {
        field(text(FieldKind::Folder, "sound folder", "Sound folder",
                   "the folder of every sound file; empty: the music folder of iface.txt")),
        separator("--- One sound per event ---"),
        sound("cast", "Cast", "a spell is cast"),
        sound("spell-hit", "Spell hits an enemy", "a spell hits an enemy"),
        sound("enemy-death", "Enemy death", "an enemy dies"),
        sound("enemy-shot", "Enemy shot", "an enemy fires"),
        sound("wizard-hit", "Wizard hit", "a shot hits the wizard"),
        sound("shield-up", "Shield up", "the shield goes up"),
        sound("shield-down", "Shield down", "the shield goes down"),
        sound("coin-drop", "Coin dropped", "an enemy drops a coin"),
        sound("coin-catch", "Coin caught", "the wizard catches a coin"),
        sound("morph", "Morph", "a morph spell changes an enemy"),
        sound("storm", "Storm", "a storm is cast (instead of the cast sound)"),
        sound("level-won", "Level won", "a level is won"),
        sound("game-lost", "Game lost", "the game is lost"),
    };
    // Each call makes its own three parts, which are added at the end in the order written here,
    // so this order is the order of the tables in the file and of their numbers in FormatTables().
    for (auto list :
         {own("--- Casts of their own ---", "spell types", "spell type", "Spell type", spellType),
          own("--- Deaths of their own ---", "enemy types", "enemy type", "Enemy type", enemyType),
          own("--- Catches of their own ---", "rewards", "reward", "Reward", reward)})
        f.parts.insert(f.parts.end(), list.begin(), list.end());
    return f;
}

// Values have two limits here. With the enemy flash's frames, 4 is the default, 11 is read with a
// warning because the usual range ends at 10, and 251 cannot be read because kMostFrames is 250.
// The flash and blink strengths have the hard range of 0 to 100 alone and are not warned about.
FileFormat feedback()
{
    FileFormat f = format("feedback.txt", "data",
                          "how the field answers a hit (optional: without it hits show only in "
                          "the meters)");
    f.optional = true;
    f.inNewMod = false;                 // a new MOD answers a hit as a MOD without the file does
    constexpr double kMostFrames = 250; // five seconds at the usual frame rate
    auto value = [](std::string name, std::string label, std::string meaning, std::string def,
                    double hi, std::string report) {
        return reported(
            ranged(whole(std::move(name), std::move(label), std::move(meaning), std::move(def)), 0,
                   hi),
            std::move(report));
    };
    // The text of the usual range and the bound of the warning come from the same number, so they
    // cannot drift apart. The cast to int is for the text: std::to_string of a double would write
    // "0 to 10.000000".
    auto beyond = [](FieldFormat frames, double usualHi, std::string effect) {
        return field(usually(std::move(frames), "0 to " + std::to_string(static_cast<int>(usualHi)),
                             {{When::Above, usualHi, std::move(effect)}}));
    };
    auto colour = [&](const std::string& c, std::string label) {
        return field(value("flash " + c, std::move(label),
                           "the " + c + " of the colour a flash or a blink turns to", "255", 255,
                           "the flash colour's " + c));
    };
    // A flash or a blink: its frames, then its strength as a percent of the way to the colour.
    auto lit = [&](const std::string& what, std::string frames, std::string def, double usualHi,
                   std::string effect, std::string strengthDef) {
        return std::vector<FormatPart>{
            beyond(value(what + " frames", "Frames", std::move(frames), std::move(def), kMostFrames,
                         "the " + what + "'s frames"),
                   usualHi, std::move(effect)),
            field(value(what + " strength", "Strength",
                        "percent of the way to the flash colour (0: unchanged)",
                        std::move(strengthDef), 100, "the " + what + "'s strength")),
        };
    };
    // A shake: its frames, then its largest step in field pixels, fading as it ends.
    auto shake = [&](const std::string& what, std::string frames, std::string def, double usualHi,
                     std::string effect, std::string strengthDef, double usualStep) {
        // Both values of a shake get a usual range within the hard one. For the hit shake a
        // strength of 8 is read with a warning, its usual end being 6, and 17 is refused, 16 being
        // the most.
        return std::vector<FormatPart>{
            beyond(value(what + " shake frames", "Frames", std::move(frames), std::move(def),
                         kMostFrames, "the " + what + " shake's frames"),
                   usualHi, std::move(effect)),
            beyond(value(what + " shake strength", "Strength",
                         "the shake's largest step in field pixels; it fades as it ends",
                         std::move(strengthDef), 16, "the " + what + " shake's strength"),
                   usualStep, "the field jumps far from its place"),
        };
    };
    // Five groups, each after its heading.
    const std::pair<std::string, std::vector<FormatPart>> groups[] = {
        {"--- Flash colour ---",
         {colour("red", "Red"), colour("green", "Green"), colour("blue", "Blue")}},
        {"--- An enemy hit by a spell flashes ---",
         lit("enemy flash",
             "frames an enemy hit by a spell flashes, from the next frame (50 a second); 0: none",
             "4", 10, "a hit enemy stays lit while it is hit again", "70")},
        {"--- The wizard blinks after a hit ---",
         lit("wizard blink",
             "frames the wizard blinks after a hit, turning to the colour every other 3; 0: none",
             "42", 100, "the wizard blinks for seconds after each hit", "85")},
        {"--- The field shakes when the wizard is hit ---",
         shake("hit", "frames the field shakes when the wizard is hit; 0: none", "10", 25,
               "the field shakes for seconds after each hit", "3", 6)},
        {"--- The field shakes when the wizard dies or a level ends ---",
         shake("end", "frames the field shakes when the wizard dies or a level ends; 0: none", "30",
               60, "the field shakes for seconds into the next level", "6", 10)},
    };
    // Each heading becomes the separator before its group. ReadFeedbackFile calls separator() and
    // then reads three colours, or frames and strength, in just this order, so groups can be moved
    // or added only together with that reader.
    for (const auto& [heading, values] : groups) {
        f.parts.push_back(separator(heading));
        f.parts.insert(f.parts.end(), values.begin(), values.end());
    }
    return f;
}

// Without a header or labels a value is known by nothing but its place in the file, so a change in
// the order here would make set-ups already saved read as something else. The file name "*.zfs" is
// a pattern that FindFormat() handles apart, as these files may have any name before the ending.
FileFormat scheme()
{
    FileFormat f = format("*.zfs", "", "a set-up of the start panel: one value a line");
    f.header = false;
    f.labelled = false;
    auto value = [](std::string name, std::string meaning, std::string def, double lo, double hi) {
        // `name` is copied into whole() and not moved, because the other argument uses it too and
        // the order in which the two are evaluated is not fixed. A name with " x 100" is reported
        // as it is, "health x 100"; others get an article, "the difficulty".
        return field(reported(ranged(whole(name, "", std::move(meaning), std::move(def)), lo, hi),
                              name.rfind(" x 100") != std::string::npos ? name : "the " + name));
    };
    // The set-up's controls give their ranges and first values.
    const SetupPanel panel;
    // The range and the default are taken from the panel's control as it is when first made, so a
    // limit changed there changes what a file may hold as well, with no second number to keep in
    // step.
    auto control = [&](std::string name, std::string meaning, const UpDown& u) {
        return value(std::move(name), std::move(meaning), std::to_string(u.value), u.min, u.max);
    };
    f.parts = {
        control("enemy count", "the enemies a level starts with", panel.wumkinLevels),
        control("difficulty", "5 is normal; 10 doubles", panel.diff),
        control("health x 100", "the wizard's health in hundreds", panel.health),
        control("mana x 100", "the wizard's mana in hundreds", panel.magic),
        value("enemy-count increment", "1: a won level leads on with one enemy more", "1", 0, 1),
        value("difficulty increment", "1: a won level leads on one difficulty higher", "0", 0, 1),
        count(reported(whole("number of enemy types, at most the MOD's", "",
                             "the enemy types' checks that follow", "1"),
                       "the number of enemy types, at most the MOD's"),
              kTypeSlots),
        rows("enemy type", "", false,
             {reported(flag("check", "", "#TRUE#: the type may appear", "#TRUE#"), "the check")}),
        value("auto-regen state", "1: a fresh enemy joins every auto-regen value x 50 frames", "0",
              0, 1),
        control("auto-regen value", "the frames between fresh enemies; in fifties", panel.regen),
    };
    // Part 6 is the count: four controls and two increments come before it. count() sets the upper
    // limit only, so the lowest would still be that of a 32-bit number. The index must be changed
    // with the list when a part is put in before it.
    f.parts[6].field.lo = 0;
    return f;
}

// The values have no labels, yet each entry has a separator. FormatReader::beginRow() therefore
// reads that line as a named item, and for the first entry calls it "the separator before MOD 1",
// made from the row name, rowWord and the number counted from 1.
FileFormat index()
{
    FileFormat f = format("index.txt", "program", "the MODs the selector steps through");
    f.labelled = false;
    f.parts = {
        count(ranged(whole("number of MODs", "", "the entries that follow", "0"), 0, kModSlots),
              kModSlots),
        rows("MOD", "", true,
             {text(FieldKind::Text, "name", "", "the name the selector shows", "New MOD"),
              text(FieldKind::Folder, "folder", "", "the MOD's folder; from the index's folder",
                   "NewMod"),
              text(FieldKind::Text, "icon", "", "its icon picture; from the index's folder",
                   "NewMod\\icon.bmp")}),
    };
    f.parts[0].field.lo = 0;
    f.parts[1].firstNumber = 1; // "the name of MOD 1"
    // Goes between the row's name and its number. A single space gives "MOD 1", where an empty one
    // would give "MOD1".
    f.parts[1].rowWord = " ";
    return f;
}

} // namespace

// Built at the first call and kept until the program ends. Formats, parts and fields are handed
// out by pointer and reference and kept by readers and by parsed texts, so the vector is const:
// adding to it could move its elements and leave those pointers dangling.
const std::vector<FileFormat>& FileFormats()
{
    static const std::vector<FileFormat> formats = {
        iface(), game(),  wizard(), enemies(),  enemyWeapons(), spells(),
        money(), music(), sounds(), feedback(), scheme(),       index(),
    };
    return formats;
}

// Expects a bare file name in any letter case: "Enemy.TXT" is found, "data/enemy.txt" is not, and
// the result is then null. The names in the table must be in lower case, since only the name asked
// for is lowered. A set-up needs at least one character before its ending, so ".zfs" alone does
// not count as one.
const FileFormat* FindFormat(std::string_view file)
{
    const std::string name = lower(file);
    const bool scheme = name.size() > 4 && name.compare(name.size() - 4, 4, ".zfs") == 0;
    for (const FileFormat& f : FileFormats())
        if (f.file == name || (scheme && f.file == "*.zfs"))
            return &f;
    return nullptr;
}

// The place of a part in the result is the table number used by FindField() and by the parsed
// text's cells, so it counts Rows parts and not all parts. The pointers lead into `format`, which
// must outlive them. A file without rows, such as wizard.txt, gives an empty vector.
std::vector<const FormatPart*> FormatTables(const FileFormat& format)
{
    std::vector<const FormatPart*> tables;
    for (const FormatPart& p : format.parts)
        if (p.is == FormatPart::Is::Rows)
            tables.push_back(&p);
    return tables;
}

namespace {

// Looks at each field and then at the fields its special words add, before going on to the next,
// and returns the first match. So "storm count" is found in the spell table whatever special a
// given row has; finding it does not mean that the row holds such a value. The recursion ends
// because the fields added in these tables have no variants of their own.
const FieldFormat* findIn(const std::vector<FieldFormat>& fields, std::string_view name)
{
    for (const FieldFormat& f : fields) {
        if (FieldNamed(f, name))
            return &f;
        for (const SpecialVariant& v : f.variants)
            if (const FieldFormat* added = findIn(v.adds, name))
                return added;
    }
    return nullptr;
}

} // namespace

// The test for an empty label matters for set-ups and index.txt, whose fields have none: without
// it an empty name would match the first of them.
bool FieldNamed(const FieldFormat& field, std::string_view name)
{
    return equalsIgnoringCase(field.name, name) ||
           (!field.label.empty() && equalsIgnoringCase(field.label, name));
}

// A negative table means the values outside the rows, and a table number past the last gives null.
// The first match wins, so a label used more than once leads to its first use: "Weight" in
// money.txt finds the new spell's weight, and the other four have to be asked for by name.
const FieldFormat* FindField(const FileFormat& format, int table, std::string_view name)
{
    if (table >= 0) {
        const auto tables = FormatTables(format);
        return table < static_cast<int>(tables.size())
                   ? findIn(tables[static_cast<size_t>(table)]->row, name)
                   : nullptr;
    }
    for (const FormatPart& p : format.parts)
        if ((p.is == FormatPart::Is::Field || p.is == FormatPart::Is::Count) &&
            FieldNamed(p.field, name))
            return &p.field;
    return nullptr;
}

// The switch has no default, so a compiler that checks switches over enums can point out a kind
// without a case. The return after it serves a value outside the enum.
const char* KindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Whole: return "whole";
    case FieldKind::Number: return "number";
    case FieldKind::Text: return "text";
    case FieldKind::Folder: return "folder";
    case FieldKind::Picture: return "picture";
    case FieldKind::Sound: return "sound";
    case FieldKind::Music: return "music";
    case FieldKind::Element: return "element";
    case FieldKind::Special: return "special";
    case FieldKind::Flag: return "flag";
    case FieldKind::Row: return "row";
    }
    return "text";
}

// Goes through the conditions in the order of the table and returns the first that holds, or null
// when the value is not unusual. A NaN fails each comparison and so counts as usual. The pointer
// leads into `field`, which must live as long as it is used.
const Unusual* UnusualFor(const FieldFormat& field, double value)
{
    for (const Unusual& u : field.unusual) {
        const bool hit = u.when == Unusual::When::Below     ? value < u.bound
                         : u.when == Unusual::When::AtMost  ? value <= u.bound
                         : u.when == Unusual::When::Equal   ? value == u.bound
                         : u.when == Unusual::When::AtLeast ? value >= u.bound
                                                            : value > u.bound;
        if (hit)
            return &u;
    }
    return nullptr;
}

// True when the row is nothing but the thing it is named after, as a game track is. The test of
// the size is needed: a row of sounds.txt has a number called "spell type" like the row itself,
// but a sound beside it, so its values are named one by one.
bool NumberedRow(const FieldFormat& field, const FormatPart* rows)
{
    return rows && rows->row.size() == 1 && field.name == rows->rowName;
}

// Three results are possible. A row that is its own value gives "game track 1"; a value within a
// row gives its name and the row, "the name of MOD 1" for row 0 of index.txt; with no rows part or
// a negative row it is the name alone, "the shield cost".
std::string ReportName(const FieldFormat& field, const FormatPart* rows, int row)
{
    if (row >= 0 && NumberedRow(field, rows))
        return rows->rowName + " " + std::to_string(row + rows->firstNumber);
    std::string name = field.reportName.empty() ? "the " + field.name : field.reportName;
    if (rows && row >= 0)
        name += " of " + rows->rowName + rows->rowWord + std::to_string(row + rows->firstNumber);
    return name;
}

} // namespace zb
