// Reading iface.txt at the MOD root: the five sub-folders and the eight captions.
#include "content/iface.h"

#include "content/format_reader.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/files.h"

namespace zb {

// Fills the interface settings in file order: the help folder, the data, base, mask and music
// folders, a separator, then the captions, which also go straight to the play window. Each helper
// reads the next field, so reordering the calls would put values in the wrong members.
void ReadIFaceFile(Engine& e)
{
    try {
        ItemReader in = ItemReader::open(ModFilePath(e, "iface.txt"), e.problems, e.sv.texts);
        FormatReader read(in, "iface.txt");
        e.iface.helpFolder = read.text();
        WarnIfOutsideMod(in, in.place(), "", e.iface.helpFolder);
        read.refer(Reference::To::HelpFolder, e.iface.helpFolder, 0);
        // A misspelt folder shows later as every file in it missing: told here once.
        auto folder = [&](const char* without) {
            std::string name = read.text();
            WarnIfOutsideMod(in, in.place(), "", name);
            // The folder is looked up only when there is a log to tell. Its absence is a warning
            // and does not stop the reading.
            if (in.log() && !pathExists(ModFilePath(e, name)))
                in.warn(read.name() + " \"" + name + "\" does not exist in the MOD: " + without);
            return name;
        };
        e.iface.dataFolder = folder("no data file can be read");
        e.iface.baseFolder = folder("every picture is missing");
        e.iface.maskFolder = folder("every mask is missing");
        e.iface.musicFolder = folder("no music plays");
        read.separator();
        // Each caption takes effect as soon as it is read.
        auto caption = [&](IFaceCaption which, std::string IFaceConfig::*inIFace,
                           std::string PlayWindow::*shown) {
            // The assignment runs from right to left, so both members get the same text. If the
            // fifth caption fails to read, the first four stay changed.
            e.play.*shown = e.iface.*inIFace = read.text();
            read.refer(Reference::To::Caption, e.iface.*inIFace, static_cast<int32_t>(which));
        };
        caption(IFaceCaption::SpellList, &IFaceConfig::spellListCaption,
                &PlayWindow::spellListCaption);
        caption(IFaceCaption::Health, &IFaceConfig::healthCaption, &PlayWindow::healthCaption);
        caption(IFaceCaption::Mana, &IFaceConfig::manaCaption, &PlayWindow::manaCaption);
        caption(IFaceCaption::Level, &IFaceConfig::levelCaption, &PlayWindow::levelCaption);
        caption(IFaceCaption::Score, &IFaceConfig::scoreCaption, &PlayWindow::scoreCaption);
        caption(IFaceCaption::Start, &IFaceConfig::startCaption, &PlayWindow::startCaption);
        caption(IFaceCaption::SetHealth, &IFaceConfig::setHealthCaption,
                &PlayWindow::setHealthCaption);
        caption(IFaceCaption::SetMana, &IFaceConfig::setManaCaption, &PlayWindow::setManaCaption);
    } catch (const ReadError& cause) {
        // The current entry may lie outside the slots, so the index is checked before use; outside
        // them the error carries an empty folder name.
        const int i = e.currentMod;
        throw UnzipError(i >= 0 && i < kModSlots ? e.mods[i].folder : std::string(), cause);
    }
}

} // namespace zb
