/*
 * Builds one keypad key in two phases: the constructor styles the button from its description,
 * then the factory adds the hairline views, and each layout pass places those along the current
 * edges. Texts, images and edges are read only while the key is built, so a later change to the
 * description does not restyle it. The description stays shared with its creator, and the keypad
 * reads the title from it again at every tap.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputButton.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<WQIdentificationCardInputButton> WQIdentificationCardInputButton::initWithDesc(
    std::shared_ptr<WQIdentificationCardKeyDesc> desc)
{
    // The protected constructor is out of reach for std::make_shared, hence the plain new.
    auto button = std::shared_ptr<WQIdentificationCardInputButton>(
        new WQIdentificationCardInputButton(std::move(desc)));
    // Content views go in first so that the hairlines added next lie above them.
    button->installContentViews();
    button->drawLineView();
    return button;
}

double WQIdentificationCardInputButton::lineThickness()
{
    // At scale 2 this is 0.5 points, at scale 3 a third of a point.
    return 1.0 / ui::Screen::mainScreen().scale();
}

// A null description is replaced by a default one, so desc_ is never null and can be dereferenced
// without a check. The body must use desc_, because the parameter has been moved from by then.
WQIdentificationCardInputButton::WQIdentificationCardInputButton(
    std::shared_ptr<WQIdentificationCardKeyDesc> desc)
    : Button({}, ui::ButtonType::Custom)
    , desc_(desc ? std::move(desc) : std::make_shared<WQIdentificationCardKeyDesc>())
{
    setExclusiveTouch(true);
    setBackgroundColor(desc_->bgColor ? *desc_->bgColor : gfx::Color::clearColor());
    // Zero means no line limit; with a limit of one the subtitle after the line break would be cut
    // off.
    titleLabel()->setNumberOfLines(0);
    titleLabel()->setLineBreakMode(gfx::LineBreakMode::WordWrap);

    gfx::ParagraphStyle titleParagraph;
    titleParagraph.alignment = gfx::TextAlignment::Center;
    titleParagraph.lineBreakMode = gfx::LineBreakMode::WordWrap;
    titleParagraph.paragraphSpacing = 2;
    gfx::TextAttributes titleAttributes;
    titleAttributes.font = gfx::Font::systemFontOfSize(28);
    titleAttributes.foregroundColor = gfx::Color::blackColor();
    titleAttributes.underlineStyle = gfx::UnderlineStyle::None;
    titleAttributes.paragraphStyle = titleParagraph;

    gfx::ParagraphStyle subParagraph;
    subParagraph.alignment = gfx::TextAlignment::Center;
    subParagraph.lineBreakMode = gfx::LineBreakMode::WordWrap;
    subParagraph.headIndent = 0;
    subParagraph.firstLineHeadIndent = 0;
    subParagraph.lineSpacing = 1;
    gfx::TextAttributes subAttributes;
    subAttributes.font = gfx::Font::systemFontOfSize(12);
    subAttributes.foregroundColor = gfx::Color::blackColor();
    subAttributes.underlineStyle = gfx::UnderlineStyle::None;
    subAttributes.paragraphStyle = subParagraph;

    // The line break belongs to the title's run and is added only when a second line follows: "2"
    // with "ABC" gives "2\nABC", while "2" with an empty subtitle stays a single, centred line.
    bool hasSubTitle = desc_->subTitle && !desc_->subTitle->empty();
    gfx::AttributedString title;
    if (desc_->title)
        title.append(*desc_->title + (hasSubTitle ? "\n" : ""), titleAttributes);
    if (desc_->subTitle)
        title.append(*desc_->subTitle, subAttributes);
    if (!title.empty())
        setAttributedTitle(title, ui::ControlStateNormal);

    if (desc_->image)
        setImage(desc_->image, ui::ControlStateNormal);
    if (desc_->highlightImage)
        setImage(desc_->highlightImage, ui::ControlStateHighlighted);
    if (desc_->normalBgImage)
        setBackgroundImage(desc_->normalBgImage, ui::ControlStateNormal);
    if (desc_->highlightBgImage)
        setBackgroundImage(desc_->highlightBgImage, ui::ControlStateHighlighted);
}

std::shared_ptr<ui::View> WQIdentificationCardInputButton::createLineView()
{
    auto line = ui::View::create();
    line->setBackgroundColor(gfx::Color::colorWithRed(137 / 255.0, 137 / 255.0, 137 / 255.0));
    return line;
}

// The bits are tested independently, so edges combine freely: 10 is 2 + 8, right and bottom. An
// edge that is not named keeps a null view, which layoutSubviews and users of the accessors have
// to expect.
void WQIdentificationCardInputButton::drawLineView()
{
    std::uint64_t direction = desc_->direction;
    if (direction & WQIdentificationCardKeyDesc::LineTop)
        addSubview(topLineView_ = createLineView());
    if (direction & WQIdentificationCardKeyDesc::LineRight)
        addSubview(rightLineView_ = createLineView());
    if (direction & WQIdentificationCardKeyDesc::LineLeft)
        addSubview(leftLineView_ = createLineView());
    if (direction & WQIdentificationCardKeyDesc::LineBottom)
        addSubview(bottomLineView_ = createLineView());
    setNeedsLayout();
}

void WQIdentificationCardInputButton::layoutSubviews()
{
    // The base class goes first, since the checks below look at the label and image frames it
    // leaves behind.
    Button::layoutSubviews();
    // The button sizes its title by the plain text; an attributed-only title gets the whole key.
    if (attributedTitleForState(state()) && titleLabel()->frame().size.width <= 0)
        titleLabel()->setFrame(bounds());
    // An image view without a width is centred at the image's own size: a 20 by 16 image in a 100
    // by 54 key lands at x 40, y 19.
    if (auto image = currentImage(); image && imageView()->frame().size.width <= 0) {
        gfx::Size size = image->size();
        imageView()->setFrame({ (bounds().size.width - size.width) / 2,
            (bounds().size.height - size.height) / 2, size.width, size.height });
    }
    // The lines stand in for constraints that tie them to the key's edges.
    double t = lineThickness();
    // Right and bottom lines are set back by their thickness to stay inside the key: at width 100
    // and scale 2 the right line starts at x 99.5.
    double w = bounds().size.width;
    double h = bounds().size.height;
    if (topLineView_)
        topLineView_->setFrame({ 0, 0, w, t });
    if (rightLineView_)
        rightLineView_->setFrame({ w - t, 0, t, h });
    if (leftLineView_)
        leftLineView_->setFrame({ 0, 0, t, h });
    if (bottomLineView_)
        bottomLineView_->setFrame({ 0, h - t, w, t });
    // Repeated on every pass, so that a title, image or background view inserted later cannot
    // cover a line.
    for (auto& line : { topLineView_, rightLineView_, leftLineView_, bottomLineView_ }) {
        if (line)
            bringSubviewToFront(line);
    }
}
