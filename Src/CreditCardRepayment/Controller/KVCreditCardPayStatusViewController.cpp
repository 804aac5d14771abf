/*
 * Builds the result page for a repayment and fills it from a single order query. viewDidLoad shows
 * a loading overlay and sends the query; the answer arrives in repayQueryOrderBySingleWithResult,
 * which removes the overlay, creates a new status view and hands it the record, or null when there
 * is none. The view lays out both progress rows first and then strips or fills the second, so each
 * view is meant for one update. Leaving the page goes through the done button or the manage
 * button.
 */
#include "Src/CreditCardRepayment/Controller/KVCreditCardPayStatusViewController.h"

#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPages.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using platform::gfx::Color;
using platform::gfx::Font;

std::shared_ptr<KVCreditCardPayStatusView> KVCreditCardPayStatusView::create(const platform::gfx::Rect& frame)
{
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new.
    auto view = std::shared_ptr<KVCreditCardPayStatusView>(new KVCreditCardPayStatusView());
    // The frame has to be set before build(), which takes the width of all its children from
    // bounds().
    view->setFrame(frame);
    view->build();
    return view;
}

void KVCreditCardPayStatusView::build()
{
    using namespace platform;
    const double width = bounds().size.width;
    // The panel covers the first 200 points and the wave image sits directly beneath it. The done
    // button at 230 belongs to the view itself, so it stays when row 2 is removed.
    panel_ = ui::View::create({ 0, 0, width, 200 });
    panel_->setBackgroundColor(Color::whiteColor());
    addSubview(panel_);
    auto wave = ui::ImageView::create({ 0, 200, width, 8 });
    wave->setImage(gfx::Image::imageNamed("ccr_wave"));
    addSubview(wave);
    auto firstIcon = ui::ImageView::create({ 30, 30, 24, 24 });
    firstIcon->setImage(gfx::Image::imageNamed("transfer_pay_success_icon.png"));
    firstIcon->setBackgroundColor(Color::fromHex(0x00ac75));
    // Half of the 24-point side, which turns the square icon into a circle.
    firstIcon->layer().setCornerRadius(12);
    panel_->addSubview(firstIcon);
    // The text starts at 70 and keeps a right margin of 20, hence width - 90: on a width of 375
    // the label is 285 wide.
    firstTitle_ = ui::Label::create({ 70, 24, width - 90, 20 });
    firstTitle_->setFont(Font::systemFontOfSize(16));
    firstTitle_->setTextColor(Color::fromHex(0x333333));
    panel_->addSubview(firstTitle_);
    firstTime_ = ui::Label::create({ 70, 46, width - 90, 18 });
    firstTime_->setFont(Font::systemFontOfSize(13));
    firstTime_->setTextColor(Color::fromHex(0x999999));
    panel_->addSubview(firstTime_);
    // Centred on the icons: they span 30 to 54, so their middle is 42, and the line covers 41 to
    // 43. It runs from 56 to 120, where the second icon begins.
    line_ = ui::ImageView::create({ 41, 56, 2, 64 });
    line_->setImage(gfx::Image::imageNamed("transfer_over_line.png"));
    line_->setBackgroundColor(Color::fromHex(0xdddddd));
    panel_->addSubview(line_);
    secondIcon_ = ui::ImageView::create({ 30, 120, 24, 24 });
    secondIcon_->setBackgroundColor(Color::fromHex(0xcccccc));
    secondIcon_->layer().setCornerRadius(12);
    panel_->addSubview(secondIcon_);
    secondTitle_ = ui::Label::create({ 70, 114, width - 90, 20 });
    secondTitle_->setFont(Font::systemFontOfSize(16));
    secondTitle_->setTextColor(Color::fromHex(0x333333));
    panel_->addSubview(secondTitle_);
    secondTime_ = ui::Label::create({ 70, 136, 165, 18 });
    secondTime_->setFont(Font::systemFontOfSize(13));
    secondTime_->setTextColor(Color::fromHex(0x999999));
    // Zero lifts the line limit, so a long text wraps within the 165 points; updateViewDataWithDTO
    // then adapts the height.
    secondTime_->setNumberOfLines(0);
    panel_->addSubview(secondTime_);
    doneBtn_ = ui::Button::create({ 15, 230, width - 30, 44 });
    doneBtn_->setTitle("完成");
    doneBtn_->setTitleColor(Color::whiteColor());
    doneBtn_->setBackgroundColor(Color::fromHex(0xff5a00));
    doneBtn_->layer().setCornerRadius(5);
    addSubview(doneBtn_);
}

