/*
 * Asks for the phone to bind to the account after a payment and decides whether that number still
 * has to be confirmed. viewDidLoad fills the field with the phone from the signing; nextStepAction
 * reads the typed number, stores it in WQDataCenter and compares it with that phone. An equal
 * number leads straight to the activation page, any other one to a code request and, if that
 * succeeds, to the SMS page.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayBindingPhoneViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQPayBindingPhoneViewController> WQPayBindingPhoneViewController::create()
{
    return std::shared_ptr<WQPayBindingPhoneViewController>(new WQPayBindingPhoneViewController());
}

// Creates the field on the first call and returns the same one afterwards, so nextStepAction reads
// the very field that viewDidLoad put on the page.
const std::shared_ptr<WQRexTextField>& WQPayBindingPhoneViewController::phoneNumTextField()
{
    if (!phoneNumTextField_)
        phoneNumTextField_ = WQCustomTextFieldFactory::createPhoneNumberInputView2();
    return phoneNumTextField_;
}

void WQPayBindingPhoneViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    setTitle("绑定手机");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    std::weak_ptr<WQPayBindingPhoneViewController> weak
        = std::static_pointer_cast<WQPayBindingPhoneViewController>(sharedController());
    auto field = phoneNumTextField();
    // Only the origin changes; the size stays as the factory made it.
    auto frame = field->frame();
    frame.origin = gfx::Point(0.03125 * w, 20);
    field->setFrame(frame);
    field->setAccessibilityIdentifier("WQPayBindingPhone.phone");
    field->displayDoneItem("完成", [weak] {
        if (auto page = weak.lock())
            page->hideKeyboard();
    });
    // The action receives a plain control, so it is cast down to a text field; a failed cast would
    // hand setNextButtonStaus a null.
    field->addAction(
        [weak](ui::Control& control) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(dynamic_cast<ui::TextField*>(&control));
        },
        ui::ControlEventEditingChanged | ui::ControlEventValueChanged);
    field->setText(WQDataCenter::sharedInstance().signQuickPay_retainPhoneNum());
    content->addSubview(field);
    auto note = ui::Label::create(gfx::Rect(0.03125 * w, field->frame().maxY(), 0.96875 * w, 26));
    note->setTextAlignment(gfx::TextAlignment::Left);
    note->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    note->setFont(gfx::Font::systemFontOfSize(15));
    note->setText("该手机作为普路摩安全手机号");
    content->addSubview(note);
    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    next->setEnabled(true);
    // At a width of 320 the button starts at x = 10 and is 290 wide.
    next->setFrame(gfx::Rect(0.03125 * w, note->frame().maxY() + 30, 0.90625 * w, 40));
    content->addSubview(next);
}

void WQPayBindingPhoneViewController::nextStepAction()
{
    view()->endEditing(true);
    auto& dataCenter = WQDataCenter::sharedInstance();
    // Both numbers go through the same helper before the comparison, so they are compared in the
    // same form.
    const std::string typed = WQSignFormParts::cardNumberWithoutBlanks(phoneNumTextField()->text());
    const std::string retained
        = WQSignFormParts::cardNumberWithoutBlanks(dataCenter.signQuickPay_retainPhoneNum());
    // Stored before the branch, so the number is kept whichever way the page goes on; the
    // activation page is then given the stored value.
    dataCenter.setBingdingPhoneNum(typed);
    if (typed == retained) {
        // The signing's SMS already confirmed this number.
        auto activation = WQActiveAcountViewController::create();
        activation->setWillBeBindPhone(dataCenter.bingdingPhoneNum());
        if (auto nav = navigationController())
            nav->pushViewController(activation, true);
        return;
    }
    showLoading();
    // The page may be left while the request runs. The blocks therefore hold it weakly, while the
    // number is captured by value because this local is gone when the reply arrives.
    std::weak_ptr<WQPayBindingPhoneViewController> weak
        = std::static_pointer_cast<WQPayBindingPhoneViewController>(sharedController());
    WQHTTPClient::sendPhoneValidateCode(
        Value::dictionary({ { "mobilenum", typed } }),
        [weak, typed](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            auto sms = WQPaySMSValidationViewController::create();
            // The SMS page names this number in its message and sends repeated codes to it, so it
            // has to be set before the push.
            sms->setPhoneNum(typed);
            sms->setValidationType(2);
            if (auto nav = page->navigationController())
                nav->pushViewController(sms, true);
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            // A refusal without a message still opens the sheet, with a null value.
            page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
        });
}
