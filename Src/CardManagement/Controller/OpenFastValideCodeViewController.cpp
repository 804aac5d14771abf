#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"

#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/OpenFastCommitContractDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <mutex>

using namespace platform;

std::shared_ptr<OpenFastValideCodeViewController> OpenFastValideCodeViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<OpenFastValideCodeViewController>(new OpenFastValideCodeViewController());
    page->setTitle("验证手机号");
    return page;
}

void OpenFastValideCodeViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenFastValideCodeViewController>(
            kClassName, "", [] { return OpenFastValideCodeViewController::create(); });
    });
}

OpenFastValideCodeViewController::~OpenFastValideCodeViewController()
{
    stopCountdown();
}

std::shared_ptr<OpenFastValideCodeViewController> OpenFastValideCodeViewController::self()
{
    return std::static_pointer_cast<OpenFastValideCodeViewController>(sharedController());
}

std::string OpenFastValideCodeViewController::tipText(const std::string& phoneNumber)
{
    if (CardManagementText::isNullLike(phoneNumber))
        return "请输入银行预留手机号收到的短信验证码";
    return "已向手机号" + CardManagementText::maskedPhone(phoneNumber) + "发送短信验证码";
}

void OpenFastValideCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    sendMessageService_.delegate = page;
    commitContractService_.delegate = page;
    CardManagementPages::paintBackground(*view());
    const double W = ui::Screen::mainScreen().bounds().size.width;
    const double top = 64;
    std::weak_ptr<OpenFastValideCodeViewController> weak = page;
    tipLabel_ = ui::Label::create({ { 15, top + 14 }, { W - 30, 16 } });
    tipLabel_->setFont(gfx::Font::systemFontOfSize(13));
    tipLabel_->setTextColor(gfx::Color::darkGrayColor());
    tipLabel_->setText(tipText(sendMessageBackDTO_ ? sendMessageBackDTO_->phoneNumber : std::string()));
    view()->addSubview(tipLabel_);
    auto strip = ui::View::create({ { 0, top + 36 }, { W, 44 } });
    strip->setBackgroundColor(gfx::Color::whiteColor());
    view()->addSubview(strip);
    auto caption = ui::Label::create({ { 15, top + 40 }, { 90, 40 } });
    caption->setText(std::string("短信验证码:"));
    caption->setFont(gfx::Font::systemFontOfSize(16));
    caption->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    view()->addSubview(caption);
    codeField_ = ui::TextField::create({ { 110, top + 40 }, { 135, 40 } });
    codeField_->setPlaceholder("输入6位数验证码");
    codeField_->setKeyboardType(ui::KeyboardType::NumberPad);
    codeField_->setFont(gfx::Font::systemFontOfSize(14));
    codeField_->setAccessibilityIdentifier("openfast.smsCode");
    codeField_->setDelegate(page);
    std::weak_ptr<ui::TextField> weakField = codeField_;
    displayDoneItem(*codeField_, "完成", page, [weakField](ui::BarButtonItem&) {
        if (auto field = weakField.lock())
            field->resignFirstResponder();
    });
    view()->addSubview(codeField_);
    regetButton_ = ui::Button::create({ { W - 100, top + 40 }, { 85, 35 } }, ui::ButtonType::Custom);
    regetButton_->setBackgroundImage(gfx::Image::imageNamed("get_valide_button_pressed"));
    regetButton_->setBackgroundImage(
        gfx::Image::imageNamed("get_valide_button_disable"), ui::ControlStateDisabled);
    regetButton_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    regetButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    regetButton_->setTitle(std::string("59s"));
    regetButton_->setTitleColor(gfx::Color::whiteColor());
    regetButton_->setAccessibilityIdentifier("openfast.reget");
    regetButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->getValideCode();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(regetButton_);
    nextButton_ = CardManagementPages::actionButton({ { 15, top + 110 }, { W - 30, 41 } }, "下一步");
    nextButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    CardManagementPages::setActionEnabled(*nextButton_, false);
    nextButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->nextButtonClick();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(nextButton_);
    startCountdown();
}

void OpenFastValideCodeViewController::viewDidAppear(bool animated)
{
    setPageTitle("开通快捷-开通快捷3-验证码");
    CommonViewController::viewDidAppear(animated);
}

void OpenFastValideCodeViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    // Popped: the countdown has no one to show it to.
    if (!navigationController())
        stopCountdown();
}

