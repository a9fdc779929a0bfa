// Reading money.txt: the coin, the five weighted pickups and their icons.
#include "content/format_reader.h"
#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"

namespace zb {

void ReadMoneyFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "money.txt");
    FormatReader read(in, "money.txt");
    MoneyConfig& m = e.money;
    SpriteStore& s = e.sprites;
    const PlacedText coin = read.placedText();
    m.coinPicture = coin.text;
    m.fallSpeed = read.int16();
    m.coinScore = read.int32();
    read.separator();
    // A reward is rolled from 1 to the total weight against the weights added up in turn.
    m.totalWeight = read.int16();
    read.separator();

    // Icons go in outcome order: entry 1 is the new spell, entry 5 the mana.
    const auto icon = [&](std::string& name) {
        const PlacedText picture = read.placedText();
        name = picture.text;
        AddSpritePair(e, in, picture, s.imlMIcon, s.imlMIconMask);
    };
    m.spellWeight = read.int16();
    s.imlMIcon.clear();
    s.imlMIconMask.clear();
    icon(m.spellIcon);

    read.separator();
    m.healthWeight = read.int16();
    m.healthAmount = read.int32();
    icon(m.healthIcon);

    read.separator();
    m.regenWeight = read.int16();
    m.regenAmount = read.number();
    icon(m.regenIcon);

    read.separator();
    m.armorWeight = read.int16();
    m.armorAmount = read.number();
    icon(m.armorIcon);

    read.separator();
    m.manaWeight = read.int16();
    m.manaAmount = read.int32();
    icon(m.manaIcon);

    LoadSpritePair(e, in, {coin, "base" + coin.text}, {coin, "mask" + coin.text}, s.picMoney,
                   s.picMoneyMask);
}

} // namespace zb
