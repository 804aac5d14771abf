/*
 * Runs htmlEscaped over a table of texts and checks that angle brackets, both kinds of quote and
 * ampersands become entities while other text, empty or Chinese, stays unchanged.
 */
#include "Sandbox/SandboxMarkup.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxMarkup, EveryCharacterThatMeansMarkupIsShownAsText)
{
    // An ampersand that already begins an entity is escaped again, so escaping a text twice alters
    // what is shown.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        { "", "" },
        { "备注 plain", "备注 plain" },
        { "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;" },
        { "\" onload=\"x", "&quot; onload=&quot;x" },
        { "' onclick='y", "&#39; onclick=&#39;y" },
        { "a&amp;b", "a&amp;amp;b" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sandbox::htmlEscaped(c.text), c.escaped) << c.text;
}

} // namespace
