#include "Src/Fund/Import/View/FundSelectButton.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

FundSelectButton::FundSelectButton(const gfx::Rect& frame)
    : Button(frame, ui::ButtonType::Custom)
{
}

std::shared_ptr<FundSelectButton> FundSelectButton::initWithFrame(const gfx::Rect& frame)
{
    auto button = std::shared_ptr<FundSelectButton>(new FundSelectButton(frame));
    const auto size = frame.size;
    button->setBackgroundImage(gfx::Image::imageNamed("fundSelect_back.png"));
    button->setBackgroundColor(gfx::Color::whiteColor());
    button->sevenDayLabel_ = ui::Label::create({ { 15, 12 }, { size.width - 60, 18 } });
    button->sevenDayLabel_->setFont(gfx::Font::systemFontOfSize(14));
    button->addSubview(button->sevenDayLabel_);
    button->rateLabel_ = ui::Label::create({ { 15, 36 }, { size.width - 60, 22 } });
    button->rateLabel_->setFont(gfx::Font::systemFontOfSize(18));
    button->addSubview(button->rateLabel_);
    button->selectImageView_
        = ui::ImageView::create({ { size.width - 22 - 15, (size.height - 22) / 2 }, { 22, 22 } });
    button->addSubview(button->selectImageView_);
    button->setSelected(false);
    return button;
}

void FundSelectButton::setSelected(bool selected)
{
    Button::setSelected(selected);
    if (!sevenDayLabel_)
        return;
    sevenDayLabel_->setTextColor(gfx::Color::fromHex(selected ? 0xff5a00 : 0x666666));
    rateLabel_->setTextColor(gfx::Color::fromHex(selected ? 0xff5a00 : 0x999999));
    selectImageView_->setImage(
        gfx::Image::imageNamed(selected ? "fundProduct_select.png" : "fundProduct_unselect.png"));
    selectImageView_->setBackgroundColor(
        selected ? gfx::Color::fromHex(0xff5a00) : gfx::Color::fromHex(0xdddddd));
}
