/*
 * Checks that a link label answers a link only where the linked words are drawn, by measuring the
 * words with the label's font and probing both sides of each edge.
 */
#include "Platform/UI/LinkLabel.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class LinkLabelTest : public testing::PlatformTest { };

TEST_F(LinkLabelTest, OnlyPointsOnTheLinkedRangeAnswerItsLink)
{
    auto label = LinkLabel::create({ 0, 0, 300, 40 });
    gfx::TextAttributes plain;
    plain.font = gfx::Font::systemFontOfSize(13);
    gfx::AttributedString text("可用额度不足 去升级", plain);
    gfx::TextAttributes link;
    link.link = "https://wallet.example/upgrade";
    // The range counts characters, not bytes: six characters and a space come first, so the link
    // starts at 7 and covers 3.
    text.addAttributes(link, { 7, 3 });
    label->setAttributedText(text);

    // Where the words sit: the plain part's width, then the link's; the line is centred vertically.
    const double lead = gfx::TextLayout::sizeOfLine("可用额度不足 ", gfx::Font::systemFontOfSize(13)).width;
    const double linked = gfx::TextLayout::sizeOfLine("去升级", gfx::Font::systemFontOfSize(13)).width;
    struct Probe {
        double x;
        bool onLink;
    };
    // Probes stay 3 points away from each edge of the link, so small rounding differences in the
    // measured widths do not decide the result.
    const Probe probes[] = { { 5, false }, { lead - 3, false }, { lead + 3, true },
        { lead + linked - 3, true }, { lead + linked + 20, false } };
    for (const auto& p : probes) {
        auto found = label->linkAtPoint({ p.x, 20 });
        EXPECT_EQ(found.has_value(), p.onLink) << p.x;
        EXPECT_EQ(found.value_or("<none>"), p.onLink ? "https://wallet.example/upgrade" : "<none>") << p.x;
    }
    EXPECT_FALSE(label->linkAtPoint({ lead + 3, 2 })) << "above the centred line";
    EXPECT_TRUE(label->isUserInteractionEnabled());
}

} // namespace
} // namespace platform::ui
