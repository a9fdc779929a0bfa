// Text from a MOD as a page shows it: a name with markup in it stays letters.
#include <gtest/gtest.h>

#include "core/report_text.h"

namespace zb {
namespace {

TEST(HtmlEscaped, MarkupBecomesEntitiesAndTheRestStays)
{
    const struct {
        std::string text, page;
    } cases[] = {
        {"", ""},
        {"Zorbleflux", "Zorbleflux"},
        {"<b>Fire & \"Ice\"</b>", "&lt;b&gt;Fire &amp; &quot;Ice&quot;&lt;/b&gt;"},
        {"&amp;", "&amp;amp;"},
        {"Été 'n' Ω", "Été 'n' Ω"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlEscaped(c.text), c.page) << c.text;
}

} // namespace
} // namespace zb
