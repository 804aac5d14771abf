// The card detail page from the repayment form's "管理", signed in against the sandbox: the reminder
// day chosen on the sheet (an unchanged day sends nothing), the reminder switched off and on, and the
// card deleted after two confirmations, back on the card list.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/UI/Button.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Switch.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/CreditCardRepayment/View/KVCreditCardManagementView.h"

namespace {

using sandbox::CreditRepaymentRole;
using sandbox::HostRole;

class CardManagementFlowTest : public repaytest::RepaymentAppTest {
protected:
    std::shared_ptr<KVCreditCardManagementViewController> openManagement()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("信用卡还款"));
        signInThroughLoginPage();
        EXPECT_TRUE(runMainUntil(
            [&] {
                root_
                    = std::dynamic_pointer_cast<KVCreditCardRootViewController>(home()->topViewController());
                return root_ && !root_->bankArr().empty();
            },
            60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        auto cell = std::dynamic_pointer_cast<KVCCRListTableViewCell>(
            root_->bankListTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
        EXPECT_TRUE(cell && driver().tap(cell->huanKuan()));
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    form_ = std::dynamic_pointer_cast<KVCCRViewController>(home()->topViewController()));
            },
            30));
        advance(1);
        runMainUntilIdle();
        EXPECT_TRUE(driver().tapText("管理")) << driver().describeScreen();
        std::shared_ptr<KVCreditCardManagementViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    page = std::dynamic_pointer_cast<KVCreditCardManagementViewController>(
                        home()->topViewController()));
            },
            30));
        advance(1);
        runMainUntilIdle();
        return page;
    }
    size_t changes() const
    {
        return apptest::appServer()
            .receivedRequests(
                HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "mycreditAddOrModify.do")
            .size();
    }
    platform::Value lastChange() const
    {
        auto request = apptest::appServer().lastRequest(
            HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "mycreditAddOrModify.do");
        return request ? apptest::appEnvelope().openData(*request).value_or(platform::Value())
                       : platform::Value();
    }
    std::string storedDay() const
    {
        for (const auto& card : CreditRepaymentRole::cards(store(), demo().loginName))
            if (card["remind_id"].string() == "R0001")
                return card["remind_day"].string();
        return "(gone)";
    }
    void waitForChange(size_t count)
    {
        ASSERT_TRUE(runMainUntil([&] { return changes() == count; }, 30)) << driver().describeScreen();
        runMainUntilIdle();
    }

    std::shared_ptr<KVCreditCardRootViewController> root_;
    std::shared_ptr<KVCCRViewController> form_;
};

TEST_F(CardManagementFlowTest, TheDayTheSwitchAndTheDeletionGoToTheBackEndAtOnce)
{
    auto page = openManagement();
    ASSERT_TRUE(page);
    auto content = page->creditCardManagementView();
    EXPECT_EQ(page->title(), "卡详情");
    EXPECT_EQ(content->bankLabel()->text(), "招商银行  尾号5678");
    EXPECT_EQ(content->holderLabel()->text(), "王小明");
    EXPECT_EQ(content->dayLabel()->text(), "每月8号");
    EXPECT_TRUE(content->switchBtn()->isOn());
    EXPECT_EQ(page->cardInfoDTO(), form_->repaymentDTO()) << "the form's own record";

    // The sheet opens on the card's day; Ok on the same day sends nothing.
    ASSERT_TRUE(driver().tap(content->alertBtn()));
    advance(1);
    runMainUntilIdle();
    auto sheet = page->dateChoose();
    EXPECT_EQ(sheet->dataPickerView()->selectedRowInComponent(0), 7);
    EXPECT_NEAR(sheet->frame().maxY(), page->view()->bounds().size.height, 1);
    page->doneButtonClicked(*sheet);
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(changes(), 0u);
    EXPECT_GE(sheet->frame().minY(), page->view()->bounds().size.height);

    ASSERT_TRUE(driver().tap(content->alertBtn()));
    advance(1);
    sheet->dataPickerView()->selectRow(14, 0, false);
    page->doneButtonClicked(*sheet);
    waitForChange(1);
    EXPECT_EQ(lastChange()["remindDay"].string(), "15");
    EXPECT_EQ(lastChange()["isDelete"].string(), "F");
    EXPECT_EQ(lastChange()["remindId"].string(), "R0001");
    EXPECT_TRUE(driver().findByText("还款提醒日期设置成功"));
    EXPECT_EQ(content->dayLabel()->text(), "每月15号");
    EXPECT_EQ(form_->repaymentDTO()->remindDay, "15") << "the opener sees the day";
    EXPECT_EQ(storedDay(), "15");
    advance(4);

    // Off: an empty day, the row gone; on again: today's day (28 at most).
    content->switchBtn()->setOn(false);
    content->switchBtn()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    waitForChange(2);
    EXPECT_EQ(lastChange()["remindDay"].string(), "");
    EXPECT_TRUE(driver().findByText("关闭还款提醒成功"));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(content->isDayRowShown());
    EXPECT_TRUE(content->alertBtn()->superview()->isHidden());
    EXPECT_EQ(storedDay(), "");
    advance(4);
    content->switchBtn()->setOn(true);
    content->switchBtn()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    waitForChange(3);
    const int today = platform::Calendar().components(platform::Date::now()).day.value_or(1);
    const std::string expected = std::to_string(today > 28 ? 28 : today);
    EXPECT_EQ(lastChange()["remindDay"].string(), expected);
    EXPECT_TRUE(driver().findByText("打开还款提醒成功"));
    EXPECT_EQ(content->dayLabel()->text(), "每月" + expected + "号");
    EXPECT_FALSE(content->alertBtn()->superview()->isHidden());
    advance(4);

    // 删除 → 删除此卡 → 确定: the card goes, the list comes back without it.
    ASSERT_TRUE(driver().tapText("删除"));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("删除此卡")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("确定要删除此卡？"));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    waitForChange(4);
    EXPECT_EQ(lastChange()["isDelete"].string(), "T");
    EXPECT_EQ(lastChange()["remindDay"].string(), expected) << "the card's fields as they are";
    ASSERT_TRUE(runMainUntil(
        [&] { return home()->topViewController() == root_ && root_->bankArr().size() == 1; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(storedDay(), "(gone)");
}

} // namespace
