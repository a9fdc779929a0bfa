// The fixture MOD "Tiny" copied into a test's temporary folder, so the test can change it.
#pragma once
#include <filesystem>
#include <string>

#include "content/iface.h"
#include "shell/load_mod.h"
#include "support/fakes.h"

namespace zb::test {

// A copy of the fixture MOD "Tiny" in the rig's temporary folder, so a test can change
// one of its files. Catalogue entry 0 points at it.
struct TinyMod {
    explicit TinyMod(Rig& owner) : rig(owner)
    {
        folder = rig.dir.filePath("Tiny");
        std::filesystem::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", folder,
                              std::filesystem::copy_options::recursive);
        Engine& e = rig.e();
        PickOnlyMod(e, ModInFolder(folder));
    }
    // What LoadMod does before the data files: the paths and iface.txt.
    void readIFace()
    {
        Engine& e = rig.e();
        e.game.modPath = folder + "\\";
        e.game.modName = "Tiny";
        ReadIFaceFile(e);
    }
    // Replaces a data file's lines (LF line ends).
    void writeData(const std::string& name, const std::string& text)
    {
        writeFile(folder + "/data/" + name, text);
    }
    std::string path(const std::string& relative) const { return folder + "/" + relative; }

    Rig& rig;
    std::string folder;
};

} // namespace zb::test
