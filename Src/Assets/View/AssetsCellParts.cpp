/*
 * Creates the labels, lines, icons and styled texts that the asset cells share, so their look is
 * decided in one place. The view helpers add the new view to the given parent and also return it.
 * Apart from the ring caption they set no frame, which leaves placing to the cell's own layout.
 */
#include "Src/Assets/View/AssetsCellParts.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AssetKinds.h"

using namespace platform;

namespace AssetsCellParts {

std::shared_ptr<ui::Label> label(
    double fontSize, const gfx::Color& color, const std::shared_ptr<ui::View>& parent)
{
    auto label = ui::Label::create();
    label->setFont(gfx::Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

std::shared_ptr<ui::ImageView> line(const std::shared_ptr<ui::View>& parent)
{
    auto view = ui::ImageView::create();
    view->setBackgroundColor(AssetKinds::hairline());
    parent->addSubview(view);
    return view;
}

std::shared_ptr<ui::ImageView> icon(const std::shared_ptr<ui::View>& parent)
{
    auto view = ui::ImageView::create();
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    parent->addSubview(view);
    return view;
}

long length(const std::string& text)
{
    // Ranges for styled text use the same unit, so byte counts must not be mixed in: " 可用" is 3
    // units here but 7 bytes in UTF-8.
    return Text::length(text);
}

gfx::AttributedString styled(const std::string& text, long start, long count, double greySize,
    double restSize, const gfx::Color& restColor)
{
    gfx::TextAttributes rest;
    rest.font = gfx::Font::systemFontOfSize(restSize);
    rest.foregroundColor = restColor;
    // The whole text gets the base style first and the grey run is laid over it. For "12.50 可用", 8
    // units long, a start of 6 and a count of 2 turn just the last two characters grey.
    gfx::AttributedString attributed(text, rest);
    gfx::TextAttributes grey;
    grey.font = gfx::Font::systemFontOfSize(greySize);
    grey.foregroundColor = AssetKinds::grey();
    attributed.addAttributes(grey, { start, count });
    return attributed;
}

RingCaption ringCaption(ui::View& ring)
{
    // The ring needs its final size before this call, since the frames are computed once. The
    // lines are centred 16 points above and below the middle: in a 200 by 200 ring the title
    // starts at (60, 76.5) and the figure at (50, 107).
    const double w = ring.bounds().size.width;
    const double h = ring.bounds().size.height;
    RingCaption caption;
    caption.title = ui::Label::create({ { w / 2 - 40, h / 2 - 16 - 7.5 }, { 80, 15 } });
    caption.title->setTextAlignment(gfx::TextAlignment::Center);
    caption.title->setTextColor(gfx::Color::fromHex(0xBEBEBE));
    caption.title->setFont(gfx::Font::systemFontOfSize(14));
    ring.addSubview(caption.title);
    caption.subTitle = ui::Label::create({ { w / 2 - 50, h / 2 + 16 - 9 }, { 100, 18 } });
    caption.subTitle->setTextAlignment(gfx::TextAlignment::Center);
    caption.subTitle->setTextColor(gfx::Color::fromHex(0x222222));
    caption.subTitle->setFont(gfx::Font::systemFontOfSize(18));
    ring.addSubview(caption.subTitle);
    return caption;
}

} // namespace AssetsCellParts
