#include "Src/Assets/View/AssetsThreeTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/View/AssetsCellParts.h"

using namespace platform;

std::shared_ptr<AssetsThreeTableViewCell> AssetsThreeTableViewCell::create()
{
    std::shared_ptr<AssetsThreeTableViewCell> cell(new AssetsThreeTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

AssetsThreeTableViewCell::AssetsThreeTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsThreeTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::whiteColor());
    cellLeftUIImageView_ = AssetsCellParts::icon(contentView());
    cellLeftLb_ = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
    cellRightLb_ = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
    cellRightLb_->setTextAlignment(gfx::TextAlignment::Right);
    cellRightBottomLb_ = AssetsCellParts::label(12, AssetKinds::grey(), contentView());
    cellRightBottomLb_->setTextAlignment(gfx::TextAlignment::Right);
    xuxianUIImageView_ = AssetsCellParts::line(contentView());
    hairline_ = AssetsCellParts::line(contentView());
}

void AssetsThreeTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    cellLeftUIImageView_->setFrame({ { 15, (height - 30) / 2 }, { 30, 30 } });
    cellLeftLb_->setFrame({ { 55, 0 }, { 110, height } });
    cellRightLb_->setFrame({ { 150, 9 }, { width - 150 - 15, 22 } });
    cellRightBottomLb_->setFrame({ { 150, 33 }, { width - 150 - 15, 17 } });
    xuxianUIImageView_->setFrame({ { 55, height - 0.5 }, { width - 70, 0.5 } });
    hairline_->setFrame({ { 0, 59.5 }, { width, 0.5 } });
}

void AssetsThreeTableViewCell::setCellCont(const ui::IndexPath& indexPath, bool hidden,
    const AssetsDTO& assets, const AnalysisAssetDTO& analysis, const AnalysisShouYiDTO&)
{
    const int kind = static_cast<int>(indexPath.row);
    const auto& entry = AssetKinds::entry(kind);
    cellLeftUIImageView_->setImage(gfx::Image::imageNamed(entry.icon));
    cellLeftLb_->setText(std::string(entry.name));
    xuxianUIImageView_->setHidden(kind == AssetKinds::Crowdfunding);
    hairline_->setHidden(kind != AssetKinds::Crowdfunding);
    using namespace AssetKinds;
    switch (kind) {
    case Balance:
        cellRightLb_->setText(hidden ? std::string(kMasked) : "可用余额 " + assets.accountBalance_useAmt);
        cellRightBottomLb_->setText(
            hidden ? std::string(kMasked) : "不可用余额 " + assets.freezeAssertNumber);
        break;
    case Zoz:
        cellRightLb_->setText(maskedAmount(Zoz, analysis.analysisZoz, hidden));
        cellRightBottomLb_->setText(incomeLine(Zoz, analysis.zozIncome_yesterdayIncome, hidden));
        break;
    case Period:
        cellRightLb_->setText(maskedAmount(Period, analysis.analysisPeriod, hidden));
        cellRightBottomLb_->setText(incomeLine(Period, analysis.periodIncome_yesterdayIncome, hidden));
        break;
    case Fund:
        cellRightLb_->setText(maskedAmount(Fund, analysis.analysisFund, hidden));
        cellRightBottomLb_->setText(incomeLine(Fund, analysis.fundIncome_yesterdayIncome, hidden));
        break;
    default:
        cellRightLb_->setText(maskedAmount(Crowdfunding, assets.myAssert_totleAssert, hidden));
        cellRightBottomLb_->setText(incomeLine(Crowdfunding, assets.myAssert_yesterdayProfit, hidden));
        break;
    }
    // A placeholder reads as a slogan, in grey.
    const bool placeholder
        = kind != Balance && cellRightLb_->text() != kMasked && isPlaceholder(kind, cellRightLb_->text());
    cellRightLb_->setTextColor(placeholder ? grey() : darkText());
    cellRightLb_->setFont(gfx::Font::systemFontOfSize(placeholder ? 14 : 16));
}
