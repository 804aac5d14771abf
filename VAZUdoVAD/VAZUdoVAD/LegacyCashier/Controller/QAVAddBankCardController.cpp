/*
 * Builds the card number form and turns its next-step button into a server check whose result
 * opens the signing form. viewDidLoad lays the views out from top to bottom, placing them from the
 * frames of those already set, and ties their handlers to the page through weak pointers.
 * acceptsNextStepText holds the length rule for the typed text, and submitCardValidity sends that
 * text without blanks along with the order's ids. The order comes from the shared WQDataCenter,
 * read once while the view loads and again at the submit, so it has to be filled in before the
 * page is shown.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVAddBankCardController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCardBinCheck.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankListViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVQuickSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <cctype>

using namespace platform;

// The constructor is protected, which std::make_shared could not reach, so the object is made with
// a plain new inside the class.
std::shared_ptr<QAVAddBankCardController> QAVAddBankCardController::create()
{
    return std::shared_ptr<QAVAddBankCardController>(new QAVAddBankCardController());
}

// Built on first use and kept, so the layout, the submit and outside callers work on the same
// field. The returned reference is to the member and lives no longer than the page.
const std::shared_ptr<WQRexTextField>& QAVAddBankCardController::bankCardInputItemView()
{
    if (!bankCardInputItemView_)
        bankCardInputItemView_ = WQCustomTextFieldFactory::createBankCardNumberInputView();
    return bankCardInputItemView_;
}

const std::shared_ptr<ui::Label>& QAVAddBankCardController::safePromotionLabel()
{
    if (!safePromotionLabel_)
        safePromotionLabel_ = ui::Label::create();
    return safePromotionLabel_;
}

void QAVAddBankCardController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    setTitle("添加新卡");
    // Widths are shares of the screen: 0.03125 on the left plus 0.90625 leaves 0.03125 on the
    // right. On a 320 point screen the field starts at 10 and is 290 wide.
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    // The page holds the views and the views hold these handlers. A strong pointer in them would
    // close a circle and keep the page alive for good, so each handler locks the weak one when it
    // runs.
    std::weak_ptr<QAVAddBankCardController> weak
        = std::static_pointer_cast<QAVAddBankCardController>(sharedController());

    auto field = bankCardInputItemView();
    WQSignFormParts::configureCardNumberField(
        field, gfx::Rect(w * 0.03125, 20, w * 0.90625, 40),
        [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        },
        [weak](ui::TextField* sender) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(sender);
        });
    field->setAccessibilityIdentifier("QAVAddBankCard.number");
    content->addSubview(field);

    // Read back after the configuration, because the link and the note hang from the field's lower
    // edge. If the field keeps the rectangle given above, that edge is at 20 + 40 = 60.
    const auto fieldFrame = field->frame();
    auto link = ui::Button::create(gfx::Rect(fieldFrame.origin.x, fieldFrame.maxY(), 95, 25));
    link->setTag(kBankListButtonTag);
    link->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    link->setBackgroundColor(gfx::Color::clearColor());
    link->setTitle(std::string("支持银行列表"), ui::ControlStateNormal);
    link->setTitleColor(gfx::Color(30 / 255.0, 120 / 255.0, 1, 1), ui::ControlStateNormal);
    link->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    link->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->bankListButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(link);

    // Model and order may both be null; the note is then left out and debitOnlyLabel() stays null,
    // which its callers have to expect. Comparing optionals also makes an absent pay channel
    // simply unequal.
    const auto model = WQDataCenter::sharedInstance().cashierInitModel();
    const auto order = model ? model->orderInfo() : nullptr;
    if (order && order->supportPayChannel() == std::optional<std::string>("00")) {
        // The note ends 10 points inside the field's right edge. On a 320 point screen it runs
        // from 136 to 290, clear of the link, which ends at 105.
        debitOnlyLabel_
            = ui::Label::create(gfx::Rect(fieldFrame.maxX() - 10 - 154, fieldFrame.maxY(), 154, 25));
        debitOnlyLabel_->setBackgroundColor(gfx::Color::clearColor());
        debitOnlyLabel_->setTextColor(gfx::Color::grayColor());
        debitOnlyLabel_->setFont(gfx::Font::systemFontOfSize(12));
        debitOnlyLabel_->setTextAlignment(gfx::TextAlignment::Right);
        debitOnlyLabel_->setText(kDebitOnlyNote);
        content->addSubview(debitOnlyLabel_);
    }

    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->submitCardValidity();
    });
    // Placed from the link and not from the note, so the button sits at the same height whether or
    // not the order has the note.
    next->setFrame(gfx::Rect(w * 0.03125, link->frame().maxY() + 30, w * 0.90625, 40));
    next->setAccessibilityIdentifier("QAVAddBankCard.next");
    content->addSubview(next);

    auto safe = safePromotionLabel();
    safe->setFrame(gfx::Rect(next->frame().origin.x + 5, next->frame().maxY() + 10, w * 0.46875, 20));
    safe->setFont(gfx::Font::systemFontOfSize(12));
    safe->setBackgroundColor(gfx::Color::clearColor());
    safe->setTextColor(gfx::Color(153 / 255.0, 153 / 255.0, 153 / 255.0, 1));
    safe->setText("普路摩保障您的信息安全");
    content->addSubview(safe);
}

void QAVAddBankCardController::viewWillDisappear(bool animated)
{
    QAVBaseTableViewController::viewWillDisappear(animated);
    hideKeyboard();
}

bool QAVAddBankCardController::acceptsNextStepText(const std::string& text) const
{
    // The grouping blanks count.
    return Text::length(text) >= 16;
}

void QAVAddBankCardController::submitCardValidity()
{
    // Taken once, so the text given to the shared check and the number in the request come from
    // the same moment.
    const std::string typed = bankCardInputItemView()->text();
    auto& dataCenter = WQDataCenter::sharedInstance();
    const Value parameters = Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "tradeOrderId", dataCenter.orderInfo_tradeOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "cardNo", WQSignFormParts::cardNumberWithoutBlanks(typed) } });
    // The legacy client answers the reply's text and refuses with an error record.
    auto send = [](const Value& sent, WQCardBinCheck::Reply reply, WQCardBinCheck::Refusal refusal) {
        // Adapts the client to the shared check: the reply text becomes a dictionary and the error
        // is split into code and message, so the check needs to know neither form.
        WQHTTPClient::checkCardValidityWith(
            sent, [reply](const std::optional<std::string>& text) { reply(wqDictionaryFromJson(text)); },
            [refusal](const WQError& error) { refusal(error.errorCode(), error.errorMsg()); });
    };
    WQCardBinCheck::run<QAVAddBankCardController>(*this, typed, parameters, send,
        [](const std::shared_ptr<WQMBankBinVerityModel>& card) -> std::shared_ptr<ui::ViewController> {
            // The signing form gets its card record before it is returned, so it already has the
            // record when it is shown.
            auto sign = QAVQuickSignController::create();
            sign->setBankBinVerityInfoDto(card);
            return sign;
        });
}

void QAVAddBankCardController::bankListButtonPressed()
{
    // Outside a navigation the tap does nothing. No order is passed because the list reads the
    // order's ids from the data center itself.
    if (auto nav = navigationController())
        nav->pushViewController(QAVBankListViewController::initWithOrder(std::nullopt), true);
}
