/*
 * Shows a title beside wrapping content and computes the height that content needs. The static
 * measuring methods work without a cell, so a table can ask for a row's height before the cell
 * exists. setCellWithContent keeps the same measurement in contentHeight_, and layoutSubviews uses
 * it for the content's frame, so both sides agree as long as font, width and wrapping match the
 * label made in create.
 */
#include "Src/Coupon/View/CouponDetailCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

constexpr double kTitleX = 15;
constexpr double kContentX = 71;

double contentWidth()
{
    // The 71 is kContentX and 38 stays free at the right: a screen 320 wide leaves 211 points. It
    // goes by the screen, not by the cell's own width.
    return ui::Screen::mainScreen().bounds().size.width - 71 - 38;
}

} // namespace

CouponDetailCell::CouponDetailCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<CouponDetailCell> CouponDetailCell::create()
{
    auto cell = std::shared_ptr<CouponDetailCell>(new CouponDetailCell());
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel_ = ui::Label::create();
    cell->titleLabel_->setFont(gfx::Font::systemFontOfSize(12));
    cell->titleLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    cell->contentLabel_ = ui::Label::create();
    cell->contentLabel_->setFont(gfx::Font::systemFontOfSize(12));
    cell->contentLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    cell->contentLabel_->setNumberOfLines(0);
    cell->contentLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    cell->contentView()->addSubview(cell->titleLabel_);
    cell->contentView()->addSubview(cell->contentLabel_);
    return cell;
}

gfx::Size CouponDetailCell::getLabelSize(const std::string& text, gfx::Size maxSize)
{
    // Font and line breaking repeat those of contentLabel_ in create; changing only one side would
    // make the measured height wrong for the text drawn.
    gfx::TextLayout layout(text, gfx::Font::systemFontOfSize(12));
    layout.setMaxWidth(maxSize.width);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    const auto size = layout.size();
    // One line of the 12-point face counts as the platform's line under 15 points, whatever the
    // installed face's leading makes of it.
    const bool oneLine = layout.lineCount() <= 1 || size.height < 15;
    // A single line always counts as 15, while text of several lines measured at 29 returns 44.
    return { size.width, oneLine ? 15 : size.height + 15 };
}

double CouponDetailCell::getCellHeightWithTitle(const std::string& content)
{
    return getLabelSize(content, { contentWidth(), 0 }).height;
}

void CouponDetailCell::setCellWithContent(const std::string& title, const std::string& content)
{
    titleLabel_->setText(title);
    contentLabel_->setText(content);
    // Measured now because layoutSubviews only reads the stored height; until the first call that
    // is the initial 15.
    contentHeight_ = getCellHeightWithTitle(content);
    setNeedsLayout();
}

void CouponDetailCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    titleLabel_->setFrame({ { kTitleX, 7 }, { kContentX - kTitleX, 15 } });
    contentLabel_->setFrame({ { kContentX, 7 }, { contentWidth(), contentHeight_ } });
}
