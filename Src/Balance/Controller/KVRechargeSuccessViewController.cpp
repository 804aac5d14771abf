/*
 * Shows that a recharge went through and offers the red-packet draw tied to that payment.
 * viewDidLoad builds the notice and the finish button from the amount set beforehand; each
 * appearance then asks redPacketService_ whether the prompt applies. A tap on the prompt covers
 * the page with the loading overlay, waits, requests the draw and puts the result card into a
 * popover. Service replies return through the delegate methods, so the delegate is set before each
 * request. Finishing pops the navigation stack and closes the popover.
 */
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"

#include "KVCommonLibs/KVShared/Popup/KWPopoverView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cstdio>
#include <mutex>

using namespace platform;

std::shared_ptr<KVRechargeSuccessViewController> KVRechargeSuccessViewController::create()
{
    // Registers the page under its class name the first time create() runs; later calls skip this.
    // The registered factory calls create() again, so pages made by name and pages made directly
    // are built the same way.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVRechargeSuccessViewController>(
            kClassName, "", [] { return KVRechargeSuccessViewController::create(); });
    });
    // Plain new is used because the constructor is protected, which std::make_shared could not
    // reach.
    return std::shared_ptr<KVRechargeSuccessViewController>(new KVRechargeSuccessViewController());
}

KVRechargeSuccessViewController::KVRechargeSuccessViewController()
{
    setTitle("充值成功");
    setIsHidenBackBtn(true);
}

// Reads rechargeAmount_ once, while building the label, so the amount has to be set before the
// view loads; a later setRechargeAmount does not change the text.
void KVRechargeSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    const auto bounds = view()->bounds().size;
    const double w = bounds.width;
    // Positions below are relative to this container, which starts at y 84. With a page 320 wide
    // it is 310 wide, the icon spans x 60 to 90, the notice 100 to 300 and the button 10 to 300,
    // so notice and button share a right edge.
    rootView_ = ui::View::create({ { 0, 64 + 20 }, { w - 10, 300 } });
    auto image = ui::ImageView::create({ { (w - 200) / 2, 60 }, { 30, 30 } });
    image->setImage(gfx::Image::imageNamed("bank_pay_success"));
    rootView_->addSubview(image);
    const double right = (w - 200) / 2 + 30;
    noticeLabel_ = ui::Label::create({ { right + 10, 62 }, { w - right - 30, 26 } });
    char amount[64];
    // The amount is in fen: 1205 gives "12.05", and %02ld keeps the zero that would otherwise turn
    // it into "12.5".
    std::snprintf(amount, sizeof amount, "%ld.%02ld", rechargeAmount_ / 100, rechargeAmount_ % 100);
    noticeLabel_->setText("成功充值" + std::string(amount) + "元");
    noticeLabel_->setFont(gfx::Font::systemFontOfSize(16));
    noticeLabel_->setTextColor(gfx::Color::grayColor());
    rootView_->addSubview(noticeLabel_);
    nextBtn_ = ui::Button::create({ { 10, 62 + 26 + 130 }, { w - 30, 40 } });
    nextBtn_->setTitle(std::string("完成"));
    nextBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(15));
    nextBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    nextBtn_->setTitleColor(gfx::Color::whiteColor());
    nextBtn_->setAccessibilityIdentifier("recharge.success.finish");
    // The page owns the button and the button owns its action, so the action holds the page
    // weakly; a shared pointer here would keep both alive for good.
    std::weak_ptr<KVRechargeSuccessViewController> weak
        = std::static_pointer_cast<KVRechargeSuccessViewController>(sharedController());
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->finishAction();
        },
        ui::ControlEventTouchUpInside);
    rootView_->addSubview(nextBtn_);
    view()->addSubview(rootView_);
}

// The question is asked again on each appearance, not just the first, which is why
// addRedPacketConnectView must cope with a prompt that is already there.
void KVRechargeSuccessViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    beginGetShowPLMRedPacketConnectViewRequest();
}

void KVRechargeSuccessViewController::beginGetShowPLMRedPacketConnectViewRequest()
{
    redPacketService_.delegate
        = std::static_pointer_cast<KVRechargeSuccessViewController>(sharedController());
    redPacketService_.beginGetShowPLMRedPacketConnectViewRequest("1", payorderID_);
}

// A failed reply and a reply that the activity does not apply end alike: no prompt and no message.
void KVRechargeSuccessViewController::getShowRedPacketConnectViewInfoResult(
    bool result, bool showRedPacketConnectView, const std::optional<std::string>&)
{
    if (result && showRedPacketConnectView)
        addRedPacketConnectView();
}

