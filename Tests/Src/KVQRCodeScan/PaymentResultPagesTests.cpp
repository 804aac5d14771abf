// The payment code's own result and shortcut pages, opened by their class names over the home page.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeShortcutViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeSuccessViewController.h"

namespace {

// Opens two pages by class name over a signed-in home page and checks what they draw and how they
// leave. Each test launches the app, signs in, pushes its page through the shared helper, reads
// the views directly and then presses the page's own button. The helper returns null when the
// class name gives no page of the wanted type, so a test asserts the pointer before using it. A
// home navigation stack of one controller at the end is the proof that the button went back to the
// root.
class PaymentResultPagesTest : public moneytest::MoneyAppTest {
protected:
    template <class Page> std::shared_ptr<Page> push(const char* className)
    {
        auto page = std::dynamic_pointer_cast<Page>(KVPageClassRegistry::makePage(className));
        // Not a fatal assertion, because those can't be used in a function that returns a value;
        // the caller's own ASSERT stops the test.
        EXPECT_TRUE(page) << className;
        if (page) {
            homeNavigation()->pushViewController(page, true);
            settle(1);
        }
        return page;
    }
};

TEST_F(PaymentResultPagesTest, TheResultFramesItsTradeModeOnThreeSidesAndFinishReturnsToTheRoot)
{
    launchApp();
    signInDemo();
    settle();
    auto page = push<PaymentCodeSuccessViewController>(PaymentCodeSuccessViewController::kClassName);
    ASSERT_TRUE(page);
    page->setTradeAmount("￥12.34");
    page->setTradeMode("账户余额");
    EXPECT_TRUE(driver().findByText("￥12.34"));
    EXPECT_TRUE(driver().findByText("账户余额"));
    EXPECT_EQ(page->tradeAmountLbl()->layer().borderWidth(), 0.5);
    // The indexes have fixed places. 0 is the top line, 3 lies along the right edge and 1 along
    // the bottom. The right line starts half a point inside the label, so a label 100 wide puts it
    // at 99.5, while the bottom line starts exactly at the label's height.
    const auto& lines = page->tradeModeLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0]->isHidden()); // top
    EXPECT_FALSE(lines[1]->isHidden());
    EXPECT_FALSE(lines[2]->isHidden());
    EXPECT_FALSE(lines[3]->isHidden());
    const double labelWidth = page->tradeModeLbl()->bounds().size.width;
    EXPECT_EQ(lines[3]->frame().origin.x, labelWidth - 0.5);
    EXPECT_EQ(lines[1]->frame().origin.y, page->tradeModeLbl()->bounds().size.height);
    driver().saveScreenshot(outputPath("payment-code-success.png"));
    ASSERT_TRUE(driver().tapText(PaymentCodeSuccessViewController::kButtonTitle));
    settle(1);
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
}

TEST_F(PaymentResultPagesTest, TheShortcutPageHidesTheBarLineWhileShownAndGivesItBack)
{
    launchApp();
    signInDemo();
    settle();
    // The bar belongs to the navigation controller and outlives the pushed page, so the same
    // pointer serves for the checks during and after the visit.
    auto bar = homeNavigation()->navigationBar();
    auto page = push<PaymentCodeShortcutViewController>(PaymentCodeShortcutViewController::kClassName);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), PaymentCodeShortcutViewController::kTitle);
    // While the page shows, the line is hidden by a transparent image, not by a missing one, so
    // the image has to exist before its pixel is read.
    ASSERT_TRUE(bar->shadowImage());
    EXPECT_EQ(bar->shadowImage()->colorAtPixel(0, 0).alpha(), 0) << "no line under the bar";
    bool gradient = false;
    for (const auto& layer : page->view()->layer().sublayers())
        gradient = gradient || std::dynamic_pointer_cast<platform::ui::GradientLayer>(layer) != nullptr;
    EXPECT_TRUE(gradient);
    EXPECT_EQ(page->submitBtn()->backgroundColor(), platform::gfx::Color::fromHex(0xFED353));
    EXPECT_EQ(page->submitBtn()->layer().cornerRadius(), 5);
    driver().saveScreenshot(outputPath("payment-code-shortcut.png"));
    ASSERT_TRUE(driver().tap(page->submitBtn()));
    settle(1);
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
    EXPECT_EQ(bar->shadowImage(), platform::gfx::Image::imageNamed("navgation_bar_bottom_line"));
}

} // namespace
