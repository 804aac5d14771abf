#pragma once

#include <string>
#include <vector>

namespace platform::testing {
class UIDriver;
}
namespace platform::ui {
class ViewController;
}

// What a person would call broken on the screen in front, found from the views themselves:
// - "text cut": a label, button title or text field whose text needs more room than its frame gives
//   (wider than a one-line frame, taller than the frame's height, more lines than it may show);
// - "past the screen": a label, picture, button or field that runs over the screen's left or right
//   edge outside any scroll view;
// - "narrow page": the page's view does not fill the screen's width;
// - "overlap": two sibling controls covering each other, or a label's text under a sibling picture or
//   control that does not hold the whole label (an icon drawn over its caption);
// - "flat page": the page is one flat colour (or black) below its navigation bar;
// - "no title": a page in a navigation stack with its bar on show and no title.
// A frame that the page's design fixes on purpose is a named exception with its reason, not a finding.
struct WalletHostLayoutFinding {
    std::string page; // the page's class
    std::string viewClass;
    std::string text;
    std::string rule;
    std::string detail;

    std::string describe() const;
};

namespace platform::gfx {
class Image;
}

// Whether every pixel of the picture from the row on is one colour.
bool walletHostImageIsFlat(const platform::gfx::Image& image, int fromRow = 0);

// The findings on the screen in front, the page in front named `pageName`.
std::vector<WalletHostLayoutFinding> walletHostLayoutFindings(
    const platform::testing::UIDriver& driver, const std::string& pageName);

// A page's registered class name (its type's name when it has none) and its title, as findings and the
// tour's gallery name it.
std::string walletHostPageClassName(const platform::ui::ViewController& page);
std::string walletHostPageTitle(platform::ui::ViewController& page);
// The page in front as the findings name it: its class and, when it has one, its quoted title.
std::string walletHostFrontPageName(const platform::testing::UIDriver& driver);
