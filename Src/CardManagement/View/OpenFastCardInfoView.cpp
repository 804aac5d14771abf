#include "Src/CardManagement/View/OpenFastCardInfoView.h"

#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Toolbar.h"
#include "Src/CardManagement/Module/CardManagementSettings.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"

#include <cstdio>

using namespace platform;

namespace {

gfx::Color cardInfoGrey(int value)
{
    return gfx::Color::colorWithRed(value / 255.0, value / 255.0, value / 255.0);
}

} // namespace

std::shared_ptr<OpenFastCardInfoView> OpenFastCardInfoView::create(
    double width, const CardSignRequireInfoBackDTO& record, const Holder& holder, Owner owner)
{
    auto view = std::shared_ptr<OpenFastCardInfoView>(new OpenFastCardInfoView({ { 0, 0 }, { width, 0 } }));
    view->owner_ = std::move(owner);
    view->build(record, holder);
    return view;
}

OpenFastCardInfoView::OpenFastCardInfoView(const gfx::Rect& frame)
    : View(frame)
{
}

std::string OpenFastCardInfoView::maskedName(const std::string& name)
{
    if (CardManagementText::isNullLike(name))
        return {};
    return "*" + Text::substringFrom(name, 1);
}

std::string OpenFastCardInfoView::maskedIdNo(const std::string& idNo)
{
    std::string compact;
    for (char c : idNo)
        if (c != ' ')
            compact.push_back(c);
    if (Text::length(compact) != 18)
        return {};
    return Text::substringTo(compact, 1) + std::string(16, '*') + Text::substringFrom(compact, 17);
}

std::string OpenFastCardInfoView::pickedExpiry() const
{
    if (!pickview_)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%d", pickview_->month(), pickview_->year());
    return text;
}

std::shared_ptr<ui::Label> OpenFastCardInfoView::caption(double y, const std::string& text, double fontSize)
{
    auto label = ui::Label::create({ { 15, y }, { 80, 44 } });
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(fontSize));
    label->setTextColor(cardInfoGrey(102));
    addSubview(label);
    return label;
}

