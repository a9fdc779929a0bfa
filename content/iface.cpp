#include "content/iface.h"

#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/files.h"

namespace zb {

void ReadIFaceFile(Engine& e)
{
    try {
        ItemReader in = ItemReader::open(resolvePath(e.game.modPath + "iface.txt"), e.problems);
        in.skipHeader();
        e.iface.helpFolder = in.text("the help folder");
        in.refer(Reference::To::HelpFolder, e.iface.helpFolder, 0, "the help folder");
        e.iface.dataFolder = in.text("the data folder");
        e.iface.baseFolder = in.text("the base picture folder");
        e.iface.maskFolder = in.text("the mask picture folder");
        e.iface.musicFolder = in.text("the music folder");
        in.separator();
        // Each caption takes effect as soon as it is read.
        e.play.spellListCaption = e.iface.spellListCaption = in.text("the spell list caption");
        e.play.healthCaption = e.iface.healthCaption = in.text("the health caption");
        e.play.manaCaption = e.iface.manaCaption = in.text("the mana caption");
        e.play.levelCaption = e.iface.levelCaption = in.text("the level caption");
        e.play.scoreCaption = e.iface.scoreCaption = in.text("the score caption");
        e.play.startCaption = e.iface.startCaption = in.text("the start button caption");
        e.play.setHealthCaption = e.iface.setHealthCaption = in.text("the set-up health caption");
        e.play.setManaCaption = e.iface.setManaCaption = in.text("the set-up mana caption");
    } catch (const ReadError& cause) {
        const int i = e.currentMod;
        throw UnzipError(i >= 0 && i < kModSlots ? e.mods[i].folder : std::string(), cause);
    }
}

} // namespace zb
