// The coins: adding one, the coin pass, catching one and its weighted reward.
#include "play/coins.h"

#include "core/engine.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "platform/random.h"
#include "play/meters.h"
#include "play/passes.h"
#include "play/spell_list.h"
#include "present/draw.h"

namespace zb {

namespace {

// Score and the weighted roll; applies the reward. Returns the group whose icon is to be
// shown, 0 for none.
int32_t Reward(Engine& e)
{
    e.game.score += ByDifficulty(e, e.money.coinScore);
    const MoneyConfig& m = e.money;
    const int16_t r = saturate<int16_t>(rollOneTo(m.totalWeight, e.sv.random.next()));
    const int16_t weights[kPickupIcons] = {m.spellWeight, m.healthWeight, m.regenWeight,
                                           m.armorWeight, m.manaWeight};
    int32_t k = 0; // 0: the roll lies above the sum of the weights
    for (int32_t i = 1, sum = 0; i <= kPickupIcons && k == 0; ++i) {
        sum += weights[i - 1];
        if (r <= sum)
            k = i;
    }
    if (k == 1 && e.spellsAvailable >= e.spellTypeCount)
        k = 0; // every spell is already there
    // Heard before the reward, which may end the game.
    e.sounds.record(SoundKind::CoinCaught, k);
    switch (k) {
    case 1:
        ++e.spellsAvailable;
        RefreshSpellList(e);
        break;
    case 2: HealthMeter(e, m.healthAmount, '+'); break;
    case 3: e.wizard.manaRegen += m.regenAmount; break;
    case 4: e.wizard.armor += m.armorAmount; break;
    case 5: ManaMeter(e, m.manaAmount, '+'); break;
    default: break;
    }
    return k;
}

// The reward's icon for this frame only, centred on the wizard.
void ShowIcon(Engine& e, int32_t k)
{
    if (k == 0)
        return;
    const SpriteStore& sp = e.sprites;
    const Surface& icon = ImageEntry(sp.imlMIcon, k - 1);
    const Surface& mask = ImageEntry(sp.imlMIconMask, k - 1);
    DrawOnField(e, icon, mask, roundToInt16(CentreOn(e.wizard.x, sp.picWiz.width, icon.width)),
                roundToInt16(CentreOn(e.wizard.y, sp.picWiz.height, mask.height)));
}

// A health reward below 1 could end the game (and run a frame) inside the pickup.
bool rewardMayEndGame(const Engine& e)
{
    return e.money.healthWeight != 0 && HitMayEndGame(e, -double(e.money.healthAmount));
}

} // namespace

bool AddCoin(Engine& e, int16_t x, int16_t y)
{
    if (!e.coins.append(MoneyDrop{x, y}))
        return false;
    e.sounds.record(SoundKind::CoinDropped);
    return true;
}

void RemoveCoin(Engine& e, int32_t s)
{
    e.coins.removeAt(s);
}

void PickUpCoin(Engine& e, int32_t c)
{
    const int32_t k = Reward(e);
    RemoveCoin(e, c);
    ShowIcon(e, k);
}

void MoveCoins(Engine& e)
{
    SweepDown sweep(e.coins);
    const SpriteStore& sp = e.sprites;
    const Surface& pic = sp.picMoney;
    for (int32_t c = sweep.first(); c >= 0; --c) {
        MoneyDrop& coin = e.coins[static_cast<size_t>(c)];
        const int32_t y = int32_t(coin.y) + e.money.fallSpeed;
        if (y < INT16_MIN || y > INT16_MAX) {
            sweep.remove(c); // beyond 16 bits it can never come back to be caught
            continue;
        }
        coin.y = static_cast<int16_t>(y);
        DrawOnField(e, pic, sp.picMoneyMask, coin.x, coin.y);

        if (OverlapsWizard(e, coin.x, coin.y, pic)) {
            if (rewardMayEndGame(e)) {
                // The coin leaves by its own shift-down: the pass resumes below it.
                if (!RunNestedInSweep(e, sweep, c, c - 1, [&] { PickUpCoin(e, c); }))
                    return;
            } else {
                ShowIcon(e, Reward(e));
                sweep.remove(c);
            }
        } else if (int32_t(coin.y) + pic.height > e.fieldHeight()) {
            sweep.remove(c);
        } else {
            sweep.keep(c);
        }
    }
    sweep.finish();
}

} // namespace zb
