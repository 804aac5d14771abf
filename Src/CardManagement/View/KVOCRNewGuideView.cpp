#include "Src/CardManagement/View/KVOCRNewGuideView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<KVOCRNewGuideView> KVOCRNewGuideView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVOCRNewGuideView>(new KVOCRNewGuideView(frame));
    view->build();
    return view;
}

KVOCRNewGuideView::KVOCRNewGuideView(const gfx::Rect& frame)
    : View(frame)
{
}

void KVOCRNewGuideView::build()
{
    const double width = frame().size.width;
    setBackgroundColor(gfx::Color::colorWithWhite(0, 0.7));
    setUserInteractionEnabled(true);
    const double scale = width / 375.0;
    picture_ = ui::ImageView::create({ { 20 * scale, 94 }, { width - 40 * scale, 120 * scale } });
    picture_->setImage(gfx::Image::imageNamed("OCR_NewGuide_Card"));
    auto hint = ui::Label::create({ { 0, 0 }, picture_->frame().size });
    hint->setText(std::string("点击相机图标，扫描银行卡自动识别卡号"));
    hint->setTextColor(gfx::Color::whiteColor());
    hint->setFont(gfx::Font::systemFontOfSize(15 * scale));
    hint->setTextAlignment(gfx::TextAlignment::Center);
    picture_->addSubview(hint);
    addSubview(picture_);
    button_ = ui::Button::create(
        { { (width - 140 * scale) / 2, 0 }, { 140 * scale, 40 * scale } }, ui::ButtonType::Custom);
    button_->setTitle(std::string("我知道了"));
    button_->setTitleColor(gfx::Color::whiteColor());
    button_->layer().setBorderColor(gfx::Color::whiteColor());
    button_->layer().setBorderWidth(1);
    button_->layer().setCornerRadius(6);
    addSubview(button_);
    placePicture(94, 50);
}

void KVOCRNewGuideView::placePicture(double top, double gap)
{
    auto frame = picture_->frame();
    frame.origin.y = top;
    picture_->setFrame(frame);
    auto buttonFrame = button_->frame();
    buttonFrame.origin.y = top + frame.size.height + gap;
    button_->setFrame(buttonFrame);
}
