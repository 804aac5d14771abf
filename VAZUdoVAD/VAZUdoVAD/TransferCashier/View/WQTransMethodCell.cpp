#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransMethodCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQUpgradeAccountLevelWebViewController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

gfx::Color wqTransCellGrey(double white)
{
    return gfx::Color(white, white, white, 1);
}

bool wqTransCellIsReal(const std::optional<std::string>& text)
{
    return text && !platform::isNullWord(*text);
}

bool wqTransCellIsCard(const WQMPayModeStamp& mode)
{
    const auto qpay = mode.qpayStamp();
    return qpay && qpay->typecn().has_value();
}

Value wqTransCellValue(const std::optional<std::string>& text)
{
    return text ? Value(*text) : Value();
}

} // namespace

std::shared_ptr<WQTransMethodCell> WQTransMethodCell::create()
{
    auto cell = std::shared_ptr<WQTransMethodCell>(new WQTransMethodCell());
    cell->install();
    cell->build();
    return cell;
}

WQTransMethodCell::WQTransMethodCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void WQTransMethodCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
    payMethodTitleLable_ = ui::Label::create();
    payMethodTitleLable_->setTextColor(wqTransCellGrey(0.2));
    payMethodTitleLable_->setFont(gfx::Font::systemFontOfSize(17));
    limitLable_ = ui::LinkLabel::create();
    limitLable_->setTextColor(wqTransCellGrey(0.8));
    limitLable_->setFont(gfx::Font::systemFontOfSize(13));
    limitLable_->setLinkTapHandler([](const std::string& link) { openLink(link); });
    limitLable_->setHidden(true);
    moreInfoLabel_ = ui::Label::create();
    moreInfoLabel_->setTextColor(wqTransCellGrey(0.4));
    moreInfoLabel_->setFont(gfx::Font::systemFontOfSize(13));
    moreInfoLabel_->setAdjustsFontSizeToFitWidth(true);
    for (const auto& label : std::initializer_list<std::shared_ptr<ui::Label>> {
             payMethodTitleLable_, limitLable_, moreInfoLabel_ }) {
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setTextAlignment(gfx::TextAlignment::Left);
        contentView()->addSubview(label);
    }
    line_ = ui::View::create();
    line_->setBackgroundColor(wqTransCellGrey(232 / 255.0));
    contentView()->addSubview(line_);
    selectedIcon_ = ui::ImageView::create(kvmpImageForName("selected_icon"));
    selectedIcon_->setHidden(true);
    contentView()->addSubview(selectedIcon_);
}

std::string WQTransMethodCell::payModelText(const WQMPayModeStamp& mode)
{
    if (wqTransCellIsCard(mode)) {
        const auto qpay = mode.qpayStamp();
        return qpay->bankName().value_or("") + "  " + qpay->typecn().value_or("") + " ";
    }
    return mode.name().value_or("") + " ";
}

std::string WQTransMethodCell::moreInfoText(const WQMPayModeStamp& mode)
{
    if (wqTransCellIsCard(mode))
        return "(" + wq_removeAsterisk(mode.qpayStamp()->endNum().value_or("")) + ")";
    return "(" + wq_formatMoneyWithAmount(mode.balance().value_or("")) + "元可用)";
}

std::optional<std::string> WQTransMethodCell::limitText(const WQMPayModeStamp& mode)
{
    if (!mode.isUsable()) {
        std::string text = mode.tips().value_or("");
        if (mode.highlightTips() && !mode.highlightTips()->empty())
            text += " " + *mode.highlightTips();
        if (text.empty())
            return std::nullopt;
        return text;
    }
    const bool bosh = mode.channelCode() == std::optional<std::string>("BOSH");
    if (!wqTransCellIsReal(mode.singleLimit()) && !bosh)
        return std::nullopt;
    if (wqTransCellIsCard(mode))
        return wq_formatTextWithSingleLimitDayLimit(
            wqTransCellValue(mode.singleLimit()), wqTransCellValue(mode.dayLimit()));
    if (bosh)
        return std::string("支持分期付款");
    return wq_formatTextWithSingleLimitMonthLimit(
        wqTransCellValue(mode.singleLimit()), wqTransCellValue(mode.monthSumLimit()));
}

