/*
 * Draws one grid square and sizes its parts to the screen. create builds the views without frames,
 * setItem fills or clears them for an item, and layoutSubviews places them from the cell's bounds
 * and the metrics of the current screen. Cells are reused by the collection view, so setItem must
 * overwrite whatever an earlier item left behind. showLines is called separately with the cell's
 * place in the grid.
 */
#include "Src/CampusCard/Controller/CampusAreaCollectionViewCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"

using namespace platform;

namespace {

// Icon side, icon top, title top and title font by screen (in pixels); other screens keep the base.
struct CampusCellMetrics {
    double icon = 40;
    double iconTop = 24;
    double titleTop = 12;
    double titleFont = 14;
    // Side of the square corner badge.
    double badge = 30;
};

// Multiplies points by the scale to get pixels, so a 375 x 667 screen at scale 2 is found as 750 x
// 1334. The match is exact and expects width before height; a screen with the two swapped gets the
// base values.
CampusCellMetrics campusCellMetrics()
{
    const auto& screen = ui::Screen::mainScreen();
    const double width = screen.bounds().size.width * screen.scale();
    const double height = screen.bounds().size.height * screen.scale();
    CampusCellMetrics metrics;
    if (width == 640 && (height == 1136 || height == 960))
        metrics = { 34, 24, 12, 14, 30 };
    else if (width == 750 && height == 1334)
        metrics = { 40, 30, 15, 17, 30 };
    else if (width == 1242 && height == 2208)
        metrics = { 44, 34, 17, 20, 33 };
    return metrics;
}

} // namespace

std::shared_ptr<CampusAreaCollectionViewCell> CampusAreaCollectionViewCell::create()
{
    auto cell = std::shared_ptr<CampusAreaCollectionViewCell>(new CampusAreaCollectionViewCell());
    cell->install();
    cell->build();
    return cell;
}

// The 104 square is only a starting frame; layoutSubviews works from the bounds the cell has at
// the time.
CampusAreaCollectionViewCell::CampusAreaCollectionViewCell()
    : CollectionViewCell({ 0, 0, 104, 104 })
{
}

void CampusAreaCollectionViewCell::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    bgView_ = ui::View::create();
    iconImageView_ = EGOImageView::create();
    bgImageView_ = EGOImageView::create();
    titleLabel_ = ui::Label::create();
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setTextColor(gfx::Color::colorWithWhite(0.2));
    detailLabel_ = ui::Label::create();
    detailLabel_->setTextAlignment(gfx::TextAlignment::Center);
    detailLabel_->setFont(gfx::Font::systemFontOfSize(11));
    detailLabel_->setTextColor(gfx::Color::colorWithWhite(0.6));
    auto line = [] {
        auto view = ui::View::create();
        view->setBackgroundColor(gfx::Color::colorWithWhite(0.88));
        return view;
    };
    leftLineImageView_ = line();
    rightLineImageView_ = line();
    topLineImageView_ = line();
    bottomLineImageView_ = line();
    // The order is the stacking order: background at the back, the badge above the icon and texts,
    // and the separator lines on top of everything.
    for (const auto& view :
        std::initializer_list<std::shared_ptr<ui::View>> { bgView_, iconImageView_, titleLabel_, detailLabel_,
            bgImageView_, leftLineImageView_, rightLineImageView_, topLineImageView_, bottomLineImageView_ })
        contentView()->addSubview(view);
}

void CampusAreaCollectionViewCell::setItem(const std::shared_ptr<CampusAreaItemDTO>& item)
{
    // Squares that fill up the last row have no item. Images, addresses and texts are all cleared,
    // as the cell may have shown an item before.
    if (!item) {
        iconImageView_->setPlaceholderImage(nullptr);
        iconImageView_->setImageURL(std::nullopt);
        iconImageView_->setImage(nullptr);
        bgImageView_->setImageURL(std::nullopt);
        bgImageView_->setImage(nullptr);
        titleLabel_->setText("");
        detailLabel_->setText("");
        setAccessibilityLabel("");
        return;
    }
    // The whole square answers to the item's title, as a finger on any part of it opens the item.
    setAccessibilityLabel(item->appFunctionName);
    titleLabel_->setText(item->appFunctionName);
    detailLabel_->setText(item->detailTitle.value_or(""));
    // The placeholder is set before the address, so it is already in place when loading starts.
    iconImageView_->setPlaceholderImage(gfx::Image::imageNamed(item->iconImageName));
    iconImageView_->setImageURL(item->iconImageUrlStr);
    // Without an address nothing will be loaded, so the named local image is set directly and
    // replaces the one a reused cell still holds.
    if (!item->iconImageUrlStr)
        iconImageView_->setImage(gfx::Image::imageNamed(item->iconImageName));
    bgImageView_->setPlaceholderImage(nullptr);
    bgImageView_->setImageURL(item->cornerImageUrlStr);
    // An item without a badge must also remove the badge left by the cell's earlier item.
    if (!item->cornerImageUrlStr)
        bgImageView_->setImage(nullptr);
    setNeedsLayout();
}

// The right and bottom lines are not touched here. An inner square hides its top and left lines
// because its neighbours already draw theirs on those edges, and both together would look twice as
// thick.
void CampusAreaCollectionViewCell::showLines(bool top, bool left)
{
    topLineImageView_->setHidden(!top);
    leftLineImageView_->setHidden(!left);
}

void CampusAreaCollectionViewCell::layoutSubviews()
{
    CollectionViewCell::layoutSubviews();
    const auto size = bounds().size;
    const auto metrics = campusCellMetrics();
    bgView_->setFrame(bounds());
    iconImageView_->setFrame(
        { { (size.width - metrics.icon) / 2, metrics.iconTop }, { metrics.icon, metrics.icon } });
    // The parts are stacked from the top. On a 750 x 1334 screen the title starts at 30 + 40 + 15
    // = 85 and the detail line at 85 + 17 + 6 = 108, ending at 122, which is the cell height the
    // grid uses there.
    const double titleY = metrics.iconTop + metrics.icon + metrics.titleTop;
    titleLabel_->setFont(gfx::Font::systemFontOfSize(metrics.titleFont));
    titleLabel_->setFrame({ { 0, titleY }, { size.width, metrics.titleFont + 4 } });
    detailLabel_->setFrame({ { 0, titleY + metrics.titleFont + 6 }, { size.width, 14 } });
    bgImageView_->setFrame({ { size.width - metrics.badge, 0 }, { metrics.badge, metrics.badge } });
    topLineImageView_->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    // Moved in by its own thickness of 0.5 to stay inside the cell; the right line is placed the
    // same way.
    bottomLineImageView_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
    leftLineImageView_->setFrame({ { 0, 0 }, { 0.5, size.height } });
    rightLineImageView_->setFrame({ { size.width - 0.5, 0 }, { 0.5, size.height } });
}
