// Reading iface.txt at the MOD root: the five sub-folders and the eight captions.
#include "content/iface.h"

#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/files.h"

namespace zb {

void ReadIFaceFile(Engine& e)
{
    try {
        ItemReader in = ItemReader::open(ModFilePath(e, "iface.txt"), e.problems, e.sv.texts);
        in.skipHeader();
        e.iface.helpFolder = in.text("the help folder");
        WarnIfOutsideMod(in, in.place(), "", e.iface.helpFolder);
        in.refer(Reference::To::HelpFolder, e.iface.helpFolder, 0, "the help folder");
        // A misspelt folder shows later as every file in it missing: told here once.
        auto folder = [&](const char* what, const char* without) {
            std::string name = in.text(what);
            WarnIfOutsideMod(in, in.place(), "", name);
            if (in.log() && !pathExists(ModFilePath(e, name)))
                in.warn(std::string(what) + " \"" + name +
                        "\" does not exist in the MOD: " + without);
            return name;
        };
        e.iface.dataFolder = folder("the data folder", "no data file can be read");
        e.iface.baseFolder = folder("the base picture folder", "every picture is missing");
        e.iface.maskFolder = folder("the mask picture folder", "every mask is missing");
        e.iface.musicFolder = folder("the music folder", "no music plays");
        in.separator();
        // Each caption takes effect as soon as it is read.
        auto caption = [&](IFaceCaption which, std::string IFaceConfig::*inIFace,
                           std::string PlayWindow::*shown, const char* what) {
            e.play.*shown = e.iface.*inIFace = in.text(what);
            in.refer(Reference::To::Caption, e.iface.*inIFace, static_cast<int32_t>(which), what);
        };
        caption(IFaceCaption::SpellList, &IFaceConfig::spellListCaption,
                &PlayWindow::spellListCaption, "the spell list caption");
        caption(IFaceCaption::Health, &IFaceConfig::healthCaption, &PlayWindow::healthCaption,
                "the health caption");
        caption(IFaceCaption::Mana, &IFaceConfig::manaCaption, &PlayWindow::manaCaption,
                "the mana caption");
        caption(IFaceCaption::Level, &IFaceConfig::levelCaption, &PlayWindow::levelCaption,
                "the level caption");
        caption(IFaceCaption::Score, &IFaceConfig::scoreCaption, &PlayWindow::scoreCaption,
                "the score caption");
        caption(IFaceCaption::Start, &IFaceConfig::startCaption, &PlayWindow::startCaption,
                "the start button caption");
        caption(IFaceCaption::SetHealth, &IFaceConfig::setHealthCaption,
                &PlayWindow::setHealthCaption, "the set-up health caption");
        caption(IFaceCaption::SetMana, &IFaceConfig::setManaCaption, &PlayWindow::setManaCaption,
                "the set-up mana caption");
    } catch (const ReadError& cause) {
        const int i = e.currentMod;
        throw UnzipError(i >= 0 && i < kModSlots ? e.mods[i].folder : std::string(), cause);
    }
}

} // namespace zb
