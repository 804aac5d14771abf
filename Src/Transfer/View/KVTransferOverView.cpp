/*
 * Shows a payment as two steps joined by a vertical line, with optional advice text and a closing
 * button. The factory builds the fixed parts with the second step still blank; setOverInfoDTO then
 * fills both steps from a record. The advice is placed below the second time label, whose height
 * depends on its text, so createInfoView belongs after setOverInfoDTO. addButton is a separate
 * step, and until it or createInfoView has run, the getters for their parts return null.
 */
#include "Src/Transfer/View/KVTransferOverView.h"

#include "KVCommonLibs/KVShared/Navigation/KVBackgroundView.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextView.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"

using namespace platform;

namespace {

// Green and orange serve both the step titles and the round marks drawn when an icon picture is
// missing, so a title and its mark match.
const gfx::Color kGreen = gfx::Color::colorWithRed(27 / 255.0, 207 / 255.0, 57 / 255.0);
const gfx::Color kOrange = gfx::Color::colorWithRed(1.0, 165 / 255.0, 0);
const gfx::Color kGrey = gfx::Color::colorWithRed(153 / 255.0, 153 / 255.0, 153 / 255.0);

std::shared_ptr<ui::Label> stepLabel(const gfx::Rect& frame, gfx::Color color, double size)
{
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setTextColor(color);
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setFont(gfx::Font::systemFontOfSize(size));
    return label;
}

} // namespace

std::shared_ptr<KVTransferOverView> KVTransferOverView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVTransferOverView>(new KVTransferOverView(frame));
    view->build();
    return view;
}

KVTransferOverView::KVTransferOverView(const gfx::Rect& frame)
    : View(frame)
{
}

// The sum is narrowed to float, while the frames elsewhere are worked out in double. For the 12
// point advice icon at x 120 it gives 132.
float KVTransferOverView::getRightOffset(const gfx::Rect& rect)
{
    return static_cast<float>(rect.origin.x + rect.size.width);
}

float KVTransferOverView::getBottomOffset(const gfx::Rect& rect)
{
    return static_cast<float>(rect.origin.y + rect.size.height);
}

void KVTransferOverView::setStepIcon(ui::ImageView& view, const std::string& name)
{
    // An empty name means no icon at all, which differs from a name whose picture cannot be found.
    auto image = name.empty() ? nullptr : gfx::Image::imageNamed(name);
    view.setImage(image);
    // The radius and fill are reset first, so a mark left by an earlier call does not show behind
    // a new picture.
    view.layer().setCornerRadius(0);
    view.setBackgroundColor(gfx::Color::clearColor());
    if (image || name.empty())
        return;
    // Half the width turns a square view into a circle: 12.5 for the 25 point icons. The frame
    // must therefore be set before the icon.
    view.layer().setCornerRadius(view.frame().size.width / 2);
    view.setBackgroundColor(name == "transfer_over_icon.png" ? kOrange : kGreen);
}

void KVTransferOverView::build()
{
    // The children need the view's own coordinates, so the origin is zero and not the one in
    // frame(), which is relative to the parent.
    const gfx::Rect all { { 0, 0 }, frame().size };
    setBackgroundColor(gfx::Color::colorWithRed(246 / 255.0, 246 / 255.0, 246 / 255.0));
    addSubview(KVBackgroundView::initWithFrame(all));
    auto card = ui::ImageView::create(all);
    card->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(card);

    firstIconImageView_ = ui::ImageView::create({ 80, 30, 25, 25 });
    setStepIcon(*firstIconImageView_, "transfer_pay_success_icon.png");
    addSubview(firstIconImageView_);
    firstTitleLabel_ = stepLabel({ 120, 30, 100, 21 }, kGreen, 15);
    addSubview(firstTitleLabel_);
    firstTimeLabel_ = stepLabel({ 120, 51, 165, 21 }, kGrey, 13);
    addSubview(firstTimeLabel_);
    // The line runs from the first icon's bottom, 30 + 25 = 55, to the second icon's top at 120.
    // Its centre, 92.5, is also the centre of the icons.
    lineImageView_ = ui::ImageView::create({ 91.5, 55, 2, 65 });
    lineImageView_->setImage(gfx::Image::imageNamed("transfer_over_line.png"));
    if (!lineImageView_->image())
        lineImageView_->setBackgroundColor(gfx::Color::fromHex(0xDDDDDD));
    addSubview(lineImageView_);
    secondIconImageView_ = ui::ImageView::create({ 80, 120, 25, 25 });
    addSubview(secondIconImageView_);
    secondTitleLabel_ = stepLabel({ 120, 120, 100, 21 }, kOrange, 15);
    addSubview(secondTitleLabel_);
    secondTimeLabel_ = stepLabel({ 120, 141, 165, 21 }, kGrey, 13);
    // Zero lifts the limit on lines, which setSecondTimeLabelText relies on when it makes the
    // label taller for a long text.
    secondTimeLabel_->setNumberOfLines(0);
    secondTimeLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    addSubview(secondTimeLabel_);
}

