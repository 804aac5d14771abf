/*
 * Builds one grid tile in code, places its parts by arithmetic and fills it from an item. create()
 * runs install() and then awakeFromNib(), which makes the subviews, so the filling and layout
 * methods use the pointers without checking them. Sizes are scaled once at creation and read again
 * by layoutSubviews(). fillWithItem() first resets what an earlier item left behind, so one tile
 * can be filled again and again.
 */
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"

#include <algorithm>

double KVHomeHotItemCollectionViewCell::screenSizeScale()
{
    // Both sides must match exactly: a mode reported as 2208 x 1242 gets 1.0.
    const auto mode = platform::ui::Screen::mainScreen().currentModeSize();
    return mode.width == 1242 && mode.height == 2208 ? 1.1 : 1.0;
}

std::shared_ptr<KVHomeHotItemCollectionViewCell> KVHomeHotItemCollectionViewCell::create()
{
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    auto cell = std::shared_ptr<KVHomeHotItemCollectionViewCell>(new KVHomeHotItemCollectionViewCell());
    cell->install();
    cell->awakeFromNib();
    return cell;
}

KVHomeHotItemCollectionViewCell::KVHomeHotItemCollectionViewCell()
    : CollectionViewCell({})
{
}

void KVHomeHotItemCollectionViewCell::awakeFromNib()
{
    using namespace platform;
    scale_ = screenSizeScale();
    iconSize_ = 40 * scale_;
    cornerWidth_ = 30 * scale_;
    cornerHeight_ = 16 * scale_;
    titleTop_ = 4 * scale_;
    detailTop_ = 2 * scale_;
    setBackgroundColor(gfx::Color::whiteColor());
    auto content = contentView();
    bgView_ = ui::View::create();
    content->addSubview(bgView_);
    iconImageView_ = EGOImageView::create();
    content->addSubview(iconImageView_);
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(12 * scale_));
    titleLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    content->addSubview(titleLabel_);
    detailLabel_ = ui::Label::create();
    detailLabel_->setFont(gfx::Font::systemFontOfSize(10 * scale_));
    detailLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    detailLabel_->setTextAlignment(gfx::TextAlignment::Center);
    content->addSubview(detailLabel_);
    // Added after the picture, so that the mark is stacked over it.
    bgImageView_ = EGOImageView::create();
    content->addSubview(bgImageView_);
    for (auto* line : { &topLineImageView_, &bottomLineImageView_ }) {
        *line = ui::ImageView::create();
        (*line)->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
        (*line)->setHidden(true);
        content->addSubview(*line);
    }
}

void KVHomeHotItemCollectionViewCell::layoutSubviews()
{
    CollectionViewCell::layoutSubviews();
    const auto size = bounds().size;
    bgView_->setFrame({ { 0, 0 }, size });
    // Centres picture, title and second line as one block. At scale 1 the block is 40 + 4 + 16 + 2
    // + 12 = 74 high, so a tile 100 high starts the picture at 13, the title at 57 and the second
    // line at 75, which leaves 13 below.
    const double iconTop = (size.height - iconSize_ - titleTop_ - 16 * scale_ - detailTop_ - 12 * scale_) / 2;
    iconImageView_->setFrame({ { (size.width - iconSize_) / 2, iconTop }, { iconSize_, iconSize_ } });
    // The mark sits on the picture's top right corner, inside the tile.
    const double cornerY = std::max(0.0, iconTop - cornerHeight_ / 2);
    // Horizontally the mark is centred on the picture's right edge: in a tile 90 wide at scale 1
    // the picture spans 25 to 65 and the mark 50 to 80. Below a height of 90 the mark would start
    // above the tile, and the clamp holds it at 0.
    bgImageView_->setFrame(
        { { (size.width + iconSize_) / 2 - cornerWidth_ / 2, cornerY }, { cornerWidth_, cornerHeight_ } });
    const double titleY = iconTop + iconSize_ + titleTop_;
    titleLabel_->setFrame({ { 0, titleY }, { size.width, 16 * scale_ } });
    detailLabel_->setFrame({ { 0, titleY + 16 * scale_ + detailTop_ }, { size.width, 12 * scale_ } });
    topLineImageView_->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    bottomLineImageView_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
}

void KVHomeHotItemCollectionViewCell::showLines(bool top, bool bottom)
{
    topLineImageView_->setHidden(!top);
    bottomLineImageView_->setHidden(!bottom);
}

void KVHomeHotItemCollectionViewCell::clearCornerMark()
{
    bgImageView_->setImageURL(std::nullopt);
    bgImageView_->setImage(nullptr);
    bgImageView_->setHidden(true);
}

void KVHomeHotItemCollectionViewCell::fillWithItem(const KVHomeItemDTO* item)
{
    // Runs for every fill, because the code below only ever shows the mark; without it a refilled
    // tile would keep the mark of its previous item.
    clearCornerMark();
    // An empty tile loses its picture, texts and spoken label, but the separator lines stay as
    // showLines() left them.
    if (!item) {
        iconImageView_->setPlaceholderImage(nullptr);
        iconImageView_->setImageURL(std::nullopt);
        iconImageView_->setImage(nullptr);
        titleLabel_->setText("");
        detailLabel_->setText("");
        setAccessibilityLabel("");
        return;
    }
    // The whole tile answers to its title: a finger anywhere on it opens the item.
    setAccessibilityLabel(item->appFunctionName);
    titleLabel_->setText(item->appFunctionName);
    detailLabel_->setText(item->detailTitle);
    // An item without a built-in picture gets a null placeholder, which also takes down the
    // previous item's picture below.
    auto placeholder
        = item->iconImageName.empty() ? nullptr : platform::gfx::Image::imageNamed(item->iconImageName);
    iconImageView_->setPlaceholderImage(placeholder);
    // Set before the address: in the reverse order the placeholder could replace a picture that
    // the address had already brought.
    iconImageView_->setImage(placeholder);
    iconImageView_->setImageURL(
        item->iconImageUrlStr.empty() ? std::nullopt : std::optional<std::string>(item->iconImageUrlStr));
    // The store is asked only for a non-empty address, with function code and address together; a
    // true answer leaves the mark hidden.
    if (!item->cornerImageUrlStr.empty()
        && !KVItemCornerDTOManager::shareInstance().queryDataWithFunctionCode(
            item->appFunctionCode, item->cornerImageUrlStr)) {
        bgImageView_->setHidden(false);
        bgImageView_->setImageURL(item->cornerImageUrlStr);
    }
}
