// The checker's caption warning: measured in the main window's fonts and boxes, so in ui.
#include <gtest/gtest.h>

#include "support/check_run.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"
#include "ui/caption_check.h"

namespace zb::test {
namespace {

size_t countOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(CaptionCheck, CaptionsThatFitGiveNoWarning)
{
    const Checked bundled = RunCheck(ZIMBROOL_MODS, "", CheckCaptionsFit);
    EXPECT_EQ(bundled.status, kCheckClean);
    EXPECT_EQ(bundled.output, "2 MODs checked: no errors\n");

    // The fixture's own three warnings are about other files.
    const Checked fixture =
        RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", "Tiny", CheckCaptionsFit);
    EXPECT_EQ(countOf(fixture.output, "iface.txt"), 0u) << fixture.output;
    EXPECT_NE(fixture.output.find("no errors, 3 warnings\n"), std::string::npos);
}

// A caption far too long for its label or button, at its iface.txt line and item.
TEST(CaptionCheck, ACaptionTooLongForItsControlIsWarnedAtItsLine)
{
    const std::string tooLong =
        "A caption a MOD author wrote far too long for any box on the window";
    const struct {
        const char* row; // the iface.txt row as the fixture has it
        const char* key;
        int line;
        const char* what;
    } cases[] = {
        {"Health,Vigour:", "Health,", 11, "the health caption"},
        {"Start,\"START &GO, GO\"", "Start,", 15, "the start button caption"},
        {"Set mana,Aether x 100:", "Set mana,", 17, "the set-up mana caption"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        TinyMod mod(rig);
        std::string iface = readFile(mod.path("iface.txt"));
        const size_t at = iface.find(c.row);
        ASSERT_NE(at, std::string::npos);
        iface.replace(at, std::string(c.row).size(), c.key + tooLong);
        writeFile(mod.path("iface.txt"), iface);

        const Checked result =
            RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder, CheckCaptionsFit);
        EXPECT_EQ(result.status, kCheckClean);
        const std::string warning = mod.folder + "/iface.txt:" + std::to_string(c.line) +
                                    ": warning: " + c.what + " \"" + tooLong +
                                    "\" does not fit its control at the design size: it is "
                                    "shown shortened [item 2]\n";
        EXPECT_NE(result.output.find(warning), std::string::npos) << result.output;
        EXPECT_EQ(countOf(result.output, "iface.txt"), 1u) << result.output;
        EXPECT_NE(result.output.find("no errors, 4 warnings\n"), std::string::npos);
    }
}

} // namespace
} // namespace zb::test
