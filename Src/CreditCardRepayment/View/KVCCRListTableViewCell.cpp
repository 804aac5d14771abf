/*
 * Draws a saved credit card as a rounded, coloured panel with its bank, holder and reminder day.
 * create() builds the view tree once; updateCellWith() then fills it from a card and may be called
 * again when the row is reused. The card's colour code passes through setBackgroundViewColor() and
 * colorsOfCode() to the gradient view, which stores the colours and repaints itself. The repay
 * button gets no action here, so the caller wires it through huanKuan().
 */
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/Screen.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"

#include <cstdio>

using platform::gfx::Color;

// The clear background lets the image and colour of the view behind show through wherever no
// gradient is drawn.
std::shared_ptr<KVCCRGradientView> KVCCRGradientView::create(const platform::gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVCCRGradientView>(new KVCCRGradientView());
    view->setFrame(frame);
    view->setBackgroundColor(Color::clearColor());
    return view;
}

// Takes the vector by value and moves it into place, then asks for a redraw, because drawRect() is
// the only place where the colours become visible.
void KVCCRGradientView::setColors(std::vector<Color> colors)
{
    colors_ = std::move(colors);
    setNeedsDisplay();
}

void KVCCRGradientView::drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect&)
{
    // A gradient needs two colours. With an empty list nothing is painted, and the row falls back
    // to its background image and grey.
    if (colors_.size() < 2)
        return;
    const auto size = bounds().size;
    // There are two stops, to match the two-colour pairs from colorsOfCode(). The first colour
    // stays solid over the first half of the axis and blends into the second over the rest. For a
    // 347 by 130 view the axis runs from (0, 0) to (347, 65).
    platform::gfx::Gradient gradient { colors_, { 0.5, 1.0 } };
    context.drawLinearGradient(gradient, { 0, 0 }, { size.width, size.height / 2 });
}

