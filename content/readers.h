// The MOD's data-file readers, one for each file of the data folder.
#pragma once

namespace zb {

struct Engine;

// The MOD's data-file readers. Each reads its file from the data folder in one pass and
// fills its records, tables and pictures; any failure is a ReadError naming the file, the
// line and the item. Indices that rows hold (weapon, child, created types) are not checked
// here: the code that uses them checks them.

// game.txt: the two score factors and the three explosion pictures.
void ReadGameFile(Engine& e);
// wizard.txt: the wizard's numbers and pictures.
void ReadWizardFile(Engine& e);
// enemy.txt: the enemy types, their pictures and the start panel's type list.
void ReadEnemyFile(Engine& e);
// enmweapon.txt: the enemy weapons and their pictures.
void ReadEnemyWeaponFile(Engine& e);
// wizweapon.txt: spell types and pictures, spellsAvailable.
void ReadSpellFile(Engine& e);
// money.txt: the coin and the five weighted pickups.
void ReadMoneyFile(Engine& e);
// music.txt: the menu, victory and defeat tracks and the game-track cycle.
void ReadMusicFile(Engine& e);
// sounds.txt, optional: the sound of each event, checked to exist. Without it, no sounds.
void ReadSoundFile(Engine& e);
// feedback.txt, optional: how the field answers a hit, and the tinted pictures of a flash.
// Without it, none. Read after the enemy and wizard pictures.
void ReadFeedbackFile(Engine& e);

} // namespace zb
