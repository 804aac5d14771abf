#include "KVRedPaper/View/KVMyRedPaperHeadView.h"

#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVMyRedPaperHeadView> KVMyRedPaperHeadView::init()
{
    std::shared_ptr<KVMyRedPaperHeadView> view(new KVMyRedPaperHeadView(Rect(0, 0, 0, 0)));
    view->build();
    return view;
}

void KVMyRedPaperHeadView::build()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto back = redPaperImage("redpaper_myredhead");
    const double P = back ? back->size().height : 220;
    setFrame(Rect(0, 0, W, P));
    setBackgroundColor(Color::clearColor());
    image_ = platform::ui::ImageView::create(Rect(0, 0, W, P));
    image_->setImage(back);
    addSubview(image_);
    auto dropDown = [&](double x) {
        auto button = platform::ui::Button::create(Rect(x, 8, 70, 44));
        button->setTitleColor(Color::whiteColor().colorWithAlphaComponent(0.6));
        button->titleLabel()->setFont(Font::systemFontOfSize(15));
        button->setImage(redPaperImage("myredpaper_pull"));
        button->setBackgroundColor(Color::clearColor());
        addSubview(button);
        return button;
    };
    btnyear_ = dropDown(14);
    btnType_ = dropDown(W - 84);
    imagehead_ = platform::ui::ImageView::create(Rect(0, 7, W, 100));
    imagehead_->setContentMode(platform::ui::ContentMode::Center);
    auto yes = redPaperImage("myrepaper_yes");
    imagehead_->setImage(yes);
    addSubview(imagehead_);
    const double Q = yes ? yes->size().height : 60;
    auto label = [&](const Rect& frame, Color colour, double size) {
        auto made = platform::ui::Label::create(frame);
        made->setTextAlignment(platform::gfx::TextAlignment::Center);
        made->setTextColor(colour);
        made->setFont(Font::systemFontOfSize(size));
        addSubview(made);
        return made;
    };
    labAllMoney_ = label(Rect(0, Q + 22, W, 50), redPaperColor("ffe430"), 17);
    labmiddle_ = label(Rect(0, Q + 22 + 50, W, 30), redPaperColor("ffe430"), 13);
    labmiddle_->setAlpha(0.6);
    for (int side = 0; side < 2; ++side) {
        const Rect frame
            = side == 0 ? Rect(0, P - 50, W / 2 - 1, 50) : Rect(W / 2 + 1, P - 50, W / 2 - 1, 50);
        auto panel = platform::ui::ImageView::create(frame);
        panel->setBackgroundColor(Color::whiteColor().colorWithAlphaComponent(0.1));
        addSubview(panel);
        (side == 0 ? lableft_ : labright_) = label(frame, Color::whiteColor(), 15);
    }
}

void KVMyRedPaperHeadView::setDropDownTitle(platform::ui::Button& button, const std::string& title)
{
    button.setTitle(title);
    const auto picture = button.imageForState(platform::ui::ControlStateNormal);
    const double w = picture ? picture->size().width : 0;
    const double t = platform::gfx::TextLayout::sizeOfLine(title, Font::systemFontOfSize(15)).width;
    // The title left, the picture right of it.
    button.setTitleEdgeInsets({ 0, -(w + 2), 0, w + 2 });
    button.setImageEdgeInsets({ 0, t, 0, -t });
}

void KVMyRedPaperHeadView::setBtnYearTitle(const std::string& title)
{
    setDropDownTitle(*btnyear_, title);
}

void KVMyRedPaperHeadView::setBtnTypeTitle(const std::string& title)
{
    setDropDownTitle(*btnType_, title);
}

void KVMyRedPaperHeadView::setTopInfoDTO(const KVMyRedPaperTopInfoDTO& info)
{
    lableft_->setText("获得红包" + info.getAmount + "元");
    labright_->setText("投入红包" + info.payAmount + "元");
    const bool gained = platform::Text::doubleValue(info.differenceAmount) >= 0;
    const std::string amount = (gained ? "+" : "") + info.differenceAmount;
    platform::gfx::AttributedString text(amount + "元",
        platform::gfx::TextAttributes {
            .font = labAllMoney_->font(), .foregroundColor = labAllMoney_->textColor() });
    text.addAttributes(platform::gfx::TextAttributes { .font = Font::systemFontOfSize(40) },
        { 0, static_cast<long>(amount.size()) });
    labAllMoney_->setAttributedText(text);
    headImageName_ = gained ? "myrepaper_yes" : "myrepaper_no";
    imagehead_->setImage(redPaperImage(headImageName_));
    labmiddle_->setText(info.desStr);
}
