#include "Src/Coupon/View/SignalCodeImageView.h"

#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace gfx = platform::gfx;
namespace ui = platform::ui;

std::shared_ptr<SignalCodeImageView> SignalCodeImageView::create(
    const gfx::Rect& frame, const std::string& icon, const std::string& title)
{
    std::shared_ptr<SignalCodeImageView> tile(new SignalCodeImageView(frame));
    const double width = frame.size.width;
    // The whole tile is the button: a touch on the icon or on the title chooses the way.
    tile->shareWayBtn_ = ui::Button::create({ { 0, 0 }, frame.size });
    tile->addSubview(tile->shareWayBtn_);
    auto iconView = ui::ImageView::create(ShareWayView::iconNamed(icon));
    iconView->setFrame({ { (width - kIconSide) / 2, 12 }, { kIconSide, kIconSide } });
    iconView->setUserInteractionEnabled(false);
    tile->shareWayBtn_->addSubview(iconView);
    tile->iconView_ = iconView;
    tile->shareWayLabel_ = ui::Label::create({ { 0, 12 + kIconSide + 6 }, { width, 20 } });
    tile->shareWayLabel_->setText(title);
    tile->shareWayLabel_->setTextAlignment(gfx::TextAlignment::Center);
    tile->shareWayLabel_->setFont(gfx::Font::systemFontOfSize(14));
    tile->shareWayLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    tile->shareWayLabel_->setUserInteractionEnabled(false);
    tile->shareWayBtn_->addSubview(tile->shareWayLabel_);
    return tile;
}
