// Reading enemy.txt and enmweapon.txt: the enemy types and enemy weapons with their pictures.
#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"

namespace zb {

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
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        const std::string row = RowName("enemy type", r);
        in.separator();
        EnemyType& t = e.enemyTypes[r];
        t.name = in.text("the name of " + row);
        t.health = in.int32("the health of " + row);
        t.speed = in.int32("the speed of " + row);
        t.weaponType = in.int32("the weapon type of " + row);
        in.refer(Reference::To::EnemyWeapon, "", t.weaponType, "the weapon type of " + row);
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.fireChance = in.int32("the fire chance of " + row);
        t.turnRange = in.int32("the turn range of " + row);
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
            in.refer(Reference::To::EnemyType, "", t.childType, "the child type of " + row);
            t.childCount = in.int32("the child count of " + row);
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
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.speed = in.int32("the speed of " + row);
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
