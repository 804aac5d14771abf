#include "Src/KVQRCodeScan/View/ScanOrderInfoVIew.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/KVQRCodeScan/Model/ScanOrderInfoModel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace platform;

std::shared_ptr<ScanOrderInfoVIew> ScanOrderInfoVIew::initWithFrame(const gfx::Rect& frame)
{
    auto card = std::shared_ptr<ScanOrderInfoVIew>(new ScanOrderInfoVIew(frame));
    card->build();
    return card;
}

ScanOrderInfoVIew::ScanOrderInfoVIew(const gfx::Rect& frame)
    : CommonView(frame)
{
}

void ScanOrderInfoVIew::build()
{
    backgroundImageView_ = ui::ImageView::create({ { 0, 25 }, { 310, 236 } });
    backgroundImageView_->setImage(gfx::Image::imageNamed("conformorderbg.png"));
    // Without the card picture in the bundle the card is still a card.
    if (!backgroundImageView_->image()) {
        backgroundImageView_->setBackgroundColor(gfx::Color::whiteColor());
        backgroundImageView_->layer().setCornerRadius(6);
    }
    addSubview(backgroundImageView_);

    labelOrderPlace_ = ui::Label::create({ { 20, 19 }, { 270, 18 } });
    labelOrderPlace_->setFont(gfx::Font::boldSystemFontOfSize(16));
    labelOrderPlace_->setTextAlignment(gfx::TextAlignment::Center);
    labelOrderPlace_->setBackgroundColor(gfx::Color::clearColor());
    backgroundImageView_->addSubview(labelOrderPlace_);

    // The text's line is taller than its font size; the frames keep their centres and fit the line.
    labelAmount_ = ui::Label::create({ { 20, 92 }, { 270, 60 } });
    labelAmount_->setFont(gfx::Font::systemFontOfSize(50));
    labelAmount_->setTextColor(gfx::Color::fromHex(0xff5a00));
    labelAmount_->setTextAlignment(gfx::TextAlignment::Center);
    labelAmount_->setBackgroundColor(gfx::Color::clearColor());
    backgroundImageView_->addSubview(labelAmount_);

    lableOrderNumberTip_ = ui::Label::create({ { 40, 204 }, { 46, 18 } });
    lableOrderNumberTip_->setText("订单号:");
    lableOrderNumberTip_->setFont(gfx::Font::systemFontOfSize(14));
    lableOrderNumberTip_->setTextColor(gfx::Color::fromHex(0x999999));
    lableOrderNumberTip_->setTextAlignment(gfx::TextAlignment::Left);
    lableOrderNumberTip_->setBackgroundColor(gfx::Color::clearColor());
    backgroundImageView_->addSubview(lableOrderNumberTip_);

    lableOrderNumber_ = ui::Label::create({ { 86, 204 }, { 184, 18 } });
    lableOrderNumber_->setFont(gfx::Font::systemFontOfSize(14));
    lableOrderNumber_->setTextColor(gfx::Color::fromHex(0x999999));
    lableOrderNumber_->setTextAlignment(gfx::TextAlignment::Right);
    lableOrderNumber_->setBackgroundColor(gfx::Color::clearColor());
    backgroundImageView_->addSubview(lableOrderNumber_);

    buttonPayfor_ = ui::Button::create({ { 10, 301 }, { 290, 41 } });
    buttonPayfor_->setTitle(std::string("立即付款"));
    buttonPayfor_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button.png"));
    buttonPayfor_->setBackgroundImage(
        gfx::Image::imageNamed("KVnext_button_pressed.png"), ui::ControlStateHighlighted);
    if (!buttonPayfor_->backgroundImageForState(ui::ControlStateNormal)) {
        buttonPayfor_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
        buttonPayfor_->layer().setCornerRadius(4);
    }
    addSubview(buttonPayfor_);
}

std::string ScanOrderInfoVIew::amountText(const std::string& fen)
{
    double value = std::strtod(fen.c_str(), nullptr);
    if (!std::isfinite(value))
        value = 0;
    char yuan[64];
    std::snprintf(yuan, sizeof yuan, "%.2f", value / 100);
    return "￥" + ValueStringUnit::amountAddDouhao(yuan);
}

void ScanOrderInfoVIew::setItem(const ScanOrderInfoModel* item)
{
    lableOrderNumber_->setText(item ? item->strOrderNumber : std::string());
    labelOrderPlace_->setText(item ? item->strOrderPlace : std::string());
    labelAmount_->setText(amountText(item ? item->amount : std::string()));
}
