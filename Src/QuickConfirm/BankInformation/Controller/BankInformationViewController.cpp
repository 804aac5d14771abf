#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"

#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"
#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationBackDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace platform;

namespace {

constexpr const char* kCvv2Characters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

std::shared_ptr<BankInformationViewController> BankInformationViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<BankInformationViewController>(
            kClassName, "", [] { return BankInformationViewController::create(); });
    });
    return std::shared_ptr<BankInformationViewController>(new BankInformationViewController());
}

BankInformationViewController::~BankInformationViewController()
{
    if (codeTimer_) {
        codeTimer_->removeObserver(this);
        codeTimer_->stop();
    }
}

std::string BankInformationViewController::cardTitle(const std::string& bankName, const std::string& cardType)
{
    return bankName + (std::atoi(cardType.c_str()) == 1 ? "-储蓄卡" : "-信用卡");
}

bool BankInformationViewController::hasRow(const char* row) const
{
    return card_
        && std::find(card_->templateArray.begin(), card_->templateArray.end(), row)
        != card_->templateArray.end();
}

void BankInformationViewController::viewDidLoad()
{
    setTitle("实名认证");
    CommonViewController::viewDidLoad();
    if (!card_)
        card_ = std::make_shared<BankInformationDTO>();
    auto self = std::static_pointer_cast<BankInformationViewController>(sharedController());
    bankInformationService_.delegate = self;
    phoneConfirmServide_.delegate = self;
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    std::weak_ptr<BankInformationViewController> weak = self;

    // The card header.
    auto header = ui::View::create({ { 0, 64 }, { width, 65 } });
    header->setBackgroundColor(gfx::Color::whiteColor());
    auto holder = ui::Label::create({ { 60, 10 }, { width - 70, 20 } });
    holder->setText(card_->userName);
    holder->setFont(gfx::Font::systemFontOfSize(16));
    header->addSubview(holder);
    auto bank = ui::Label::create({ { 60, 34 }, { width - 70, 18 } });
    bank->setText(cardTitle(card_->bankName, card_->cardType));
    bank->setFont(gfx::Font::systemFontOfSize(13));
    bank->setTextColor(gfx::Color::colorWithRed(0.565, 0.565, 0.565));
    header->addSubview(bank);
    view()->addSubview(header);

    double y = 64 + 65;
    const auto& rows = card_->templateArray;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const std::string& title = rows[index];
        const bool last = index + 1 == rows.size();
        if (last && card_->isNOPhone == "0") {
            codeNoteLabel_ = ui::Label::create({ { 14, y + 4 }, { width - 28, 24 } });
            codeNoteLabel_->setText(std::string(kCodeNote));
            codeNoteLabel_->setFont(gfx::Font::systemFontOfSize(13));
            codeNoteLabel_->setTextColor(gfx::Color::colorWithRed(0.565, 0.565, 0.565));
            codeNoteLabel_->setNumberOfLines(0);
            view()->addSubview(codeNoteLabel_);
            y += 30;
        } else {
            y += 10;
        }
        auto row = ui::View::create({ { 0, y }, { width, 50 } });
        row->setBackgroundColor(gfx::Color::whiteColor());
        auto label = ui::Label::create({ { 14, 0 }, { 80, 50 } });
        label->setText(title);
        label->setFont(gfx::Font::systemFontOfSize(16));
        label->setTextColor(gfx::Color::colorWithRed(0.4, 0.4, 0.4));
        row->addSubview(label);
        std::shared_ptr<ui::TextField> field;
        if (title == BankInformationDTO::kPhoneRow) {
            phoneTextfld_ = KVPatternTextField::create();
            phoneTextfld_->setPattern(kPhonePattern);
            phoneTextfld_->setKeyboardType(ui::KeyboardType::NumberPad);
            phoneTextfld_->setPlaceholder("请输入银行卡预留手机号");
            phoneTextfld_->setTag(0);
            field = phoneTextfld_;
        } else if (title == BankInformationDTO::kCodeRow) {
            verifyCodeTextFld_ = ui::TextField::create();
            verifyCodeTextFld_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
            verifyCodeTextFld_->setPlaceholder("请输入验证码");
            // A size at which the placeholder fits the field's 100 points whole.
            verifyCodeTextFld_->setFont(gfx::Font::systemFontOfSize(15));
            verifyCodeTextFld_->setTag(1);
            field = verifyCodeTextFld_;
            getVerifyBtn_ = ui::Button::create({ { width - 124, 8 }, { 110, 34 } });
            getVerifyBtn_->setTag(0);
            getVerifyBtn_->setTitle(std::string(kSmsTitle));
            getVerifyBtn_->setTitleColor(gfx::Color::blackColor());
            getVerifyBtn_->setTitleColor(gfx::Color::colorWithRed(0.6, 0.6, 0.6), ui::ControlStateDisabled);
            getVerifyBtn_->setEnabled(rows.size() == 1);
            countdownLabel_ = ui::Label::create({ { 0, 0 }, { 110, 34 } });
            countdownLabel_->setFont(gfx::Font::boldSystemFontOfSize(15));
            countdownLabel_->setTextColor(gfx::Color::grayColor());
            countdownLabel_->setTextAlignment(gfx::TextAlignment::Center);
            getVerifyBtn_->addSubview(countdownLabel_);
            getVerifyBtn_->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->buttonPressed(0);
                },
                ui::ControlEventTouchUpInside);
            row->addSubview(getVerifyBtn_);
        } else if (title == BankInformationDTO::kCvv2Row) {
            cardBackNoTextfld_ = ui::TextField::create();
            cardBackNoTextfld_->setKeyboardType(ui::KeyboardType::NumberPad);
            cardBackNoTextfld_->setPlaceholder("卡片背面末三位数字");
            cardBackNoTextfld_->setSecureTextEntry(true);
            cardBackNoTextfld_->setTag(2);
            field = cardBackNoTextfld_;
        } else if (title == BankInformationDTO::kExpiryRow) {
            validataTextfld_ = ui::TextField::create();
            validataTextfld_->setPlaceholder("有效期");
            validataTextfld_->setTag(3);
            pickview_ = QAVMonthYearPickerView::initWithDate("", true);
            pickview_->delegate = self;
            validataTextfld_->setInputView(pickview_);
            field = validataTextfld_;
        }
        if (field) {
            const double fieldWidth = field == verifyCodeTextFld_ ? 100.0 : width - 110;
            field->setFrame({ { 96, 0 }, { fieldWidth, 50 } });
            field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
            field->setDelegate(self);
            if (field == std::static_pointer_cast<ui::TextField>(phoneTextfld_)
                || field == cardBackNoTextfld_) {
                std::weak_ptr<ui::TextField> weakField = field;
                displayDoneItem(*field, "完成", self, [weakField](ui::BarButtonItem&) {
                    if (auto typed = weakField.lock())
                        typed->resignFirstResponder();
                });
            }
            row->addSubview(field);
        }
        view()->addSubview(row);
        y += 50;
    }
    auto footer = KVFormPage::footerWithButton(width, "完成实名认证", nextStepBtn_);
    footer->setFrame({ { 0, y + 10 }, footer->frame().size });
    nextStepBtn_->setTag(1);
    nextStepBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->buttonPressed(1);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(footer);
}

void BankInformationViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-实名认证5.6版本-实名认证（手机号）");
    CommonViewController::viewDidAppear(animated);
}

void BankInformationViewController::viewWillDisappear(bool animated)
{
    if (codeTimer_)
        codeTimer_->stop();
    CommonViewController::viewWillDisappear(animated);
}

bool BankInformationViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(field.text()) - range.length + Text::length(replacement);
    if (&field == phoneTextfld_.get()) {
        if (length > 13)
            return false;
        if (length > 12)
            nextBtnCanTouch();
        else
            getVerifyBtn_->setEnabled(false);
        return true;
    }
    if (&field == cardBackNoTextfld_.get()) {
        const bool place = range.location <= 3 || Text::length(field.text()) <= 3;
        const bool allowed = replacement.find_first_not_of(kCvv2Characters) == std::string::npos;
        if (!place || length > 3 || !allowed)
            return false;
        if (length > 2)
            nextBtnCanTouch();
        else
            getVerifyBtn_->setEnabled(false);
        return true;
    }
    if (&field == verifyCodeTextFld_.get()) {
        if (range.location > 9 && Text::length(field.text()) > 9)
            return false;
        if (length > 3) {
            if (codeTimer_ && codeTimer_->isValidate())
                nextBtnCanTouch();
            else if (isGainCode_)
                KVFormPage::setButtonEnabled(*nextStepBtn_, true);
        } else {
            KVFormPage::setButtonEnabled(*nextStepBtn_, false);
        }
        return true;
    }
    return true;
}

void BankInformationViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    btnTag_ = field.tag();
}

void BankInformationViewController::textFieldDidEndEditing(ui::TextField& field)
{
    auto self = std::static_pointer_cast<BankInformationViewController>(sharedController());
    if (&field == phoneTextfld_.get()) {
        const std::string digits = InsureValidate::deleteWhiteSpaceInStr(field.text());
        const std::string verdict = ValueStringUnit::ValidatePhoneNum(digits);
        if (verdict != "Success") {
            presentSheet(self, verdict);
            return;
        }
        card_->cellPhone = digits;
    } else if (&field == verifyCodeTextFld_.get()) {
        validateVerifyCode();
        if (reply_)
            reply_->phoneValidateCode = field.text();
    } else if (&field == cardBackNoTextfld_.get()) {
        if (Text::length(field.text()) != 3) {
            presentSheet(self, "背面三位数字错误");
            card_->cvv2.clear();
            return;
        }
        card_->cvv2 = field.text();
    } else if (&field == validataTextfld_.get()) {
        const std::string text = field.text();
        const long length = Text::length(text);
        if (length > 0) {
            card_->expirationMonth = length == 1 ? "0" + text : Text::substringTo(text, 2);
            card_->expirationYear = length >= 2 ? Text::substringFrom(text, length - 2) : std::string();
        }
    }
    nextBtnCanTouch();
}

bool BankInformationViewController::textFieldShouldReturn(ui::TextField& field)
{
    if (&field == verifyCodeTextFld_.get())
        validateVerifyCode();
    else
        field.resignFirstResponder();
    return true;
}

bool BankInformationViewController::textFieldShouldClear(ui::TextField& field)
{
    if (&field != verifyCodeTextFld_.get() && getVerifyBtn_)
        getVerifyBtn_->setEnabled(false);
    KVFormPage::setButtonEnabled(*nextStepBtn_, false);
    return true;
}

void BankInformationViewController::validateVerifyCode()
{
    if (!verifyCodeTextFld_)
        return;
    const std::string code = verifyCodeTextFld_->text();
    const long length = Text::length(code);
    if (length >= 4 && length <= 10 && Regex::matches(code, "^([a-z,A-Z,0-9]+)$"))
        verifyCodeTextFld_->resignFirstResponder();
}

void BankInformationViewController::nextBtnCanTouch()
{
    if (!card_ || !getVerifyBtn_)
        return;
    for (const auto& row : card_->templateArray) {
        bool failed = false;
        if (row == BankInformationDTO::kExpiryRow)
            failed = validataTextfld_->text().empty();
        else if (row == BankInformationDTO::kCvv2Row)
            failed = Text::length(cardBackNoTextfld_->text()) < (cardBackNoTextfld_->isEditing() ? 2 : 3);
        else if (row == BankInformationDTO::kPhoneRow) {
            std::string digits = InsureValidate::deleteWhiteSpaceInStr(phoneTextfld_->text());
            if (phoneTextfld_->isEditing() && Text::length(digits) < 11)
                digits += "3";
            failed = ValueStringUnit::ValidatePhoneNum(digits) != "Success";
        }
        if (failed) {
            getVerifyBtn_->setEnabled(false);
            return;
        }
    }
    const long codeLength = verifyCodeTextFld_ ? Text::length(verifyCodeTextFld_->text()) : 0;
    if (isGainCode_ && codeLength >= (verifyCodeTextFld_->isEditing() ? 3 : 4))
        KVFormPage::setButtonEnabled(*nextStepBtn_, true);
    if (!codeTimer_ || !codeTimer_->isValidate())
        getVerifyBtn_->setEnabled(true);
}

