// The health and mana meters: changing the value, clamping, and the bar, text and border.
#include "play/meters.h"

#include <cmath>

#include "core/engine.h"
#include "core/numbers.h"
#include "play/level_end.h"

namespace zb {

namespace {

// Red up to a third of the maximum (floored), yellow up to two thirds, cyan above.
int32_t borderColor(double value, int32_t maximum)
{
    if (value <= intFloor(maximum / 3.0))
        return kMeterRed;
    if (value <= intFloor(maximum / 3.0 * 2))
        return kMeterYellow;
    return kMeterCyan;
}

} // namespace

void HealthMeter(Engine& e, double amount, char op)
{
    WizardStats& w = e.wizard;
    // A damage of 0 / 0 (zero armour) is no number: it must not read as a fatal blow.
    if (std::isnan(amount))
        op = ' ';
    if (op == '+')
        w.health = roundToInt32(w.health + amount);
    else if (op == '-')
        w.health = roundToInt32(w.health - amount);
    else if (op == 'c')
        w.health = roundToInt32(amount);
    if (w.health > w.maxHealth)
        w.health = w.maxHealth;
    else if (w.health < 0)
        w.health = 0;
    if (e.cheats.unlimitedHealth)
        w.health = w.maxHealth;

    MeterView& m = e.healthMeter;
    m.scaleWidth = w.maxHealth;
    m.barWidth = w.health;
    m.text = "Armor: " + formatGeneral(w.armor) + "x [" + std::to_string(w.health) + " / " +
             std::to_string(w.maxHealth) + "]";
    m.borderColor = borderColor(w.health, w.maxHealth);

    if (w.health <= 0 && !e.finalFrame)
        EndLevel(e, false);
}

void ManaMeter(Engine& e, double amount, char op)
{
    WizardStats& w = e.wizard;
    if (std::isnan(amount))
        op = ' '; // changes nothing, still clamps and redraws
    if (op == '+') {
        if (w.mana == w.maxMana)
            return; // full: nothing changes and nothing is redrawn
        w.mana += amount;
    } else if (op == '-') {
        w.mana -= amount;
    } else if (op == 'c') {
        w.mana = amount;
    }
    if (w.mana > w.maxMana)
        w.mana = w.maxMana;
    else if (w.mana < 0)
        w.mana = 0;
    if (e.cheats.unlimitedMana)
        w.mana = w.maxMana;

    MeterView& m = e.manaMeter;
    m.scaleWidth = w.maxMana;
    m.barWidth = w.mana;
    m.text = "Increase: " + formatGeneral(w.manaRegen) + "x [" +
             std::to_string(static_cast<long long>(intFloor(w.mana))) + " / " +
             std::to_string(w.maxMana) + "]";
    m.borderColor = borderColor(w.mana, w.maxMana);
}

} // namespace zb
