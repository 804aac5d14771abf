#include "Src/Assets/View/AssetsNewGuideUIView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

const std::shared_ptr<ui::ImageView>& guideImage(std::shared_ptr<ui::ImageView>& slot, const char* name)
{
    if (!slot) {
        slot = ui::ImageView::create();
        slot->setImage(gfx::Image::imageNamed(name));
        slot->setBackgroundColor(gfx::Color::clearColor());
        slot->setUserInteractionEnabled(false);
    }
    return slot;
}

double bottomOf(const std::shared_ptr<ui::ImageView>& view)
{
    return view->frame().origin.y + view->frame().size.height;
}

} // namespace

std::shared_ptr<AssetsNewGuideUIView> AssetsNewGuideUIView::init()
{
    std::shared_ptr<AssetsNewGuideUIView> guide(new AssetsNewGuideUIView());
    guide->build();
    return guide;
}

AssetsNewGuideUIView::AssetsNewGuideUIView()
    : View(ui::Screen::mainScreen().bounds())
{
}

const std::shared_ptr<ui::ImageView>& AssetsNewGuideUIView::billUIImageView()
{
    return guideImage(billUIImageView_, "assert_newguideBill");
}
const std::shared_ptr<ui::ImageView>& AssetsNewGuideUIView::faceUIImageView()
{
    return guideImage(faceUIImageView_, "assert_newguideFace");
}
const std::shared_ptr<ui::ImageView>& AssetsNewGuideUIView::bilContentUIImageView()
{
    return guideImage(bilContentUIImageView_, "assert_newguideImg01");
}
const std::shared_ptr<ui::ImageView>& AssetsNewGuideUIView::faceContentUIImageView()
{
    return guideImage(faceContentUIImageView_, "assert_newguideImg02");
}
const std::shared_ptr<ui::ImageView>& AssetsNewGuideUIView::downArrowUIImageView()
{
    return guideImage(downArrowUIImageView_, "assert_newguideImg03");
}
const std::shared_ptr<ui::ImageView>& AssetsNewGuideUIView::middleUIImageView()
{
    return guideImage(middleUIImageView_, "assert_newguideBT");
}

void AssetsNewGuideUIView::build()
{
    const double w = ui::Screen::mainScreen().bounds().size.width;
    setBackgroundColor(gfx::Color::colorWithWhite(0, 0.7));
    setUserInteractionEnabled(true);
    setAccessibilityIdentifier("assets.guide");
    bilContentUIImageView()->setFrame({ { w - 265.5, 41.5 }, { 190.5, 30.5 } });
    addSubview(bilContentUIImageView());
    faceContentUIImageView()->setFrame({ { 45, bottomOf(bilContentUIImageView()) + 45 }, { 165.5, 62.5 } });
    addSubview(faceContentUIImageView());
    billUIImageView()->setFrame({ { w - 71, 10 }, { 63, 63 } });
    addSubview(billUIImageView());
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    const double arrowHeight = mode.width == 640 && mode.height == 960 ? 200 : 268;
    downArrowUIImageView()->setFrame(
        { { (w - 158) / 2, bottomOf(faceContentUIImageView()) }, { 158, arrowHeight } });
    addSubview(downArrowUIImageView());
    middleUIImageView()->setFrame({ { (w - 214) / 2, bottomOf(downArrowUIImageView()) + 4 }, { 214, 83.5 } });
    middleUIImageView()->setContentMode(ui::ContentMode::Center);
    addSubview(middleUIImageView());
    faceUIImageView()->setFrame({ { 14, 85 }, { 64, 64 } });
    addSubview(faceUIImageView());
}

void AssetsNewGuideUIView::touchesEnded(const ui::TouchSet&, const ui::Event&)
{
    removeFromSuperview();
}
