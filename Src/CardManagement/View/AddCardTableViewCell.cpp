/*
 * Builds the add-card row once, at creation, and forwards taps on its button to a replaceable
 * callback. The factory stores the owner and then lays out the row; the button's action looks the
 * owner up at tap time, so a callback given later through setOwner takes effect without a rebuild.
 */
#include "Src/CardManagement/View/AddCardTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<AddCardTableViewCell> AddCardTableViewCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier, AddAction owner)
{
    auto cell
        = std::shared_ptr<AddCardTableViewCell>(new AddCardTableViewCell(style, std::move(reuseIdentifier)));
    // The steps after construction can't move into the constructor: build calls shared_from_this,
    // which needs a cell already held by a shared_ptr.
    cell->install();
    cell->owner_ = std::move(owner);
    cell->build();
    return cell;
}

AddCardTableViewCell::AddCardTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

void AddCardTableViewCell::build()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    setBackgroundColor(gfx::Color::clearColor());
    contentView()->setBackgroundColor(gfx::Color::clearColor());
    // Both the backing view and the button are inset 14 points on each side; on a 375-point screen
    // they are 347 wide.
    backgroudView_ = ui::ImageView::create({ { 14, 0 }, { W - 28, 63 } });
    contentView()->addSubview(backgroudView_);
    addNowButton_ = ui::Button::create({ { 14, 0 }, { W - 28, 63 } }, ui::ButtonType::Custom);
    addNowButton_->setTag(kAddButtonTag);
    addNowButton_->setImage(gfx::Image::imageNamed("haveCard_add"));
    addNowButton_->setImageEdgeInsets({ 0, -15, 0, 0 });
    addNowButton_->setTitle(std::string("添加银行卡"));
    addNowButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    addNowButton_->setTitleColor(gfx::Color::colorWithRed(34 / 255.0, 143 / 255.0, 1.0));
    addNowButton_->setTitleColor(gfx::Color::lightGrayColor(), ui::ControlStateHighlighted);
    addNowButton_->setBackgroundImage(gfx::Image::imageNamed("cm_CardAddBackground"));
    if (!gfx::Image::imageNamed("cm_CardAddBackground")) {
        // Without the artwork the row is a white rounded strip.
        addNowButton_->setBackgroundColor(gfx::Color::whiteColor());
        addNowButton_->layer().setCornerRadius(10);
    }
    // The cell owns the button and the button owns its action, so a strong capture here would form
    // a cycle and the cell would never be freed.
    std::weak_ptr<AddCardTableViewCell> weak
        = std::static_pointer_cast<AddCardTableViewCell>(shared_from_this());
    addNowButton_->addAction(
        [weak](ui::Control& control) {
            auto cell = weak.lock();
            if (cell && cell->owner_) {
                // The callback is copied before the call, because it may itself call setOwner,
                // which would otherwise destroy the function while it runs.
                auto owner = cell->owner_;
                owner(static_cast<ui::Button&>(control));
            }
        },
        ui::ControlEventTouchUpInside);
    contentView()->addSubview(addNowButton_);
}
