// Reading money.txt: the coin, the five weighted pickups and their icons.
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
    const PlacedText coin = in.placedText("the coin picture");
    m.coinPicture = coin.text;
    m.fallSpeed = in.int16("the coin's fall speed");
    m.coinScore = in.int32("the coin's score");
    in.separator();
    m.totalWeight = in.int16("the total weight");
    auto weight = [&](const std::string& field) { return in.int16(field); };
    in.separator();

    // Icons go in outcome order: entry 1 is the new spell, entry 5 the mana.
    m.spellWeight = weight("the new spell's weight");
    const PlacedText spellIcon = in.placedText("the new spell's icon");
    m.spellIcon = spellIcon.text;
    s.imlMIcon.clear();
    s.imlMIconMask.clear();
    AddSpritePair(e, in, spellIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.healthWeight = weight("the health pickup's weight");
    m.healthAmount = in.int32("the health pickup's amount");
    const PlacedText healthIcon = in.placedText("the health pickup's icon");
    m.healthIcon = healthIcon.text;
    AddSpritePair(e, in, healthIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.regenWeight = weight("the regeneration pickup's weight");
    m.regenAmount = in.number("the regeneration pickup's amount");
    const PlacedText regenIcon = in.placedText("the regeneration pickup's icon");
    m.regenIcon = regenIcon.text;
    AddSpritePair(e, in, regenIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.armorWeight = weight("the armor pickup's weight");
    m.armorAmount = in.number("the armor pickup's amount");
    const PlacedText armorIcon = in.placedText("the armor pickup's icon");
    m.armorIcon = armorIcon.text;
    AddSpritePair(e, in, armorIcon, s.imlMIcon, s.imlMIconMask);

    in.separator();
    m.manaWeight = weight("the mana pickup's weight");
    m.manaAmount = in.int32("the mana pickup's amount");
    const PlacedText manaIcon = in.placedText("the mana pickup's icon");
    m.manaIcon = manaIcon.text;
    AddSpritePair(e, in, manaIcon, s.imlMIcon, s.imlMIconMask);

    LoadSpritePair(e, in, {coin, "base" + coin.text}, {coin, "mask" + coin.text}, s.picMoney,
                   s.picMoneyMask);
}

} // namespace zb
