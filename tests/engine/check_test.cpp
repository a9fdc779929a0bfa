// The MOD checker on the bundled MODs, the fixture catalogue and broken copies of a MOD.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/qt/qt_services.h"
#include "shell/check.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

struct Checked {
    int status;
    std::string output;
};

Checked check(const std::string& programFolder, const std::string& mod)
{
    QtPictureLoader pictures;
    std::ostringstream out;
    const int status = CheckMods(pictures, programFolder, "", mod, out);
    return {status, out.str()};
}

TEST(CheckMods, CleanModsPrintOnlyTheSummary)
{
    EXPECT_EQ(check(ZIMBROOL_MODS, "").output, "2 MODs checked: no errors\n");
    const Checked tiny = check(std::string(ZIMBROOL_FIXTURES) + "/mods", "Tiny");
    EXPECT_EQ(tiny.status, kCheckClean);
    EXPECT_EQ(tiny.output, "1 MOD checked: no errors\n");
}

TEST(CheckMods, ReportsFileAndLineOfWhatStopsTheLoad)
{
    struct Case {
        const char* file;
        std::string text;
        std::string reported;
    } cases[] = {
        {"enemy.txt", "Enemies\n\nCount,1\nRow 1\nName,Blob\nHealth 10\n",
         "/data/enemy.txt:7: error: expected the health of enemy type row 0"},
        {"wizweapon.txt", "Spells\n\nCount,1\nAvailable,0\n",
         "/data/wizweapon.txt:4: error: expected at least one available spell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Rig rig;
        TinyMod broken(rig);
        broken.writeData(c.file, c.text);
        const Checked result = check(std::string(ZIMBROOL_FIXTURES) + "/mods", broken.folder);
        EXPECT_EQ(result.status, kCheckErrors);
        EXPECT_NE(result.output.find(broken.folder + c.reported), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("1 MOD checked: 1 with errors\n"), std::string::npos);
    }
}

TEST(CheckMods, CannotRunWithoutTheModOrItsIndex)
{
    const Checked unknown = check(ZIMBROOL_MODS, "No Such MOD");
    EXPECT_EQ(unknown.status, kCheckCannotRun);
    EXPECT_EQ(unknown.output, "zimbrool: no MOD named or in the folder \"No Such MOD\"\n");

    Rig rig; // an empty program folder: no index.txt
    const Checked noIndex = check(rig.dir.path().toStdString(), "");
    EXPECT_EQ(noIndex.status, kCheckCannotRun);
    EXPECT_NE(noIndex.output.find("index.txt: error: expected an existing, readable file"),
              std::string::npos)
        << noIndex.output;
}

} // namespace
} // namespace zb::test