void OpenFastCardInfoView::build(const CardSignRequireInfoBackDTO& record, const Holder& holder)
{
    const bool unverified = holder.unverified;
    const double W = frame().size.width;
    const double H = ui::Screen::mainScreen().bounds().size.height;
    const bool debit = record.cardType == "1";
    auto fieldDelegate = owner_.fieldDelegate.lock();
    auto strip = [this, W](double y) {
        auto row = ui::View::create({ { 0, y }, { W, 44 } });
        row->setBackgroundColor(gfx::Color::whiteColor());
        addSubview(row);
    };
    auto line = [this, W](double y) {
        auto rule = ui::View::create({ { 15, y }, { W - 15, 0.5 } });
        rule->setBackgroundColor(cardInfoGrey(202));
        addSubview(rule);
    };
    auto plainField = [&](const gfx::Rect& frame, long tag, const std::string& placeholder) {
        auto field = ui::TextField::create(frame);
        field->setTag(tag);
        field->setPlaceholder(placeholder);
        field->setFont(gfx::Font::systemFontOfSize(15));
        field->setTextColor(cardInfoGrey(17));
        field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        field->setDelegate(fieldDelegate);
        addSubview(field);
        return field;
    };

    // The grey body first, so the rows lie on it.
    auto body = ui::View::create({ { 0, 63 }, { W, H - 127 } });
    body->setBackgroundColor(cardInfoGrey(237));
    addSubview(body);
    auto header = ui::View::create({ { 0, 0 }, { W, 63 } });
    header->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(header);
    auto logo = ui::ImageView::create({ { debit ? 14.0 : 20.0, 19 }, { 35, 35 } });
    logo->setImage(gfx::Image::imageNamed("BANK_default.png"));
    addSubview(logo);
    bankNameLabel_ = ui::Label::create({ { 65, 9 }, { 260, 25 } });
    bankNameLabel_->setText(record.bankName);
    bankNameLabel_->setFont(gfx::Font::systemFontOfSize(16));
    bankNameLabel_->setTextColor(
        debit ? gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0) : cardInfoGrey(17));
    addSubview(bankNameLabel_);
    bankCardTypeLabel_ = ui::Label::create({ { 65, 34 }, { 45, 25 } });
    bankCardTypeLabel_->setText(std::string(debit ? "储蓄卡" : "信用卡"));
    bankCardTypeLabel_->setFont(gfx::Font::systemFontOfSize(debit ? 13 : 14));
    bankCardTypeLabel_->setTextColor(debit ? cardInfoGrey(144) : cardInfoGrey(17));
    addSubview(bankCardTypeLabel_);
    bankCardLastNoLabel_ = ui::Label::create({ { 118, 34 }, { 70, 25 } });
    const long cardLength = Text::length(record.cardNO);
    if (debit || cardLength > 3)
        bankCardLastNoLabel_->setText("尾号" + CardManagementText::lastFour(record.cardNO));
    bankCardLastNoLabel_->setFont(gfx::Font::systemFontOfSize(13));
    bankCardLastNoLabel_->setTextColor(debit ? cardInfoGrey(144) : cardInfoGrey(17));
    addSubview(bankCardLastNoLabel_);
    yStart_ = 63;

    auto title = ui::Label::create({ { 15, yStart_ + (unverified ? 10 : 8) }, { 150, 16 } });
    title->setText(std::string("请输入持卡人本人的信息"));
    title->setFont(gfx::Font::systemFontOfSize(12));
    title->setTextColor(cardInfoGrey(144));
    addSubview(title);
    yStart_ += 36;

    if (unverified) {
        strip(yStart_);
        caption(yStart_, "姓       名:");
        nameField_ = plainField({ { 90, yStart_ + 5 }, { W - 145, 30 } }, kNameTag, "持卡人姓名");
        nameField_->setReturnKeyType(ui::ReturnKeyType::Next);
        nameField_->setText(maskedName(holder.userName));
        nameField_->setAccessibilityIdentifier("openfast.name");
        btnCamera_ = ui::Button::create({ { W - 50, yStart_ }, { 30, 40 } }, ui::ButtonType::Custom);
        btnCamera_->setImage(gfx::Image::imageNamed("scan_camera"));
        auto camera = owner_.cameraClick;
        btnCamera_->addAction(
            [camera](ui::Control&) {
                if (camera)
                    camera();
            },
            ui::ControlEventTouchUpInside);
        addSubview(btnCamera_);
        yStart_ += 44;
        strip(yStart_);
        line(yStart_);
        caption(yStart_ + 1, "身份证号:");
        IDField_ = KVPatternTextField::create({ { 90, yStart_ + 5 }, { W - 115, 30 } });
        IDField_->setPattern("^\\d{17}([0-9]|[xX])$");
        IDField_->setTag(kIDTag);
        IDField_->setPlaceholder("持卡人身份证号");
        IDField_->setFont(gfx::Font::systemFontOfSize(15));
        IDField_->setTextColor(cardInfoGrey(17));
        IDField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        IDField_->setReturnKeyType(ui::ReturnKeyType::Next);
        IDField_->setText(maskedIdNo(holder.idNo));
        IDField_->setAccessibilityIdentifier("openfast.idNo");
        IDField_->setDelegate(fieldDelegate);
        IDField_->traits().autocapitalizationType = ui::TextAutocapitalizationType::None;
        IDField_->traits().autocorrectionType = ui::TextAutocorrectionType::No;
        // The identity-card keypad: digits and "X"; each key asks the page as typing does.
        auto keypad = KVIdentificationCardInputView::create();
        idKeypadInput_ = std::make_shared<KVIdentificationCardFieldInput>(IDField_);
        keypad->setDelegate(idKeypadInput_);
        IDField_->setInputView(keypad);
        addSubview(IDField_);
        yStart_ += 44;
    } else {
        strip(yStart_);
        caption(yStart_, "姓        名:");
        nameLabel_ = ui::Label::create({ { 90, yStart_ + 2 }, { W - 100, 40 } });
        nameLabel_->setText(maskedName(holder.userName));
        nameLabel_->setFont(gfx::Font::systemFontOfSize(15));
        nameLabel_->setTextColor(cardInfoGrey(17));
        addSubview(nameLabel_);
        yStart_ += 44;
    }
    yStart_ += 14;

    auto done = owner_.doneButtonPressed;
    auto doneAction = [done](ui::BarButtonItem&) {
        if (done)
            done();
    };
    std::weak_ptr<OpenFastCardInfoView> weakForm
        = std::static_pointer_cast<OpenFastCardInfoView>(shared_from_this());
    auto helpButton = [&](const char* image, long tag) {
        auto button = ui::Button::create({ { W - 31, yStart_ + 13 }, { 18, 18 } }, ui::ButtonType::Custom);
        button->setImage(gfx::Image::imageNamed(image));
        button->setAccessibilityIdentifier(tag == kPhoneTag ? "openfast.phoneHelp" : "openfast.cvv2Help");
        button->addAction(
            [weakForm, tag](ui::Control&) {
                auto form = weakForm.lock();
                if (form && tag == kPhoneTag)
                    form->PhoneDetailsClick();
                else if (form)
                    form->CVV2DetailsClick();
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
    };
    // Expiry and security code exist only on credit cards, whatever the template says.
    if (record.cardType == "2") {
        if (record.templateAsks("expirationYear")) {
            strip(yStart_);
            caption(yStart_, "卡有效期:", 16);
            cardDateField_
                = plainField({ { 90, yStart_ + 5 }, { W - 115, 30 } }, kDateTag, "银行卡月份/年份");
            cardDateField_->setClearButtonMode(ui::TextFieldViewMode::Never);
            cardDateField_->setAccessibilityIdentifier("openfast.expiry");
            cardDateField_->setKeyboardType(ui::KeyboardType::NumberPad);
            cardDateField_->setReturnKeyType(ui::ReturnKeyType::Next);
            // From this month on; the latest year is the setting's.
            const auto today = Calendar().components(Date::fromTimeIntervalSince1970(Clock::current().now()));
            const int thisYear = today.year.value_or(2026);
            pickview_ = ui::MonthYearPickerView::create({ { 0, 0 }, { W, 216 } });
            pickview_->setBackgroundColor(gfx::Color::whiteColor());
            pickview_->setMinimumYear(thisYear);
            pickview_->setMaximumYear(CardManagementSettings::expiryLatestYear(thisYear));
            pickview_->setMonth(today.month.value_or(1));
            pickview_->setYear(thisYear);
            pickview_->setDelegate(std::static_pointer_cast<OpenFastCardInfoView>(shared_from_this()));
            cardDateField_->setInputView(pickview_);
            auto bar = ui::Toolbar::create({ { 0, 0 }, { W, 44 } });
            bar->setTranslucent(true);
            bar->sizeToFit();
            std::weak_ptr<OpenFastCardInfoView> weakForm
                = std::static_pointer_cast<OpenFastCardInfoView>(shared_from_this());
            auto cancel = ui::BarButtonItem::create(
                Bundle::main().localizedString("Cancel", "取消"), ui::BarButtonItemStyle::Bordered);
            cancel->setTarget(shared_from_this(), [weakForm](ui::BarButtonItem&) {
                if (auto form = weakForm.lock())
                    form->pickerCancelClicked();
            });
            auto done = ui::BarButtonItem::create("完成", ui::BarButtonItemStyle::Bordered);
            done->setTarget(shared_from_this(), [weakForm](ui::BarButtonItem&) {
                if (auto form = weakForm.lock())
                    form->pickerDoneClicked();
            });
            bar->setItems({ cancel,
                ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), done });
            keyboardDoneButtonView_ = bar;
            cardDateField_->setInputAccessoryView(bar);
            line(yStart_ + 43);
            yStart_ += 44;
        }
        if (record.templateAsks("CVV2")) {
            strip(yStart_);
            caption(yStart_ + 2, "卡安全码:");
            cvv2Field_
                = plainField({ { 90, yStart_ + 7 }, { W - 125, 30 } }, kCvv2Tag, "签名栏紧跟卡号末3位数字");
            cvv2Field_->setFont(gfx::Font::systemFontOfSize(14));
            cvv2Field_->setKeyboardType(ui::KeyboardType::NumberPad);
            cvv2Field_->setSecureTextEntry(true);
            cvv2Field_->setAccessibilityIdentifier("openfast.cvv2");
            displayDoneItem(*cvv2Field_, "完成", shared_from_this(), doneAction);
            line(yStart_ + 43);
            helpButton("helpCVV2", kCvv2Tag);
            yStart_ += 44;
        }
    }
    if (record.templateAsks("cellPhone")) {
        strip(yStart_);
        caption(yStart_, "手  机  号:");
        phoneField_ = plainField({ { 90, yStart_ + 7 }, { W - 125, 30 } }, kPhoneTag, "银行预留手机号");
        phoneField_->setKeyboardType(ui::KeyboardType::NumberPad);
        phoneField_->setReturnKeyType(ui::ReturnKeyType::Done);
        phoneField_->setAccessibilityIdentifier("openfast.phone");
        displayDoneItem(*phoneField_, "完成", shared_from_this(), doneAction);
        helpButton("cm_tipPhone", kPhoneTag);
        yStart_ += 44;
    }

    yStart_ += 30;
    auto agree = ui::Label::create({ { 15, yStart_ }, { 26, 25 } });
    agree->setText(std::string("同意"));
    agree->setFont(gfx::Font::systemFontOfSize(13));
    agree->setTextColor(cardInfoGrey(144));
    addSubview(agree);
    auto protocol = ui::Button::create({ { 42, yStart_ }, { 90, 25 } }, ui::ButtonType::Custom);
    protocol->setTitle(std::string("《服务协议》"));
    protocol->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    protocol->setTitleColor(gfx::Color::colorWithRed(51 / 255.0, 153 / 255.0, 1.0));
    auto protocolClick = owner_.protocolButtonClick;
    protocol->addAction(
        [protocolClick](ui::Control&) {
            if (protocolClick)
                protocolClick();
        },
        ui::ControlEventTouchUpInside);
    addSubview(protocol);
    yStart_ += 30;
    nextButton_ = CardManagementPages::actionButton({ { 15, yStart_ }, { W - 30, 41 } }, "下一步");
    CardManagementPages::setActionEnabled(*nextButton_, false);
    auto next = owner_.nextButtonClick;
    nextButton_->addAction(
        [next](ui::Control&) {
            if (next)
                next();
        },
        ui::ControlEventTouchUpInside);
    addSubview(nextButton_);
    yStart_ += 35;

    const double height = H - 79 < yStart_ + 60 ? yStart_ + 60 : H - 79;
    setFrame({ { 0, 0 }, { W, height } });
    if (body->frame().size.height < height - 93)
        body->setFrame({ { 0, 63 }, { W, height - 93 } });
    setBackgroundColor(cardInfoGrey(237));
}

