#include "Src/QuickConfirm/BankInformation/Controller/InputBankCardNumViewController.h"

#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"

#include <mutex>

using namespace platform;

void InputBankCardNumViewController::registerClass()
{
    KVPageClassRegistry::registerType<InputBankCardNumViewController>(
        kClassName, "", [] { return InputBankCardNumViewController::create(); });
}

std::shared_ptr<InputBankCardNumViewController> InputBankCardNumViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] { registerClass(); });
    return std::shared_ptr<InputBankCardNumViewController>(new InputBankCardNumViewController());
}

void InputBankCardNumViewController::takeIdentity(const IdentityInformationDTO& identity,
    const std::shared_ptr<IdentityInformationRqestBackDTO>&, int gotoVerifyMode)
{
    setIdNo(identity.idNo);
    setUserName(identity.name);
    setGotoVerifyMode(gotoVerifyMode);
}

void InputBankCardNumViewController::viewDidLoad()
{
    setTitle("实名认证");
    CommonViewController::viewDidLoad();
    auto self = std::static_pointer_cast<InputBankCardNumViewController>(sharedController());
    cardBinService_.delegate = self;
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto note = ui::Label::create({ { 14, 64 + 14 }, { width - 28, 16 } });
    note->setText(std::string("仅支持绑定本人的银行卡"));
    note->setFont(gfx::Font::systemFontOfSize(13));
    note->setTextColor(gfx::Color::colorWithRed(0.565, 0.565, 0.565));
    view()->addSubview(note);
    auto row = ui::View::create({ { 0, 64 + 41 }, { width, 44 } });
    row->setBackgroundColor(gfx::Color::whiteColor());
    auto label = ui::Label::create({ { 14, 0 }, { 76, 44 } });
    label->setText(std::string("银行卡号:"));
    label->setFont(gfx::Font::systemFontOfSize(16));
    label->setTextColor(gfx::Color::colorWithRed(0.4, 0.4, 0.4));
    row->addSubview(label);
    bankNumTextField_ = KVPatternTextField::create({ { 92, 0 }, { width - 140, 44 } });
    bankNumTextField_->setPattern(kCardPattern);
    bankNumTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
    bankNumTextField_->setPlaceholder("请输入您的银行卡号");
    bankNumTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    bankNumTextField_->setDelegate(self);
    std::weak_ptr<KVPatternTextField> weakField = bankNumTextField_;
    displayDoneItem(*bankNumTextField_, "完成", self, [weakField](ui::BarButtonItem&) {
        if (auto field = weakField.lock())
            field->resignFirstResponder();
    });
    row->addSubview(bankNumTextField_);
    std::weak_ptr<InputBankCardNumViewController> weak = self;
    btnCamera_ = ui::Button::create({ { width - 44, 7 }, { 30, 30 } });
    btnCamera_->setTitle(std::string("扫描"));
    btnCamera_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    btnCamera_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->clickBtnCamera();
        },
        ui::ControlEventTouchUpInside);
    row->addSubview(btnCamera_);
    view()->addSubview(row);
    bankListButton_ = ui::Button::create({ { 14, 64 + 41 + 44 + 10 }, { 200, 20 } });
    bankListButton_->setTitle(std::string("查看支持银行列表"));
    bankListButton_->setTitleColor(gfx::Color::colorWithRed(0.2, 0.6, 1.0));
    bankListButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    bankListButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->banklistButtonClick();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(bankListButton_);
    auto footer = KVFormPage::footerWithButton(width, "验证银行卡", nextStepBtn_);
    footer->setFrame({ { 0, 64 + 41 + 44 + 40 }, footer->frame().size });
    nextStepBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->gotoNextStep();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(footer);
}

void InputBankCardNumViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (btnCamera_)
        btnCamera_->setEnabled(true);
    if (!bankNo_.empty() && bankNo_ != "null" && bankNo_ != "(null)" && bankNumTextField_) {
        bankNumTextField_->setText(
            KVPatternTextField::formattedText(kCardPattern, bankNo_).value_or(bankNo_));
        KVFormPage::setButtonEnabled(*nextStepBtn_, Text::length(bankNo_) > 12);
    }
}

void InputBankCardNumViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-实名认证5.6版本-实名认证（银行卡）");
    CommonViewController::viewDidAppear(animated);
}

bool InputBankCardNumViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(field.text()) - range.length + Text::length(replacement);
    KVFormPage::setButtonEnabled(*nextStepBtn_, length > 16);
    return true;
}

bool InputBankCardNumViewController::textFieldShouldClear(ui::TextField&)
{
    KVFormPage::setButtonEnabled(*nextStepBtn_, false);
    return true;
}

bool InputBankCardNumViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void InputBankCardNumViewController::textFieldDidEndEditing(ui::TextField& field)
{
    const long length = Text::length(field.text());
    auto self = std::static_pointer_cast<InputBankCardNumViewController>(sharedController());
    if (length > 16) {
        KVFormPage::setButtonEnabled(*nextStepBtn_, true);
    } else if (length == 0) {
        presentSheet(self, "请输入银行卡号！");
    } else {
        presentSheet(self, "请输入正确的银行卡号");
        KVFormPage::setButtonEnabled(*nextStepBtn_, false);
    }
}

void InputBankCardNumViewController::clickBtnCamera()
{
    KVFormPage::reportClick("660000");
    btnCamera_->setEnabled(false);
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto scanner = KVQCRViewController::create();
    scanner->setType(1);
    std::weak_ptr<InputBankCardNumViewController> weak
        = std::static_pointer_cast<InputBankCardNumViewController>(sharedController());
    scanner->receiveObject([weak](const Value& result) {
        if (auto page = weak.lock())
            page->bankNo_ = PayPasswordRequest::replyText(result, "CardNumber");
    });
    navigation->pushViewController(scanner, true);
}

void InputBankCardNumViewController::banklistButtonClick()
{
    KVFormPage::reportClick("300102");
    // The quick-pay supported-bank list of the bank-card pages, by its class name.
    auto list = KVPageClassRegistry::makePage("OpenFastBankListViewController");
    if (!list)
        list = KVNamedPage::create("OpenFastBankListViewController", "支持银行列表");
    if (auto navigation = navigationController())
        navigation->pushViewController(list, true);
}

void InputBankCardNumViewController::gotoNextStep()
{
    KVFormPage::reportClick("300101");
    if (bankNumTextField_->isEditing())
        bankNumTextField_->resignFirstResponder();
    auto self = std::static_pointer_cast<InputBankCardNumViewController>(sharedController());
    displayImageGifOverFlowView(self);
    bankNo_ = InsureValidate::deleteWhiteSpaceInStr(bankNumTextField_->text());
    cardBinService_.beginSendBankCardBinRequestWithBankCardNum(bankNo_);
}

void InputBankCardNumViewController::CardBinQueryCompleteWithResult(bool result,
    const std::shared_ptr<BankInformationDTO>& backDto, const std::optional<std::string>& message)
{
    auto self = std::static_pointer_cast<InputBankCardNumViewController>(sharedController());
    removeImageGifOverFlowView(self);
    if (!result || !backDto) {
        presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 100);
        return;
    }
    auto next = BankInformationViewController::create();
    next->setBankInformationDto(backDto);
    // The identity step's holder and the checked number, whatever the reply said.
    backDto->userName = userName_;
    backDto->bankCardNo = bankNo_;
    backDto->idNo = idNo_;
    next->setGotoVerifyMode(gotoVerifyMode_);
    if (auto navigation = navigationController())
        navigation->pushViewController(next, true);
}
