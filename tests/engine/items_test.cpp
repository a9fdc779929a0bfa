// The item grammar every MOD data file is read with: splitting, conversions, read failures
// and the likely mistakes it notes.
#include <gtest/gtest.h>

#include "content/items.h"

namespace zb {
namespace {

// Reads exactly n items. A text with fewer makes the reader throw, and items beyond n are not
// looked at.
std::vector<std::string> itemsOf(const std::string& text, int n)
{
    ItemReader in("t.txt", text);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(in.item("an item"));
    return out;
}

// The length of items also says how many are read from text.
struct GrammarCase {
    const char* name;
    const char* text;
    std::vector<std::string> items;
};

TEST(ItemGrammar, SplitsItemsAsTheFileFormatsSay)
{
    // In "Label,\r\nnext" the comma ends "Label" and the line end then closes an empty item. In
    // "a,b\n" the same line end closes "b", so no empty item arises.
    const GrammarCase cases[] = {
        {"label and value", "Speed, 5\r\n", {"Speed", "5"}},
        {"blanks before an item skipped, trailing blanks dropped", "  a  ,\t b \r\n", {"a", "b"}},
        {"quoted item keeps commas", "Name,\"Fire, Ice\"\r\n", {"Name", "Fire, Ice"}},
        {"text after the closing quote ignored", "\"ab\"cd,e\n", {"ab", "e"}},
        {"quoted empty text", "\"\",x\n", {"", "x"}},
        {"comma before line end closes an empty item", "Label,\r\nnext\r\n", {"Label", "", "next"}},
        {"blank line is an empty item", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"two commas give an empty item", "a,,b\n", {"a", "", "b"}},
        {"blanks-only line is empty", "a\n   \nb\n", {"a", "", "b"}},
        {"label without comma takes value from next line", "Label\r\n7\r\n", {"Label", "7"}},
        {"LF line ends", "a,b\nc\n", {"a", "b", "c"}},
        {"last item without line end", "a,b", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsOf(c.text, static_cast<int>(c.items.size())), c.items) << c.name;
}

TEST(ItemGrammar, ReadingPastTheEndNamesFileLineAndExpectation)
{
    ItemReader in("mod\\data\\game.txt", "a\r\nb\r\n");
    in.item("x");
    in.item("y");
    try {
        in.item("the score decay");
        FAIL() << "no error";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.file, "mod\\data\\game.txt");
        EXPECT_EQ(e.line, 3);
        EXPECT_NE(std::string(e.what()).find("the score decay"), std::string::npos);
    }
}

TEST(ItemGrammar, HeaderEndsAtTheFirstEmptyItem)
{
    // "a, b" is two non-empty items; the blank line ends the header.
    ItemReader in("t", "Header a, b\r\nmore text\r\n\r\nSpeed,4\r\n");
    in.skipHeader();
    // The label "Speed" is read and passed over, and 4 is the value.
    EXPECT_EQ(in.int32("speed"), 4);

    // Two commas in a row end it early.
    ItemReader early("t", "Header,,x\r\nSpeed,4\r\n");
    early.skipHeader();
    // The header stopped in the middle of its line, so the rest of that line is already data.
    EXPECT_EQ(early.item("x"), "x");

    // No blank line at all: the header runs past the end.
    ItemReader none("t", "only header\r\nlines\r\n");
    EXPECT_THROW(none.skipHeader(), ReadError);
}

TEST(ItemGrammar, ConvertsValuesByFieldType)
{
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Text that is not a number as a
    // whole gives 0, so "12abc" is not read as 12.
    struct Case {
        const char* value;
        int32_t whole;
    } cases[] = {{"5", 5}, {"2.5", 2},   {"3.5", 4},   {"-2.5", -2}, {"abc", 0},
                 {"", 0},  {" 12 ", 12}, {"1e2", 100}, {"12abc", 0}};
    for (const auto& c : cases) {
        ItemReader in("t", std::string("L,") + c.value + "\n");
        EXPECT_EQ(in.int32("v"), c.whole) << c.value;
    }
    ItemReader d("t", "L,0.25\nL,x\n");
    EXPECT_DOUBLE_EQ(d.number("a"), 0.25);
    EXPECT_DOUBLE_EQ(d.number("b"), 0);

    ItemReader f("t", "L,#TRUE#\nL,#FALSE#\nL,yes\n");
    EXPECT_TRUE(f.flag("a"));
    EXPECT_FALSE(f.flag("b"));
    // A flag has no fallback: where a bad number quietly reads as 0, any word but the two known
    // ones is an error.
    EXPECT_THROW(f.flag("c"), ReadError);
}

TEST(ItemGrammar, NumbersOutsideTheFieldAreReadFailures)
{
    EXPECT_EQ(ItemReader("t", "L,32767\n").int16("v"), 32767);
    EXPECT_EQ(ItemReader("t", "L,-32768\n").int16("v"), -32768);
    EXPECT_THROW(ItemReader("t", "L,32768\n").int16("v"), ReadError);
    // 32767.5 rounds to the even 32768, one more than the field can hold.
    EXPECT_THROW(ItemReader("t", "L,32767.5\n").int16("v"), ReadError);
    EXPECT_THROW(ItemReader("t", "L,2147483648\n").int32("v"), ReadError);
    // Too large even for a double, so it must not pass as infinity.
    EXPECT_THROW(ItemReader("t", "L,1e999\n").number("v"), ReadError);
    try {
        ItemReader in("enemy.txt", "h\n\nCount,101\n");
        in.skipHeader();
        in.count("the number of enemy types", 100);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.line, 3);
        EXPECT_EQ(e.item, "101");
    }
}

} // namespace
} // namespace zb

