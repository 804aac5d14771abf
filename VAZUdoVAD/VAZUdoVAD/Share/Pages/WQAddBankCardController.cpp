/*
 * Lays out the card number form from top to bottom, placing each row from the lower edge of the
 * one before, so that optional rows push the rest down. The texts come from the cashier model in
 * WQDataCenter: the savings-card line and the notice are read once at load, the promotions at each
 * appearance. The next button leads to submitCardValidity, which hands the typed number to
 * WQCardBinCheck with two callbacks, one building the page for an accepted card and one that may
 * claim a refusal code. showChannelSalesView relies on positions stored by viewDidLoad, so it must
 * run after it.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAutoSlideView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCardBinCheck.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/ChannelSalesModeOutCardStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQAddBankCardController> WQAddBankCardController::create()
{
    return std::shared_ptr<WQAddBankCardController>(new WQAddBankCardController());
}

const std::shared_ptr<WQRexTextField>& WQAddBankCardController::bankCardInputItemView()
{
    // The field is made on first use, so a caller that asks before the view has loaded gets the
    // same field that viewDidLoad later puts in the form.
    if (!bankCardInputItemView_)
        bankCardInputItemView_ = WQCustomTextFieldFactory::createBankCardNumberInputView();
    return bankCardInputItemView_;
}

void WQAddBankCardController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    setTitle("添加新卡");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const double h = WQMainScreenManager::sharedInstance().deviceHeight();
    tableView()->setScrollEnabled(false);
    auto content = contentBgView();
    // The promise label at the bottom is placed from the same h - 64, so the two must change
    // together. With h = 667 the content is 603 high and the label sits at y 560.
    content->setFrame(gfx::Rect(0, 0, w, h - 64));
    content->setBackgroundColor(gfx::Color::clearColor());
    content->setImage(nullptr);
    view()->addSubview(content);
    // The handlers below are kept by views inside this page; capturing it weakly avoids a
    // reference cycle.
    std::weak_ptr<WQAddBankCardController> weak
        = std::static_pointer_cast<WQAddBankCardController>(sharedController());
    // An order that takes savings cards only says so above the field; its notice stands under it.
    double top = 14;
    const auto model = WQDataCenter::sharedInstance().cashierInitModel();
    const auto order = model ? model->orderInfo() : nullptr;
    // An order without a channel value compares unequal to "00", so the line appears on an exact
    // match only.
    if (order && order->supportPayChannel() == std::optional<std::string>("00")) {
        debitOnlyLabel_ = ui::Label::create(gfx::Rect(0.04375 * w, 14, 0.9125 * w, 20));
        debitOnlyLabel_->setTextAlignment(gfx::TextAlignment::Left);
        debitOnlyLabel_->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
        debitOnlyLabel_->setFont(gfx::Font::systemFontOfSize(15));
        debitOnlyLabel_->setText(kDebitOnlyNote);
        content->addSubview(debitOnlyLabel_);
        // The label ends at 34, so the field moves down from 14 to 40.
        top = debitOnlyLabel_->frame().maxY() + 6;
    }
    auto field = bankCardInputItemView();
    WQSignFormParts::configureCardNumberField(
        field, gfx::Rect(0.04375 * w, top, 0.9125 * w, 40),
        [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        },
        [weak](ui::TextField* sender) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(sender);
        });
    field->setAccessibilityIdentifier("WQAddBankCard.number");
    content->addSubview(field);

    // The link sits 7 below the field, unless a notice comes between them. For a field from 14 to
    // 54 the link starts at 61; with a notice from 64 to 77 it starts at 80.
    double linkTop = field->frame().maxY() + 7;
    const std::string notice = model ? model->noticeList().value_or("") : std::string();
    if (!notice.empty()) {
        noticeLabel_ = ui::Label::create(gfx::Rect(0.04375 * w, field->frame().maxY() + 10, 0.9125 * w, 13));
        noticeLabel_->setNumberOfLines(1);
        noticeLabel_->setFont(gfx::Font::systemFontOfSize(12));
        noticeLabel_->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
        noticeLabel_->setText(notice);
        content->addSubview(noticeLabel_);
        linkTop = noticeLabel_->frame().maxY() + 3;
    }
    // The width starts at 0 because it depends on the title and font, which must both be set
    // before the measuring below.
    auto link = ui::Button::create(gfx::Rect(0.04375 * w, linkTop, 0, 17), ui::ButtonType::Custom);
    link->setTag(kBankListButtonTag);
    link->setTitle(std::string("查看支持银行卡及限额"), ui::ControlStateNormal);
    link->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    link->setTitleColor(gfx::Color(0.2, 0.5, 0.9, 1), ui::ControlStateNormal);
    link->setAccessibilityIdentifier("WQAddBankCard.bankList");
    // This copy takes the measured width and is then reused: the grey remark starts at its right
    // edge and the next button 30 below it. It has to stay equal to the button's real frame.
    auto linkFrame = link->frame();
    linkFrame.size.width = link->titleLabel()->sizeThatFits(gfx::Size(w, 17)).width;
    link->setFrame(linkFrame);
    link->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->bankListButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(link);
    auto abroad = ui::Label::create();
    abroad->setText("(暂不支持境外卡)");
    abroad->setFont(gfx::Font::systemFontOfSize(13));
    abroad->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    const auto abroadSize = abroad->sizeThatFits(gfx::Size(w, 17));
    abroad->setFrame(gfx::Rect(linkFrame.maxX(), linkFrame.origin.y, abroadSize.width, 17));
    content->addSubview(abroad);

    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->submitCardValidity();
    });
    next->setFrame(gfx::Rect(0.04375 * w, linkFrame.maxY() + 30, 0.9125 * w, 40));
    next->setAccessibilityIdentifier("WQAddBankCard.next");
    content->addSubview(next);

    safePromotionLabel_ = ui::Label::create(gfx::Rect(0, h - 64 - 43, w, 20));
    safePromotionLabel_->setText("普路摩保障您的信息安全");
    safePromotionLabel_->setFont(gfx::Font::systemFontOfSize(13));
    safePromotionLabel_->setTextAlignment(gfx::TextAlignment::Center);
    safePromotionLabel_->setTextColor(gfx::Color(0.7, 0.7, 0.7, 1));
    // The resting position is kept so that showChannelSalesView can work from it instead of from a
    // label that has already been moved.
    yOriginSafeLabel_ = safePromotionLabel_->frame().origin.y;
    content->addSubview(safePromotionLabel_);
}

void WQAddBankCardController::viewDidAppear(bool animated)
{
    WQBaseTableViewController::viewDidAppear(animated);
    // This runs at every appearance, so coming back from the bank list builds the strip again from
    // the current model.
    showChannelSalesView();
}

void WQAddBankCardController::bankListButtonPressed()
{
    if (auto nav = navigationController())
        nav->pushViewController(WQBankListViewController::initWithOrder(false), true);
}

void WQAddBankCardController::showBankLimitAlert()
{
    // "确定" is passed as the cancel title and just closes the alert; the extra button is the one
    // handled as index 1 in clickedButtonAtIndex.
    auto alert = ui::AlertView::create(" ", "支付金额超银行卡单笔限额，请更换银行卡重试",
        std::static_pointer_cast<ui::AlertViewDelegate>(
            std::static_pointer_cast<WQAddBankCardController>(sharedController())),
        std::string("确定"), { "查看银行限额" });
    alert->setTag(kBankLimitAlertTag);
    alert->show();
}

void WQAddBankCardController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    // The tag tells this page's own alert from those of the base class, whose answers would be
    // lost if they were not passed on.
    if (alertView.tag() != kBankLimitAlertTag) {
        WQBaseTableViewController::clickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    if (buttonIndex == 1)
        bankListButtonPressed();
}

void WQAddBankCardController::showChannelSalesView()
{
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    // With no promotions the method leaves before anything moves, so the form keeps its layout.
    if (!model || model->channelSalesModeOutCardStampList().empty())
        return;
    const auto sales = model->channelSalesModeOutCardStampList();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    // The strip of an earlier appearance is taken out first; otherwise strips would pile up on the
    // same spot.
    if (channelSalesView_)
        channelSalesView_->removeFromSuperview();
    // The strip lies just above the content's top edge, at y -35. Once the content has moved down
    // to y 35, the strip shows at the top of the page.
    channelSalesView_ = WQAutoSlideView::create(gfx::Rect(0, -kSalesStripHeight, w, kSalesStripHeight), 3);
    channelSalesView_->setBackgroundColor(gfx::Color(1, 0.97, 0.86, 1));
    channelSalesView_->setAccessibilityIdentifier("WQAddBankCard.sales");
    // The list and the width are captured by value, so the page builder stays valid after this
    // method returns. The index is used unchecked and must stay below the count passed here.
    channelSalesView_->setPages(static_cast<long>(sales.size()), [sales, w](long index) {
        auto row = ui::View::create(gfx::Rect(0, 0, w, kSalesStripHeight));
        // A disabled text field serves as the label because its left view can carry the icon next
        // to the text.
        auto line = ui::TextField::create();
        line->setEnabled(false);
        line->setText(sales[static_cast<std::size_t>(index)]->desc().value_or(""));
        line->setFont(gfx::Font::systemFontOfSize(15));
        line->setTextColor(gfx::Color(1, 0.5, 0, 1));
        line->setTextAlignment(gfx::TextAlignment::Center);
        auto icon = ui::ImageView::create(kvmpImageForName("loudspeaker"));
        // A missing image counts as size 0, and the text is still centred on its own.
        const double iconWidth = icon->image() ? icon->image()->size().width : 0;
        icon->setFrame(gfx::Rect(0, 0, iconWidth, icon->image() ? icon->image()->size().height : 0));
        line->setLeftView(icon);
        line->setLeftViewMode(ui::TextFieldViewMode::Always);
        // A separate label measures the text, and the icon's width plus 8 is added, capped at the
        // screen width. With w = 375, a text of 200 and an icon of 20, the line is 228 wide and
        // starts at 73.5.
        auto measure = ui::Label::create();
        measure->setFont(gfx::Font::systemFontOfSize(15));
        measure->setText(line->text());
        const double width
            = std::min(w, measure->sizeThatFits(gfx::Size(w, kSalesStripHeight)).width + iconWidth + 8);
        line->setFrame(gfx::Rect((w - width) / 2, 0, width, kSalesStripHeight));
        row->addSubview(line);
        return row;
    });
    content->addSubview(channelSalesView_);
    auto frame = content->frame();
    // The offset is set, not added, so repeated calls leave the content at 35 instead of pushing
    // it further down each time.
    frame.origin.y = kSalesStripHeight;
    auto safe = safePromotionLabel_;
    // The label goes up inside the content by as much as the content goes down, so it stays still
    // on the screen: 560 becomes 525, and 525 + 35 is 560 again.
    const double safeTop = yOriginSafeLabel_ - kSalesStripHeight;
    ui::View::animateWithDuration(0.5, [content, frame, safe, safeTop] {
        content->setFrame(frame);
        if (safe) {
            auto f = safe->frame();
            f.origin.y = safeTop;
            safe->setFrame(f);
        }
    });
}

void WQAddBankCardController::viewWillAppear(bool animated)
{
    WQBaseTableViewController::viewWillAppear(animated);
    // Paired with endLogPage in viewWillDisappear; both must use the same page name.
    WQStaticalTool::beginLogPage(kPageName);
}

void WQAddBankCardController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    hideKeyboard();
    WQStaticalTool::endLogPage(kPageName);
}

void WQAddBankCardController::submitCardValidity()
{
    // The text is read once, so the check and its request parameters are built from the same
    // number.
    const std::string typed = bankCardInputItemView()->text();
    WQCardBinCheck::run<WQAddBankCardController>(
        *this, typed, WQSignFormParts::cardCheckParameters(typed),
        &WQNetWorkClient::doQuickPayCheckCardBinWithParameters,
        [](const std::shared_ptr<WQMBankBinVerityModel>& card) -> std::shared_ptr<ui::ViewController> {
            // The amount is stored before the signing page is made, so code that reads it from the
            // data centre from then on finds the one returned for this card.
            WQDataCenter::sharedInstance().setPayMoney(card->finalPayAmount());
            auto sign = WQQuickPaymentSignController::create();
            sign->setBankBinVerityInfoDto(card);
            return sign;
        },
        [](WQAddBankCardController& page, const std::string& code) {
            // True means the refusal has been dealt with here by the limit alert; false leaves any
            // other code to WQCardBinCheck.
            if (code != "0109")
                return false;
            page.showBankLimitAlert();
            return true;
        });
}
