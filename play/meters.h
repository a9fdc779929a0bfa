// The health and mana meters: how health and mana change, but for the shield's absorption.
#pragma once

namespace zb {

struct Engine;

// The only ways health and mana change (but for the shield's absorption).
// op is '+' (add), '-' (subtract) or 'c' (set); any other op only clamps and redraws.
void HealthMeter(Engine& e, double amount, char op);
void ManaMeter(Engine& e, double amount, char op);

// Border colours of the bars, in the stored colour form.
inline constexpr int kMeterRed = 0xFF;
inline constexpr int kMeterYellow = 0xFFFF;
inline constexpr int kMeterCyan = 0xFFFF00;

} // namespace zb
