#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQErrorAlert.h"

#include "Platform/UI/AlertView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> buttonsOf(const platform::ui::AlertView& alert)
{
    std::vector<std::string> titles;
    for (long i = 0; i < alert.numberOfButtons(); ++i)
        titles.push_back(alert.buttonTitleAtIndex(i));
    return titles;
}

class ErrorAlertTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ui::AlertView::removeAll(); }

    std::shared_ptr<platform::ui::AlertViewDelegate> target_
        = std::make_shared<platform::ui::AlertViewDelegate>();
    // Two rows answer "B1": the first must win. The last row answers every other code.
    std::vector<WQErrorAlertRule> rules_ = {
        { { "A1", "B1" }, "重试", { "忘记密码" }, 7 },
        { { "B1", "C1" }, std::nullopt, { "确定" }, 8 },
        { { "T1" }, std::nullopt, { "确定" }, 0, false },
        { {}, "取消", { "其他付款方式" }, 9 },
    };
};

TEST_F(ErrorAlertTest, TheFirstRowThatHoldsTheCodeGivesButtonsTagAndDelegate)
{
    struct Case {
        const char* code;
        long tag;
        std::vector<std::string> buttons;
        bool delegated;
    };
    const std::vector<Case> cases = {
        { "A1", 7, { "重试", "忘记密码" }, true },
        { "B1", 7, { "重试", "忘记密码" }, true },
        { "C1", 8, { "确定" }, true },
        { "T1", 0, { "确定" }, false },
        { "ZZ", 9, { "取消", "其他付款方式" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto alert = wqShowErrorAlert(WQError(c.code, std::string("余额不足")), target_, rules_);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "  ");
        EXPECT_EQ(alert->message(), "余额不足");
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(buttonsOf(*alert), c.buttons);
        EXPECT_EQ(alert->delegate(), c.delegated ? target_ : nullptr);
        ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u) << "the alert is shown";
        EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front(), alert);
        platform::ui::AlertView::removeAll();
    }
}

TEST_F(ErrorAlertTest, ACodeNoRowAnswersShowsNothing)
{
    rules_.pop_back();
    EXPECT_EQ(wqShowErrorAlert(WQError("ZZ", std::nullopt), target_, rules_), nullptr);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    auto alert = wqShowErrorAlert(WQError("C1", std::nullopt), target_, rules_);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "") << "an error without a message shows an empty one";
}

} // namespace
