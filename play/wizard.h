// The player's keys and mouse on the field, and the wizard pass (steering, moving, shield,
// drawing).
#pragma once
#include <cstdint>

#include "core/recording.h"

namespace zb {

struct Engine;

// Windows virtual-key codes the rules name (the Pause key's beside the key bindings).
inline constexpr int16_t kKeyF1 = 112;

// Mouse buttons.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;

struct KeyBindings;

// picKey KeyDown / KeyUp: the first matching row acts, the others are skipped.
void KeyDown(Engine& e, int16_t key);
void KeyUp(Engine& e, int16_t key);
// The row a key matches when pressed or released (the two tables differ in rows and order).
KeyRole DownRole(const KeyBindings& k, int16_t key);
KeyRole UpRole(const KeyBindings& k, int16_t key);
// What a key of that role does when pressed or released, through the input gate: the keyboard
// comes here by the key's row, a replay and the players of play/player.h by the role.
void PressKey(Engine& e, KeyRole role);
void ReleaseKey(Engine& e, KeyRole role);

// Pointer X over the field (or over the "Scheme Game" option), rounded ties to even.
void TrackMouse(Engine& e, double x);
// picFore / picBack MouseDown and MouseUp.
void FieldMouseDown(Engine& e, int button, double x, double y);
void FieldMouseUp(Engine& e, int button);

// The wizard pass: steering, move, clamps, shield and mana, drawing.
void MoveWizard(Engine& e);

} // namespace zb