void OpenFastValideCodeViewController::startCountdown()
{
    stopCountdown();
    regetButton_->setEnabled(false);
    std::weak_ptr<OpenFastValideCodeViewController> weak = self();
    buttonTimer_ = Timer::scheduled(1.0, true, [weak](Timer&) {
        if (auto page = weak.lock())
            page->regetButtonCountDown();
    });
}

void OpenFastValideCodeViewController::stopCountdown()
{
    if (buttonTimer_)
        buttonTimer_->invalidate();
    buttonTimer_.reset();
}

void OpenFastValideCodeViewController::regetButtonCountDown()
{
    --second_;
    std::weak_ptr<OpenFastValideCodeViewController> weak = self();
    RunLoop::main().post([weak] {
        if (auto page = weak.lock())
            page->updateButton();
    });
}

void OpenFastValideCodeViewController::updateButton()
{
    if (second_ > 0) {
        regetButton_->setTitle(std::to_string(second_) + "s", ui::ControlStateDisabled);
        regetButton_->setTitle(std::to_string(second_) + "s");
        regetButton_->setEnabled(false);
        regetButton_->setTitleColor(gfx::Color::lightGrayColor());
        return;
    }
    regetButton_->setTitle(std::string("获取验证码"));
    regetButton_->setTitle(std::string("获取验证码"), ui::ControlStateDisabled);
    regetButton_->setEnabled(true);
    regetButton_->setBackgroundImage(gfx::Image::imageNamed("get_valide_button"));
    regetButton_->setTitleColor(gfx::Color::blackColor());
    stopCountdown();
}

void OpenFastValideCodeViewController::getValideCode()
{
    if (isCountingDown() || !sendDTO_)
        return;
    second_ = 60;
    startCountdown();
    sendMessageService_.beginSendMessageWithDTO(*sendDTO_);
}

void OpenFastValideCodeViewController::sendMessageServiceCompleteResult(bool result,
    const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO, const std::optional<std::string>& errorMsg)
{
    if (result && backDTO) {
        const std::string phone = sendMessageBackDTO_ ? sendMessageBackDTO_->phoneNumber : std::string();
        sendMessageBackDTO_ = backDTO;
        sendMessageBackDTO_->phoneNumber = phone;
        presentSheet(sharedController(), "短信验证码发送成功，请查收！");
        return;
    }
    presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
}

bool OpenFastValideCodeViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(Text::replacingCharacters(field.text(), range, replacement));
    if (length > 10)
        return false;
    CardManagementPages::setActionEnabled(*nextButton_, length >= 4);
    return true;
}

void OpenFastValideCodeViewController::nextButtonClick()
{
    codeField_->resignFirstResponder();
    displayImageGifOverFlowView(sharedController());
    OpenFastCommitContractDTO dto;
    dto.identifier = bankIdentifier_;
    if (sendMessageBackDTO_)
        dto.smsSessionID = sendMessageBackDTO_->smsSessioinID;
    dto.isRealCert = "0";
    dto.phoneCode = Text::trimmed(codeField_->text());
    dto.authPK = sendMessageBackDTO_ ? sendMessageBackDTO_->authPK : std::string();
    commitContractService_.bankCardName
        = sendMessageBackDTO_ ? sendMessageBackDTO_->bankNameAbbr : std::string();
    commitContractService_.beginCommitContractWithDTO(dto);
}

void OpenFastValideCodeViewController::commitContractServiceCompleteResult(
    bool result, const std::optional<std::string>& errorMsg, const std::string& bankCardName)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    stopCountdown();
    if (const auto& user = UserCenter::defaultCenter().userInfoDTO()) {
        user->setIDIdentifyStatusFlag(3);
        user->setExport_User_IdentifyFlag(2);
    }
    auto added = OpenFastSuccessViewController::create();
    added->setBankCardName(bankCardName);
    const std::string cardNo = sendDTO_ ? sendDTO_->cardNO : std::string();
    added->setCardNumber(
        CardManagementText::isNullLike(cardNo) ? std::string() : CardManagementText::lastFour(cardNo));
    added->setType(0);
    // The holder's data is no longer needed once the card is signed.
    sendDTO_.reset();
    if (auto navigation = navigationController())
        navigation->pushViewController(added, true);
    NotificationCenter::defaultCenter().post(CardManagementText::kAddCardSucceeded);
}
