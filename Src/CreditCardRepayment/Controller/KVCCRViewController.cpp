/*
 * Runs a card repayment from the amount to the payment result. Typing and the agreement box decide
 * whether the button is enabled; the button asks for the fee and creates the order, the order's
 * reply opens the cashier, and the cashier's callback opens the status page. The card, the order
 * number and the agreement are kept in the page and read by each step, while the amount is read
 * anew from the field. One waiting overlay spans fee and order, so the replies have to agree on
 * which of them removes it. A real-name limit leads out of this path to an alert.
 */
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/MessageComposer.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPages.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPayStatusViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardProtocolViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRAmountRules.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>

using platform::Value;

std::shared_ptr<KVCCRViewController> KVCCRViewController::create()
{
    return std::shared_ptr<KVCCRViewController>(new KVCCRViewController());
}

KVCCRViewController::KVCCRViewController()
{
    setTitle(kTitle);
}

KVCCRViewController::~KVCCRViewController()
{
    // The notification center would otherwise keep the observer block after the page is gone.
    platform::NotificationCenter::defaultCenter().removeObserver(textChangeToken_);
}

std::shared_ptr<KVCCRViewController> KVCCRViewController::self()
{
    return std::static_pointer_cast<KVCCRViewController>(sharedController());
}

// Compares whole codes, with case. A code outside the list gets the plain message instead of the
// way to real-name verification.
bool KVCCRViewController::isRealNameLimitCode(const std::string& code)
{
    static const char* const kCodes[]
        = { "NONE_SINGLE", "0P_1D_2WRZ", "0P_1M_2WRZ", "0P_1D_2CJRZ", "0P_1M_2CJRZ", "PRIMARY_SINGLE" };
    return std::any_of(std::begin(kCodes), std::end(kCodes), [&](const char* c) { return code == c; });
}

std::string KVCCRViewController::resultOrderNo(const std::string& outOrderNo)
{
    // "PCR20240001" becomes "20240001"; a number without the prefix is returned unchanged.
    return platform::Text::hasPrefix(outOrderNo, "PCR") ? outOrderNo.substr(3) : outOrderNo;
}

// Builds the form at first use and returns the same one afterwards, so a typed amount outlives
// table reloads. The card is filled in only at that moment.
const std::shared_ptr<KVCCRView>& KVCCRViewController::repaymentView()
{
    if (!repaymentView_) {
        repaymentView_ = KVCCRView::create(view()->bounds().size.width);
        if (repaymentDTO_)
            repaymentView_->fillCard(*repaymentDTO_);
        std::weak_ptr<KVCCRViewController> weak = self();
        // Turns a member function into a button handler. It holds the page weakly, since the page
        // owns the form and its buttons.
        auto on = [weak](void (KVCCRViewController::*action)()) {
            return [weak, action](platform::ui::Control&) {
                if (auto page = weak.lock())
                    ((*page).*action)();
            };
        };
        const unsigned tap = platform::ui::ControlEventTouchUpInside;
        repaymentView_->agreeButton()->addAction(on(&KVCCRViewController::agreeBtn), tap);
        repaymentView_->protocolButton()->addAction(on(&KVCCRViewController::protocolBtnClick), tap);
        repaymentView_->repaymentButton()->addAction(on(&KVCCRViewController::repaymentBtnClick), tap);
        repaymentView_->smsButton()->addAction(on(&KVCCRViewController::onSMSSendBtnClicked), tap);
        repaymentView_->doneButton()->addAction(on(&KVCCRViewController::doneClick), tap);
        // Makes the page judge each change of the amount, through shouldChangeCharactersInRange
        // and the editing callbacks below.
        repaymentView_->amountField()->setDelegate(self());
        // Covers a template that arrived before the form was built; the reply handler in
        // viewDidLoad covers the opposite order.
        if (smsTemplateDto_.isComplete() && platform::device::MessageComposer::shared().canSendText())
            repaymentView_->layoutShowSMSBtn(true);
    }
    return repaymentView_;
}

void KVCCRViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The agreement starts as accepted, so at first the amount alone decides whether the button is
    // enabled.
    isAgree_ = true;
    smsTemplateDto_ = KVCCSMSTemplateDTO();
    auto table = tableView();
    auto visible = visibleBoundsShowNav(true, false);
    visible.origin.y = 64;
    table->setFrame(visible);
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(platform::gfx::Color::clearColor());
    view()->addSubview(table);
    initRightBarButton("管理");
    std::weak_ptr<KVCCRViewController> weak = self();
    // With no sender given, a change in any text field is heard, not just in the amount field.
    // That does no more than check the button again and hide the total, which was worked out for
    // the earlier amount.
    textChangeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::TextFieldTextDidChangeNotification, nullptr, [weak](const platform::Notification&) {
            if (auto page = weak.lock()) {
                page->nextBtnEnable();
                // nextBtnEnable returns early while the view isn't loaded, so the form may still
                // be missing here.
                if (page->repaymentView_)
                    page->repaymentView_->showTotal(false);
            }
        });
    KVCCRProductConfigService::requestSMSTemplate(
        repaymentDTO_ ? std::optional<std::string>(repaymentDTO_->bankCode) : std::nullopt,
        [weak](bool result, const std::optional<std::string>&, const std::optional<Value>& dictionary) {
            auto page = weak.lock();
            // Failure is passed over without a message: the SMS button just stays hidden and the
            // repayment goes on without it.
            if (!page || !result || !dictionary)
                return;
            page->smsTemplateDto_.encodeFromDictionary(*dictionary);
            // The button is shown only if the template is complete, the form exists and the device
            // can send texts; the hidden test keeps a button already laid out from being laid out
            // again.
            if (page->smsTemplateDto_.isComplete() && page->repaymentView_
                && page->repaymentView_->smsButton()->isHidden()
                && platform::device::MessageComposer::shared().canSendText())
                page->repaymentView_->layoutShowSMSBtn(true);
        },
        nullptr);
}

void KVCCRViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    displayImageGifOverFlowView(sharedController());
    nextBtnEnable();
    if (!productConfigService_) {
        productConfigService_ = std::make_unique<KVCCRProductConfigService>();
        productConfigService_->delegate = self();
    }
    // Asked at every appearance, with the service created once. repaymentProductConfigWithResult
    // takes away the overlay shown above, on success and failure alike.
    productConfigService_->repaymentProductConfigRequset(
        repaymentDTO_ ? std::optional<std::string>(repaymentDTO_->productId) : std::nullopt);
}

void KVCCRViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

void KVCCRViewController::repaymentProductConfigWithResult(
    bool result, const std::shared_ptr<KVCCRConfigDTO>& data, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (result && data) {
        // These go through repaymentView() and not the member, so a reply that comes before the
        // table has asked for its cell still finds a form.
        repaymentView()->noteLabel()->setText(data->costTime);
        repaymentView()->amountField()->setPlaceholder(data->singleAmountNotice);
        return;
    }
    presentSheet(sharedController(), errorMsg.value_or(""));
}

long KVCCRViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long KVCCRViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return 1;
}

std::shared_ptr<platform::ui::TableViewCell> KVCCRViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    // A new cell is made each time, but the form placed in it is always the same view; adding it
    // to the new cell takes it out of the old one.
    auto cell
        = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "KVCCRFormCell");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(platform::gfx::Color::clearColor());
    cell->contentView()->addSubview(repaymentView());
    return cell;
}

std::optional<double> KVCCRViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    // The row is as high as the form itself, read anew whenever the table asks.
    return repaymentView()->frame().size.height;
}