KVCCRListTableViewCell::KVCCRListTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<KVCCRListTableViewCell> KVCCRListTableViewCell::create()
{
    auto cell = std::shared_ptr<KVCCRListTableViewCell>(new KVCCRListTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

void KVCCRListTableViewCell::build()
{
    using namespace platform;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clearColor());
    // The row keeps 14 points free on each side, so a 375-point screen gives a panel 347 wide.
    const double width = ui::Screen::mainScreen().bounds().size.width - 28;
    backgroundImage_ = ui::ImageView::create({ 14, 0, width, kHeight });
    backgroundImage_->setImage(gfx::Image::imageNamed("ccr_homepage_cellbg.png"));
    backgroundImage_->layer().setCornerRadius(10);
    // Clipping cuts square-edged children, such as the reminder strip at the bottom, to the
    // rounded corners.
    backgroundImage_->setClipsToBounds(true);
    backgroundImage_->setBackgroundColor(Color::fromHex(0x9aa4b1));
    // The repay button lies inside this image view and can only be tapped if the view accepts
    // touches.
    backgroundImage_->setUserInteractionEnabled(true);
    contentView()->addSubview(backgroundImage_);
    // Added first, so the gradient stays beneath the icon, the labels and the button.
    gradientView_ = KVCCRGradientView::create({ 0, 0, width, kHeight });
    gradientView_->layer().setCornerRadius(10);
    backgroundImage_->addSubview(gradientView_);

    auto circle = ui::View::create({ 15, 15, 40, 40 });
    circle->setBackgroundColor(Color::whiteColor());
    // Half of the 40-point side makes the square a circle. The 32-point icon sits 4 points in from
    // each edge.
    circle->layer().setCornerRadius(20);
    circle->setClipsToBounds(true);
    backgroundImage_->addSubview(circle);
    iconView_ = EGOImageView::create();
    iconView_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    iconView_->setFrame({ 4, 4, 32, 32 });
    circle->addSubview(iconView_);

    bankNameLabel_ = ui::Label::create({ 65, 15, 110, 22 });
    bankNameLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    bankNameLabel_->setTextColor(Color::whiteColor());
    backgroundImage_->addSubview(bankNameLabel_);
    tailLabel_ = ui::Label::create({ 175, 15, 90, 22 });
    tailLabel_->setFont(gfx::Font::systemFontOfSize(15));
    tailLabel_->setTextColor(Color::whiteColor());
    tailLabel_->setAdjustsFontSizeToFitWidth(true);
    backgroundImage_->addSubview(tailLabel_);
    holderLabel_ = ui::Label::create({ 65, 40, 150, 20 });
    holderLabel_->setFont(gfx::Font::systemFontOfSize(14));
    holderLabel_->setTextColor(Color::whiteColor());
    backgroundImage_->addSubview(holderLabel_);

    huanKuan_ = ui::Button::create({ width - 75, 18, 60, 28 });
    huanKuan_->setTitle("还款");
    huanKuan_->setTitleColor(Color::whiteColor());
    huanKuan_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    huanKuan_->layer().setBorderWidth(0.5);
    huanKuan_->layer().setBorderColor(Color::whiteColor());
    huanKuan_->layer().setCornerRadius(4);
    backgroundImage_->addSubview(huanKuan_);

    // The strip fills the last 36 points, from 94 to 130, and darkens the card colour with black
    // at 10 percent.
    remindStrip_ = ui::View::create({ 0, kHeight - 36, width, 36 });
    remindStrip_->setBackgroundColor(Color::colorWithWhite(0, 0.1));
    backgroundImage_->addSubview(remindStrip_);
    remindLabel_ = ui::Label::create({ 15, 0, width - 30, 36 });
    remindLabel_->setFont(gfx::Font::systemFontOfSize(13));
    remindLabel_->setTextColor(Color::whiteColor());
    remindStrip_->addSubview(remindLabel_);
}

// The code is read as a number, and each known value gives exactly two colours, start and end. The
// empty list of the default case makes the gradient view draw nothing.
std::vector<Color> KVCCRListTableViewCell::colorsOfCode(const std::string& code)
{
    switch (platform::Text::intValue(code)) {
    case 1:
        return { Color::fromHex(0xff4848), Color::fromHex(0xff9161) };
    case 2:
        return { Color::fromHex(0x1f86ed), Color::fromHex(0x767cff) };
    case 3:
        return { Color::fromHex(0x00ac75), Color::fromHex(0x00b7ba) };
    case 4:
        return { Color::fromHex(0x009bd5), Color::fromHex(0x0fbac5) };
    default:
        return {};
    }
}

void KVCCRListTableViewCell::setBackgroundViewColor(const std::string& code)
{
    gradientView_->setColors(colorsOfCode(code));
}

// Sets every part that depends on the card, including the cleared cases, so that a reused row
// shows no icon, reminder or colour of an earlier card.
void KVCCRListTableViewCell::updateCellWith(const KVMyCreditCardQueryDTO& card)
{
    // Only a secure address is loaded; anything else keeps the placeholder.
    if (platform::Text::hasPrefix(card.iconUrl, "https://"))
        iconView_->setImageURL(card.iconUrl);
    else
        iconView_->setImageURL(std::nullopt);
    bankNameLabel_->setText(card.bankName);
    // The name is measured first because the tail label is placed right after it. sizeToFit() also
    // changes the height, so 22 is restored to keep both on one line.
    bankNameLabel_->sizeToFit();
    auto nameFrame = bankNameLabel_->frame();
    nameFrame.size.height = 22;
    // The cap stops a long bank name from pushing the tail away. A name measuring 180 is cut to
    // 140, ends at 65 + 140 = 205 and puts the tail at 209.
    nameFrame.size.width = std::min(nameFrame.size.width, 140.0);
    bankNameLabel_->setFrame(nameFrame);
    auto tailFrame = tailLabel_->frame();
    tailFrame.origin.x = nameFrame.maxX() + 4;
    tailLabel_->setFrame(tailFrame);
    tailLabel_->setText("尾号" + card.cardTail());
    holderLabel_->setText(card.cardHolderName);
    // Without a reminder day only the text is cleared; the dark strip stays.
    if (card.remindDay.empty()) {
        remindLabel_->setText("");
    } else {
        char buffer[64];
        // The day is padded to two digits, so "5" reads "还款提醒每月05日". In UTF-8 the fixed text takes
        // 21 bytes and an int at most 11, so 64 bytes are enough.
        std::snprintf(buffer, sizeof buffer, "还款提醒每月%02d日", platform::Text::intValue(card.remindDay));
        remindLabel_->setText(buffer);
    }
    // A card without a colour code takes pair 4. A code that is present but unknown, such as "7",
    // gets no gradient at all.
    setBackgroundViewColor(card.bankColour.empty() ? "4" : card.bankColour);
}
