/*
 * Draws a coupon row whose views are reached by tag instead of through members. create makes the
 * card and labels for one reuse identifier, setRecord fills them for a record and a status, and
 * layoutSubviews places them, shifting the amount when the unit mark is hidden. The identifier
 * given to create has to be the one identifierForStatus returns for the status later passed to
 * setRecord, because part of the colouring is done in each of the two.
 */
#include "Src/Coupon/View/CouponCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Coupon/Model/CouponDTO.h"

using namespace platform;

CouponCell::CouponCell(const std::string& identifier)
    : TableViewCell(ui::TableViewCellStyle::Default, identifier)
{
}

const char* CouponCell::identifierForStatus(long status)
{
    // Any status other than 0 and 1 counts as expired.
    return status == 0 ? kUnUsed : status == 1 ? kUsed : kOverdued;
}

std::shared_ptr<CouponCell> CouponCell::create(const std::string& identifier)
{
    auto cell = std::shared_ptr<CouponCell>(new CouponCell(identifier));
    cell->install();
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto content = cell->contentView();
    // The card is added first so that the labels added after it are drawn on top.
    auto card = ui::ImageView::create(gfx::Rect {});
    card->setTag(22);
    // An unused card gets its picture in setRecord and needs no fill; the other two kinds get no
    // picture there and show this grey.
    card->setBackgroundColor(
        identifier == kUnUsed ? gfx::Color::clearColor() : gfx::Color::fromHex(0xDDDDDD));
    content->addSubview(card);
    auto label = [&](long tag, double size, std::uint32_t colour) {
        auto l = ui::Label::create();
        l->setTag(tag);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(gfx::Color::fromHex(colour));
        l->setBackgroundColor(gfx::Color::clearColor());
        content->addSubview(l);
        return l;
    };
    label(1, 16, 0x666666);
    label(8, 16, 0x666666)->setText(std::string("￥"));
    label(2, 40, 0x666666);
    label(3, 11, 0x999999);
    label(4, 11, 0x999999);
    return cell;
}

// Tests wealth first, so a wealth coupon never falls through to the discount text, even when its
// value is empty. A wallet coupon with an empty value and a discount of "8.5" gives "8.5折优惠券".
std::string CouponCell::amountText(const CouponDTO& record, long status)
{
    if (record.isWealth())
        return status == 1 ? record.value : record.remainValue;
    if (!record.value.empty())
        return record.value;
    return record.couponDiscount + "折优惠券";
}

// Has to follow the branches of amountText: true exactly where that returns a plain sum, false
// where it returns the discount text.
bool CouponCell::showsUnitMark(const CouponDTO& record)
{
    return record.isWealth() || !record.value.empty();
}

void CouponCell::setRecord(const CouponDTO& record, long status)
{
    auto content = contentView();
    auto name = std::static_pointer_cast<ui::Label>(content->viewWithTag(1));
    auto amount = std::static_pointer_cast<ui::Label>(content->viewWithTag(2));
    auto unit = std::static_pointer_cast<ui::Label>(content->viewWithTag(8));
    name->setText(record.name);
    // Only status 0 sets colours, and nothing here turns them back to grey. Separate identifiers
    // per status keep a whitened cell from being reused for a used or expired coupon.
    if (status == 0) {
        name->setTextColor(gfx::Color::whiteColor());
        amount->setTextColor(gfx::Color::whiteColor());
        unit->setTextColor(gfx::Color::whiteColor());
        for (long tag : { 3L, 4L })
            std::static_pointer_cast<ui::Label>(content->viewWithTag(tag))
                ->setTextColor(gfx::Color::colorWithWhite(1, 0.85));
        std::static_pointer_cast<ui::ImageView>(content->viewWithTag(22))
            ->setImage(gfx::Image::imageNamed(record.isWealth() ? "licaibg" : "plumorabg"));
    }
    const bool mark = showsUnitMark(record);
    // A bare sum is set at 40 points; the discount text is longer and goes in at 20.
    amount->setFont(gfx::Font::systemFontOfSize(mark ? 40 : 20));
    unit->setHidden(!mark);
    amount->setText(amountText(record, status));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(3))->setText(record.useBeginDate);
    std::static_pointer_cast<ui::Label>(content->viewWithTag(4))->setText("至 " + record.useEndDate);
    // The amount's x depends on whether the unit mark is hidden, which may just have changed.
    setNeedsLayout();
}

void CouponCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    auto content = contentView();
    const double w = bounds().size.width;
    content->viewWithTag(22)->setFrame({ { 10, 10 }, { w - 20, kRowHeight - 12 } });
    content->viewWithTag(1)->setFrame({ { 25, 20 }, { w - 50, 20 } });
    auto unit = content->viewWithTag(8);
    unit->setFrame({ { 25, 62 }, { 16, 20 } });
    // Without the mark the amount takes its place at 25; with it, the amount starts where the
    // 16-point mark ends, at 25 + 16 = 41.
    const double x = unit->isHidden() ? 25 : 41;
    content->viewWithTag(2)->setFrame({ { x, 44 }, { w / 2, 48 } });
    // The dates stand on the card's stub, right of its perforation, where the card's text is free.
    const double cardWidth = w - 20;
    // For a row 320 wide the card is 300 wide, so the dates start at 10 + 200 + 8 = 218 and get
    // 310 - 6 - 218 = 86 points, ending 6 short of the card's edge.
    const double datesX = 10 + cardWidth * kPerforation + 8;
    const double datesWidth = 10 + cardWidth - 6 - datesX;
    content->viewWithTag(3)->setFrame({ { datesX, 62 }, { datesWidth, 14 } });
    content->viewWithTag(4)->setFrame({ { datesX, 80 }, { datesWidth, 14 } });
}
