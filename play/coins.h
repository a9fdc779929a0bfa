// The coins: adding one, the coin pass, catching one and its weighted reward.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// Appends a coin. Refused (false, nothing written) when the table of 501 coins is full.
bool AddCoin(Engine& e, int16_t x, int16_t y);

// The coin pass: every coin falls, is drawn and may be caught by the wizard.
void MoveCoins(Engine& e);

// The wizard caught coin c: score, one weighted reward with its icon, the coin leaves.
void PickUpCoin(Engine& e, int32_t c);

// Takes coin s out; the later coins move down one slot.
void RemoveCoin(Engine& e, int32_t s);

} // namespace zb