void OpenFastCardInfoView::pickerCancelClicked()
{
    if (cardDateField_)
        cardDateField_->resignFirstResponder();
    if (owner_.tableReturnOrigin)
        owner_.tableReturnOrigin();
}

void OpenFastCardInfoView::pickerDoneClicked()
{
    pickerCancelClicked();
}

void OpenFastCardInfoView::monthPickerWillChangeDate(ui::MonthYearPickerView& picker)
{
    if (!cardDateField_)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%d", picker.month(), picker.year());
    cardDateField_->setText(text);
}

void OpenFastCardInfoView::PhoneDetailsClick()
{
    phoneIntroView_ = PhoneNumberIntroView::create();
    phoneIntroView_->delegate = std::static_pointer_cast<OpenFastCardInfoView>(shared_from_this());
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(phoneIntroView_);
}

void OpenFastCardInfoView::CVV2DetailsClick()
{
    cardIntroView_ = CardSecCodeIntroView::create();
    cardIntroView_->delegate = std::static_pointer_cast<OpenFastCardInfoView>(shared_from_this());
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(cardIntroView_);
}

void OpenFastCardInfoView::phoneNumberIntroButtonClicked()
{
    if (phoneIntroView_)
        phoneIntroView_->setHidden(true);
}

void OpenFastCardInfoView::CardSecCodeIntroButtonClicked()
{
    if (cardIntroView_)
        cardIntroView_->setHidden(true);
}
