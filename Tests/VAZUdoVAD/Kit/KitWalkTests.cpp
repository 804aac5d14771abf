#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A half-screen password sheet built from the kit the way the cashier's pages use it: a 50-point
// header with a close button, a title and a hairline, and the six-digit field under it.
class WQKitPasswordSheet : public WQBaseViewController, public WQPasscodeFieldDelegate {
public:
    static std::shared_ptr<WQKitPasswordSheet> create()
    {
        return std::shared_ptr<WQKitPasswordSheet>(new WQKitPasswordSheet());
    }
    void samplePasscodeDidCompleteInput(const std::string& passcode) override
    {
        completed.push_back(passcode);
        if (onComplete)
            onComplete();
    }

    std::shared_ptr<WQPasscodeField> field;
    std::vector<std::string> completed;
    std::function<void()> onComplete;
    std::function<void()> onClose;

protected:
    void viewDidLoad() override
    {
        WQBaseViewController::viewDidLoad();
        auto root = view();
        root->setBackgroundColor(gfx::Color::whiteColor());
        double w = WQMainScreenManager::sharedInstance().deviceWidth();
        std::weak_ptr<WQKitPasswordSheet> weakSelf
            = std::static_pointer_cast<WQKitPasswordSheet>(sharedController());
        auto close = leftBtnWithImageName("order_backbtn_icon", [weakSelf] {
            if (auto self = weakSelf.lock(); self && self->onClose)
                self->onClose();
        });
        close->setAccessibilityIdentifier("WQKitPasswordSheet_closeButton");
        root->addSubview(close);
        root->addSubview(navigationLabelWithTitle("请输入支付密码"));
        root->addSubview(navLineView());
        field = WQPasscodeField::samplePasscodeField();
        field->setFrame({ (w - 270) / 2, 80, 270, 44 });
        field->setDelegate(std::static_pointer_cast<WQPasscodeFieldDelegate>(
            std::static_pointer_cast<WQKitPasswordSheet>(sharedController())));
        root->addSubview(field);
        auto amount = ui::Label::create({ 0, 140, w, 30 });
        amount->setText("￥" + std::string("128.00"));
        amount->setTextAlignment(gfx::TextAlignment::Center);
        root->addSubview(amount);
    }

private:
    WQKitPasswordSheet() = default;
};

class KitWalkTest : public WQKitTest { };

TEST_F(KitWalkTest, AUserTypesThePasswordInThePopupThenGivesUpOnTheAddCardPage)
{
    // The caller's page offers the payment.
    auto pay = ui::Button::create({ 20, 200, 335, 44 }, ui::ButtonType::System);
    pay->setTitle("去付款");
    caller_->view()->setBackgroundColor(gfx::Color(0.95, 0.95, 0.95));
    caller_->view()->addSubview(pay);
    caller_->setTitle("商户订单");

    auto sheet = WQKitPasswordSheet::create();
    auto container = WQContaintViewController::create();
    container->setRootViewController(sheet);
    WQDataCenter::sharedInstance().setGlobalContainerController(container);
    std::weak_ptr<WQKitCallerPage> weakCaller = caller_;
    int popupGone = 0;
    pay->addAction(
        [weakCaller, container, &popupGone](ui::Control&) {
            if (auto caller = weakCaller.lock())
                presentPopupViewController(
                    *caller, container, WQPopupViewAnimationSlideBottomBottom, [&popupGone] { ++popupGone; });
        },
        ui::ControlEventTouchUpInside);

    // The sheet slides up from the bottom over the dimmed page.
    ASSERT_TRUE(driver().tapText("去付款"));
    gfx::Rect sheetOnScreen
        = container->nav()->view()->convertRectToView(container->nav()->view()->bounds(), nullptr);
    EXPECT_EQ(sheetOnScreen, gfx::Rect(0, 227, 375, 440));
    driver().advance(0.35);
    EXPECT_EQ(wq_popupBackgroundView(*caller_)->alpha(), 0.5);
    EXPECT_TRUE(driver().findByText("请输入支付密码"));

    // Three digits: three dots; the picture shows the popup and the field.
    ASSERT_TRUE(driver().tap(sheet->field));
    driver().advance(0.3);
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    ASSERT_TRUE(driver().typeText("123"));
    EXPECT_EQ(sheet->field->filledDotRects().size(), 3u);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("kit_popup_passcode.png")));

    // A tap starts again; six digits are reported once, 0.15 s after the last.
    ASSERT_TRUE(driver().tap(sheet->field));
    EXPECT_TRUE(sheet->field->filledDotRects().empty());
    sheet->onComplete = [weakCaller] {
        // The cashier closes the sheet and opens the add-card form (no pay mode to choose).
        auto caller = weakCaller.lock();
        if (!caller)
            return;
        dismissPopupViewControllerWithanimationType(
            *caller, WQPopupViewAnimationSlideBottomBottom, [weakCaller] {
                if (auto page = weakCaller.lock())
                    page->presentViewController(
                        WQBaseNavgationController::create(WQAddBankCardController::create()), true);
            });
    };
    ASSERT_TRUE(driver().typeText("123456"));
    driver().typeText("7");
    driver().advance(0.1);
    EXPECT_TRUE(sheet->completed.empty());
    driver().advance(0.05);
    EXPECT_EQ(sheet->completed, (std::vector<std::string> { "123456" }));
    driver().advance(0.2);
    EXPECT_EQ(popupGone, 0); // the dismissal's own block replaced the presenting one
    EXPECT_FALSE(container->view()->superview());
    driver().advance(1);

    // The add-card form: back asks whether to give the payment up.
    auto form = std::dynamic_pointer_cast<WQAddBankCardController>(driver().topPage());
    ASSERT_TRUE(form);
    form->setTitle("添加银行卡");
    form->presentSheet(Value("请输入本人的储蓄卡或信用卡卡号"));
    driver().advance(0.3);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("kit_add_card_sheet.png")));
    driver().advance(6);
    auto back
        = std::dynamic_pointer_cast<ui::Button>(form->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(driver().tap(back));
    driver().advance(0.3);
    ASSERT_TRUE(driver().findByText(" "));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("kit_abandon_alert.png")));
    ASSERT_TRUE(driver().tapAlertButton("否"));
    driver().advance(1);
    EXPECT_EQ(driver().topPage(), form);

    ASSERT_TRUE(driver().tap(back));
    ASSERT_TRUE(driver().tapAlertButton("是"));
    driver().advance(1);
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_EQ(driver().topPage(), caller_);
    EXPECT_TRUE(caller_->finished.empty());
}

} // namespace
