#include "Src/Order/View/KVBillListTableViewCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Order/Model/OrderBaseDTO.h"

using platform::gfx::Color;

std::shared_ptr<KVBillListTableViewCell> KVBillListTableViewCell::create()
{
    auto cell = std::shared_ptr<KVBillListTableViewCell>(new KVBillListTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

KVBillListTableViewCell::KVBillListTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVBillListTableViewCell::build()
{
    using namespace platform;
    setBackgroundColor(Color::whiteColor());
    const double width = ui::Screen::mainScreen().bounds().size.width;
    iconImageView_ = ui::ImageView::create({ 15, 15, 30, 30 });
    contentView()->addSubview(iconImageView_);
    remoteIcon_ = EGOImageView::create({ 15, 15, 30, 30 });
    remoteIcon_->setHidden(true);
    contentView()->addSubview(remoteIcon_);
    auto label = [&](gfx::Rect frame, double size, std::uint32_t colour) {
        auto l = ui::Label::create(frame);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(Color::fromHex(colour));
        contentView()->addSubview(l);
        return l;
    };
    titleLabel_ = label({ 55, 10, width - 190, 22 }, 15, 0x333333);
    dateLabel_ = label({ 55, 34, width - 190, 16 }, 12, 0x999999);
    amountLable_ = label({ width - 135, 10, 120, 22 }, 16, 0x333333);
    amountLable_->setTextAlignment(gfx::TextAlignment::Right);
    statusLabel_ = label({ width - 135, 34, 120, 16 }, 12, 0x999999);
    statusLabel_->setTextAlignment(gfx::TextAlignment::Right);
    auto line = ui::View::create({ 15, 59.5, width - 15, 0.5 });
    line->setBackgroundColor(Color::fromHex(0xDDDDDD));
    contentView()->addSubview(line);
}

std::string KVBillListTableViewCell::getMoneyLblTitle(const OrderBaseDTO& row, std::int64_t)
{
    return (row.inExpFlag == "IN" ? "+" : "-") + row.payAmount;
}

void KVBillListTableViewCell::setPostDTO(const std::shared_ptr<OrderBaseDTO>& row, std::int64_t orderMode)
{
    using namespace platform;
    if (!row)
        return;
    // A web address loads; any other name is a built-in picture (a missing one shows nothing).
    if (Text::hasPrefix(row->iconUrl, "http")) {
        iconImageView_->setImage(nullptr);
        remoteIcon_->setHidden(false);
        remoteIcon_->setImageURL(row->iconUrl);
    } else {
        remoteIcon_->setImageURL(std::nullopt);
        remoteIcon_->setHidden(true);
        iconImageView_->setImage(row->iconUrl.empty() ? nullptr : gfx::Image::imageNamed(row->iconUrl));
    }
    titleLabel_->setText(row->orderName);
    amountLable_->setText(getMoneyLblTitle(*row, orderMode));
    dateLabel_->setText(row->createTime);
    statusLabel_->setText(row->orderStatus);
    // An empty or unreadable colour keeps the label's own.
    if (auto colour = gfx::Color::fromHexString(row->orderStatusColor);
        colour && !row->orderStatusColor.empty())
        statusLabel_->setTextColor(*colour);
    else
        statusLabel_->setTextColor(Color::fromHex(0x999999));
}

std::shared_ptr<KVMoreTableViewCell> KVMoreTableViewCell::create()
{
    auto cell = std::shared_ptr<KVMoreTableViewCell>(new KVMoreTableViewCell());
    cell->install();
    using namespace platform;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::fromHex(0xEEEEEE));
    cell->label_ = ui::Label::create();
    cell->label_->setFont(gfx::Font::boldSystemFontOfSize(15));
    cell->label_->setTextColor(Color::fromHex(0xCCCCCC));
    cell->label_->setTextAlignment(gfx::TextAlignment::Center);
    cell->contentView()->addSubview(cell->label_);
    cell->contentView()->addSubview(cell->activityIndicatorView());
    return cell;
}

KVMoreTableViewCell::KVMoreTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

const std::shared_ptr<platform::ui::ActivityIndicatorView>& KVMoreTableViewCell::activityIndicatorView()
{
    if (!activityIndicatorView_) {
        activityIndicatorView_
            = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::Gray);
        activityIndicatorView_->setHidesWhenStopped(true);
    }
    return activityIndicatorView_;
}

void KVMoreTableViewCell::setAnimating(bool animating)
{
    if (animating == animating_)
        return;
    animating_ = animating;
    if (animating)
        activityIndicatorView()->startAnimating();
    else
        activityIndicatorView()->stopAnimating();
    setNeedsLayout();
}

void KVMoreTableViewCell::setTitle(std::string title)
{
    title_ = std::move(title);
    label_->setText(title_);
}

void KVMoreTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    label_->setFrame({ 26, 0, contentView()->bounds().size.width - 47, contentView()->bounds().size.height });
    activityIndicatorView()->setFrame({ (width - 50) / 2 - 10 - 13, 23.5, 13, 13 });
}
