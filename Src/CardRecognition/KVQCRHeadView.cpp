/*
 * Builds the head bar in two steps: initWithFrame constructs the view and then runs build, which
 * places two buttons and a centred title over a clear background. The bar wires no actions itself;
 * its owner reaches the controls through the accessors and adds them.
 */
#include "Src/CardRecognition/KVQCRHeadView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

std::shared_ptr<KVQCRHeadView> KVQCRHeadView::initWithFrame(const platform::gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVQCRHeadView>(new KVQCRHeadView(frame));
    view->build();
    return view;
}

void KVQCRHeadView::build()
{
    using namespace platform;
    const double height = bounds().size.height;
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    setBackgroundColor(gfx::Color::clearColor());
    // Gives both buttons the same touch rules: exclusive touch keeps a press on one from
    // overlapping a press on the other. It captures by reference, so it must not outlive build.
    auto makeButton = [&](const gfx::Rect& frame) {
        auto button = ui::Button::create(frame, ui::ButtonType::Custom);
        button->setImageEdgeInsets({ 0, -5, 0, 0 });
        button->setBackgroundColor(gfx::Color::clearColor());
        button->setExclusiveTouch(true);
        button->setMultipleTouchEnabled(false);
        addSubview(button);
        return button;
    };
    backButton_ = makeButton({ { 0, 0 }, { 60, height } });
    backButton_->setImage(gfx::Image::imageNamed("scan_back_btn"));
    rightBarBtn_ = makeButton({ { screenWidth - 50, 0 }, { 60, height } });
    rightBarBtn_->setImage(gfx::Image::imageNamed("scan_flashlight_nomal"), ui::ControlStateNormal);
    rightBarBtn_->setImage(gfx::Image::imageNamed("scan_flashlight_selected"), ui::ControlStateSelected);
    // The title starts where the back button ends and leaves the same margin on the right, which
    // centres it on the screen: with a width of 320, left is 60 and the label is 200 wide.
    const double left = backButton_->frame().origin.x + backButton_->frame().size.width;
    labTitle_ = ui::Label::create({ { left, 11.5 }, { screenWidth - 2 * left, 21 } });
    labTitle_->setFont(gfx::Font::boldSystemFontOfSize(20));
    labTitle_->setTextColor(gfx::Color::whiteColor());
    labTitle_->setTextAlignment(gfx::TextAlignment::Center);
    labTitle_->setText("扫描");
    addSubview(labTitle_);
}
