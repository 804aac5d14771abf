// The expiry of a credit card on the holder page: the wheel runs from this year to the setting's
// latest year, turning it writes "MM/yyyy", and both buttons of its bar return the form.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/MonthYearPickerView.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/Module/CardManagementSettings.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenFastCardInfoView.h"

#include <gtest/gtest.h>

namespace {

using sandbox::CardManagementRole;

class CardExpiryFlowTest : public cardtest::CardAppTest {
protected:
    void TearDown() override
    {
        CardManagementSettings::reset();
        CardAppTest::TearDown();
    }
    // The withdrawal page's way in would refuse a credit card: this is the quick-pay road of the
    // bank-card pages, from a signed-in withdrawal page's stack.
    std::shared_ptr<OpenFastCardInfoView> openCreditForm()
    {
        auto withdrawal = openWithdrawal();
        EXPECT_TRUE(withdrawal);
        if (!withdrawal)
            return nullptr;
        navigation_->pushViewController(CardManagementPages::addCardPage(std::string("quickpay")), true);
        auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
        EXPECT_TRUE(numberPage);
        if (!numberPage)
            return nullptr;
        settle();
        if (numberPage->ocrnewGuideView() && !numberPage->ocrnewGuideView()->isHidden()) {
            EXPECT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button()));
        }
        EXPECT_TRUE(driver().tap(numberPage->cardField()));
        EXPECT_TRUE(driver().typeText(CardManagementRole::demoCreditCardNo()));
        EXPECT_TRUE(driver().tap(numberPage->nextButton()));
        page_ = waitForTop<OpenFastWithCardInfoViewController>();
        EXPECT_TRUE(page_) << driver().describeScreen();
        settle();
        return page_ ? page_->cardInfoView() : nullptr;
    }
    static int thisYear()
    {
        return platform::Calendar()
            .components(platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now()))
            .year.value_or(0);
    }
    std::shared_ptr<OpenFastWithCardInfoViewController> page_;
};

TEST(CardExpirySettingTest, TheLatestYearIsTwentyTwentySixAtLeast)
{
    struct Case {
        int yearsAhead, currentYear, latest;
    };
    for (const Case& c : { Case { 20, 2026, 2046 }, Case { 20, 2030, 2050 }, Case { 5, 2010, 2026 },
             Case { 0, 2026, 2026 }, Case { 0, 2031, 2031 } }) {
        CardManagementSettings::setExpiryYearsAhead(c.yearsAhead);
        EXPECT_EQ(CardManagementSettings::expiryLatestYear(c.currentYear), c.latest)
            << c.yearsAhead << " " << c.currentYear;
    }
    CardManagementSettings::reset();
    EXPECT_EQ(CardManagementSettings::expiryYearsAhead(), 20);
}

TEST_F(CardExpiryFlowTest, TheWheelRunsToTheSettingsYearAndWritesTheChoice)
{
    CardManagementSettings::setExpiryYearsAhead(30);
    auto form = openCreditForm();
    ASSERT_TRUE(form && form->cardDateField()) << driver().describeScreen();
    auto wheel = form->pickview();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(form->cardDateField()->inputView(), wheel);
    EXPECT_EQ(wheel->minimumYear(), thisYear());
    EXPECT_EQ(wheel->maximumYear(), std::max(2026, thisYear() + 30));
    ASSERT_TRUE(driver().tap(form->cardDateField()));
    settle(2);
    // The month wheel first: a drag on the left turns the months.
    auto& wheels = *wheel->pickerView();
    const auto band = wheels.selectionBandForComponent(0);
    const auto middle = wheels.convertPointToView(band.center(), nullptr);
    const int month = wheel->month();
    // Down a row: the month before, which there is in any month but January.
    const double step = month == 1 ? -band.size.height : band.size.height;
    ASSERT_TRUE(driver().drag({ middle, { middle.x, middle.y + step / 2 }, { middle.x, middle.y + step } }));
    settle();
    ASSERT_NE(wheel->month(), month) << driver().describeScreen();
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d/%d", wheel->month(), wheel->year());
    EXPECT_EQ(form->cardDateField()->text(), expected) << "written as the wheel turns";
    EXPECT_EQ(form->pickedExpiry(), expected);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-expiry-wheel.png")));
    // "取消" on the bar returns the form and keeps the choice, as "完成" does.
    ASSERT_TRUE(driver().tapText("取消")) << driver().describeScreen();
    settle(2);
    EXPECT_FALSE(form->cardDateField()->isFirstResponder());
    EXPECT_EQ(form->cardDateField()->text(), expected);
}

} // namespace
