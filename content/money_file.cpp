// Reading money.txt: the coin, the five weighted pickups and their icons.
#include <type_traits>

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

    // The four rewards that add an amount: a whole one (health, mana) or a fraction.
    const auto reward = [&](int16_t& weight, auto& amount, std::string& iconName) {
        read.separator();
        weight = read.int16();
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(amount)>, int32_t>)
            amount = read.int32();
        else
            amount = read.number();
        icon(iconName);
    };
    reward(m.healthWeight, m.healthAmount, m.healthIcon);
    reward(m.regenWeight, m.regenAmount, m.regenIcon);
    reward(m.armorWeight, m.armorAmount, m.armorIcon);
    reward(m.manaWeight, m.manaAmount, m.manaIcon);

    LoadSpritePair(e, in, {coin, "base" + coin.text}, {coin, "mask" + coin.text}, s.picMoney,
                   s.picMoneyMask);
}

} // namespace zb
