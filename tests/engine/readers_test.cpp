// The MOD data-file readers on the fixture MOD "Tiny" and on variations of its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "content/items.h"
#include "content/readers.h"
#include "play/game.h"
#include "shell/template_pictures.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// Runs the readers that fill an Engine from a MOD's text files and checks the values stored, the
// pictures loaded and the ReadError thrown on bad input. GoogleTest builds this fixture anew for
// each test and runs SetUp before the body, so readIFace has been called before a reader runs. The
// members depend on their order: mod and e are both made from rig. Several tests plant stale
// values in the engine first, to show that a reader replaces them. Failing reads go through
// errorOf, which hands back the exception so that its file, line and texts can be checked.
struct Readers : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    void SetUp() override { mod.readIFace(); }

    // The ReadError a reader throws; fails the test when it does not throw one.
    template <typename F>
    ReadError errorOf(F&& read)
    {
        // Only a ReadError is caught here; an exception of another type leaves the helper and
        // GoogleTest reports it as the test's failure.
        try {
            read();
        } catch (const ReadError& err) {
            return err;
        }
        // ADD_FAILURE records the failure without returning, which a helper with a return value
        // needs: the fatal ASSERT macros compile only in void functions. The blank error then lets
        // the caller's checks run on.
        ADD_FAILURE() << "no ReadError";
        return ReadError("", 0, "", "");
    }
};

