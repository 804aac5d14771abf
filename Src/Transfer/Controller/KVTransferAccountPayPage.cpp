#include "Src/Transfer/Controller/KVTransferAccountPayPage.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"

using namespace platform;

KVTransferAccountPayPage::KVTransferAccountPayPage(long plainAlertTag)
    : plainAlertTag_(plainAlertTag)
{
}

KVTransferAccountPayPage::~KVTransferAccountPayPage()
{
    if (textObserver_)
        NotificationCenter::defaultCenter().removeObserver(textObserver_);
}

std::shared_ptr<KVTransferAccountPayPage> KVTransferAccountPayPage::payPage()
{
    return std::static_pointer_cast<KVTransferAccountPayPage>(sharedController());
}

bool KVTransferAccountPayPage::isRealNameLimitCode(const std::string& code)
{
    return code == "NONE_SINGLE" || code == "0P_1D_2WRZ" || code == "0P_1M_2WRZ" || code == "0P_1D_2CJRZ"
        || code == "0P_1M_2CJRZ" || code == "PRIMARY_SINGLE";
}

std::string KVTransferAccountPayPage::withoutSpaces(const std::string& text)
{
    std::string out;
    for (char ch : text)
        if (ch != ' ')
            out.push_back(ch);
    return out;
}

void KVTransferAccountPayPage::observeTextChanges()
{
    auto page = payPage();
    std::weak_ptr<KVTransferAccountPayPage> weak = page;
    textObserver_ = NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(page),
        ui::TextFieldTextDidChangeNotification, nullptr, [weak](const Notification& note) {
            auto self = weak.lock();
            auto field = std::static_pointer_cast<ui::TextField>(note.object);
            if (self && field)
                self->textFieldEditChanged(*field);
        });
}

// ---- Checks ----

bool KVTransferAccountPayPage::checkAmount(const std::string& amountDigits)
{
    if (amountDigits.empty() || Text::doubleValue(amountDigits) == 0) {
        showAlert("请输入正确转帐金额", plainAlertTag_);
        return false;
    }
    return true;
}

bool KVTransferAccountPayPage::checkPayeePhone(const std::string& phone)
{
    if (KVTransferRequestSupport::isMissing(phone) || isEmptyOrWhitespace(phone)) {
        showAlert("请输入手机号码", kPayTagPhone);
        return false;
    }
    if (ValueStringUnit::ValidatePhoneNum(phone) != "Success") {
        showAlert("请输入正确的收款人手机号码，手机号为1开头的11位数字", kPayTagPhone);
        return false;
    }
    form_->phoneNum = phone;
    return true;
}

bool KVTransferAccountPayPage::checkRemarks(const std::string& message)
{
    if (KVTransferRequestSupport::isMissing(message) || isEmptyOrWhitespace(message)) {
        form_->remarks = form_->defultRemarks;
        return true;
    }
    if (Text::length(message) > 20) {
        showAlert("捎句话最多支持20个字", plainAlertTag_);
        return false;
    }
    form_->remarks = message;
    return true;
}

// ---- Footer ----

std::shared_ptr<ui::View> KVTransferAccountPayPage::payFooterView(
    long section, double height, const char* buttonIdentifier)
{
    if (section == 0)
        return nullptr;
    if (footer_)
        return footer_;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    footer_ = ui::View::create({ { 0, 0 }, { width, height } });
    transferBtn_ = ui::Button::create({ { 14, 30 }, { width - 28, 41 } });
    transferBtn_->setTitle(std::string("确认转账"));
    transferBtn_->setTitleColor(gfx::Color::whiteColor());
    transferBtn_->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    transferBtn_->setBackgroundImage(
        gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    transferBtn_->setBackgroundImage(
        gfx::Image::imageNamed("bank_button_disable.png"), ui::ControlStateDisabled);
    transferBtn_->setAccessibilityIdentifier(buttonIdentifier);
    std::weak_ptr<KVTransferAccountPayPage> weak = payPage();
    transferBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->transferBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    footer_->addSubview(transferBtn_);
    auto note = ui::Label::create({ { 14, 30 + 41 + 10 }, { width - 28, 34 } });
    note->setText("转账后，资金将会直接转入对方账户，无法退款");
    note->setNumberOfLines(2);
    note->setFont(gfx::Font::systemFontOfSize(13));
    note->setTextColor(gfx::Color::fromHex(0x999999));
    footer_->addSubview(note);
    validTransferBtnEnable();
    return footer_;
}

void KVTransferAccountPayPage::showTransferBtnEnabled(bool enabled)
{
    // The state shows in the button's own pictures; a colour behind them would fill their round corners.
    transferBtn_->setEnabled(enabled);
}

// ---- Payment ----

void KVTransferAccountPayPage::transferRiskControl()
{
    displayImageGifOverFlowView(sharedController());
    riskControlService_.delegate = payPage();
    riskControlService_.transferCisRequest(form_->amount, form_->contactNo,
        KVTransferRequestSupport::isMissing(form_->userName) ? std::string() : form_->userName);
}

void KVTransferAccountPayPage::showLimitRefusal(
    const std::string& message, const std::optional<std::string>& code)
{
    if (code && isRealNameLimitCode(*code)) {
        auto alert = ui::AlertView::create("", message, payPage(), std::string("取消"), { "去实名认证" });
        alert->setTag(kPayTagRealName);
        alert->show();
        return;
    }
    showAlert(message, plainAlertTag_);
}

void KVTransferAccountPayPage::continueAfterRiskControl(
    bool result, const std::string& refusal, const std::optional<std::string>& overLimitCode)
{
    if (result) {
        transferCreateOrder();
        return;
    }
    removeImageGifOverFlowView(sharedController());
    showLimitRefusal(refusal, overLimitCode);
}

void KVTransferAccountPayPage::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() == kPayTagRealName && buttonIndex != alertView.cancelButtonIndex())
        KVRealNameEntries::openRealNameHome(sharedController());
}

void KVTransferAccountPayPage::transferCreateOrder()
{
    displayImageGifOverFlowView(sharedController());
    createOrderService_.delegate = payPage();
    createOrderService_.transferCreateAccountOrderRequest();
}

void KVTransferAccountPayPage::transferCreateOrderWithResult(bool result, const Value& orderInfoDic,
    const std::optional<std::string>& errorCode, const std::optional<std::string>& overLimitCode)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        showLimitRefusal(errorCode.value_or(KVTransferCreateOrderService::kServerBusy), overLimitCode);
        return;
    }
    orderInfo_ = KVTransferRequestSupport::replyText(orderInfoDic, "orderInfo");
    presentCashierDesk(orderInfo_);
}

void KVTransferAccountPayPage::presentCashierDesk(const std::string& orderInfo)
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KvpaySDK::transQavOrderWith(orderInfo, std::string(kAppId), payPage());
}

void KVTransferAccountPayPage::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    TransferPages::collectPaidOrder(sharedController(), result, "021033");
    if (navigationController())
        navigationController()->pushViewController(TransferPages::successPage(), true);
}

void KVTransferAccountPayPage::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), message.value_or(""));
}

void KVTransferAccountPayPage::didCanceSDKPayment() { }

// ---- Alerts ----

void KVTransferAccountPayPage::showAlert(const std::string& message, long tag, bool twoButtons)
{
    auto alert = twoButtons ? BBAlertView::initWithStyle(
                     2, std::nullopt, message, nullptr, payPage(), std::string("取消"), std::string("确定"))
                            : BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, payPage(),
                                std::string("确定"), std::nullopt);
    alert->setTag(tag);
    alert->show();
}
