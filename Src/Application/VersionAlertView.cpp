/*
 * Builds the alert in one pass: initWithFrame() constructs the view, then build() stacks the
 * dimming layer and the parts above it. Positions come from the picture's size centred on the main
 * screen, while the frame passed in sizes just the dimming. Some parts read the frame of an
 * earlier one, so the order in build() matters.
 */
#include "Src/Application/VersionAlertView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"

using namespace platform;

std::shared_ptr<VersionAlertView> VersionAlertView::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<VersionAlertView> alert(new VersionAlertView(frame));
    alert->build();
    return alert;
}

VersionAlertView::VersionAlertView(const gfx::Rect& frame)
    : View(frame)
{
}

void VersionAlertView::build()
{
    auto background = gfx::Image::imageNamed("version_alert_back");
    // If the picture can't be loaded, 280 x 420 stands in, so the layout still has a size to work
    // from. On a 320 x 568 screen that gives left = 20 and top = 74.
    const gfx::Size img = background ? background->size() : gfx::Size { 280, 420 };
    const gfx::Rect scr = ui::Screen::mainScreen().bounds();
    const double left = (scr.size.width - img.width) / 2;
    const double top = (scr.size.height - img.height) / 2;

    // The half-transparent black is a view of its own because alpha also fades subviews; set on
    // the alert itself it would fade the picture and buttons too.
    auto dimming = ui::View::create({ { 0, 0 }, frame().size });
    dimming->setBackgroundColor(gfx::Color::blackColor());
    dimming->setAlpha(0.5);
    addSubview(dimming);

    // The image view spans the screen and centres the picture unscaled, which is what makes left
    // and top match the picture's visible corner.
    imageBack_ = ui::ImageView::create(scr);
    imageBack_->setContentMode(ui::ContentMode::Center);
    imageBack_->setImage(background);
    addSubview(imageBack_);

    selectedBtn_ = ui::Button::create({ { left + 10, scr.size.height / 2 + 100 }, { 15, 15 } });
    selectedBtn_->setImage(gfx::Image::imageNamed("unSelectedIcon.png"), ui::ControlStateNormal);
    selectedBtn_->setImage(gfx::Image::imageNamed("selectedIcon.png"), ui::ControlStateSelected);
    selectedBtn_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(selectedBtn_);

    textContent_ = ui::TextView::create({ { left + 10, top + 199 }, { img.width - 20, 100 } });
    textContent_->setFont(gfx::Font::systemFontOfSize(13));
    textContent_->setTextColor(gfx::Color::fromHex(0x353d44));
    textContent_->setBackgroundColor(gfx::Color::clearColor());
    // The text is for display: with editing and interaction off, touches neither select nor scroll
    // it.
    textContent_->setEditable(false);
    textContent_->setUserInteractionEnabled(false);
    addSubview(textContent_);

    // The label follows the tick box's frame, so the box must be made first. With left = 20 the
    // box starts at 30 and the label at 30 + 15 + 10 = 55.
    const auto box = selectedBtn_->frame();
    versionAlertLbl_
        = ui::Label::create({ { box.origin.x + box.size.width + 10, box.origin.y }, { 150, 15 } });
    versionAlertLbl_->setText("此版本不再提示");
    versionAlertLbl_->setTextAlignment(gfx::TextAlignment::Left);
    versionAlertLbl_->setFont(gfx::Font::systemFontOfSize(14));
    versionAlertLbl_->setTextColor(gfx::Color::colorWithRed(0.0667, 0.0667, 0.0667));
    versionAlertLbl_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(versionAlertLbl_);

    btnquxiao_ = ui::Button::create({ { left + img.width - 30, top + 5 }, { 30, 30 } });
    btnquxiao_->setImage(gfx::Image::imageNamed("version_alert_delete"), ui::ControlStateNormal);
    addSubview(btnquxiao_);

    btnUpdate_ = ui::Button::create({ { scr.size.width / 2 - 54, top + img.height - 64 }, { 107, 34 } });
    btnUpdate_->setBackgroundImage(gfx::Image::imageNamed("version_alert_update"), ui::ControlStateNormal);
    btnUpdate_->setTitle(std::string("立即升级"), ui::ControlStateNormal);
    btnUpdate_->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    addSubview(btnUpdate_);

    // Placed from the close button's frame, ending where that button begins.
    labVersion_ = ui::Label::create({ { btnquxiao_->frame().origin.x - 40, top + 68 }, { 40, 11 } });
    labVersion_->setFont(gfx::Font::systemFontOfSize(11));
    labVersion_->setTextColor(gfx::Color::fromHex(0x3399ff));
    labVersion_->setBackgroundColor(gfx::Color::whiteColor());
    labVersion_->layer().setBorderColor(gfx::Color::whiteColor());
    labVersion_->layer().setBorderWidth(1);
    // 5.5 is half the height of 11, which rounds the ends fully.
    labVersion_->layer().setCornerRadius(5.5);
    labVersion_->layer().setMasksToBounds(true);
    labVersion_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(labVersion_);
}
