#include "Src/Assets/View/AssetsOneTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/View/AssetsCellParts.h"

using namespace platform;

std::shared_ptr<AssetsOneTableViewCell> AssetsOneTableViewCell::create()
{
    std::shared_ptr<AssetsOneTableViewCell> cell(new AssetsOneTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

AssetsOneTableViewCell::AssetsOneTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsOneTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::whiteColor());
    cellLeftUIImageView_ = AssetsCellParts::icon(contentView());
    cellLeftLb_ = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
    cellRightLb_ = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
    cellRightLb_->setTextAlignment(gfx::TextAlignment::Right);
    cellTopLongLineUV_ = AssetsCellParts::line(contentView());
    cellBottomLongLineUV_ = AssetsCellParts::line(contentView());
    cellBottomShortLineUI_ = AssetsCellParts::line(contentView());
    cellXuXianIV_ = AssetsCellParts::line(contentView());
    cellXuXianIV_->setBackgroundColor(gfx::Color::fromHex(0xEEEEEE));
}

void AssetsOneTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    const double iconSize = smallIcon_ ? 8 : 30;
    cellLeftUIImageView_->setFrame(
        { { 15 + (30 - iconSize) / 2, (height - iconSize) / 2 }, { iconSize, iconSize } });
    cellLeftLb_->setFrame({ { 55, 0 }, { 110, height } });
    cellRightLb_->setFrame({ { 160, 0 }, { width - 160 - 15, height } });
    cellTopLongLineUV_->setFrame({ { 0, 0 }, { width, 0.5 } });
    cellBottomLongLineUV_->setFrame({ { 0, height - 0.5 }, { width, 0.5 } });
    cellBottomShortLineUI_->setFrame({ { 55, height - 0.5 }, { width - 55, 0.5 } });
    cellXuXianIV_->setFrame({ { 55, height - 0.5 }, { width - 70, 0.5 } });
}

void AssetsOneTableViewCell::showKind(int kind)
{
    smallIcon_ = false;
    const auto& entry = AssetKinds::entry(kind);
    cellLeftUIImageView_->setImage(gfx::Image::imageNamed(entry.icon));
    cellLeftLb_->setText(std::string(entry.name));
    cellLeftLb_->setTextColor(AssetKinds::darkText());
    setNeedsLayout();
}

void AssetsOneTableViewCell::setRightPlain(const std::string& text, bool grey)
{
    cellRightLb_->setAttributedText(std::nullopt);
    cellRightLb_->setText(text);
    cellRightLb_->setFont(gfx::Font::systemFontOfSize(grey ? 14 : 16));
    cellRightLb_->setTextColor(grey ? AssetKinds::grey() : AssetKinds::darkText());
}

gfx::AttributedString AssetsOneTableViewCell::attributedString(gfx::TextRange range) const
{
    return AssetsCellParts::styled(
        cellRightLb_->text(), range.location, range.length, 12, 16, AssetKinds::darkText());
}

void AssetsOneTableViewCell::setCellContent(const ui::IndexPath& indexPath, bool hidden,
    const AssetsDTO& assets, const AnalysisAssetDTO&, const AnalysisShouYiDTO&)
{
    cellXuXianIV_->setHidden(true);
    setRightPlain({}, false);
    cellRightLb_->setHidden(false);
    auto amountLine = [&](int kind, const std::string& value, const std::string& format, long greyStart,
                          long greyLength, bool suffix) {
        if (AssetKinds::isPlaceholder(kind, value)) {
            setRightPlain(value, true);
            return;
        }
        const std::string text = suffix ? value + format : format + value;
        if (hidden) {
            setRightPlain(AssetKinds::kMasked, false);
            return;
        }
        setRightPlain(text, false);
        const long length = AssetsCellParts::length(text);
        cellRightLb_->setAttributedText(
            attributedString({ suffix ? length - greyLength : greyStart, greyLength }));
    };
    switch (indexPath.section) {
    case 2:
        if (indexPath.row != 0)
            return;
        showKind(AssetKinds::Balance);
        cellTopLongLineUV_->setHidden(true);
        cellBottomLongLineUV_->setHidden(true);
        cellBottomShortLineUI_->setHidden(true);
        if (assets.accountBalance_useAmt == AssetsDTO::kBalanceSlogan) {
            setRightPlain(assets.accountBalance_useAmt, true);
        } else if (hidden) {
            setRightPlain(AssetKinds::kMasked, false);
        } else {
            setRightPlain("不可用余额 " + assets.freezeAssertNumber, false);
            cellRightLb_->setAttributedText(attributedString({ 0, 5 }));
        }
        break;
    case 3:
        showKind(AssetKinds::ConsumerCredit);
        cellTopLongLineUV_->setHidden(false);
        cellBottomLongLineUV_->setHidden(true);
        cellBottomShortLineUI_->setHidden(false);
        amountLine(AssetKinds::ConsumerCredit, assets.creditPay_availAmount, "可用额度 ", 0, 5, false);
        break;
    case 4:
        showKind(AssetKinds::Insurance);
        cellTopLongLineUV_->setHidden(false);
        cellBottomLongLineUV_->setHidden(false);
        cellBottomShortLineUI_->setHidden(true);
        amountLine(AssetKinds::Insurance, assets.insuranceCount, " 张保单", 0, 4, true);
        break;
    case 5:
    case 6: {
        const int kind = indexPath.section == 5 ? AssetKinds::TrainTicket : AssetKinds::GroupBuy;
        showKind(kind);
        cellTopLongLineUV_->setHidden(false);
        cellBottomLongLineUV_->setHidden(false);
        cellBottomShortLineUI_->setHidden(true);
        setRightPlain(AssetKinds::entry(kind).slogan, true);
        break;
    }
    default:
        break;
    }
}

void AssetsOneTableViewCell::setCellNotLogin(const ui::IndexPath& indexPath)
{
    const long row = indexPath.row;
    showKind(static_cast<int>(row));
    cellRightLb_->setHidden(false);
    setRightPlain(AssetKinds::entry(static_cast<int>(row)).slogan, true);
    cellXuXianIV_->setHidden(row == 4);
    cellTopLongLineUV_->setHidden(true);
    cellBottomShortLineUI_->setHidden(true);
    cellBottomLongLineUV_->setHidden(row != 4);
}

void AssetsOneTableViewCell::setcellAssetsOfAnalysis(const std::vector<std::string>& names,
    const std::vector<std::string>& images, const std::vector<std::string>& values,
    const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    cellXuXianIV_->setHidden(true);
    cellTopLongLineUV_->setHidden(true);
    if (row == 0) {
        cellBottomLongLineUV_->setHidden(true);
        cellBottomShortLineUI_->setHidden(false);
    } else {
        const bool last = row + 1 == names.size();
        cellBottomLongLineUV_->setHidden(!last);
        cellBottomShortLineUI_->setHidden(last);
    }
    smallIcon_ = true;
    cellLeftUIImageView_->setImage(row < images.size() ? gfx::Image::imageNamed(images[row]) : nullptr);
    cellLeftLb_->setText(row < names.size() ? names[row] : std::string());
    cellLeftLb_->setTextColor(AssetKinds::grey());
    cellRightLb_->setHidden(false);
    setRightPlain(row < values.size() ? values[row] : std::string(), false);
    setNeedsLayout();
}
