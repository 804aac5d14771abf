/*
 * Turns one pay mode into the texts, colours and marks of a list row. create() builds the subviews
 * once; setInfoModel() then fills them from the static text functions, sets which are hidden and
 * asks for a layout, and layoutSubviews() places them by those flags and the mode. A card is
 * recognised by a non-empty typecn, and whether the mode is usable decides both the greys and the
 * choice of limit text. Highlighted tips become a link that openLink() compares with its own
 * address before presenting a page.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayMethodCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQChannelRandomSaleV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQUpgradeAccountLevelWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

// Present, and not one of the texts a missing limit arrives as.
bool wqPayMethodHasLimit(const std::optional<std::string>& limit)
{
    return limit && !limit->empty() && !platform::isNullWord(*limit);
}

// Changes bytes one for one, so the length stays the same and an offset found in the lowered copy
// also holds in the original text. setInfoModel() relies on this.
std::string wqPayMethodLower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of Chinese UTF-8 text would be as plain signed char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Takes channels from 0 to 255 and scales them to 0 to 1, so 51 becomes 0.2.
gfx::Color wqPayMethodRGB(int r, int g, int b)
{
    return gfx::Color(r / 255.0, g / 255.0, b / 255.0, 1);
}

} // namespace

std::shared_ptr<WQPayMethodCell> WQPayMethodCell::create()
{
    auto cell = std::shared_ptr<WQPayMethodCell>(new WQPayMethodCell());
    cell->install();
    cell->build();
    return cell;
}

WQPayMethodCell::WQPayMethodCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

// Called both when the link is put into the tips and when a tap is checked, so the two strings
// match as long as the wallet base address is the same at both times.
std::string WQPayMethodCell::accountCategoryURL()
{
    // Built only from the fixed template: the back address is the wallet's registration page.
    return WQWalletWapBaseURL() + "category/doAccountCategoryInit.htm?terminalType=sdk"
        + "&backUrl=https://m.kvwallet.com/qvwm/regist/doRegistInit.htm";
}

void WQPayMethodCell::openLink(const std::string& link)
{
    // Only the link this cell built goes anywhere: it comes from the fixed template.
    if (link != accountCategoryURL())
        return;
    // Without a controller to present from, the tap does nothing and the page log is not ended
    // either.
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto page = WQUpgradeAccountLevelWebViewController::create();
    page->setUrl(link);
    caller->presentViewController(WQBaseNavgationController::create(page), true);
    WQStaticalTool::endLogPage("sdk2.0-支付-选择支付方式");
}

void WQPayMethodCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
    // The base cell's own label stays hidden, since payMethodTitleLable_ carries the title.
    textLabel()->setHidden(true);
    payMethodTitleLable_ = ui::Label::create();
    payMethodTitleLable_->setFont(gfx::Font::systemFontOfSize(17));
    limitLable_ = ui::LinkLabel::create();
    limitLable_->setFont(gfx::Font::systemFontOfSize(13));
    // openLink() is static, so the handler captures nothing and does not keep the cell alive.
    limitLable_->setLinkTapHandler([](const std::string& link) { openLink(link); });
    limitLable_->setHidden(true);
    moreInfoLabel_ = ui::Label::create();
    moreInfoLabel_->setFont(gfx::Font::systemFontOfSize(13));
    // This label gets just the width the title leaves, so its text may shrink to 80 percent, from
    // 13 to 10.4 points.
    moreInfoLabel_->setAdjustsFontSizeToFitWidth(true);
    moreInfoLabel_->setMinimumScaleFactor(0.8);
    chaneelDesLabel_ = ui::Label::create();
    chaneelDesLabel_->setFont(gfx::Font::systemFontOfSize(11));
    chaneelDesLabel_->setTextColor(wqPayMethodRGB(144, 144, 144));
    chaneelDesLabel_->setHidden(true);
    selectedIcon_ = ui::ImageView::create();
    selectedIcon_->setImage(kvmpImageForName("selected_icon"));
    selectedIcon_->setHidden(true);
    arrowImageView_ = ui::ImageView::create();
    arrowImageView_->setImage(kvmpImageForName("wq_right_icon"));
    arrowImageView_->setHidden(true);
    redDotView_ = ui::View::create(gfx::Rect(0, 0, 6, 6));
    redDotView_->setBackgroundColor(wqPayMethodRGB(255, 60, 48));
    // Half of the 6-point side, which makes the square a round dot.
    redDotView_->layer().setCornerRadius(3);
    redDotView_->layer().setBorderWidth(1);
    redDotView_->layer().setBorderColor(wqPayMethodRGB(255, 60, 48));
    redDotView_->setHidden(true);
    line_ = ui::View::create();
    line_->setBackgroundColor(wqPayMethodRGB(232, 232, 232));
    for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>> { payMethodTitleLable_, limitLable_,
             moreInfoLabel_, chaneelDesLabel_, selectedIcon_, arrowImageView_, redDotView_, line_ })
        contentView()->addSubview(v);
}

// A bank card reads as bank name, two spaces, card type; other modes use their own name. The
// trailing space separates the title from the bracketed text that displayedText() appends. Missing
// parts count as empty text.
std::string WQPayMethodCell::payModelText(const WQMPayModeStamp& mode)
{
    const auto& card = mode.qpayStamp();
    if (card && card->typecn() && !card->typecn()->empty())
        return card->bankName().value_or("") + "  " + *card->typecn() + " ";
    return mode.name().value_or("") + " ";
}

// Uses the same card test as payModelText(), so both halves of the row describe the same kind of
// mode: the end number for a card, the available balance otherwise.
std::string WQPayMethodCell::moreInfoText(const WQMPayModeStamp& mode)
{
    const auto& card = mode.qpayStamp();
    if (card && card->typecn() && !card->typecn()->empty())
        return "(" + wq_removeAsterisk(card->endNum().value_or("")) + ")";
    return "(" + wq_formatMoneyWithAmount(mode.balance().value_or("")) + "元可用)";
}

// Gives nullopt rather than an empty string when there is nothing to say, and setInfoModel() hides
// the limit line on that.
std::optional<std::string> WQPayMethodCell::limitText(const WQMPayModeStamp& mode)
{
    const auto& card = mode.qpayStamp();
    const bool isCard = card && card->typecn() && !card->typecn()->empty();
    if (mode.isUsable()) {
        // A usable mode without a single limit has no line, even if it has a day limit. Instalment
        // modes pass this test because their line comes from the tips.
        if (!wqPayMethodHasLimit(mode.singleLimit()) && !mode.isInstallMentPay())
            return std::nullopt;
        std::string text;
        if (isCard)
            text = wq_formatTextWithSingleLimitDayLimit(
                Value(mode.singleLimit().value_or("")), Value(mode.dayLimit().value_or("")));
        else if (mode.isInstallMentPay())
            text = mode.tips().value_or("");
        // Also reached by a usable mode that has a limit but is neither a card nor an instalment
        // mode: neither branch fills the text, so no line is shown.
        if (text.empty())
            return std::nullopt;
        return text;
    }
    std::string text = mode.tips().value_or("");
    const std::string highlight = mode.highlightTips().value_or("");
    // The highlight is made part of the text so that setInfoModel() can find it there. Tips "A"
    // with highlight "B" give "A B", and the link then starts at byte 2.
    if (!highlight.empty())
        text += " " + highlight;
    if (text.empty() || text == " ")
        return std::nullopt;
    return text;
}

// An unusable mode never shows the tag. Otherwise a channel sale or a random sale brings it out,
// with an exception for instalment modes.
bool WQPayMethodCell::isHiddenDiscountViewWithInfoModel(const WQMPayModeStamp& mode)
{
    if (!mode.isUsable())
        return true;
    const auto sale = mode.firstSale();
    const auto& promotion = mode.promotion();
    const bool randomSale = promotion && promotion->channelRandomSales()
        && promotion->channelRandomSales()->isChannelRandomSales();
    if (mode.isInstallMentPay()) {
        // A channel sale tied to certain period counts is not tagged on the row, even when a
        // random sale exists too; those period texts count towards the red dot in setInfoModel()
        // instead.
        if (sale && sale->isChannelSale())
            return !sale->instalmentPeriodTexts().empty();
        return !randomSale;
    }
    if (sale && sale->isChannelSale())
        return false;
    return !randomSale;
}

// Sets the hidden flags in both directions, so a cell given another mode keeps no mark from the
// one before. A null mode is stored but leaves the labels as they were, which is why
// layoutSubviews() tests infoModel_ for null.
void WQPayMethodCell::setInfoModel(std::shared_ptr<WQMPayModeStamp> mode)
{
    infoModel_ = std::move(mode);
    if (!infoModel_)
        return;
    const auto& m = *infoModel_;
    const bool usable = m.isUsable();
    payMethodTitleLable_->setText(payModelText(m));
    payMethodTitleLable_->setTextColor(usable ? wqPayMethodRGB(51, 51, 51) : wqPayMethodRGB(221, 221, 221));
    moreInfoLabel_->setText(moreInfoText(m));
    moreInfoLabel_->setTextColor(usable ? wqPayMethodRGB(102, 102, 102) : wqPayMethodRGB(221, 221, 221));
    const auto limit = limitText(m);
    limitLable_->setHidden(!limit);
    if (limit) {
        const gfx::Color color = usable ? wqPayMethodRGB(204, 204, 204) : wqPayMethodRGB(221, 221, 221);
        gfx::TextAttributes plain;
        plain.font = gfx::Font::systemFontOfSize(13);
        plain.foregroundColor = color;
        gfx::AttributedString text(*limit, plain);
        const std::string highlight = m.highlightTips().value_or("");
        if (!highlight.empty()) {
            // The search ignores ASCII case and takes the first match, so a highlight that already
            // occurs in the tips is linked at that earlier place. Without a match the text stays
            // plain.
            const auto at = wqPayMethodLower(*limit).find(wqPayMethodLower(highlight));
            if (at != std::string::npos) {
                gfx::TextAttributes link;
                link.foregroundColor = wqPayMethodRGB(51, 153, 255);
                link.link = accountCategoryURL();
                const auto units
                    = [](std::string_view t) { return static_cast<long>(platform::Text::toUTF16(t).size()); };
                // find() gives a byte offset, while the attribute range counts UTF-16 units. After
                // three Chinese characters and a space the byte offset is 10 but the range must
                // start at 4.
                text.addAttributes(link, { units(limit->substr(0, at)), units(highlight) });
            }
        }
        limitLable_->setAttributedText(text);
    }
    const bool hideTag = isHiddenDiscountViewWithInfoModel(m);
    chaneelDesLabel_->setHidden(hideTag);
    if (!hideTag) {
        const auto& promotion = m.promotion();
        // A random sale's name goes before the first sale's. When the tag is visible and there is
        // no random sale, the first sale is a channel sale, so one of the two branches sets the
        // text.
        if (promotion && promotion->channelRandomSales()
            && promotion->channelRandomSales()->isChannelRandomSales())
            chaneelDesLabel_->setText(promotion->channelRandomSales()->activityName().value_or(""));
        else if (auto sale = m.firstSale())
            chaneelDesLabel_->setText(sale->activityName().value_or(""));
    }
    if (m.isInstallMentPay()) {
        arrowImageView_->setHidden(!(usable && m.canInstallment()));
        const auto sale = m.firstSale();
        const auto& promotion = m.promotion();
        // The dot announces something to find behind the arrow: a sale for certain period counts,
        // or at least one coupon.
        const bool offers = (sale && !sale->instalmentPeriodTexts().empty())
            || (promotion && promotion->couponInfos() && !promotion->couponInfos()->empty());
        redDotView_->setHidden(!(m.canInstallment() && offers));
    } else {
        arrowImageView_->setHidden(true);
        redDotView_->setHidden(true);
    }
    // The title's width depends on its new text and its height on whether the limit line is
    // hidden, so the old frames no longer fit.
    setNeedsLayout();
}

// The check mark follows the selection here, whoever changes it; layoutSubviews() comes through
// this method as well.
void WQPayMethodCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    selectedIcon_->setHidden(!selected);
}

std::string WQPayMethodCell::displayedText() const
{
    return payMethodTitleLable_->text() + moreInfoLabel_->text();
}

void WQPayMethodCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const gfx::Size size = contentView()->bounds().size;
    // Measured at 17 points, the font build() gives the title. The two must change together, or
    // the text to the right of the title would overlap it or stand off.
    const double w
        = gfx::TextLayout::sizeOfLine(payMethodTitleLable_->text(), gfx::Font::systemFontOfSize(17)).width;
    if (!limitLable_->isHidden()) {
        // The 17-point title needs its font's line height, a little more than its 17-point row.
        const double lh = std::max(17.0, gfx::Font::systemFontOfSize(17).lineHeight());
        // Grows the row about its centre: a line height of 21 gives y = 10 and ends at 31, still
        // above the limit line at 36.
        payMethodTitleLable_->setFrame(gfx::Rect(20, 12 - (lh - 17) / 2, w, lh));
        limitLable_->setFrame(gfx::Rect(21, 36, size.width - 20, 15));
    } else {
        // Without a limit line the title takes the first 60 points, the full height of a row
        // without a tag.
        payMethodTitleLable_->setFrame(gfx::Rect(20, 0, w, 60));
        limitLable_->setFrame(gfx::Rect());
    }
    const auto title = payMethodTitleLable_->frame();
    moreInfoLabel_->setFrame(gfx::Rect(title.origin.x + title.size.width, title.origin.y,
        size.width - 20 - title.size.width, title.size.height));
    const double hairline = 1 / ui::Screen::mainScreen().scale();
    line_->setFrame(gfx::Rect(0, size.height - hairline, size.width, hairline));
    arrowImageView_->setFrame(gfx::Rect(size.width - 21.5, (size.height - 58) / 2, 19.5, 58));
    redDotView_->setFrame(gfx::Rect(arrowImageView_->frame().origin.x - 6, size.height / 2 - 6, 6, 6));
    // The 18-point size stands in when the image is absent, so the icon and tag frames can still
    // be computed.
    const auto icon = selectedIcon_->image() ? selectedIcon_->image()->size() : gfx::Size(18, 18);
    const bool credit = infoModel_ && infoModel_->isInstallMentPay();
    // An instalment row moves the check mark left to clear the arrow and dot. At width 320 with an
    // 18-point icon it spans 267 to 285, the dot starts at 292.5 and the arrow at 298.5.
    selectedIcon_->setFrame(gfx::Rect(size.width - icon.width - (credit ? 35 : 20),
        credit ? (size.height - icon.height) / 2 : size.height / 2 - icon.height / 2, icon.width,
        icon.height));
    // In an 80-point row the tag starts at 56, below the limit line, which ends at 51. Its width
    // stops short of the check mark.
    chaneelDesLabel_->setFrame(gfx::Rect(19, size.height - 12 - 12, size.width - 19 - icon.width - 20, 12));
    // Carries the mode's checked flag into the selection. The isSelected() test keeps later layout
    // passes from selecting again, and an unchecked mode does not clear a selection.
    if (infoModel_ && infoModel_->isChecked() && !isSelected())
        setSelected(true);
}
