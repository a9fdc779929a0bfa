// Every bundled MOD of mods/index.txt, through the real readers: every file parses, every
// picture has its pair at the same size, every type a row names exists, every music file
// is a MIDI file, every shipped scheme loads whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "content/scheme_file.h"
#include "content/setup_panel.h"
#include "platform/files.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"
#include "support/fakes.h"

namespace zb::test {
namespace {

// Loads each bundled MOD into a real engine and checks that its pictures, type rows, music and
// schemes fit together. The first test walks the catalogue, reads each MOD's tables into the same
// engine, checks the cross references between them and then compares each scheme with the text the
// panel would write for it. The second loads each MOD the way the panel shows it and follows the
// instructions of its first-run page. The helpers take a label that goes into the failure message,
// because one test covers many files.
void expectPair(const Surface& base, const Surface& mask, const std::string& what)
{
    EXPECT_FALSE(base.empty()) << what;
    EXPECT_EQ(base.width, mask.width) << what;
    EXPECT_EQ(base.height, mask.height) << what;
}

void expectLists(const std::vector<Surface>& base, const std::vector<Surface>& mask, size_t rows,
                 const std::string& what)
{
    // The sizes are asserted before the loop so that it can't index past the end of a shorter
    // list. A failed assertion leaves only this helper, and the calling test goes on to its next
    // check.
    ASSERT_EQ(base.size(), rows) << what;
    ASSERT_EQ(mask.size(), rows) << what;
    for (size_t i = 0; i < rows; ++i)
        expectPair(base[i], mask[i], what + " row " + std::to_string(i));
}

void expectMidi(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A standard MIDI file begins with these four letters. The buffer starts as zeros and a short
    // read clears the stream's state, so a missing or truncated file fails as well.
    char head[4] = {};
    in.read(head, 4);
    EXPECT_TRUE(in && std::string(head, 4) == "MThd") << path;
}

TEST(BundledContent, EveryModLoadsWhole)
{
    Rig rig(ZIMBROOL_MODS);
    Engine& e = rig.e();
    ReadCatalogue(e);
    // Without this an empty catalogue would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_GT(e.modCount, 0);
    for (int32_t i = 0; i < e.modCount; ++i) {
        SCOPED_TRACE(e.mods[i].name);
        // One engine serves all the MODs, so the tables are reset before the next MOD is read into
        // them.
        ResetTables(e);
        e.currentMod = static_cast<int16_t>(i);
        // The path ends in a separator because file names are appended to it directly. Such
        // backslash paths go through resolvePath before this test opens them.
        e.game.modPath = e.mods[i].folder + "\\";
        e.game.modName = e.mods[i].name;
        ASSERT_NO_THROW(ReadModFiles(e));

        const SpriteStore& s = e.sprites;
        // enemyTypeMax is the highest row index, not a count, so the enemy lists need one row
        // more; the weapon and spell fields are real counts and are used as they are.
        expectLists(s.imlWumkin, s.imlWumMask, e.enemyTypeMax + 1, "enemy");
        expectLists(s.imlWumWeap, s.imlWumWeapMask, e.enemyWeaponTypeCount, "enemy weapon");
        expectLists(s.imlWizWeapon, s.inlWizWeapMask, e.spellTypeCount, "spell");
        // One icon for each of the five coin rewards, whatever the MOD's tables hold.
        expectLists(s.imlMIcon, s.imlMIconMask, 5, "pickup icon");
        expectPair(s.picWiz, s.picMWiz, "wizard");
        expectPair(s.picShield, s.picMShield, "shield");
        expectPair(s.picLargeExplBase, s.picLargeExplMask, "large explosion");
        expectPair(s.picSmallExplBase, s.picSmallExplMask, "small explosion");
        expectPair(s.picDeathExplBase, s.picDeathExplMask, "death explosion");
        expectPair(s.picMoney, s.picMoneyMask, "coin");
        EXPECT_GE(e.spellsAvailable, 1);

        for (int32_t r = 0; r <= e.enemyTypeMax; ++r) {
            const EnemyType& t = e.enemyTypes[r];
            SCOPED_TRACE("enemy type " + std::to_string(r));
            EXPECT_GE(t.weaponType, 0);
            EXPECT_LT(t.weaponType, e.enemyWeaponTypeCount);
            // The child type is checked only on rows with this special, and its upper bound is
            // inclusive because enemyTypeMax is itself a valid row.
            if (t.special == Special::Mommy) {
                EXPECT_GE(t.childType, 0);
                EXPECT_LE(t.childType, e.enemyTypeMax);
            }
            if (t.special == Special::DeathShoot) {
                EXPECT_GE(t.deathShotWeapon, 0);
                // Here the bound is exclusive, since the weapon types are counted rather than
                // given by their last index.
                EXPECT_LT(t.deathShotWeapon, e.enemyWeaponTypeCount);
            }
        }
        for (int32_t r = 0; r < e.enemyWeaponTypeCount; ++r) {
            const EnemyWeaponType& t = e.enemyWeaponTypes[r];
            if (t.special == Special::CreateWumkin) {
                EXPECT_GE(t.createdType, 0) << "enemy weapon " << r;
                EXPECT_LE(t.createdType, e.enemyTypeMax) << "enemy weapon " << r;
            }
        }

        const std::string music = e.game.modPath + e.iface.musicFolder + "\\";
        expectMidi(resolvePath(music + e.music.menuTrack));
        expectMidi(resolvePath(music + e.music.winTrack));
        expectMidi(resolvePath(music + e.music.loseTrack));
        // A MOD with no game tracks would otherwise pass, because the loop below would have
        // nothing to check.
        EXPECT_GT(e.music.gameTrackCount, 0);
        for (int t = 0; t < e.music.gameTrackCount; ++t)
            expectMidi(resolvePath(music + e.music.gameTracks[t]));

        // The schemes a new player starts from load whole (the panel writes them back
        // unchanged) and allow a game.
        PointSchemeList(e, e.game.modPath);
        // The whole list is compared, order included, so adding, renaming or dropping a shipped
        // scheme needs a matching change here.
        EXPECT_EQ(e.setup.schemeFiles,
                  (std::vector<std::string>{"Easy.zfs", "Hard.zfs", "Normal.zfs"}));
        for (const std::string& name : e.setup.schemeFiles) {
            SCOPED_TRACE(name);
            const std::string path = resolvePath(e.game.modPath + name);
            LoadScheme(e, path);
            std::ifstream in(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            // A value that was dropped, clamped or replaced by a default while loading shows up as
            // a difference in the bytes. The file is read in binary mode so that its line ends
            // take part in the comparison.
            EXPECT_EQ(SchemeText(e), bytes);
            // The button state is worked out again from the scheme just loaded; reading
            // startEnabled without this call could show the previous scheme's result.
            UpdateStartButton(e);
            EXPECT_TRUE(e.play.startEnabled);
        }
    }
}

// The first-run page walks a new player through what the start panel offers at a first start:
// the game type it opens on comes first, and the scheme the page names is in its list and makes
// START ready with one click.
TEST(BundledContent, TheFirstRunPageFollowsTheStartPanel)
{
    Rig rig(ZIMBROOL_MODS);
    Engine& e = rig.e();
    ReadCatalogue(e);
    for (int32_t i = 0; i < e.modCount; ++i) {
        SCOPED_TRACE(e.mods[i].name);
        e.currentMod = static_cast<int16_t>(i);
        LoadMod(e);
        std::ifstream in(resolvePath(e.game.modPath + "first_run.htm"), std::ios::binary);
        const std::string page{std::istreambuf_iterator<char>(in), {}};
        const size_t scheme = page.find("<b>Scheme Game</b>");
        const size_t custom = page.find("<b>Custom Game</b>");
        ASSERT_TRUE(e.setup.schemeGame) << "the panel opens on the schemes";
        ASSERT_NE(scheme, std::string::npos);
        // A page need not mention custom games, but if it does, the scheme game has to come first.
        EXPECT_TRUE(custom == std::string::npos || scheme < custom)
            << "the page starts from Custom Game";
        // The search starts at the scheme heading, so a file name written earlier on the page is
        // not picked up.
        const size_t named = page.find(".zfs</b>", scheme);
        ASSERT_NE(named, std::string::npos);
        // The search runs back to the nearest opening bold tag and skips its three characters, and
        // the length adds 4 to keep the extension. If the tag is at 100 and the name is Easy.zfs,
        // from is 103, named is 107 and the length is 107 + 4 - 103 = 8.
        const size_t from = page.rfind("<b>", named) + 3;
        const std::string file = page.substr(from, named + 4 - from);
        const auto& files = e.setup.schemeFiles;
        const auto at = std::find(files.begin(), files.end(), file);
        ASSERT_NE(at, files.end()) << file;
        // The selection is an index into the scheme list and has to be set before the click
        // handler runs, as the handler is given no scheme of its own.
        e.setup.schemeSelected = static_cast<int32_t>(at - files.begin());
        FilSchemeClick(e);
        EXPECT_TRUE(e.play.startEnabled) << file;
    }
}

} // namespace
} // namespace zb::test