// Keeps the name as well as the picture, so secondIconName still tells which icon was asked for
// when the picture is missing.
void KVTransferOverView::setSecondIcon(const std::string& name)
{
    secondIconName_ = name;
    setStepIcon(*secondIconImageView_, name);
}

// Stores the record, then fills the labels from it. A null record is stored too, but the labels
// keep what they show.
void KVTransferOverView::setOverInfoDTO(std::shared_ptr<KVTransferOverInfoDTO> record)
{
    overInfoDTO_ = std::move(record);
    if (!overInfoDTO_)
        return;
    firstTitleLabel_->setText(std::string("支付成功"));
    firstTimeLabel_->setText(overInfoDTO_->paySuccessTime);
    secondTimeLabel_->setText(std::string());
    // With status "03" a newly built view shows the first step alone: the second step has no icon,
    // title or time.
    if (overInfoDTO_->overStatus == "03")
        return;
    secondTitleLabel_->setText(overInfoDTO_->overStatusName);
    setSecondTimeLabelText(overInfoDTO_->overStatusTime);
    // Status "02" gets the same green icon as the paid step. build makes this title orange, so the
    // green has to be set here.
    if (overInfoDTO_->overStatus == "02") {
        setSecondIcon("transfer_pay_success_icon.png");
        secondTitleLabel_->setTextColor(kGreen);
    } else {
        setSecondIcon("transfer_over_icon.png");
    }
}

void KVTransferOverView::setSecondTimeLabelText(const std::string& text)
{
    secondTimeLabel_->setText(text);
    gfx::TextAttributes attributes;
    attributes.font = secondTimeLabel_->font();
    // The limit of 165 equals the label's width, so the text wraps here as it does on screen. The
    // height is capped at 1000; the origin and width stay as they were.
    const gfx::Size size
        = gfx::TextLayout::boundingSize(gfx::AttributedString(text, attributes), { 165, 1000 });
    const gfx::Rect frame = secondTimeLabel_->frame();
    secondTimeLabel_->setFrame({ frame.origin, { frame.size.width, size.height } });
}

// The first call creates the icon and the text view; later calls refresh the text and leave the
// positions alone. If the time label is 21 high it ends at y 162, so the icon goes to y 166 and
// the text view to x 132, y 158.
void KVTransferOverView::createInfoView()
{
    const gfx::Rect time = secondTimeLabel_->frame();
    if (!infoImageView_) {
        infoImageView_ = ui::ImageView::create({ time.origin.x, getBottomOffset(time) + 4, 12, 12 });
        infoImageView_->setImage(gfx::Image::imageNamed("icon_2.png"));
        addSubview(infoImageView_);
        const gfx::Rect icon = infoImageView_->frame();
        infoTextView_ = ui::TextView::create({ getRightOffset(icon), icon.origin.y - 8, 165, 50 });
        infoTextView_->setTextAlignment(gfx::TextAlignment::Left);
        infoTextView_->setEditable(false);
        infoTextView_->setDataDetectorTypes(ui::DataDetectorTypePhoneNumber);
        infoTextView_->setTextColor(kGrey);
        infoTextView_->setBackgroundColor(gfx::Color::clearColor());
        infoTextView_->setFont(gfx::Font::systemFontOfSize(9));
        infoTextView_->setAccessibilityIdentifier("transfer.over.info");
        addSubview(infoTextView_);
    }
    infoTextView_->setText(overInfoDTO_ ? overInfoDTO_->overStatusInfo : std::string());
}

// Places the button 50 points below the second icon, at y 195, whatever the height of the texts.
// Call it once per view, since each call adds another button.
void KVTransferOverView::addButton()
{
    const gfx::Rect icon = secondIconImageView_->frame();
    completeButton_
        = ui::Button::create({ { 15, getBottomOffset(icon) + 50 }, { 290, 41 } }, ui::ButtonType::Custom);
    completeButton_->setTitle(std::string("完成"));
    completeButton_->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    completeButton_->setBackgroundImage(
        gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    addSubview(completeButton_);
}
