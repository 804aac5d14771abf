/*
 * Fills and lays out one row of the instalment list: period count, amount text, selection mark and
 * up to two tagged discount lines. setInfoModel turns the model into texts and visibility, while
 * heightFor gives the row height from the same sale and coupon conditions, so the two must change
 * together. The amount text is plain in infoText and coloured in styledInfoText, which finds its
 * ranges by counting through that exact wording.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQInstallmentCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQInstallMentCouponView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

// Text ranges are counted in UTF-16 units, not in the bytes of the UTF-8 string: \"每期\" is 2 units
// but 6 bytes.
long wqInstalmentUnits(std::string_view text)
{
    return static_cast<long>(Text::toUTF16(text).size());
}

gfx::Color wqInstalmentRGB(int r, int g, int b)
{
    return gfx::Color(r / 255.0, g / 255.0, b / 255.0, 1);
}

} // namespace

std::shared_ptr<WQInstallmentCell> WQInstallmentCell::create()
{
    auto cell = std::shared_ptr<WQInstallmentCell>(new WQInstallmentCell());
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->textLabel()->setHidden(true);
    cell->instalmentsLabel_ = ui::Label::create();
    cell->instalmentsLabel_->setFont(gfx::Font::systemFontOfSize(14));
    cell->instalmentsLabel_->setTextColor(wqInstalmentRGB(51, 51, 51));
    cell->infoLabel_ = ui::Label::create();
    cell->infoLabel_->setFont(gfx::Font::systemFontOfSize(13));
    cell->infoLabel_->setTextColor(wqInstalmentRGB(153, 153, 153));
    // A long amount text shrinks to at most 80% of its font size before it is cut.
    cell->infoLabel_->setAdjustsFontSizeToFitWidth(true);
    cell->infoLabel_->setMinimumScaleFactor(0.8);
    cell->selectedIcon_ = ui::ImageView::create();
    cell->selectedIcon_->setImage(kvmpImageForName("selected_icon"));
    cell->line_ = ui::View::create();
    cell->line_->setBackgroundColor(wqInstalmentRGB(232, 232, 232));
    cell->channelSaleIcon_ = WQInstallMentCouponView::create();
    // This tag's title is fixed here; the ticket tag gets its title from each model in
    // setInfoModel.
    cell->channelSaleIcon_->loadMinusConfig();
    cell->installMentFreeTicketIcon_ = WQInstallMentCouponView::create();
    cell->installMentFreeTicketIcon_->loadFreeTicketsConfig();
    for (auto* label : { &cell->channelsalseDesLabel_, &cell->installMentFreeTicketDesLabel_ }) {
        *label = ui::Label::create();
        (*label)->setFont(gfx::Font::systemFontOfSize(11));
        (*label)->setTextColor(wqInstalmentRGB(144, 144, 144));
    }
    for (const auto& v :
        std::initializer_list<std::shared_ptr<ui::View>> { cell->instalmentsLabel_, cell->infoLabel_,
            cell->selectedIcon_, cell->line_, cell->channelSaleIcon_, cell->installMentFreeTicketIcon_,
            cell->channelsalseDesLabel_, cell->installMentFreeTicketDesLabel_ })
        cell->contentView()->addSubview(v);
    return cell;
}

WQInstallmentCell::WQInstallmentCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::string WQInstallmentCell::instalmentsText(const WQMInstalmentInfo& info)
{
    // One period is worded as 30 interest-free days; 3 gives \"分3期\".
    return info.instalments() == 1 ? "30天免息" : "分" + std::to_string(info.instalments()) + "期";
}

std::string WQInstallmentCell::infoText(const WQMInstalmentInfo& info)
{
    if (info.instalments() == 1)
        return "支付" + info.finalAmount().value_or("") + "元";
    // With 105.00 per period, a fee of 5.00 and a reduced fee of 0.00 this reads \"每期105.00元
    // (含手续费5.00元0.00)\". Missing values become empty strings. Any change to the wording must be
    // carried over to the ranges in styledInfoText.
    if (info.hasCoupon())
        return "每期" + info.eachWareAmount().value_or("") + "元 (含手续费" + info.eachWareFee().value_or("")
            + "元" + info.finalEachWareFee().value_or("") + ")";
    return "每期" + info.eachWareAmount().value_or("") + "元 (含手续费" + info.eachWareFee().value_or("")
        + "元)";
}

gfx::AttributedString WQInstallmentCell::styledInfoText(const WQMInstalmentInfo& info, bool selected)
{
    const std::string text = infoText(info);
    gfx::AttributedString out(text);
    const gfx::Color orange = wqInstalmentRGB(255, 90, 0);
    gfx::TextAttributes orangeText;
    orangeText.foregroundColor = orange;
    if (selected) {
        const std::string amount
            = info.instalments() == 1 ? info.finalAmount().value_or("") : info.eachWareAmount().value_or("");
        // Both openings, \"支付\" and \"每期\", are 2 units long, so the amount starts at 2 in either
        // wording.
        out.addAttributes(orangeText, { 2, wqInstalmentUnits(amount) });
    }
    // The one-period text contains no fees, so there is nothing to colour or strike there even
    // with a coupon.
    if (info.hasCoupon() && info.instalments() >= 2) {
        const std::string reduced = info.finalEachWareFee().value_or("");
        const long total = wqInstalmentUnits(text);
        // The reduced fee stands just before the closing bracket. In the example of 25 units, a
        // fee of 4 units starts at 25 - 1 - 4 = 20.
        out.addAttributes(orangeText, { total - 1 - wqInstalmentUnits(reduced), wqInstalmentUnits(reduced) });
        gfx::TextAttributes struck;
        struck.strikethroughStyle = gfx::UnderlineStyle::Single;
        // Measures everything before the original fee, 15 units in the same example; the extra 1
        // in the length strikes the \"元\" after it too, so units 15 to 19.
        const long at = wqInstalmentUnits("每期" + info.eachWareAmount().value_or("") + "元 (含手续费");
        out.addAttributes(struck, { at, wqInstalmentUnits(info.eachWareFee().value_or("")) + 1 });
    }
    return out;
}

double WQInstallmentCell::heightFor(const WQMInstalmentInfo& info)
{
    // Gives 50 for a plain row, 65 with either a sale or a coupon, and 80 with both.
    return (info.salseType() == 1 ? 65.0 : 50.0) + (info.hasCoupon() ? 15.0 : 0.0);
}

// Background, selection mark and amount colour all follow rowSelected_ as it stands at this call.
void WQInstallmentCell::setInfoModel(std::shared_ptr<WQMInstalmentInfo> info)
{
    infoModel_ = std::move(info);
    // A null model is stored, but the row keeps showing its previous content.
    if (!infoModel_)
        return;
    setBackgroundColor(rowSelected_ ? wqInstalmentRGB(248, 248, 248) : gfx::Color::clearColor());
    selectedIcon_->setHidden(!rowSelected_);
    instalmentsLabel_->setText(instalmentsText(*infoModel_));
    infoLabel_->setAttributedText(styledInfoText(*infoModel_, rowSelected_));
    const bool sale = infoModel_->salseType() == 1;
    channelSaleIcon_->setHidden(!sale);
    channelsalseDesLabel_->setHidden(!sale);
    if (sale) {
        auto discount = infoModel_->installStageDiscountCoupon();
        // A missing coupon or name clears the text, so a reused row does not keep the description
        // of an earlier model.
        channelsalseDesLabel_->setText(discount ? discount->activityName().value_or("") : "");
    }
    const bool coupon = infoModel_->hasCoupon();
    installMentFreeTicketIcon_->setHidden(!coupon);
    installMentFreeTicketDesLabel_->setHidden(!coupon);
    if (coupon) {
        auto ticket = infoModel_->freeTicketCoupon();
        // The setter also resizes the tag; an empty title makes it 0 wide.
        installMentFreeTicketIcon_->setCouponTitle(ticket ? ticket->couponTypeName().value_or("") : "");
        installMentFreeTicketDesLabel_->setText(ticket ? ticket->couponName().value_or("") : "");
    }
    // The tag widths may have changed, and the descriptions are placed after them.
    setNeedsLayout();
}

std::string WQInstallmentCell::displayedText() const
{
    return instalmentsLabel_->text();
}

void WQInstallmentCell::layoutSubviews()
{
    // Runs first so that the content view's size is read after the base class has laid it out.
    TableViewCell::layoutSubviews();
    const gfx::Size size = contentView()->bounds().size;
    instalmentsLabel_->setFrame(gfx::Rect(10, 10, 60, 30));
    // Ends 24 points before the right edge: 221 wide in a row of 320.
    infoLabel_->setFrame(gfx::Rect(75, 10, size.width - 99, 30));
    const auto icon = selectedIcon_->image() ? selectedIcon_->image()->size() : gfx::Size(18, 18);
    selectedIcon_->setFrame(gfx::Rect(
        size.width - 10 - icon.width, (size.height - icon.height) / 2 - 2, icon.width, icon.height));
    const double hairline = 1 / ui::Screen::mainScreen().scale();
    line_->setFrame(gfx::Rect(0, size.height - hairline, size.width, hairline));
    // The tag sized itself to its title; only its position is set here. A tag 38 wide puts its
    // description at 53.
    auto tag = channelSaleIcon_->frame();
    channelSaleIcon_->setFrame(gfx::Rect(10, 38, tag.size.width, 12));
    const double saleRight = 10 + tag.size.width + 5;
    // Stops 20 points plus the icon's width short of the right edge, which keeps it clear of the
    // selection mark.
    channelsalseDesLabel_->setFrame(gfx::Rect(saleRight, 38, size.width - saleRight - 20 - icon.width, 12));
    auto ticket = installMentFreeTicketIcon_->frame();
    // Placed from the bottom, so it suits both heights: y 56 in a row of 80, below the sale line
    // that ends at 50, and y 41 in a row of 65 without a sale.
    installMentFreeTicketIcon_->setFrame(gfx::Rect(10, size.height - 24, ticket.size.width, 12));
    const double ticketRight = 10 + ticket.size.width + 5;
    installMentFreeTicketDesLabel_->setFrame(
        gfx::Rect(ticketRight, size.height - 24, size.width - ticketRight, 12));
}