void WQTransMethodCell::setInfoModel(std::shared_ptr<WQMPayModeStamp> mode)
{
    infoModel_ = std::move(mode);
    if (!infoModel_)
        return;
    payMethodTitleLable_->setText(payModelText(*infoModel_));
    moreInfoLabel_->setText(moreInfoText(*infoModel_));
    const auto limit = limitText(*infoModel_);
    limitLable_->setText(limit.value_or(""));
    limitLable_->setHidden(!limit);
    const std::string highlight = infoModel_->highlightTips().value_or("");
    if (limit && !highlight.empty()) {
        auto lower = [](std::string text) {
            for (auto& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        const auto at = lower(*limit).find(lower(highlight));
        gfx::TextAttributes plain;
        plain.font = gfx::Font::systemFontOfSize(13);
        plain.foregroundColor = wqTransCellGrey(infoModel_->isUsable() ? 0.8 : 221 / 255.0);
        gfx::AttributedString text(*limit, plain);
        if (at != std::string::npos) {
            gfx::TextAttributes link;
            link.foregroundColor = gfx::Color(0.2, 0.6, 1.0, 1);
            link.link = WQPayMethodCell::accountCategoryURL();
            const auto units = [](std::string_view t) { return static_cast<long>(Text::toUTF16(t).size()); };
            text.addAttributes(link, { units(limit->substr(0, at)), units(highlight) });
        }
        limitLable_->setAttributedText(text);
    }
    setNeedsLayout();
}

void WQTransMethodCell::openLink(const std::string& link)
{
    // Only the link this cell built goes anywhere: it comes from the fixed template.
    if (link != WQPayMethodCell::accountCategoryURL())
        return;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto page = WQUpgradeAccountLevelWebViewController::create();
    page->setUrl(link);
    caller->presentViewController(WQBaseNavgationController::create(page), true);
    WQStaticalTool::endLogPage("sdk2.0-转账-选择支付方式");
}

void WQTransMethodCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    if (selectedIcon_)
        selectedIcon_->setHidden(!selected);
}

void WQTransMethodCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double pixel = 1.0 / ui::Screen::mainScreen().scale();
    line_->setFrame(gfx::Rect(0, bounds.size.height - pixel, bounds.size.width, pixel));
    const auto iconSize = selectedIcon_->frame().size;
    selectedIcon_->setFrame(gfx::Rect(bounds.size.width - iconSize.width - 20,
        (bounds.size.height - iconSize.height) / 2, iconSize.width, iconSize.height));
    if (!infoModel_)
        return;
    const double titleWidth = payMethodTitleLable_->sizeThatFits(gfx::Size(1e6, 17)).width;
    if (limitText(*infoModel_)) {
        // A few points taller than the fonts: the platform's CJK faces need the room.
        payMethodTitleLable_->setFrame(gfx::Rect(20, 9, titleWidth, 22));
        limitLable_->setFrame(gfx::Rect(21, 34, bounds.size.width - 20, 18));
    } else {
        payMethodTitleLable_->setFrame(gfx::Rect(20, 0, titleWidth, 60));
        limitLable_->setFrame(gfx::Rect());
    }
    const auto title = payMethodTitleLable_->frame();
    moreInfoLabel_->setFrame(
        gfx::Rect(title.maxX(), title.origin.y, bounds.size.width - 20 - titleWidth, title.size.height));
    if (infoModel_->isChecked() && !isSelected())
        setSelected(true, true);
    const bool usable = infoModel_->isUsable();
    const double disabled = 221 / 255.0;
    payMethodTitleLable_->setTextColor(wqTransCellGrey(usable ? 0.2 : disabled));
    // A line with a link carries its colours in its attributes.
    if (infoModel_->highlightTips().value_or("").empty())
        limitLable_->setTextColor(wqTransCellGrey(usable ? 0.8 : disabled));
    moreInfoLabel_->setTextColor(wqTransCellGrey(usable ? 0.4 : disabled));
}