void BankInformationViewController::buttonPressed(long tag)
{
    auto self = std::static_pointer_cast<BankInformationViewController>(sharedController());
    if (tag == 0) {
        isGainCode_ = false;
        for (const auto& field : { validataTextfld_, cardBackNoTextfld_,
                 std::shared_ptr<ui::TextField>(phoneTextfld_), verifyCodeTextFld_ })
            if (field && field->isEditing())
                field->resignFirstResponder();
        displayOverFlowActivityView(self);
        bankInformationService_.beginSendBankInformationDTORequestWithDto(*card_);
        return;
    }
    KVFormPage::reportClick("300201");
    validateVerifyCode();
    // Nothing is submitted before a code was sent.
    if (!isGainCode_ || !reply_)
        return;
    displayOverFlowActivityView(self);
    reply_->phoneValidateCode = verifyCodeTextFld_->text();
    phoneConfirmServide_.beginSendPhoneConfirmRequestWithDto(*reply_);
}

void BankInformationViewController::BankInformationWithResult(bool result,
    const std::shared_ptr<BankInformationBackDTO>& backDto, const std::optional<std::string>& message)
{
    auto self = std::static_pointer_cast<BankInformationViewController>(sharedController());
    removeOverFlowActivityView(self);
    if (!result || !backDto) {
        presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 100);
        return;
    }
    reply_ = backDto;
    if (!codeTimer_) {
        codeTimer_ = Calculagraph::create();
        std::weak_ptr<BankInformationViewController> weak = self;
        codeTimer_->addObserver(std::weak_ptr<void>(self), "time", [weak](const KeyValueChange& change) {
            if (auto page = weak.lock())
                page->onTick(change.newValue.doubleValue());
        });
    }
    codeTimer_->start();
    isGainCode_ = true;
}

void BankInformationViewController::onTick(double time)
{
    const long remaining = 60 - static_cast<long>(std::lround(time));
    const bool counting = remaining > 0;
    for (const auto& field :
        { std::shared_ptr<ui::TextField>(phoneTextfld_), validataTextfld_, cardBackNoTextfld_ })
        if (field)
            field->setEnabled(!counting);
    if (counting) {
        getVerifyBtn_->setTitle(std::string());
        countdownLabel_->setText(std::to_string(remaining) + "s");
        getVerifyBtn_->setEnabled(false);
        return;
    }
    codeTimer_->stop();
    countdownLabel_->setText(std::string());
    getVerifyBtn_->setTitle(std::string(kSmsTitle));
    getVerifyBtn_->setTitleColor(gfx::Color::blackColor());
    getVerifyBtn_->setEnabled(true);
}

void BankInformationViewController::PhoneConfirmWithResult(
    bool result, const std::optional<std::string>& message)
{
    auto self = std::static_pointer_cast<BankInformationViewController>(sharedController());
    removeOverFlowActivityView(self);
    if (!result) {
        presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 100);
        return;
    }
    if (auto user = UserCenter::defaultCenter().userInfoDTO()) {
        user->setIDIdentifyStatusFlag(3);
        user->setExport_User_IdentifyFlag(2);
        user->setUserName(card_->userName);
    }
    // The real-name flow's last page, in its primary-success mode (a new page's).
    auto next = KVPageClassRegistry::makePage(kVerifySuccessClass);
    if (!next)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(next, false);
}

void BankInformationViewController::pickerDidSelectMonth(const std::string& month, const std::string& year)
{
    if (validataTextfld_ && !month.empty() && !year.empty())
        validataTextfld_->setText(month + "/" + year);
}

void BankInformationViewController::pickerDidPressDone()
{
    // An empty expiry takes the wheel's own position.
    if (validataTextfld_ && validataTextfld_->text().empty() && pickview_ && !pickview_->year().empty())
        validataTextfld_->setText(pickview_->month() + "/" + pickview_->year());
    view()->endEditing(true);
}

void BankInformationViewController::pickerDidPressCancel()
{
    view()->endEditing(true);
}

void BankInformationViewController::clearSecrets()
{
    if (card_)
        card_->clearSecrets();
    if (cardBackNoTextfld_)
        cardBackNoTextfld_->setText(std::string());
    if (validataTextfld_)
        validataTextfld_->setText(std::string());
}