void KVCCRViewController::submitEvent(platform::ui::Button&)
{
    auto page = KVCreditCardManagementViewController::create();
    page->setCardInfoDTO(repaymentDTO_);
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

std::string KVCCRViewController::amountText() const
{
    // A const method can't build the form, so a missing one reads as an empty amount.
    return repaymentView_ ? repaymentView_->amountField()->text() : std::string();
}

void KVCCRViewController::nextBtnEnable()
{
    // Building the form needs the width of the page's view, so nothing is done before that view is
    // loaded.
    if (!isViewLoaded())
        return;
    repaymentView();
    const std::string text = KVCCRAmountRules::withoutCommas(amountText());
    // "1,200.50" is read as 1200.5 and enables the button while the agreement is accepted; an
    // empty text or "0.00" keeps it disabled.
    repaymentView_->repaymentButton()->setEnabled(
        !text.empty() && platform::Text::doubleValue(text) > 0 && isAgree_);
}

void KVCCRViewController::agreeBtn()
{
    // Flipped first, because the button check and the box both show the new state.
    isAgree_ = !isAgree_;
    nextBtnEnable();
    repaymentView()->setAgreed(isAgree_);
}

void KVCCRViewController::protocolBtnClick()
{
    auto navigation = KVAuthNavigationController::initWithRootViewController(
        KVCreditCardProtocolViewController::create());
    presentViewController(navigation, true);
}

void KVCCRViewController::onSMSSendBtnClicked()
{
    if (!smsTemplateDto_.isComplete())
        return;
    std::string text = smsTemplateDto_.templateContent;
    // The card's tail replaces "XXXX" only if the template asks for it with "y" or "Y"; with tail
    // 1234, "HK XXXX" becomes "HK 1234".
    if (platform::Text::lowercase(smsTemplateDto_.isNeedCardNo) == "y" && repaymentDTO_)
        text = platform::Text::replacingOccurrences(text, "XXXX", repaymentDTO_->cardTail());
    // Whatever the user does in the composer, it just closes.
    (void)platform::device::MessageComposer::shared().compose(
        { smsTemplateDto_.bankTelNo }, text, [](platform::device::MessageComposeResult) {});
}

bool KVCCRViewController::shouldChangeCharactersInRange(
    platform::ui::TextField& field, platform::Range range, const std::string& replacement)
{
    const bool accepted = KVCCRAmountRules::acceptsChange(field.text(), range, replacement);
    // The field still holds the old text during this call. The check is posted to the main loop so
    // that it runs after the change and sees the new amount.
    if (accepted)
        platform::RunLoop::main().post([weak = std::weak_ptr<KVCCRViewController>(self())] {
            if (auto page = weak.lock())
                page->nextBtnEnable();
        });
    return accepted;
}

void KVCCRViewController::textFieldDidBeginEditing(platform::ui::TextField& field)
{
    // While the amount is edited the old total no longer fits, and the grouping commas are taken
    // out; textFieldDidEndEditing puts the text back into its display form.
    repaymentView()->showTotal(false);
    field.setText(KVCCRAmountRules::withoutCommas(field.text()));
}

void KVCCRViewController::textFieldDidEndEditing(platform::ui::TextField& field)
{
    nextBtnEnable();
    const std::string text = field.text();
    if (platform::Text::doubleValue(KVCCRAmountRules::withoutCommas(text)) == 0)
        presentSheet(sharedController(), "请输入正确金额");
    if (!text.empty())
        field.setText(KVCCRAmountRules::editedText(text));
    else
        presentSheet(sharedController(), "请输入金额");
}

bool KVCCRViewController::textFieldShouldReturn(platform::ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void KVCCRViewController::doneClick()
{
    // Ending the editing first lets textFieldDidEndEditing finish the amount before the fee query
    // reads it.
    view()->endEditing(true);
    // Tells the fee reply that no order creation is running, so it has to remove the overlay
    // itself.
    isDoneClick_ = true;
    getRepaymentFee();
}

void KVCCRViewController::getRepaymentFee()
{
    displayImageGifOverFlowView(sharedController());
    if (!feeService_) {
        feeService_ = std::make_unique<KVCCRFeeService>();
        feeService_->delegate = self();
    }
    feeService_->repaymentCalculateFeeRequset(KVCCRAmountRules::fenOfAmount(amountText()),
        repaymentDTO_ ? repaymentDTO_->productId : std::string());
}

void KVCCRViewController::repaymentCalculateFeeWithResult(
    bool result, const std::optional<std::string>& repayFee, const std::optional<std::string>&)
{
    // After the repayment button the order is still being created when the fee arrives; the
    // overlay then stays until the order's reply takes it away.
    if (isDoneClick_)
        removeImageGifOverFlowView(sharedController());
    // A failed fee query shows no message; the total is hidden and the repayment isn't stopped.
    if (!result || !repayFee) {
        updateFee(false);
        return;
    }
    // Without the dot the fee can be tested as a whole number: "0.50" becomes "050", so 50, where
    // reading "0.50" as an integer would give 0. "0.00" gives 0 and hides the line. The text shown
    // keeps its dot.
    const long long fee
        = platform::Text::longLongValue(platform::Text::replacingOccurrences(*repayFee, ".", ""));
    if (fee > 0)
        updateFee(true, *repayFee);
    else
        updateFee(false);
}

void KVCCRViewController::updateFee(bool show, const std::string& fee)
{
    if (!show) {
        repaymentView()->showTotal(false);
        return;
    }
    // The total is made from the amount in the field at the time of the reply, not from the one
    // sent with the query.
    repaymentView()->showTotal(true, KVCCRAmountRules::totalText(amountText(), fee), "含手续费" + fee + "元");
}

void KVCCRViewController::repaymentBtnClick()
{
    view()->endEditing(true);
    // Set before the fee query starts, so its reply leaves the overlay to the order.
    isDoneClick_ = false;
    const std::string text = KVCCRAmountRules::withoutCommas(amountText());
    if (text.empty() || platform::Text::doubleValue(text) == 0) {
        presentSheet(sharedController(), "请输入正确还款金额");
        return;
    }
    // The two queries run side by side: the fee only changes the total shown, so the order doesn't
    // wait for it. This call also puts up the overlay, which getCreateOrder doesn't do.
    getRepaymentFee();
    getCreateOrder();
}

void KVCCRViewController::getCreateOrder()
{
    if (!createOrderService_) {
        createOrderService_ = std::make_unique<KVRepayCreateOrderService>();
        createOrderService_->delegate = self();
    }
    // Without a card the fields come from an empty one. Either way card is a copy, kept alive by
    // the const reference until the method ends.
    const auto& card = repaymentDTO_ ? *repaymentDTO_ : KVMyCreditCardQueryDTO();
    createOrderService_->repayCreateOrderRequest(card.remindId, card.productId, card.cardNo,
        card.cardHolderName, KVCCRAmountRules::fenOfAmount(amountText()), "");
}

void KVCCRViewController::repayCreateOrderWithReuslt(bool result, const std::optional<std::string>& errorMsg,
    const std::shared_ptr<KVRepayCreateOrderDTO>& dto, const std::optional<std::string>& overLimitCode)
{
    removeImageGifOverFlowView(sharedController());
    if (result && dto) {
        // Remembered for didFinishSDKPayment, which takes the status page's order number from
        // here.
        outOrderNo_ = dto->outOrderNo;
        VQXIOSKVDataCollection::OrderNumCollection(outOrderNo_, kProductCode);
        presentCashierDesk(dto->orderInfo);
        return;
    }
    // A limit that real-name verification can lift gets an alert with a way there; every other
    // failure, also one without a code, shows only its message.
    if (overLimitCode && isRealNameLimitCode(*overLimitCode)) {
        showRealNameAlert(errorMsg.value_or(""));
        return;
    }
    presentSheet(sharedController(), errorMsg.value_or(""));
}

void KVCCRViewController::repayRiskControlWithResult(
    bool result, const std::optional<std::string>& errorMsg, const std::optional<std::string>& overLimitCode)
{
    // The overlay stays on success, because the reply to the order creation removes it.
    if (result) {
        getCreateOrder();
        return;
    }
    removeImageGifOverFlowView(sharedController());
    // These two codes stand apart from isRealNameLimitCode's list but lead to the same alert.
    if (overLimitCode && (*overLimitCode == "P0501" || *overLimitCode == "P0502"))
        showRealNameAlert(errorMsg.value_or(""));
    else
        presentSheet(sharedController(), errorMsg.value_or(""));
}

void KVCCRViewController::presentCashierDesk(const std::string& orderInfo)
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    auto pay = switches ? switches->paySDKDto() : nullptr;
    // Only the status "close" stops the payment; missing switches count as open. The order has
    // already been created by then, and the page stays on the form with the switch's message.
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderInfo);
    request.setMerchantAppId(std::string(kMerchantAppId));
    // The page is passed as the receiver of the cashier's outcome, which arrives in one of the
    // three callbacks below.
    VAZUdoVAD::submitOrderRequest(request, self());
}

void KVCCRViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    removeImageGifOverFlowView(sharedController());
    // Recording needs a payment number, but the status page opens in any case, even with no result
    // at all.
    if (result && !result->payOrderID().empty())
        VQXIOSKVDataCollection::CustomEventCollection("order", Value::array({ "orderId", "productId" }),
            Value::array({ result->payOrderID(), kProductCode }));
    auto page = KVCreditCardPayStatusViewController::create();
    page->setRepaymentDTO(repaymentDTO_);
    // Taken from the order created earlier, not from the cashier's result, and without its "PCR"
    // prefix.
    page->setOrderNo(resultOrderNo(outOrderNo_));
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

void KVCCRViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), message.value_or(""));
}

// Nothing to undo: the overlay was removed before the cashier opened, so the user is back on the
// form with the amount as it was.
void KVCCRViewController::didCanceSDKPayment() { }

void KVCCRViewController::showRealNameAlert(const std::string& message)
{
    auto alert = platform::ui::AlertView::create("", message, self(), std::string("取消"), { "去实名认证" });
    // The tag lets clickedButtonAtIndex tell this alert from others that report to the page.
    alert->setTag(kRealNameAlertTag);
    alert->show();
}

void KVCCRViewController::realNameMessageRequest()
{
    // The status query, then the real-name home page in the state the reply maps to; a failure is a
    // tip at height 200 ("未知错误" without a message).
    KVRealNameEntries::openRealNameHome(sharedController());
}

void KVCCRViewController::clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex)
{
    // Index 0 is the cancel button and 1 the way to verification, so cancelling just closes the
    // alert.
    if (alertView.tag() != kRealNameAlertTag || buttonIndex != 1)
        return;
    realNameMessageRequest();
}
