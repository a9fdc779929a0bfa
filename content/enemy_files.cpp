// Reading enemy.txt and enmweapon.txt: the enemy types and enemy weapons with their pictures,
// and the warning for children that lead back to their parent.
#include <vector>

#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"
#include "core/loaded_rows.h"

namespace zb {

namespace {

// Whether the children of row r, and theirs, lead back to r: then every death makes new
// enemies and the level is never won.
bool childrenComeBack(const Engine& e, int32_t r)
{
    int32_t t = r;
    for (int32_t step = 0; step <= e.enemyTypeMax; ++step) {
        const EnemyType& type = e.enemyTypes[static_cast<size_t>(t)];
        if (type.special != Special::Mommy || type.childCount < 1 ||
            !EnemyTypeLoaded(e, type.childType))
            return false;
        t = type.childType;
        if (t == r)
            return true;
    }
    return false;
}

void warnChildLoops(const Engine& e, const ItemReader& in, const std::vector<ItemPlace>& childAt)
{
    for (int32_t r = 0; r <= e.enemyTypeMax; ++r) {
        if (!childrenComeBack(e, r))
            continue;
        const EnemyType& t = e.enemyTypes[static_cast<size_t>(r)];
        in.unusual(childAt[static_cast<size_t>(r)], "the child type of " + RowName("enemy type", r),
                   t.childType,
                   t.childType == r ? "it is its own type: every death makes new ones and the "
                                      "level can never be won"
                                    : "its children's children lead back to it: every death "
                                      "makes new ones and the level can never be won",
                   "a type that is not a mommy");
    }
}

} // namespace

void ReadEnemyFile(Engine& e)
{
    CheckList& list = e.setup.wumkinTypes;
    list.items.clear();
    list.checked.clear();
    ++list.version;
    SpriteStore& s = e.sprites;
    s.imlWumkin.clear();
    s.imlWumMask.clear();

    ItemReader in = OpenDataFile(e, "enemy.txt");
    in.skipHeader();
    // A negative count reads as none, so the last index is -1 and never wraps.
    const CountedRows rows = in.rows("the number of enemy types", kTypeSlots);
    std::vector<ItemPlace> childAt(static_cast<size_t>(rows.count));
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        const std::string row = RowName("enemy type", r);
        in.separator();
        EnemyType& t = e.enemyTypes[r];
        t.name = in.text("the name of " + row);
        t.health = in.int32("the health of " + row);
        if (t.health <= 0)
            in.unusual("the health of " + row, t.health, "it dies at the first hit", "10 to 100");
        t.speed = in.int32("the speed of " + row);
        if (t.speed < 0 || t.speed > kFieldWidth)
            in.unusual("the speed of " + row, t.speed,
                       t.speed < 0 ? "it moves against its direction and sticks to the edges"
                                   : "it crosses the whole field in one frame",
                       "1 to 5");
        t.weaponType = in.int32("the weapon type of " + row);
        in.refer(Reference::To::EnemyWeapon, "", t.weaponType, "the weapon type of " + row);
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.fireChance = in.int32("the fire chance of " + row);
        t.turnRange = in.int32("the turn range of " + row);
        // A turn is a roll from 1 to the turn range that comes out 1 to 4 (1: up).
        if (t.turnRange <= 1)
            in.unusual("the turn range of " + row, t.turnRange,
                       t.turnRange < 0 ? "it never turns by itself and only bounces off the edges"
                                       : "it turns up every frame and sticks to the top edge",
                       "20 to 100");
        t.element = in.text("the element of " + row);
        in.refer(Reference::To::EnemyElement, t.element, 0, "the element of " + row);
        t.killScore = in.int32("the kill score of " + row);
        t.moneyChance = in.int16("the money chance of " + row);
        t.special = ReadSpecial(in,
                                {{"mommy", Special::Mommy},
                                 {"deathshoot", Special::DeathShoot},
                                 {"polyimmune", Special::PolyImmune}},
                                "the special of " + row);
        if (t.special == Special::Mommy) {
            t.childType = in.int32("the child type of " + row);
            childAt[static_cast<size_t>(r)] = in.place();
            in.refer(Reference::To::EnemyType, "", t.childType, "the child type of " + row);
            t.childCount = in.int32("the child count of " + row);
            if (t.childCount >= kEnemySlots)
                in.unusual("the child count of " + row, t.childCount,
                           "one death fills the field's " + std::to_string(kEnemySlots) +
                               " places for enemies",
                           "1 to 10");
        } else if (t.special == Special::DeathShoot) {
            t.deathShotWeapon = in.int32("the death-shot weapon of " + row);
            in.refer(Reference::To::EnemyWeapon, "", t.deathShotWeapon,
                     "the death-shot weapon of " + row);
        }
        AddSpritePair(e, in, picture, s.imlWumkin, s.imlWumMask);
        list.items.push_back(t.name);
        list.checked.push_back(false);
    }
    e.enemyTypeMax = r - 1;
    in.endRows(rows);
    warnChildLoops(e, in, childAt);
}

void ReadEnemyWeaponFile(Engine& e)
{
    e.enemyShots.count = 0;
    SpriteStore& s = e.sprites;
    s.imlWumWeap.clear();
    s.imlWumWeapMask.clear();

    ItemReader in = OpenDataFile(e, "enmweapon.txt");
    in.skipHeader();
    const CountedRows rows = in.rows("the number of enemy weapons", kTypeSlots);
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        const std::string row = RowName("enemy weapon", r);
        in.separator();
        EnemyWeaponType& t = e.enemyWeaponTypes[r];
        t.name = in.text("the name of " + row);
        t.power = in.int32("the power of " + row);
        if (t.power < 0)
            in.unusual("the power of " + row, t.power, "a hit heals the wizard", "5 to 50");
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.speed = in.int32("the speed of " + row);
        if (t.speed <= 0)
            in.unusual("the speed of " + row, t.speed,
                       t.speed == 0 ? "its shots stay where they are fired"
                                    : "its shots rise and never reach the wizard",
                       "2 to 8");
        t.special =
            ReadSpecial(in, {{"createwumkin", Special::CreateWumkin}}, "the special of " + row);
        if (t.special == Special::CreateWumkin) {
            t.createdType = in.int32("the created type of " + row);
            in.refer(Reference::To::EnemyType, "", t.createdType, "the created type of " + row);
        }
        AddSpritePair(e, in, picture, s.imlWumWeap, s.imlWumWeapMask);
    }
    e.enemyWeaponTypeCount = r;
    in.endRows(rows);
}

} // namespace zb