void KVRechargeSuccessViewController::addRedPacketConnectView()
{
    // Takes the earlier prompt off first, so that repeated appearances do not stack prompts on top
    // of each other.
    if (redPacketConnectView_)
        redPacketConnectView_->removeFromSuperview();
    std::weak_ptr<KVRechargeSuccessViewController> weak
        = std::static_pointer_cast<KVRechargeSuccessViewController>(sharedController());
    // On a page 320 wide this gives x 75, and the y below works out at 108: under the notice,
    // which ends at 88, and above the button, which starts at 218.
    const double x = (view()->bounds().size.width - 200) / 2 + 30 - 15;
    redPacketConnectView_ = RedPacketConnectView::initWithFrame(
        { { x, 62 + 26 + 100 - 80 }, { 120, 30 } },
        [weak] {
            if (auto self = weak.lock())
                self->beginGetPLMRedPacketResultRequestAfterDelay();
        },
        1);
    rootView_->addSubview(redPacketConnectView_);
    isNeedAddRedPacketConnectView_ = true;
}

// The overlay goes up before the wait and stays until getRedPacketResultInfoResult removes it, so
// it covers both the delay and the request.
void KVRechargeSuccessViewController::beginGetPLMRedPacketResultRequestAfterDelay()
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVRechargeSuccessViewController> weak
        = std::static_pointer_cast<KVRechargeSuccessViewController>(sharedController());
    // The page may be gone when the delay ends; the weak pointer then fails to lock and no draw is
    // requested.
    DispatchQueue::main().after(kDrawDelay, [weak] {
        if (auto self = weak.lock())
            self->beginGetPLMRedPacketResultRequest();
    });
}

void KVRechargeSuccessViewController::beginGetPLMRedPacketResultRequest()
{
    redPacketService_.delegate
        = std::static_pointer_cast<KVRechargeSuccessViewController>(sharedController());
    redPacketService_.beginGetPLMRedPacketResultRequest("2", payorderID_);
}

void KVRechargeSuccessViewController::getRedPacketResultInfoResult(
    bool result, const std::shared_ptr<RedPacketDTO>& redPacketDto, const std::optional<std::string>&)
{
    // Comes before the result is looked at, so a failed draw also clears the overlay.
    removeImageGifOverFlowView(sharedController());
    if (result && redPacketDto)
        redPacketDto_ = redPacketDto;
    showRedpacktView(*redPacketDto_);
}

// Builds a new card for each draw, since the card type is fixed when the content view is created.
// The type comes from the ticket code through RedPacketService.
void KVRechargeSuccessViewController::showRedpacktView(const RedPacketDTO& record)
{
    const std::string type = cardTypeForTicketCode(record.ticketCode);
    redPacketContentView_ = RedPacketContentView::initWithFrame(view()->frame(),
        RedPacketContentView::pageActions(std::weak_ptr<KVRechargeSuccessViewController>(
            std::static_pointer_cast<KVRechargeSuccessViewController>(sharedController()))),
        type);
    // The sum is written just for type "01", and only if that card has a money label; an absent
    // ticketMoney is shown as "0" fen.
    if (type == "01" && redPacketContentView_->moneyLabel())
        redPacketContentView_->moneyLabel()->setText(moneyText(record.ticketMoney.value_or("0")));
    // Closes the popover of an earlier draw before its pointer is replaced; afterwards the page
    // would have no handle left to dismiss it with.
    if (popView_)
        popView_->dismiss();
    popView_ = KWPopoverView::initWithFrame();
    const auto size = view()->bounds().size;
    popView_->showPopoverAtPoint({ size.width / 2, size.height / 2 }, *view(), redPacketContentView_);
}

// Walks the stack from the bottom and stops at the first balance page, compared by registered
// class name, so this code needs no include of that page. With no such page on the stack it goes
// to the root; without a navigation controller it just closes the popover.
void KVRechargeSuccessViewController::finishAction()
{
    auto navigation = navigationController();
    if (navigation) {
        std::shared_ptr<ui::ViewController> target;
        for (const auto& page : navigation->viewControllers())
            if (KVPageClassRegistry::isMemberOfClass(*page, "KVBanlanceViewController")) {
                target = page;
                break;
            }
        if (target)
            navigation->popToViewController(target, true);
        else
            navigation->popToRootViewControllerAnimated(true);
    }
    dissmissBackgroundView();
}

// Draws again from the result card: the old card goes first, then the request is sent at once,
// without the overlay and delay of the first draw.
void KVRechargeSuccessViewController::refreshViewAction()
{
    dissmissBackgroundView();
    beginGetPLMRedPacketResultRequest();
}

void KVRechargeSuccessViewController::shareToOthers()
{
    RedPacketContentView::shareRechargeDraw();
}

void KVRechargeSuccessViewController::dissmissBackgroundView()
{
    if (popView_)
        popView_->dismiss();
    // Resetting the pointer makes a second call do nothing, so finishAction can call this whether
    // or not a card is up.
    popView_.reset();
}
