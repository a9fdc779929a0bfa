// Values that name rows by their place follow the rows when rows are removed or change places:
// another file's Row fields, and a scheme's enemy-type checks.
#include <gtest/gtest.h>

#include "content/data_text.h"
#include "shell/editor/follow_rows.h"

namespace zb {
namespace {

// A death sound for each of three enemy types, in an order of its own.
const std::string kSounds = "Sounds\n\nSound folder,\"\"\n--- Sounds ---\nCast,\"\"\n"
                            "Spell hit,\"\"\nEnemy death,\"\"\nEnemy shot,\"\"\nWizard hit,\"\"\n"
                            "Shield up,\"\"\nShield down,\"\"\nCoin dropped,\"\"\n"
                            "Coin caught,\"\"\nMorph,\"\"\nStorm,\"\"\nLevel won,\"\"\n"
                            "Game lost,\"\"\n--- Casts ---\nNumber,0\n--- Deaths ---\nNumber,3\n"
                            "Enemy type,2\nSound,c.wav\nEnemy type,0\nSound,a.wav\n"
                            "Enemy type,1\nSound,b.wav\n--- Catches ---\nNumber,0\n";
// Three enemy types checked: yes, no, yes.
const std::string kScheme = "3\n5\n10\n10\n1\n0\n3\n#TRUE#\n#FALSE#\n#TRUE#\n0\n10\n";

std::vector<std::string> values(const DataText& text, int table, const char* field)
{
    std::vector<std::string> v;
    for (int r = 0; r < text.rows(table); ++r)
        v.push_back(text.cell(table, r, field)->value);
    return v;
}

TEST(FollowRows, ValuesNamingEnemyTypesFollowTheTypes)
{
    using How = RowsMoved::How;
    struct Case {
        const char* what;
        RowsMoved moved;
        int changed;
        std::vector<std::string> deaths; // the enemy types of sounds.txt's death rows
        std::vector<std::string> checks; // the scheme's
    };
    const std::vector<Case> cases = {
        // The one that named the removed type keeps its number: nothing it meant is left.
        {"type 1 removed",
         {"enemy.txt", How::Removed, 1},
         1,
         {"1", "0", "1"},
         {"#TRUE#", "#TRUE#"}},
        {"the last type removed",
         {"enemy.txt", How::Removed, 2},
         0,
         {"2", "0", "1"},
         {"#TRUE#", "#FALSE#"}},
        {"types 0 and 1 swapped",
         {"enemy.txt", How::Swapped, 0},
         2,
         {"2", "1", "0"},
         {"#FALSE#", "#TRUE#", "#TRUE#"}},
        {"a type beyond the scheme's removed",
         {"enemy.txt", How::Removed, 5},
         0,
         {"2", "0", "1"},
         {"#TRUE#", "#FALSE#", "#TRUE#"}},
        {"a spell removed",
         {"wizweapon.txt", How::Removed, 0},
         0,
         {"2", "0", "1"},
         {"#TRUE#", "#FALSE#", "#TRUE#"}},
    };
    for (const Case& c : cases) {
        DataText sounds = DataText::Parse(*FindFormat("sounds.txt"), kSounds, "sounds.txt");
        const int deaths = 1; // Casts, Deaths, Catches
        EXPECT_EQ(FollowRows(sounds, c.moved), c.changed) << c.what;
        EXPECT_EQ(values(sounds, deaths, "enemy type"), c.deaths) << c.what;
        EXPECT_NE(sounds.bytes().find("Sound,c.wav\nEnemy type,"), std::string::npos)
            << c.what << ": only the numbers change\n"
            << sounds.bytes();

        DataText scheme = DataText::Parse(*FindFormat("Easy.zfs"), kScheme, "Easy.zfs");
        FollowRows(scheme, c.moved);
        EXPECT_EQ(values(scheme, 0, "check"), c.checks) << c.what;
        EXPECT_EQ(scheme.count(0).value, std::to_string(c.checks.size())) << c.what;
    }
}

} // namespace
} // namespace zb
