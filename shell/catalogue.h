#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// frmMod Load: reads index.txt into the catalogue and shows the remembered MOD.
void ReadCatalogue(Engine& e);
// Shows catalogue entry i in the selector and makes it current.
void ShowMod(Engine& e, int32_t i);
void SelectorPrevious(Engine& e);   // "<<"
void SelectorNext(Engine& e);       // ">>"
void SelectorRun(Engine& e);        // "Run MOD"
void SelectorOpenIndex(Engine& e);  // "MOD Index File..."

} // namespace zb
