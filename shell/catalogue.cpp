#include "shell/catalogue.h"

#include "content/items.h"
#include "content/mod_files.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/pictures.h"
#include "platform/settings.h"
#include "core/engine.h"
#include "shell/load_mod.h"
#include "platform/window_host.h"
#include "present/options.h"

namespace zb {

namespace {

std::string programFile(const Engine& e, const std::string& name)
{
    return resolvePath(e.sv.programFolder + "\\" + name);
}

// A stored number as the 16-bit value it names; 0 when it is not one.
int16_t storedInt16(const std::string& text)
{
    try {
        return ItemReader("", text).int16Item("");
    } catch (const ReadError&) {
        return 0;
    }
}

} // namespace

void ReadCatalogue(Engine& e)
{
    ItemReader in = ItemReader::open(programFile(e, "index.txt"));
    in.skipHeader();
    const int32_t count = in.int16Item("the number of MODs");
    if (count < 0 || count > kModSlots)
        in.fail(std::to_string(count), "a number of MODs from 0 to " + std::to_string(kModSlots));
    e.modCount = count;
    for (int32_t i = 0; i < count; ++i) {
        in.item("the separator before MOD " + std::to_string(i + 1));
        e.mods[i].name = in.item("the name of MOD " + std::to_string(i + 1));
        e.mods[i].folder = in.item("the folder of MOD " + std::to_string(i + 1));
        e.mods[i].icon = in.item("the icon of MOD " + std::to_string(i + 1));
    }
    int32_t last = storedInt16(e.sv.settings.read("Mods", "LastMod", "0"));
    // A remembered MOD that is no longer listed falls back to the first one.
    if (last < 0 || last >= e.modCount)
        last = 0;
    ShowMod(e, last);
}

void ShowMod(Engine& e, int32_t i)
{
    Selector& s = e.selector;
    if (e.modCount == 0) {
        s.name = "No Mods Available";
        return;
    }
    if (i < 0 || i >= kModSlots)
        throw UnzipError("");
    e.currentMod = static_cast<int16_t>(i);
    const ModEntry& mod = e.mods[i];
    s.name = mod.name;
    auto icon = e.sv.pictures.load(programFile(e, mod.icon));
    if (!icon)
        throw UnzipError(mod.folder);
    s.icon = std::move(*icon);
    s.number = std::to_string(i + 1);
    s.leftEnabled = i != 0;
    s.rightEnabled = i + 1 != e.modCount;
}

void SelectorPrevious(Engine& e)
{
    ShowMod(e, e.currentMod - 1);
}

void SelectorNext(Engine& e)
{
    ShowMod(e, e.currentMod + 1);
}

void SelectorRun(Engine& e)
{
    e.sv.windows.hideSelector();
    SaveSettings(e, [&e] { e.sv.settings.write("Mods", "LastMod", std::to_string(e.currentMod)); });
    LoadMod(e);
}

void SelectorOpenIndex(Engine& e)
{
    e.sv.launcher.openInEditor(programFile(e, "index.txt"));
}

} // namespace zb