std::string sizeOf(const Surface& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST_F(Readers, EnemyFileReadsKeywordFieldsOnlyForExactKeywords)
{
    // A stale entry, checked ones included: the reader has to replace both lists, not append to
    // them. Below, three names are left and none is checked.
    e.setup.wumkinTypes.items = {"old"};
    e.setup.wumkinTypes.checked = {true};
    ReadEnemyFile(e);
    // The highest valid index, not the number of rows: three enemies give 2, and an empty table
    // gives -1.
    EXPECT_EQ(e.enemyTypeMax, 2);
    const EnemyType& mommy = e.enemyTypes[0];
    EXPECT_EQ(mommy.name, "Blob");
    EXPECT_EQ(mommy.health, 10);
    EXPECT_EQ(mommy.weaponType, 0);
    EXPECT_EQ(mommy.element, "fire");
    EXPECT_EQ(mommy.moneyChance, 30);
    EXPECT_EQ(mommy.childType, 2);
    EXPECT_EQ(mommy.childCount, 3);
    const EnemyType& shooter = e.enemyTypes[1];
    EXPECT_EQ(shooter.element, "");
    EXPECT_EQ(shooter.deathShotWeapon, 1);
    EXPECT_EQ(shooter.childCount, 0);
    // "Mommy" is no keyword: no extra fields (the file ends right after it).
    const EnemyType& mimic = e.enemyTypes[2];
    EXPECT_EQ(mimic.special, Special::None); // letter case counts
    EXPECT_EQ(mimic.killScore, 300);
    EXPECT_EQ(mimic.childType, 0);

    EXPECT_EQ(e.setup.wumkinTypes.items, (std::vector<std::string>{"Blob", "Bomber", "Mimic"}));
    EXPECT_EQ(e.setup.wumkinTypes.checked, (std::vector<bool>{false, false, false}));
    // Row r is image-list entry r + 1: the pictures in row order, base and mask alike.
    ASSERT_EQ(e.sprites.imlWumkin.size(), 3u);
    ASSERT_EQ(e.sprites.imlWumMask.size(), 3u);
    // Each row's picture has a size of its own, so the size tells which picture ended up in which
    // entry.
    EXPECT_EQ(sizeOf(e.sprites.imlWumkin[0]), "8x6");
    EXPECT_EQ(sizeOf(e.sprites.imlWumkin[1]), "10x10");
    EXPECT_EQ(sizeOf(e.sprites.imlWumMask[2]), "12x8");
}

TEST_F(Readers, EnemyCountsOfNoneAndBeyondTheTable)
{
    struct Case {
        const char* count;
        int32_t typeMax; // -99: a read failure
    } cases[] = {{"0", -1}, {"-5", -1}, {"101", -99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Count stands on the third line and no rows follow. So 0 and -5 must read no row at all,
        // and 101 must be refused at the count itself, before a row read could run into the end of
        // the file.
        mod.writeData("enemy.txt", std::string("Enemies\n\nCount,") + c.count + "\n");
        if (c.typeMax == -99) {
            const ReadError err = errorOf([&] { ReadEnemyFile(e); });
            EXPECT_NE(err.file.find("enemy.txt"), std::string::npos);
            EXPECT_EQ(err.line, 3);
            EXPECT_EQ(err.item, "101");
            continue;
        }
        ReadEnemyFile(e);
        EXPECT_EQ(e.enemyTypeMax, c.typeMax);
        EXPECT_TRUE(e.setup.wumkinTypes.items.empty());
        EXPECT_TRUE(e.sprites.imlWumkin.empty());
    }
}

TEST_F(Readers, MissingPictureNamesTheRowThatNamesIt)
{
    // This mask belongs to the second row. The first row loads in full and the second stops
    // between its base and its mask, which leaves two base pictures in the list.
    std::filesystem::remove(mod.path("mask/maskbomb.bmp"));
    const ReadError err = errorOf([&] { ReadEnemyFile(e); });
    EXPECT_EQ(std::string(err.what()),
              mod.path("data/enemy.txt") +
                  ":23: picture \"bomb.bmp\": mask/maskbomb.bmp does not exist");
    // The base picture of the row was loaded before its mask was looked for.
    EXPECT_EQ(e.sprites.imlWumkin.size(), 2u);
}

TEST_F(Readers, UndecodablePictureIsAReadFailure)
{
    // The file exists, so the read gets past the check for a missing picture and fails only on
    // decoding. The error's file is still the data file whose row names the picture; the picture's
    // path is in the message.
    writeFile(mod.path("base/basegoo.bmp"), "not a bitmap");
    const ReadError err = errorOf([&] { ReadEnemyWeaponFile(e); });
    EXPECT_EQ(err.file, mod.path("data/enmweapon.txt"));
    EXPECT_NE(err.message.find("base/basegoo.bmp cannot be decoded as a picture"),
              std::string::npos)
        << err.message;
}

TEST_F(Readers, EnemyWeaponFile)
{
    // Shots left over from before the read; loading the weapon types has to drop them.
    e.enemyShots.count = 7;
    ReadEnemyWeaponFile(e);
    EXPECT_EQ(e.enemyShots.count, 0);
    EXPECT_EQ(e.enemyWeaponTypeCount, 2);
    EXPECT_EQ(e.enemyWeaponTypes[0].name, "Goo");
    EXPECT_EQ(e.enemyWeaponTypes[0].special, Special::None);
    EXPECT_EQ(e.enemyWeaponTypes[1].power, 5);
    EXPECT_EQ(e.enemyWeaponTypes[1].special, Special::CreateWumkin);
    EXPECT_EQ(e.enemyWeaponTypes[1].createdType, 0);
    ASSERT_EQ(e.sprites.imlWumWeap.size(), 2u);
    EXPECT_EQ(sizeOf(e.sprites.imlWumWeap[1]), "4x4");
    EXPECT_EQ(sizeOf(e.sprites.imlWumWeapMask[0]), "3x5");
}

TEST_F(Readers, SpellFileListsTheAvailableSpellsAndSelectsTheFirst)
{
    // Leftover spells and a selection other than the first, both of which loading must reset.
    e.spells.count = 3;
    e.lstWeapons.selected = 1;
    LoadSpells(e);
    EXPECT_EQ(e.spells.count, 0);
    EXPECT_EQ(e.spellTypeCount, 3);
    // All three rows are read and their pictures loaded, but only the first two are available, so
    // the list box shows two. Its labels are the mana cost in parentheses, then the name.
    EXPECT_EQ(e.spellsAvailable, 2);
    EXPECT_EQ(e.lstWeapons.items, (std::vector<std::string>{"(10) Spark", "(40) Rain"}));
    EXPECT_EQ(e.lstWeapons.selected, 0);
    EXPECT_EQ(e.play.magicPicture, 0);
    const SpellType& storm = e.spellTypes[1];
    EXPECT_TRUE(storm.piercing);
    EXPECT_EQ(storm.speed, -6);
    EXPECT_EQ(storm.stormCount, 5); // the file gives the count first
    EXPECT_EQ(storm.stormSpread, 40);
    const SpellType& notStorm = e.spellTypes[2];
    EXPECT_EQ(notStorm.special, Special::None); // letter case counts
    EXPECT_EQ(notStorm.stormCount, 0);
    EXPECT_FALSE(notStorm.piercing);
    EXPECT_EQ(e.sprites.imlWizWeapon.size(), 3u);
    EXPECT_EQ(sizeOf(e.sprites.inlWizWeapMask[2]), "6x6");
}

TEST_F(Readers, SpellFileWithoutAnAvailableSpellIsAReadFailure)
{
    // Three ways to end up with nothing to cast: none available out of three rows, one available
    // out of no rows, and a negative number. The error points at the Available line in each case,
    // even where the count is 0, because both numbers are needed to decide.
    const char* heads[] = {"Count,3\nAvailable,0\n", "Count,0\nAvailable,1\n",
                           "Count,2\nAvailable,-1\n"};
    for (const char* head : heads) {
        SCOPED_TRACE(head);
        mod.writeData("wizweapon.txt", std::string("Spells\n\n") + head);
        const ReadError err = errorOf([&] { ReadSpellFile(e); });
        EXPECT_NE(err.file.find("wizweapon.txt"), std::string::npos);
        EXPECT_EQ(err.line, 4);
        EXPECT_NE(err.expected.find("available spell"), std::string::npos);
    }
}

TEST_F(Readers, SpellsAvailableAboveTheRowsListsEveryRow)
{
    std::string text = "Spells\n\nCount,1\nAvailable,5\n\nName,Spark\nMana,10\nDamage,5\nHits,1\n"
                       "Piercing,#FALSE#\nHealth cost,0\nPicture,spark.bmp\nSpeed,8\nRange,400\n"
                       "Element,\nSpecial,\n";
    mod.writeData("wizweapon.txt", text);
    LoadSpells(e);
    EXPECT_EQ(e.lstWeapons.items, (std::vector<std::string>{"(10) Spark"}));
    // The number is kept as the file gives it and only the list stops at the last row, so
    // spellsAvailable can't be used as a count of existing rows.
    EXPECT_EQ(e.spellsAvailable, 5);
}

TEST_F(Readers, GameFileTakesWholePictureNames)
{
    ReadGameFile(e);
    EXPECT_DOUBLE_EQ(e.game.hitScorePenalty, 0.5);
    EXPECT_DOUBLE_EQ(e.game.scoreDecayPerFrame, 0.25);
    // The game file names base and mask separately, each in full. An enemy row gives one name
    // instead, from which the reader forms the mask's: bomb.bmp leads to mask/maskbomb.bmp.
    EXPECT_EQ(e.game.deathExplMask, "boomDm.bmp");
    EXPECT_EQ(sizeOf(e.sprites.picLargeExplBase), "16x16");
    EXPECT_EQ(sizeOf(e.sprites.picSmallExplMask), "8x8");
    EXPECT_EQ(sizeOf(e.sprites.picDeathExplBase), "12x12");
}

TEST_F(Readers, AMaskLoadedWithItsBaseKnowsThePartThatCanChangeTheField)
{
    // A 12 x 10 pair, white over black outside columns 3 to 8 and rows 2 to 6; the mask
    // of another size than its base gets no part (it is drawn whole, in two passes).
    auto save = [&](const char* file, int w, int h, uint32_t outside) {
        std::vector<uint32_t> pixels(size_t(w * h), outside);
        // Both bounds are inclusive and the pixels lie row by row, so the index is y * w + x. The
        // tests against w and h keep a smaller picture from being written past its end.
        for (int y = 2; y <= 6 && y < h; ++y)
            for (int x = 3; x <= 8 && x < w; ++x)
                pixels[size_t(y * w + x)] = (40 << 16) | (50 << 8) | 60;
        writeFile(mod.path(file), BmpBytes(w, h, pixels));
    };
    save("base/boomL.bmp", 12, 10, 0x000000);
    save("mask/boomLm.bmp", 12, 10, 0xFFFFFF);
    save("base/boomS.bmp", 12, 10, 0x000000);
    save("mask/boomSm.bmp", 11, 10, 0xFFFFFF);
    ReadGameFile(e);
    const std::optional<PixelRect>& part = e.sprites.picLargeExplMask.changedPart;
    ASSERT_TRUE(part);
    // The width is 8 - 3 + 1 = 6 and the height 6 - 2 + 1 = 5.
    EXPECT_EQ(std::tie(part->x, part->y, part->w, part->h), std::make_tuple(3, 2, 6, 5));
    EXPECT_FALSE(e.sprites.picSmallExplMask.changedPart);
}

TEST_F(Readers, WizardFileFillsTheMetersBeforeSettingArmor)
{
    // The two settings scale what the wizard file gives: 3 becomes 300 health and 7 becomes 700
    // mana with this fixture.
    e.setup.health.value = 3;
    e.setup.magic.value = 7;
    LoadWizard(e);
    const WizardStats& w = e.wizard;
    EXPECT_EQ(w.health, 300);
    EXPECT_EQ(w.maxHealth, 300);
    EXPECT_DOUBLE_EQ(w.mana, 700);
    EXPECT_EQ(w.maxMana, 700);
    // Built before armor and regeneration were read.
    EXPECT_EQ(e.healthMeter.text, "Armor: 0x [300 / 300]");
    EXPECT_EQ(e.manaMeter.text, "Increase: 0x [700 / 700]");
    EXPECT_DOUBLE_EQ(w.armor, 1);
    EXPECT_EQ(w.speed, 4);
    EXPECT_DOUBLE_EQ(w.manaRegen, 0.5);
    EXPECT_DOUBLE_EQ(w.shieldCost, 1.5);
    EXPECT_DOUBLE_EQ(w.shieldHitCost, 2);
    EXPECT_EQ(sizeOf(e.sprites.picShield), "40x24");
    EXPECT_TRUE(e.play.healthPictureShown);
    EXPECT_EQ(w.x, 332); // 697 / 2 - 16 = 332.5, ties to even
    // The picture stands on the bottom edge of a field 393 high: 393 - 20 = 373.
    EXPECT_EQ(w.y, 373);
}

TEST_F(Readers, WizardPlacementRoundsToEven)
{
    // x is 348.5 minus half the width. Width 32 gives the tie 332.5, which goes to the even 332
    // where rounding up would give 333; 33, 35 and 1 give 332, 331 and 348 exactly. y is 393 minus
    // the height, so a picture as high as the field lands on 0.
    struct Case {
        int width, height, x, y;
    } cases[] = {{32, 20, 332, 373}, {33, 20, 332, 373}, {35, 393, 331, 0}, {1, 1, 348, 392}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        writeFile(mod.path("base/wiz.bmp"),
                  BmpBytes(c.width, c.height,
                           std::vector<uint32_t>(size_t(c.width * c.height), 0xFFFFFF)));
        LoadWizard(e);
        EXPECT_EQ(e.wizard.x, c.x);
        EXPECT_EQ(e.wizard.y, c.y);
    }
}

TEST_F(Readers, MissingWizardFileChangesNothing)
{
    std::filesystem::remove(mod.path("data/wizard.txt"));
    const ReadError err = errorOf([&] { ReadWizardFile(e); });
    EXPECT_NE(err.file.find("wizard.txt"), std::string::npos);
    // Still the values from before the read: the failure comes before any maximum is set or a
    // meter is filled.
    EXPECT_EQ(e.wizard.maxHealth, 0);
    EXPECT_EQ(e.healthMeter.text, "0 / 0");
}

TEST_F(Readers, MoneyFileLoadsIconsInOutcomeOrder)
{
    ReadMoneyFile(e);
    const MoneyConfig& m = e.money;
    EXPECT_EQ(m.coinPicture, "coin.bmp");
    EXPECT_EQ(m.fallSpeed, 3);
    EXPECT_EQ(m.coinScore, 50);
    EXPECT_EQ(m.totalWeight, 100);
    EXPECT_EQ(m.spellWeight, 10);
    EXPECT_EQ(m.healthAmount, 25);
    EXPECT_DOUBLE_EQ(m.regenAmount, 0.25);
    EXPECT_DOUBLE_EQ(m.armorAmount, 0.5);
    EXPECT_EQ(m.manaWeight, 20);
    EXPECT_EQ(m.manaAmount, 40);
    EXPECT_EQ(m.manaIcon, "imana.bmp");
    ASSERT_EQ(e.sprites.imlMIcon.size(), 5u);
    // Fatal checks, because the loop below indexes the masks up to 4 and would read past the end
    // of a shorter list.
    ASSERT_EQ(e.sprites.imlMIconMask.size(), 5u);
    for (int i = 0; i < 5; ++i) // the fixture's icons are 5 to 9 pixels wide, in order
        EXPECT_EQ(e.sprites.imlMIconMask[i].width, 5 + i);
    EXPECT_EQ(sizeOf(e.sprites.picMoney), "6x6");
    EXPECT_EQ(sizeOf(e.sprites.picMoneyMask), "6x6");
}

TEST_F(Readers, MusicFile)
{
    e.music.currentGameTrack = 4;
    ReadMusicFile(e);
    EXPECT_EQ(e.music.menuTrack, "menu.mid");
    EXPECT_EQ(e.music.loseTrack, "lose.mid");
    EXPECT_EQ(e.music.gameTrackCount, 2);
    EXPECT_EQ(e.music.gameTracks[1], "b.mid");
    // -1 is the index of no track, so the position kept from an earlier track list doesn't carry
    // over to the new one.
    EXPECT_EQ(e.music.currentGameTrack, -1);
}

TEST_F(Readers, MusicTrackCounts)
{
    // The file may end after the second separator when there are no game tracks.
    mod.writeData("music.txt", "Music\n\nMenu,m\nWin,w\nLose,l\n\nCount,0\n\n");
    ReadMusicFile(e);
    EXPECT_EQ(e.music.gameTrackCount, 0);

    // A negative count is taken as no tracks, while one above the table's size is refused, as with
    // the enemy count.
    mod.writeData("music.txt", "Music\n\nMenu,m\nWin,w\nLose,l\n\nCount,-3\n\n");
    ReadMusicFile(e);
    EXPECT_EQ(e.music.gameTrackCount, 0);

    mod.writeData("music.txt", "Music\n\nMenu,m\nWin,w\nLose,l\n\nCount,101\n\n");
    const ReadError err = errorOf([&] { ReadMusicFile(e); });
    EXPECT_EQ(err.line, 7);
    EXPECT_EQ(err.item, "101");
}

TEST_F(Readers, ReadingPastTheEndNamesTheFieldAndRow)
{
    // Row 2 stops after its speed.
    mod.writeData("enmweapon.txt",
                  "Weapons\n\nCount,2\n\nName,A\nPower,1\nPicture,goo.bmp\nSpeed,1\nSpecial,\n"
                  "\nName,B\nPower,1\nPicture,goo.bmp\nSpeed,1\n");
    // Both rows name a picture that exists, so the missing Special line is the one thing that can
    // fail. The message counts rows from 0: the second row is "row 1".
    const ReadError err = errorOf([&] { ReadEnemyWeaponFile(e); });
    EXPECT_NE(err.expected.find("enemy weapon row 1"), std::string::npos) << err.what();
    EXPECT_NE(err.expected.find("special"), std::string::npos) << err.what();
}

} // namespace
} // namespace zb::test
