#include "Src/CardManagement/View/OpenWithdrawInputNumView.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"

using namespace platform;

std::shared_ptr<OpenWithdrawInputNumView> OpenWithdrawInputNumView::initWithFrame(
    const gfx::Rect& frame, const std::string& holderName)
{
    auto view = std::shared_ptr<OpenWithdrawInputNumView>(new OpenWithdrawInputNumView(frame));
    view->build(holderName);
    return view;
}

OpenWithdrawInputNumView::OpenWithdrawInputNumView(const gfx::Rect& frame)
    : View(frame)
{
}

void OpenWithdrawInputNumView::build(const std::string& holderName)
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    CardManagementPages::paintBackground(*this);
    auto background = ui::ImageView::create({ { 5, 15 }, { W - 10, H - 20 - 44 - 30 } });
    background->setImage(gfx::Image::imageNamed("tableview_background"));
    if (!background->image())
        background->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(background);
    nameBgImage_ = ui::ImageView::create({ { 5, 15 }, { W - 10, 65 } });
    nameBgImage_->setImage(gfx::Image::imageNamed("payServiceTop_background.png"));
    nameBgImage_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(nameBgImage_);
    nameLabel_ = ui::Label::create({ { 15, 25 }, { W - 30, 44 } });
    nameLabel_->setText("姓名: " + holderName);
    nameLabel_->setFont(gfx::Font::systemFontOfSize(16));
    nameLabel_->setTextColor(gfx::Color::colorWithRed(17 / 255.0, 17 / 255.0, 17 / 255.0));
    nameLabel_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(nameLabel_);
    auto fieldFrame = ui::ImageView::create({ { 15, static_cast<double>(yStart_) }, { W - 30, 40 } });
    fieldFrame->setImage(gfx::Image::imageNamed("textField_frame"));
    if (!fieldFrame->image()) {
        fieldFrame->layer().setBorderWidth(0.5);
        fieldFrame->layer().setBorderColor(gfx::Color::fromHex(0xDDDDDD));
        fieldFrame->layer().setCornerRadius(4);
    }
    addSubview(fieldFrame);
    auto cardLabel = ui::Label::create({ { 23, static_cast<double>(yStart_) }, { 70, 40 } });
    cardLabel->setText(std::string("银行卡号:"));
    cardLabel->setFont(gfx::Font::systemFontOfSize(14));
    cardLabel->setTextColor(gfx::Color::darkGrayColor());
    cardLabel->setBackgroundColor(gfx::Color::clearColor());
    addSubview(cardLabel);
    cardNumField_ = KVPatternTextField::create({ { 90, yStart_ + 5.0 }, { frame().size.width - 135, 30 } });
    cardNumField_->setTag(5100);
    cardNumField_->setPlaceholder("请输入您的银行卡号");
    cardNumField_->setPattern(kCardPattern);
    cardNumField_->setFont(gfx::Font::boldSystemFontOfSize(15));
    cardNumField_->setKeyboardType(ui::KeyboardType::NumberPad);
    cardNumField_->setTextColor(gfx::Color::blackColor());
    cardNumField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    cardNumField_->setAccessibilityIdentifier("withdraw.cardNo");
    addSubview(cardNumField_);
    btnCamera_ = ui::Button::create(
        { { W - 50, static_cast<double>(yStart_) }, { 30, 40 } }, ui::ButtonType::Custom);
    btnCamera_->setImage(gfx::Image::imageNamed("scan_camera"));
    btnCamera_->setAccessibilityIdentifier("withdraw.camera");
    addSubview(btnCamera_);
    yStart_ += 40;
    tipLabel_ = ui::Label::create({ { 15, yStart_ + 2.0 }, { W - 40, 27 } });
    tipLabel_->setText("请确认此银行卡开户名为“" + holderName + "” 否则会提现失败");
    tipLabel_->setTextColor(gfx::Color::lightGrayColor());
    tipLabel_->setFont(gfx::Font::systemFontOfSize(12));
    tipLabel_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(tipLabel_);
    yStart_ += 70;
    nextButton_ = CardManagementPages::actionButton(
        { { 15, static_cast<double>(yStart_) }, { W - 30, 41 } }, "下一步");
    CardManagementPages::setActionEnabled(*nextButton_, false);
    addSubview(nextButton_);
}

void OpenWithdrawInputNumView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    View::touchesEnded(touches, event);
    if (cardNumField_->isFirstResponder())
        cardNumField_->resignFirstResponder();
}
