/*
 * Builds the advert row as a stack of views and fits them to the cell on each layout pass. create
 * must finish before the cell is laid out or asked for its line heights, because those methods use
 * the views without checking them.
 */
#include "Src/HomePage/View/KVHomeBannerTableViewCell.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Src/HomePage/View/KVAdvertiseView.h"

std::shared_ptr<KVHomeBannerTableViewCell> KVHomeBannerTableViewCell::create(
    const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<KVHomeBannerTableViewCell>(new KVHomeBannerTableViewCell(reuseIdentifier));
    cell->install();
    cell->awakeFromNib();
    return cell;
}

KVHomeBannerTableViewCell::KVHomeBannerTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier)
{
}

void KVHomeBannerTableViewCell::awakeFromNib()
{
    using namespace platform;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(gfx::Color::whiteColor());
    // The order of adding is the order of depth: the default picture lies lowest, the carousel
    // covers it and the hairlines stay on top.
    defaultImageView_ = ui::ImageView::create();
    defaultImageView_->setImage(gfx::Image::imageNamed("home_banner_default"));
    defaultImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill can make the picture larger than its frame, and clipping keeps it inside the
    // row.
    defaultImageView_->setClipsToBounds(true);
    contentView()->addSubview(defaultImageView_);
    myAdView_ = KVAdvertiseView::create({ { 0, 0 }, { 320, 90 } });
    contentView()->addSubview(myAdView_);
    topLine_ = ui::View::create();
    bottomLine_ = ui::View::create();
    for (const auto& line : { topLine_, bottomLine_ }) {
        line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
        // The widths are provisional until layoutSubviews, but the height already lets
        // topLineHeight and bottomLineHeight report 0.5.
        line->setFrame({ { 0, 0 }, { 320, 0.5 } });
        contentView()->addSubview(line);
    }
}

double KVHomeBannerTableViewCell::topLineHeight() const
{
    return topLine_->frame().size.height;
}
double KVHomeBannerTableViewCell::bottomLineHeight() const
{
    return bottomLine_->frame().size.height;
}

void KVHomeBannerTableViewCell::layoutSubviews()
{
    // The base class goes first so that the content view's bounds are read after its layout.
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    defaultImageView_->setFrame({ { 0, 0 }, size });
    myAdView_->setFrame({ { 0, 0 }, size });
    topLine_->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    bottomLine_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
}
