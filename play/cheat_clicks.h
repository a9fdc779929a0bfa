// Clicks on enemies with the cheats on: morphing with the right button, poking with the left.
#pragma once

namespace zb {

struct Engine;

// Right click with the morphable cheat: every enemy under the pointer (edges included)
// becomes the next enemy type, checked or not, wrapping to type 0.
void MorphEnemies(Engine& e, int button, double x, double y);
// Left click with the pokable cheat: every enemy under the pointer leaves, with its coin roll.
void PokeEnemies(Engine& e, int button, double x, double y);

} // namespace zb
