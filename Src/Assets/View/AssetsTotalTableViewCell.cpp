/*
 * Builds and fills a row with the total, yesterday's income and an eye button. create() constructs
 * the cell and has build() make its views once; setCellTotalContent() then writes texts and
 * colours and picks the vertical offsets that layoutSubviews() turns into frames. A tap on the eye
 * only travels out to the delegate: the cell does not flip itself, and shows a new state when
 * setCellTotalContent() is called with the other flag.
 */
#include "Src/Assets/View/AssetsTotalTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/View/AssetsCellParts.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using namespace platform;

std::shared_ptr<AssetsTotalTableViewCell> AssetsTotalTableViewCell::create()
{
    std::shared_ptr<AssetsTotalTableViewCell> cell(new AssetsTotalTableViewCell());
    cell->install();
    // build() calls shared_from_this(), which needs a shared_ptr that already owns the cell, so
    // this step cannot move into the constructor.
    cell->build();
    return cell;
}

AssetsTotalTableViewCell::AssetsTotalTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsTotalTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::whiteColor());
    captionLb_ = AssetsCellParts::label(13, AssetKinds::grey(), contentView());
    captionLb_->setText(std::string("总资产(元)"));
    assetsTotalLb_ = AssetsCellParts::label(30, AssetKinds::darkText(), contentView());
    assetsTotalLb_->setAdjustsFontSizeToFitWidth(true);
    assetsTotalLb_->setAccessibilityIdentifier("assets.total");
    earningsCaptionLb_ = AssetsCellParts::label(13, AssetKinds::grey(), contentView());
    earningsCaptionLb_->setText(std::string("昨日收益(元)"));
    earningsCaptionLb_->setTextAlignment(gfx::TextAlignment::Right);
    earningsYesterdayLb_ = AssetsCellParts::label(15, AssetKinds::darkText(), contentView());
    earningsYesterdayLb_->setTextAlignment(gfx::TextAlignment::Right);
    earningsYesterdayLb_->setAccessibilityIdentifier("assets.yesterday");
    eyeSwitchBtn_ = ui::Button::create();
    eyeSwitchBtn_->setAccessibilityIdentifier("assets.eye");
    // The cell owns the button and the button keeps this action, so a strong capture would form a
    // cycle and neither would be freed.
    std::weak_ptr<AssetsTotalTableViewCell> weak
        = std::static_pointer_cast<AssetsTotalTableViewCell>(shared_from_this());
    eyeSwitchBtn_->addAction(
        [weak](ui::Control& control) {
            if (auto self = weak.lock())
                self->touchEyeBtn(static_cast<ui::Button&>(control));
        },
        ui::ControlEventTouchUpInside);
    contentView()->addSubview(eyeSwitchBtn_);
    cellBottomLongLineIV_ = AssetsCellParts::line(contentView());
}

void AssetsTotalTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    captionLb_->setFrame({ { 15, 10 }, { 120, 16 } });
    eyeSwitchBtn_->setFrame({ { 88, 6 }, { 30, 24 } });
    // Offsets of 23 and 22.5 put the total at y 33 with height 36.5; the masked state's 28 and 27
    // give y 38 and height 41.
    assetsTotalLb_->setFrame({ { 15, 10 + assetsTotalTop_ }, { width / 2 + 20, assetsTotalHeight_ + 14 } });
    earningsCaptionLb_->setFrame({ { width - 135, 10 }, { 120, 16 } });
    // Starting at the middle and being width / 2 - 15 wide, the figure ends 15 short of the right
    // edge, in line with its caption.
    earningsYesterdayLb_->setFrame(
        { { width / 2, 10 + earningsYesterdayTop_ + 6 }, { width / 2 - 15, earningsYesterdayHeight_ + 6 } });
    cellBottomLongLineIV_->setFrame({ { 0, bounds().size.height - 0.5 }, { width, 0.5 } });
}

void AssetsTotalTableViewCell::touchEyeBtn(ui::Button& sender)
{
    if (auto delegate = delegate_.lock())
        delegate->touchEyeBtnInput(sender);
}

void AssetsTotalTableViewCell::setCellTotalContent(
    bool hidden, const AssetsDTO& assets, const AnalysisAssetDTO&, const AnalysisShouYiDTO& income)
{
    assetsTotalLb_->setAdjustsFontSizeToFitWidth(true);
    // The real figures go in first; the signed-out and hidden branches below overwrite them.
    assetsTotalLb_->setText(assets.totalAsset_assetTotal);
    earningsYesterdayLb_->setText(income.totalIncome_yesterdayIncome);
    cellBottomLongLineIV_->setHidden(false);
    assetsTotalLb_->setFont(gfx::Font::systemFontOfSize(30));
    // This test comes before the one on hidden, so a signed-out row shows its placeholders
    // whatever the flag says.
    if (!UserCenter::defaultCenter().isLogined()) {
        eyeSwitchBtn_->setHidden(true);
        assetsTotalLb_->setText(std::string(AssetsDTO::kNoTotal));
        assetsTotalLb_->setTextColor(AssetKinds::darkText());
        earningsYesterdayLb_->setText(std::string(AssetsDTO::kNoTotal));
        setNeedsLayout();
        return;
    }
    // Absence is recognised by the placeholder text itself; a total of zero counts as a figure and
    // turns orange.
    const bool noData = assets.totalAsset_assetTotal == AssetsDTO::kNoTotal;
    assetsTotalLb_->setTextColor(noData ? AssetKinds::darkText() : AssetKinds::orange());
    // A reused cell may have had its eye hidden by the signed-out branch, so it is shown again
    // here.
    eyeSwitchBtn_->setHidden(false);
    eyeSwitchBtn_->setSelected(hidden);
    if (hidden) {
        // The total masks its "----" too: hiding tells nothing about whether there are figures.
        assetsTotalLb_->setText(std::string(AssetKinds::kMasked));
        earningsYesterdayLb_->setText(std::string(AssetKinds::kMasked));
        eyeSwitchBtn_->setImage(gfx::Image::imageNamed("assets_eye_biyan"));
        assetsTotalTop_ = 28;
        assetsTotalHeight_ = 27;
        earningsYesterdayTop_ = 23;
    } else {
        eyeSwitchBtn_->setImage(gfx::Image::imageNamed("assets_eye"));
        assetsTotalTop_ = 23;
        assetsTotalHeight_ = 22.5;
        earningsYesterdayTop_ = 21;
    }
    // The offsets are plain numbers until layoutSubviews() reads them, so a switch of state has to
    // ask for a new layout.
    setNeedsLayout();
}
