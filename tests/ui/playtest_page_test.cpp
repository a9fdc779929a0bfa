// The play-test's page: a figure with no games behind it shows a dash and says why.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "ui/playtest_report.h"

namespace zb {
namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t occurrences(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// The committed small report: its novice wins none of level 1. A level 2 that no novice
// reached is added.
TEST(PlaytestPage, AFigureWithoutGamesIsADashAndSaysWhy)
{
    std::ifstream in(ZIMBROOL_GOLDEN "/../playtest/zorbleflux_normal.json");
    Json report = Json::parse(in);
    Json& novice = report["cases"][0];
    ASSERT_EQ(novice["player"], "novice");
    ASSERT_EQ(novice["levels"][0]["wins"], 0);
    Json unreached = novice["levels"][0];
    unreached["level"] = 2;
    unreached["games"] = 0;
    novice["levels"].push_back(unreached);

    test::TempFolder folder;
    const std::string path = folder.path() + "/report.html";
    ASSERT_TRUE(WritePlaytestPage(report, path));
    const std::string page = readAll(path);

    const std::string unwonDash =
        "<td title=\"no game won this level, so none has a time to clear\">&mdash;</td>";
    const std::string unreachedDash = "<td title=\"no game reached this level\">&mdash;</td>";
    EXPECT_EQ(page.find("0.0 (0.0 to 0.0)"), std::string::npos);
    // Level 1 of the novice: only its time to clear is a dash; the steady and expert won.
    const size_t novice1 = page.find("<tr><td>1</td><td>8</td>");
    ASSERT_NE(novice1, std::string::npos);
    const std::string row1 = page.substr(novice1, page.find("</tr>", novice1) - novice1);
    EXPECT_NE(row1.find(unwonDash), std::string::npos) << row1;
    EXPECT_EQ(row1.find(unreachedDash), std::string::npos) << row1;
    EXPECT_NE(row1.find("0 % (0 to"), std::string::npos) << row1;
    // Level 2, unreached: every figure of games played is a dash, seven of them.
    const size_t novice2 = page.find("<tr><td>2</td><td>0</td>");
    ASSERT_NE(novice2, std::string::npos);
    const std::string row2 = page.substr(novice2, page.find("</tr>", novice2) - novice2);
    EXPECT_EQ(occurrences(row2, unreachedDash), 7u) << row2;
    // The footnotes under the novice's table, once each; the other players won every level.
    EXPECT_NE(page.find("&mdash; no game won this level, so none has a time to clear.</p>"),
              std::string::npos);
    EXPECT_NE(page.find("&mdash; no game reached this level.</p>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "class=\"note\""), 2u);
}

} // namespace
} // namespace zb
