#include "Src/More/BoundPhone/Controller/CurrentBoundPhoneViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/NewBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/SmsCountDown.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"

using namespace platform;

std::shared_ptr<CurrentBoundPhoneViewController> CurrentBoundPhoneViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<CurrentBoundPhoneViewController>(new CurrentBoundPhoneViewController());
}

CurrentBoundPhoneViewController::~CurrentBoundPhoneViewController() = default;

std::shared_ptr<CurrentBoundPhoneViewController> CurrentBoundPhoneViewController::self()
{
    return std::static_pointer_cast<CurrentBoundPhoneViewController>(sharedController());
}

std::string CurrentBoundPhoneViewController::targetPhone() const
{
    if (title() == BoundPhonePages::kCurrentPhoneTitle)
        return BoundPhonePages::digits(BoundPhonePages::boundMobile());
    return mobileNo_;
}

void CurrentBoundPhoneViewController::buildCell()
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    cell_ = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "CurrentBoundPhoneCell1");
    cell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell_->setBackgroundColor(gfx::Color::clearColor());
    auto content = cell_->contentView();
    hintLabel_ = ui::Label::create({ { 10, 20 }, { width - 20, 20 } });
    hintLabel_->setTag(104);
    hintLabel_->setFont(gfx::Font::systemFontOfSize(14));
    hintLabel_->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
    hintLabel_->setText(title() == BoundPhonePages::kCurrentPhoneTitle
            ? "请输入" + InsureValidate::phonenum(BoundPhonePages::boundMobile()) + "收到的短信校验码"
            : std::string("请输入银行预留手机号收到的短信验证码"));
    content->addSubview(hintLabel_);
    auto fieldBackground = ui::View::create({ { 0, 55 }, { width - 120, 44 } });
    fieldBackground->setBackgroundColor(gfx::Color::whiteColor());
    content->addSubview(fieldBackground);
    verifyCodeTextFld_ = ui::TextField::create({ { 10, 7 }, { width - 140, 30 } });
    verifyCodeTextFld_->setTag(102);
    verifyCodeTextFld_->setPlaceholder("请输入短信校验码");
    verifyCodeTextFld_->setFont(gfx::Font::systemFontOfSize(16));
    verifyCodeTextFld_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    verifyCodeTextFld_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    verifyCodeTextFld_->setAccessibilityIdentifier("currentPhone.code");
    verifyCodeTextFld_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    fieldBackground->addSubview(verifyCodeTextFld_);
    verifyBtn_ = BoundPhonePages::codeButton({ { width - 110, 55 }, { 110, 44 } });
    content->addSubview(verifyBtn_);
    nextBtn_ = ui::Button::create({ { 0, 150 }, { width, 41 } });
    nextBtn_->setTag(101);
    BoundPhonePages::styleWideButton(*nextBtn_, "下一步");
    nextBtn_->setEnabled(false);
    content->addSubview(nextBtn_);
    BoundPhonePages::onEvents(*verifyBtn_, self(), &CurrentBoundPhoneViewController::getVerifyBtnPressed);
    BoundPhonePages::onEvents(*nextBtn_, self(), &CurrentBoundPhoneViewController::verifyBtnPressed);
}

void CurrentBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = tpTableView();
    BoundPhonePages::styleCodeTable(*table);
    buildCell();
    view()->addSubview(table);
    codeTimer_ = SmsCountDown::forPage(self(), &CurrentBoundPhoneViewController::countDown);
    getSmsService_ = SendSmsService::create();
    getSmsService_->setDelegate(std::static_pointer_cast<SendSmsServiceDelegate>(self()));
    table->reloadData();
    sendCode();
}

void CurrentBoundPhoneViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-修改绑定手机-当前绑定手机校验");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> CurrentBoundPhoneViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return cell_;
}

void CurrentBoundPhoneViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void CurrentBoundPhoneViewController::sendCode()
{
    displayImageGifOverFlowView(self());
    getSmsService_->beginsendSmsRequestWithStr(targetPhone(), SendSmsService::kBoundPhoneCheckScene);
}

void CurrentBoundPhoneViewController::getVerifyBtnPressed()
{
    verifyCodeTextFld_->resignFirstResponder();
    sendCode();
}

void CurrentBoundPhoneViewController::sendSmsWithResult(
    bool result, const std::optional<std::string>& message)
{
    BoundPhonePages::onSmsSent(self(), *codeTimer_, result, message);
}

void CurrentBoundPhoneViewController::countDown(int remaining)
{
    if (remaining > 0) {
        verifyBtn_->setTitle(std::to_string(remaining) + "s后重新发送", ui::ControlStateDisabled);
        verifyBtn_->setEnabled(false);
        return;
    }
    verifyBtn_->setEnabled(true);
}

bool CurrentBoundPhoneViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(field.text()) - range.length + Text::length(replacement);
    nextBtn_->setEnabled(std::min(length, 10L) >= 4);
    return length <= 10;
}

bool CurrentBoundPhoneViewController::textFieldShouldClear(ui::TextField&)
{
    nextBtn_->setEnabled(false);
    return true;
}

bool CurrentBoundPhoneViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void CurrentBoundPhoneViewController::verifyBtnPressed()
{
    verifyCodeTextFld_->resignFirstResponder();
    const std::string code = verifyCodeTextFld_->text();
    // A code of another shape never leaves the phone.
    if (!BoundPhonePages::isSmsCode(code)) {
        presentSheet(self(), BoundPhonePages::kWrongCodeText, 100);
        return;
    }
    auto page = self();
    std::weak_ptr<CurrentBoundPhoneViewController> weak = page;
    displayImageGifOverFlowView(page, "正在校验验证码");
    ModifyBoundPhoneService::validateVerifyCode(
        code, targetPhone(), SendSmsService::kBoundPhoneCheckScene,
        [weak](const Value& reply) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            auto next = NewBoundPhoneViewController::create();
            const Value& key = reply["randomKey"];
            next->setRandomKeyStr(key.isString() ? key.string() : std::string());
            if (auto navigation = owner->navigationController())
                navigation->pushViewController(next, true);
        },
        [weak](const std::string&, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            presentSheet(owner, BoundPhonePages::validationMessage(message), 100);
        });
}
