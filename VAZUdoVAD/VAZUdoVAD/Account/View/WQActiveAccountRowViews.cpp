#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQActiveAccountRowViews.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAreaPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQFindComplexPwdInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQOccupationPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIView+WQAccessibility.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Switch.h"

using namespace platform;

namespace {

constexpr double kRowTop = 20;
constexpr double kRowGap = 5;

double rowWidth()
{
    return WQMainScreenManager::sharedInstance().deviceWidth();
}

double rowLeft()
{
    return rowWidth() * 0.03125;
}

double rowInnerWidth()
{
    return rowWidth() * 0.9375;
}

// A one-line 20-point caption of a row.
std::shared_ptr<ui::Label> rowCaption(const std::string& text, double y, double size, gfx::Color color)
{
    auto label = ui::Label::create(gfx::Rect(rowLeft(), y, rowInnerWidth(), 20));
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setNumberOfLines(1);
    return label;
}

} // namespace

std::shared_ptr<WQAccountNameView> WQAccountNameView::create()
{
    auto view = std::shared_ptr<WQAccountNameView>(new WQAccountNameView());
    view->build();
    return view;
}

WQAccountNameView::WQAccountNameView()
    : View(gfx::Rect(0, 0, rowWidth(), 40))
{
}

void WQAccountNameView::build()
{
    hintLabel_ = rowCaption("普路摩账号:", kRowTop, 15, gfx::Color(0.6, 0.6, 0.6));
    auto frame = hintLabel_->frame();
    frame.size.width = 80;
    hintLabel_->setFrame(frame);
    addSubview(hintLabel_);
    accountLabel_ = rowCaption("", kRowTop, 15, gfx::Color::blackColor());
    accountLabel_->setFrame(gfx::Rect(rowLeft() + 80, kRowTop, rowInnerWidth() - 80, 20));
    addSubview(accountLabel_);
}

std::shared_ptr<WQAcComplexPwdInputView> WQAcComplexPwdInputView::create()
{
    auto view = std::shared_ptr<WQAcComplexPwdInputView>(new WQAcComplexPwdInputView());
    view->build();
    return view;
}

WQAcComplexPwdInputView::WQAcComplexPwdInputView()
    : View(gfx::Rect(0, 0, rowWidth(), 114))
{
}

void WQAcComplexPwdInputView::build()
{
    auto hint = rowCaption("请设置您的普路摩支付密码", kRowTop, 15, gfx::Color::blackColor());
    addSubview(hint);
    pwdField_ = WQFindComplexPwdInputView::create(
        gfx::Rect(rowLeft(), hint->frame().maxY() + kRowGap, rowInnerWidth(), 44));
    pwdField_->setBackgroundColor(gfx::Color::whiteColor());
    pwdField_->layer().setBorderColor(gfx::Color(0.902, 0.902, 0.902));
    switchButton_ = ui::Switch::create();
    switchButton_->setOn(false);
    wq_loadDefaultStyle(*switchButton_);
    auto field = pwdField_->passcodeTextField();
    field->setPlaceholder("6-20位数字、字母、符号的组合");
    field->setAccessibilityIdentifier("WQActiveAcount.password");
    field->setRightView(switchButton_);
    field->setRightViewMode(ui::TextFieldViewMode::Always);
    addSubview(pwdField_);
    auto reminder = rowCaption("温馨提示:为了资金安全,支付密码不能和登录密码相同",
        pwdField_->frame().maxY() + kRowGap, 12, gfx::Color(0.604, 0.604, 0.604));
    addSubview(reminder);
}

std::shared_ptr<WQAcAddressView> WQAcAddressView::create()
{
    auto view = std::shared_ptr<WQAcAddressView>(new WQAcAddressView());
    view->build();
    return view;
}

WQAcAddressView::WQAcAddressView()
    : View(gfx::Rect(0, 0, rowWidth(), 138))
{
}

void WQAcAddressView::build()
{
    auto caption = rowCaption("联系地址", kRowTop, 15, gfx::Color::blackColor());
    addSubview(caption);
    areaInputView_ = WQAreaPickerInputView::create();
    auto frame = areaInputView_->frame();
    frame.origin.y = caption->frame().maxY() + kRowGap;
    areaInputView_->setFrame(frame);
    addSubview(areaInputView_);
    detailAddressInputView_ = WQTTInputTitleView::initWithTitle("详细地址");
    detailAddressInputView_->inputField()->setAccessibilityIdentifier("WQActiveAcount.address");
    frame = detailAddressInputView_->frame();
    frame.origin.y = areaInputView_->frame().maxY() + kRowGap;
    detailAddressInputView_->setFrame(frame);
    addSubview(detailAddressInputView_);
}

std::shared_ptr<WQAcProfessionView> WQAcProfessionView::create()
{
    auto view = std::shared_ptr<WQAcProfessionView>(new WQAcProfessionView());
    view->build();
    return view;
}

WQAcProfessionView::WQAcProfessionView()
    : View(gfx::Rect(0, 0, rowWidth(), 89))
{
}

void WQAcProfessionView::build()
{
    auto caption = rowCaption("职业", kRowTop, 15, gfx::Color::blackColor());
    addSubview(caption);
    professionInputView_ = WQOccupationInputView::create();
    auto frame = professionInputView_->frame();
    frame.origin.y = caption->frame().maxY() + kRowGap;
    professionInputView_->setFrame(frame);
    addSubview(professionInputView_);
}

std::shared_ptr<WQAcountDisplayCell> WQAcountDisplayCell::create(const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<WQAcountDisplayCell>(new WQAcountDisplayCell(reuseIdentifier));
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(gfx::Color(0.949, 0.949, 0.949));
    return cell;
}

WQAcountDisplayCell::WQAcountDisplayCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
}
