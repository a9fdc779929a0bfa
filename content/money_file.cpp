#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"

namespace zb {

void ReadMoneyFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "money.txt");
    in.skipHeader();
    MoneyConfig& m = e.money;
    SpriteStore& s = e.sprites;
    m.coinPicture = in.text("the coin picture");
    m.fallSpeed = in.int16("the coin's fall speed");
    m.coinScore = in.int32("the coin's score");
    in.separator();
    m.totalWeight = in.int16("the total weight");
    in.separator();

    // Icons go in outcome order: entry 1 is the new spell, entry 5 the mana.
    m.spellWeight = in.int16("the new spell's weight");
    m.spellIcon = in.text("the new spell's icon");
    s.imlMIcon.clear();
    s.imlMIconMask.clear();
    AddSpritePair(e, m.spellIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.healthWeight = in.int16("the health pickup's weight");
    m.healthAmount = in.int32("the health pickup's amount");
    m.healthIcon = in.text("the health pickup's icon");
    AddSpritePair(e, m.healthIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.regenWeight = in.int16("the regeneration pickup's weight");
    m.regenAmount = in.number("the regeneration pickup's amount");
    m.regenIcon = in.text("the regeneration pickup's icon");
    AddSpritePair(e, m.regenIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.armorWeight = in.int16("the armor pickup's weight");
    m.armorAmount = in.number("the armor pickup's amount");
    m.armorIcon = in.text("the armor pickup's icon");
    AddSpritePair(e, m.armorIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.manaWeight = in.int16("the mana pickup's weight");
    m.manaAmount = in.int32("the mana pickup's amount");
    m.manaIcon = in.text("the mana pickup's icon");
    AddSpritePair(e, m.manaIcon, s.imlMIcon, s.imlMIconMask);

    s.picMoney = LoadPicture(e, BasePicturePath(e, "base" + m.coinPicture));
    s.picMoneyMask = LoadPicture(e, MaskPicturePath(e, "mask" + m.coinPicture));
}

} // namespace zb
