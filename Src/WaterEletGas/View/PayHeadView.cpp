/*
 * Shows a bill as captioned lines over a background, with an amount line and a pay button below.
 * The factory builds the labels and the button once; setItem then only replaces the label texts
 * and can be called again for another bill. The amount line is not part of that: it appears when
 * creatChargeInputPayView is first called, as a fixed amount or an entry field depending on the
 * fee mode. Taps on the button reach the stored callback through a weak reference.
 */
#include "Src/WaterEletGas/View/PayHeadView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include <cstdio>

using platform::Text;
using platform::gfx::Color;

namespace {

// The view's height, the background, the labels and the amount line are all computed from these
// two values, so a change moves them together.
constexpr double kLineHeight = 24;
constexpr double kLinesTop = 12;

std::string payHeadValue(const std::string& text)
{
    return text.empty() ? "--" : text;
}

} // namespace

std::shared_ptr<PayHeadView> PayHeadView::initWithOwnerWithEvent(Pressed pressed)
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    // Comes to 12 + 6 * 24 + 70 = 226 points: the background ends at 140, the amount line fills
    // 140 to 170 and the button 176 to 220.
    auto view
        = std::shared_ptr<PayHeadView>(new PayHeadView({ 0, 0, width, kLinesTop + 6 * kLineHeight + 70 }));
    view->pressed_ = std::move(pressed);
    view->build();
    return view;
}

PayHeadView::PayHeadView(const platform::gfx::Rect& frame)
    : CommonView(frame)
{
}

std::string PayHeadView::arrearsText(const std::string& fen)
{
    if (fen.empty())
        return "--";
    char buffer[64];
    // Fen are hundredths of a yuan, so "12345" becomes "123.45元".
    std::snprintf(buffer, sizeof buffer, "%0.2f元", Text::doubleValue(fen) / 100);
    return buffer;
}

std::vector<std::string> PayHeadView::itemLines(const LifePayServiceDTO& item)
{
    const std::string& name = item.customerName;
    // The literal texts "null" and "(null)" count as no name, just like an empty one. Otherwise a
    // star replaces the first character: "Li" becomes "*i".
    const std::string holder
        = name.empty() || name == "null" || name == "(null)" ? "--" : "*" + Text::substringFrom(name, 1);
    // Each caption, with its full-width colon, is exactly kCaptionLength characters long; setItem
    // relies on that to colour the value apart from it.
    return { "缴费地区：" + payHeadValue(item.cityName), "缴费单位：" + payHeadValue(item.companyName),
        "缴费号码：" + payHeadValue(item.chargeAccount), "用户姓名：" + holder,
        "欠费金额：" + arrearsText(item.payAmount) };
}

platform::gfx::AttributedString PayHeadView::chargeMutableAttributedStr(const std::string& text, long index)
{
    platform::gfx::AttributedString string(text);
    const long length = Text::length(text);
    // Clamped so that a text shorter than the caption never gives a negative second range. Ranges
    // are start and length: 8 characters with index 5 give {0, 5} and {5, 3}.
    const long caption = std::min(index, length);
    string.addAttributes({ .foregroundColor = Color::fromHex(0x999999) }, { 0, caption });
    string.addAttributes({ .foregroundColor = Color::blackColor() }, { caption, length - caption });
    return string;
}

void PayHeadView::build()
{
    using namespace platform;
    const double width = bounds().size.width;
    setBackgroundColor(Color::clearColor());
    backgroundView_ = ui::ImageView::create({ 0, 0, width, kLinesTop + 5 * kLineHeight + 8 });
    backgroundView_->setImage(gfx::Image::imageNamed("payServiceTop_background.png"));
    backgroundView_->setBackgroundColor(Color::whiteColor());
    addSubview(backgroundView_);
    for (int i = 0; i < 5; ++i) {
        auto label = ui::Label::create({ 15, kLinesTop + i * kLineHeight, width - 30, kLineHeight });
        label->setFont(gfx::Font::systemFontOfSize(14));
        addSubview(label);
        lineLabels_.push_back(label);
    }
    payButton_ = ui::Button::create({ 15, bounds().size.height - 50, width - 30, 44 });
    payButton_->setTitle(std::string("立即缴费"));
    payButton_->setTitleColor(Color::whiteColor());
    payButton_->setBackgroundColor(Color::fromHex(0xFF5A00));
    // The view owns the button, so its action holds the view weakly to avoid a cycle.
    std::weak_ptr<PayHeadView> weak = std::static_pointer_cast<PayHeadView>(sharedView());
    payButton_->addAction(
        [weak](ui::Control& sender) {
            auto self = weak.lock();
            if (self && self->pressed_)
                self->pressed_(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    addSubview(payButton_);
}

void PayHeadView::setItem(const LifePayServiceDTO& item)
{
    const auto lines = itemLines(item);
    // Bounded by both lists; the labels exist only once build has run.
    for (std::size_t i = 0; i < lines.size() && i < lineLabels_.size(); ++i)
        lineLabels_[i]->setAttributedText(chargeMutableAttributedStr(lines[i], kCaptionLength));
}

void PayHeadView::creatChargeInputPayView(const std::string& modeCode, const std::string& payAmount,
    std::weak_ptr<platform::ui::TextFieldDelegate> fieldDelegate)
{
    using namespace platform;
    const double width = bounds().size.width;
    const double top = kLinesTop + 5 * kLineHeight + 8;
    // Created on the first call and reused later, so repeated calls don't stack labels.
    if (!amountLabel_) {
        amountLabel_ = ui::Label::create({ 15, top, width - 30, 30 });
        amountLabel_->setFont(gfx::Font::systemFontOfSize(14));
        addSubview(amountLabel_);
    }
    if (modeCode == "5") {
        amountLabel_->setText("缴费金额：");
        if (!amountField_) {
            // Ends 15 points from the right edge, like the labels. The field is inset 5 points on
            // each side of it and added afterwards, so it lies on top.
            fieldBackground_ = ui::ImageView::create({ 90, top, width - 105, 30 });
            fieldBackground_->setImage(gfx::Image::imageNamed("broadBandInputTextFiled.png"));
            addSubview(fieldBackground_);
            amountField_ = ui::TextField::create({ 95, top, width - 115, 30 });
            amountField_->setKeyboardType(ui::KeyboardType::DecimalPad);
            amountField_->setPlaceholder("请输入缴费金额");
            addSubview(amountField_);
        }
        // Replaced on every call, even when the field already exists; leaving the argument out
        // clears the delegate.
        amountField_->setDelegate(std::move(fieldDelegate));
        return;
    }
    // The amount orange up to its unit, which stays black.
    const std::string text = "缴费金额：" + payAmount;
    const long length = Text::length(text);
    gfx::AttributedString string(text);
    // The last character is taken as the unit, so payAmount must bring its own. "100元" makes 9
    // characters: orange {5, 3}, black {8, 1}. A single character gets only the black range, and
    // an empty amount neither.
    if (length > kCaptionLength + 1)
        string.addAttributes(
            { .foregroundColor = Color::fromHex(0xFF5A00) }, { kCaptionLength, length - kCaptionLength - 1 });
    if (length > kCaptionLength)
        string.addAttributes({ .foregroundColor = Color::blackColor() }, { length - 1, 1 });
    amountLabel_->setAttributedText(string);
}
