/*
 * Lays out a title, a value and an arrow by hand from four public numbers that layoutSubviews
 * reads on each pass. Writing one of them does not move anything until a layout pass runs, which
 * updataSubviews requests for its own two values.
 */
#include "Src/KVAccount/View/PersonalinformationCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<PersonalinformationCell> PersonalinformationCell::create()
{
    std::shared_ptr<PersonalinformationCell> cell(new PersonalinformationCell());
    cell->install();
    cell->build();
    return cell;
}

PersonalinformationCell::PersonalinformationCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void PersonalinformationCell::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    contentView()->addSubview(titleLabel_);
    contentLabel_ = ui::Label::create();
    contentLabel_->setFont(gfx::Font::systemFontOfSize(16));
    contentLabel_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(contentLabel_);
    arrowImageView_ = ui::ImageView::create(gfx::Image::imageNamed("seting_rightarrow.png"));
    contentView()->addSubview(arrowImageView_);
}

void PersonalinformationCell::updataSubviews()
{
    // Moves the arrow flush with the right edge; the value keeps its gap of 14 to the arrow, or to
    // the edge when the arrow is hidden.
    arrowImageToCellTailingWidth = 0;
    contentLabelToCellTailingWidth = 14;
    setNeedsLayout();
}

void PersonalinformationCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto area = contentView()->bounds().size;
    titleLabel_->setFrame({ { 14, (area.height - 20) / 2 }, { contenttitleLabelWidth, 20 } });
    const double arrowX = area.width - arrowImageToCellTailingWidth - 6.5;
    arrowImageView_->setFrame({ { arrowX, (area.height - 10) / 2 }, { 6.5, 10 } });
    // With a width of 320 and the default values the arrow starts at 299.5, so the value ends at
    // 285.5, or at 306 when the arrow is hidden. It begins at 112, which makes it 173.5 or 194
    // wide.
    const double right = arrowImageView_->isHidden() ? area.width - contentLabelToCellTailingWidth
                                                     : arrowX - contentLabelToCellTailingWidth;
    const double left = 14 + contenttitleLabelWidth + 8;
    // A cell too narrow for both texts gives the value a width of zero instead of a negative one.
    contentLabel_->setFrame({ { left, (area.height - contentLabelHeight) / 2 },
        { std::max(0.0, right - left), contentLabelHeight } });
}

std::string PersonalinformationCell::displayedText() const
{
    return titleLabel_->text();
}
