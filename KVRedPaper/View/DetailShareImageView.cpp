/*
 * Builds a share item's two subviews lazily, so the view starts without them. The caption is
 * placed from the button's frame, so asking for the caption alone also creates the button. Each
 * frame is computed once, at first access, and is not recomputed here when the view is resized
 * later.
 */
#include "KVRedPaper/View/DetailShareImageView.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<DetailShareImageView> DetailShareImageView::initWithFrame(const Rect& frame)
{
    // The constructor is protected, so std::make_shared could not reach it; a plain new inside a
    // member can.
    return std::shared_ptr<DetailShareImageView>(new DetailShareImageView(frame));
}

const std::shared_ptr<platform::ui::Button>& DetailShareImageView::shareWayBtn()
{
    if (!shareWayBtn_) {
        const double width = frame().size.width;
        shareWayBtn_ = platform::ui::Button::create(
            Rect((width - 55) / 2, KVSystemInfo::is_iPhone_5() ? 20 : 10, 55, 55),
            platform::ui::ButtonType::Custom);
        shareWayBtn_->setBackgroundColor(Color::clearColor());
        addSubview(shareWayBtn_);
    }
    return shareWayBtn_;
}

const std::shared_ptr<platform::ui::Label>& DetailShareImageView::shareWayLabel()
{
    if (!shareWayLabel_) {
        const auto button = shareWayBtn()->frame();
        // Ten points wider than the button on either side, 55 + 10 + 10 = 75, which keeps both on
        // one centre line.
        shareWayLabel_ = platform::ui::Label::create(Rect(button.origin.x - 10, button.maxY() + 10, 75, 20));
        shareWayLabel_->setBackgroundColor(Color::clearColor());
        shareWayLabel_->setFont(Font::systemFontOfSize(14));
        shareWayLabel_->setNumberOfLines(0);
        shareWayLabel_->setTextColor(redPaperColor("666666"));
        shareWayLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
        addSubview(shareWayLabel_);
    }
    return shareWayLabel_;
}
