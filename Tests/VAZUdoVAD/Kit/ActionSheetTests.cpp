// The component's action sheet: panel sizes by content, the resting place, presses and the outside tap.
#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQActionSheet.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

namespace {

class WQActionSheetRecorder : public WQActionSheetDelegate {
public:
    std::vector<std::string> heard;
    void clickedButtonIndex(WQActionSheet&, long index) override { heard.push_back(std::to_string(index)); }
    void actionSheetCancel(WQActionSheet&) override { heard.push_back("cancel"); }
};

class WQActionSheetTest : public WQKitTest { };

TEST_F(WQActionSheetTest, TheContentIsSizedByTitleButtonsAndCancel)
{
    struct SheetCase {
        std::optional<std::string> title;
        std::vector<std::string> buttons;
        std::optional<std::string> cancel;
        double height;
        double cancelTop; // -1: no cancel button
    };
    const SheetCase cases[] = {
        { std::string("T"), { "A", "B" }, std::string("取消"), 194, 145 },
        { std::nullopt, { "A" }, std::nullopt, 45, -1 },
        { std::string("T"), {}, std::string("取消"), 104, 55 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        auto sheet = WQActionSheet::initWithTitle(c.title, {}, c.cancel, c.buttons);
        sheet->show();
        driver().advance(0.3);
        EXPECT_DOUBLE_EQ(sheet->contentHeight(), c.height);
        const auto f = sheet->contentView()->frame();
        EXPECT_DOUBLE_EQ(f.size.width, 375.0 * 290 / 320);
        EXPECT_DOUBLE_EQ(f.origin.x, (375 - f.size.width) / 2);
        EXPECT_DOUBLE_EQ(f.origin.y + f.size.height, 667) << "resting on the bottom edge";
        EXPECT_DOUBLE_EQ(sheet->backgroundView()->alpha(), 0.7);
        if (c.cancelTop >= 0) {
            ASSERT_TRUE(sheet->cancelButton());
            EXPECT_DOUBLE_EQ(sheet->cancelButton()->frame().origin.y, c.cancelTop);
        } else {
            EXPECT_FALSE(sheet->cancelButton());
        }
        EXPECT_EQ(sheet->buttonArray().size(), c.buttons.size());
        sheet->hide();
        driver().advance(0.5);
        EXPECT_FALSE(sheet->superview());
    }
}

TEST_F(WQActionSheetTest, PressesReachTheDelegateAndAnOutsideTapOnlyHides)
{
    auto recorder = std::make_shared<WQActionSheetRecorder>();
    auto sheet = WQActionSheet::initWithTitle(
        std::string("选择"), recorder, std::string("取消"), { "拍照", "相册" });
    sheet->addButtonWithTitle("文件");
    sheet->show();
    driver().advance(0.3);
    sheet->setButtonTitleColor(platform::gfx::Color::redColor(), std::nullopt, 20, 1);
    sheet->setButtonTitleColor(platform::gfx::Color::redColor(), std::nullopt, 20, 7); // outside: nothing
    EXPECT_EQ(sheet->buttonArray()[1]->titleLabel()->font().pointSize(), 20);
    driver().saveScreenshot(outputPath("wq-action-sheet.png"));
    ASSERT_TRUE(driver().tapText("相册"));
    EXPECT_EQ(recorder->heard, std::vector<std::string> { "1" });
    driver().advance(0.2);
    EXPECT_TRUE(sheet->superview()) << "still sliding out";
    driver().advance(0.2);
    EXPECT_FALSE(sheet->superview());

    sheet->show();
    driver().advance(0.3);
    ASSERT_TRUE(driver().tapAt({ 20, 40 }));
    driver().advance(0.5);
    EXPECT_FALSE(sheet->superview());
    EXPECT_EQ(recorder->heard.size(), 1u) << "the delegate hears nothing of an outside tap";

    sheet->show();
    driver().advance(0.3);
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(0.5);
    EXPECT_EQ(recorder->heard, (std::vector<std::string> { "1", "cancel" }));
}

} // namespace