namespace zb {
namespace {

// With a log, the reader notes what the grammar accepts but is almost surely a mistake, at the
// item that causes it; after a shift of the items, later warnings would only echo it.
TEST(ItemGrammar, NotesLikelyMistakesAtTheirItem)
{
    // In the extra comma case a gets the empty item, then "1" is taken for the label of b and "B"
    // for its value. That gives one note for each cause, but none for "B" not being a number,
    // which is only an echo.
    struct Case {
        const char* name;
        const char* text;               // two labelled numbers
        std::vector<std::string> noted; // "line:item message start"
    } cases[] = {
        {"clean", "A,1\nB,2\n", {}},
        {"not a number", "A,1O\nB,2\n", {"1:2 \"1O\" is not a number: a reads 0"}},
        {"empty number", "A,\nB,2\n", {"1:2 nothing where a belongs"}},
        {"missing comma", "A 1\nB,2\nC,3\n", {"1:1 \"A 1\" stands alone at the end of its line"}},
        {"extra comma",
         "A,,1\nB,2\nC,3\n",
         {"1:2 nothing where a belongs", "1:3 \"1\" stands alone at the end of its line: b"}},
        {"quote over two lines",
         "A,\"1\nB\",2\nC,3\n",
         {"1:2 a quote opens here and closes only on line 2"}},
    };
    for (const Case& c : cases) {
        ProblemLog log;
        // The reader is handed a pointer to the log, which is declared before it and so outlives
        // it.
        ItemReader in("t.txt", c.text, &log);
        // After a missing comma these two reads take "A 1", "B", "2" and "C". Without a third line
        // in the text the last read would run past the end.
        in.number("a");
        in.number("b");
        std::vector<std::string> noted;
        for (const Problem& p : log.problems) {
            EXPECT_EQ(p.kind, Problem::Kind::Warning) << c.name;
            noted.push_back(std::to_string(p.line) + ":" + std::to_string(p.item) + " " +
                            p.message);
        }
        ASSERT_EQ(noted.size(), c.noted.size()) << c.name;
        // rfind with position 0 matches only at the start, so the expected text may be shorter
        // than the message.
        for (size_t i = 0; i < noted.size(); ++i)
            EXPECT_EQ(noted[i].rfind(c.noted[i], 0), 0u) << c.name << ": " << noted[i];
    }
}

// Without a log nothing is noted, and a read failure after a shift is reported where the
// shift began.
TEST(ItemGrammar, AFailureAfterAShiftIsReportedWhereItBegan)
{
    ItemReader in("t.txt", "A 1\nB,2\nC,#TRUE#\n");
    in.number("a");
    try {
        in.flag("b");
        FAIL() << "no error";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.line, 1);
        EXPECT_EQ(std::string(e.what()),
                  "t.txt:1: \"A 1\" stands alone at the end of its line: a is read from the next "
                  "line and every later item one place off (a missing or an extra comma?); at "
                  "line 3: read \"C\" where b as #TRUE# or #FALSE# was expected");
    }
}

} // namespace
} // namespace zb