void KVCreditCardPayStatusView::updateViewDataWithDTO(const std::shared_ptr<KVTransferOverInfoDTO>& record)
{
    // Set ahead of the null check because row 1 reads the same with or without a record.
    firstTitle_->setText("付款成功，银行处理中");
    if (!record) {
        // The views leave the hierarchy and nothing here adds them again, so a later call with a
        // record on the same view would not bring row 2 back. The controller creates a new view
        // for each answer.
        line_->removeFromSuperview();
        secondIcon_->removeFromSuperview();
        secondTitle_->removeFromSuperview();
        secondTime_->removeFromSuperview();
        firstTime_->setText("");
        return;
    }
    firstTime_->setText(record->paySuccessTime);
    // Only "02" gives the success icon and the green background. Every other status, "01"
    // included, gets the waiting icon on grey.
    secondIconName_ = record->overStatus == "02" ? "transfer_over_success.png" : "transfer_over_icon.png";
    secondIcon_->setImage(platform::gfx::Image::imageNamed(secondIconName_));
    secondIcon_->setBackgroundColor(
        record->overStatus == "02" ? Color::fromHex(0x00ac75) : Color::fromHex(0xcccccc));
    secondTime_->setText("");
    std::string time;
    // The status decides which field supplies the time: "01" shows costTime as the latest arrival,
    // "02" shows overStatusTime as the moment of completion.
    if (record->overStatus == "01") {
        secondTitle_->setText("最迟到账");
        time = record->costTime;
    } else if (record->overStatus == "02") {
        secondTitle_->setText("还款成功");
        time = record->overStatusTime;
    }
    secondTime_->setText(time);
    auto size = secondTime_->sizeThatFits({ 165, 1000 });
    auto frame = secondTime_->frame();
    // Keeps the height between one line and the measuring limit: a measured 12 becomes 18, while
    // 36 stays 36. Only the height changes, so the label grows downwards.
    frame.size.height = std::min(1000.0, std::max(18.0, size.height));
    secondTime_->setFrame(frame);
}

std::shared_ptr<KVCreditCardPayStatusViewController> KVCreditCardPayStatusViewController::create()
{
    return std::shared_ptr<KVCreditCardPayStatusViewController>(new KVCreditCardPayStatusViewController());
}

void KVCreditCardPayStatusViewController::viewDidLoad()
{
    // Set before the base class runs its viewDidLoad, so the flag is already in place there.
    setIsHidenBackBtn(true);
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    setTitle(kTitle);
    initRightBarButton("管理");
    displayImageGifOverFlowView(sharedController());
    // Held in a member so that the service outlives this method while the query is pending. The
    // delegate is assigned before the request goes out, so that the answer has a receiver.
    statusService_ = std::make_unique<KVRepayQueryOrderBySingleService>();
    statusService_->delegate
        = std::static_pointer_cast<KVCreditCardPayStatusViewController>(sharedController());
    // Uses orderNo_ as it is now; setOrderNo has to be called before the view loads.
    statusService_->repayQueryOrderBySingleRequest(orderNo_);
}

void KVCreditCardPayStatusViewController::viewDidAppear(bool animated)
{
    // The name is set first so that the base class's viewDidAppear already finds it.
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

void KVCreditCardPayStatusViewController::repayQueryOrderBySingleWithResult(
    bool result, const std::optional<std::string>&, const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO)
{
    removeImageGifOverFlowView(sharedController());
    // A further answer replaces the earlier view instead of stacking a second one on top.
    if (statusView_)
        statusView_->removeFromSuperview();
    auto visible = visibleBoundsShowNav(true, false);
    visible.origin.y = 64;
    statusView_ = KVCreditCardPayStatusView::create(visible);
    view()->addSubview(statusView_);
    // The controller owns the status view, which owns the button and its action. A strong capture
    // would close that ring and keep the page alive after it is left.
    std::weak_ptr<KVCreditCardPayStatusViewController> weak
        = std::static_pointer_cast<KVCreditCardPayStatusViewController>(sharedController());
    statusView_->doneBtn()->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->doneBtnAction();
        },
        platform::ui::ControlEventTouchUpInside);
    // A failed query, a missing detail and a detail without overInfoDTO all end as null, which
    // leaves row 1 alone.
    statusView_->updateViewDataWithDTO(result && detailInfoDTO ? detailInfoDTO->overInfoDTO : nullptr);
}

void KVCreditCardPayStatusViewController::manageBtn()
{
    auto page = KVCreditCardManagementViewController::create();
    // The card is passed on as it was set, so it is null if setRepaymentDTO was never called.
    page->setCardInfoDTO(repaymentDTO_);
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

void KVCreditCardPayStatusViewController::doneBtnAction()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // The first match in stack order wins, whichever of the two classes it is. With home, card
    // root, form and this page on the stack, the form and this page are popped and the card root
    // shows.
    for (const auto& page : navigation->viewControllers()) {
        if (KVPageClassRegistry::isKindOfClass(*page, "KVCreditCardRootViewController")
            || KVPageClassRegistry::isKindOfClass(*page, "CardDetailViewController")) {
            navigation->popToViewController(page, true);
            // Returns at once, since the pop changes the stack this loop is walking.
            return;
        }
    }
    // Neither page in the stack (a repayment opened from elsewhere): back to the root.
    navigation->popToRootViewControllerAnimated(true);
}
