/*
 * Shows the amount paid and a button that leads the user on to completing the account. viewDidLoad
 * lays out amount, note and button from top to bottom; the button calls nextStepAction, which
 * reads the account and the signing phone from WQDataCenter and picks the next page. When the
 * account's own phone still needs a check, doValidateWithPhoneNum requests a code and opens the
 * SMS page once that request has succeeded. The callbacks hold the page weakly, so a late reply
 * does nothing after the page is gone.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayBindingPhoneViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

std::shared_ptr<WQNoActivationPaySuccessViewController> WQNoActivationPaySuccessViewController::create()
{
    return std::shared_ptr<WQNoActivationPaySuccessViewController>(
        new WQNoActivationPaySuccessViewController());
}

void WQNoActivationPaySuccessViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    // The payment is already made, so no back button leads to the paying steps.
    navigationItem()->setHidesBackButton(true);
    tableView()->setScrollEnabled(false);
    tableView()->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    setTitle("支付成功");
    view()->setBackgroundColor(gfx::Color(0.949, 0.949, 0.949, 1));
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    // An unknown amount is shown as "0". amountLabel_ is handed over by address here and set
    // nowhere else in the class, so amountLabel() is null before the view loads.
    auto line = WQPaySuccessfulViewController::amountLine(
        WQDataCenter::sharedInstance().payMoney().value_or("0"), w, 40, &amountLabel_);
    view()->addSubview(line);
    // Positions scale with the screen width: at 320 points the note starts at x = 10 and is 300
    // wide, as is the button below it.
    auto note = ui::Label::create(gfx::Rect(0.03125 * w, line->frame().maxY() + 10, 0.9375 * w, 40));
    note->setNumberOfLines(2);
    note->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    note->setFont(gfx::Font::systemFontOfSize(13));
    note->setTextAlignment(gfx::TextAlignment::Left);
    note->setText(kNote);
    view()->addSubview(note);
    // The button sits in this page's own view, so a strong pointer in its block would keep the
    // page alive through itself.
    std::weak_ptr<WQNoActivationPaySuccessViewController> weak
        = std::static_pointer_cast<WQNoActivationPaySuccessViewController>(sharedController());
    auto next = createNextStepBtnWithTitle("马上设置", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    next->setEnabled(true);
    next->setFrame(gfx::Rect(0.03125 * w, note->frame().maxY() + 50, 0.9375 * w, 40));
    view()->addSubview(next);
}

// Chooses by aliasType; for type 2 the userName serves as the phone number. Type 2 opens the
// activation page if the phone is bound or equals the signing phone, otherwise the SMS check comes
// first. Type 1 opens activation if bound, otherwise the phone binding. Without a model or an
// account the type is 0, and only a debug line is written.
void WQNoActivationPaySuccessViewController::nextStepAction()
{
    view()->endEditing(true);
    auto& dataCenter = WQDataCenter::sharedInstance();
    const auto model = dataCenter.cashierInitModel();
    const auto account = model ? model->qavAccountUserInfo() : nullptr;
    const std::string retained
        = WQSignFormParts::cardNumberWithoutBlanks(dataCenter.signQuickPay_retainPhoneNum());
    const std::string userName = account ? account->userName().value_or("") : "";
    auto nav = navigationController();
    const int aliasType = account ? account->aliasType() : 0;
    const bool bound = account && account->isBindPhone();
    if (aliasType == 2) {
        // With no bound phone, userName 12345678901 and the same number from the signing open
        // activation at once; a different signing number means a code is sent first.
        if (bound || retained == userName) {
            auto activation = WQActiveAcountViewController::create();
            activation->setWillBeBindPhone(userName);
            if (nav)
                nav->pushViewController(activation, true);
        } else {
            doValidateWithPhoneNum(userName);
        }
    } else if (aliasType == 1) {
        if (!nav)
            return;
        if (bound)
            nav->pushViewController(WQActiveAcountViewController::create(), true);
        else
            nav->pushViewController(WQPayBindingPhoneViewController::create(), true);
    } else {
        WQDebugLog("访客用户未定义激活操作");
    }
}

// Trims the number and stops before the loading indicator if nothing is left, so no indicator
// stays up without a request to take it down.
void WQNoActivationPaySuccessViewController::doValidateWithPhoneNum(const std::string& phone)
{
    const std::string number = wq_trim(phone);
    if (number.empty())
        return;
    showLoading();
    std::weak_ptr<WQNoActivationPaySuccessViewController> weak
        = std::static_pointer_cast<WQNoActivationPaySuccessViewController>(sharedController());
    WQHTTPClient::sendPhoneValidateCode(
        Value::dictionary({ { "mobilenum", number } }),
        [weak, number](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            auto sms = WQPaySMSValidationViewController::create();
            // Both values are set before the push, since the SMS page reads them in viewDidLoad:
            // the number for its message, type 2 to start the countdown.
            sms->setPhoneNum(number);
            sms->setValidationType(2);
            if (auto nav = page->navigationController())
                nav->pushViewController(sms, true);
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
            WQDebugLog("user/sendPhoneValidateCode.do failed: " + error.errorCode());
        });
}
