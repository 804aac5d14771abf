/*
 * Builds a two-tile row once and then refills it for whichever section it is given. Showing
 * content first picks the tile names, icons and visibility, then writes the lower line as an
 * amount, a mask or a grey slogan. Tags are set by a separate call, and a tap travels from the
 * button through a weak reference to the cell and on to its delegate. The content methods expect
 * section 3 or 4, because their branches test for different ones of the two.
 */
#include "Src/Assets/View/AssetsGongGeOneTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/View/AssetsCellParts.h"

using namespace platform;

std::shared_ptr<AssetsGongGeOneTableViewCell> AssetsGongGeOneTableViewCell::create()
{
    // The constructor is protected, which rules out make_shared, and building must wait until a
    // shared pointer owns the cell because it calls shared_from_this.
    std::shared_ptr<AssetsGongGeOneTableViewCell> cell(new AssetsGongGeOneTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

AssetsGongGeOneTableViewCell::AssetsGongGeOneTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsGongGeOneTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::whiteColor());
    // The buttons belong to the cell's own view tree, so a strong capture in their actions would
    // form a cycle and the cell would never be freed.
    std::weak_ptr<AssetsGongGeOneTableViewCell> weak
        = std::static_pointer_cast<AssetsGongGeOneTableViewCell>(shared_from_this());
    auto button = [&] {
        auto tile = ui::Button::create();
        tile->addAction(
            [weak](ui::Control& control) {
                if (auto self = weak.lock())
                    self->assetsTwoBtnTouch(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        contentView()->addSubview(tile);
        return tile;
    };
    // The buttons are added before the icons and labels, so they lie beneath them and do not cover
    // them.
    cellLeftBtn_ = button();
    cellRightBtn_ = button();
    cellLeftImageView_ = AssetsCellParts::icon(contentView());
    cellRightImageView_ = AssetsCellParts::icon(contentView());
    cellLeftTopLb_ = AssetsCellParts::label(15, AssetKinds::darkText(), contentView());
    cellRightTopLb_ = AssetsCellParts::label(15, AssetKinds::darkText(), contentView());
    cellLeftBottomLb_ = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
    cellRightBottomLb_ = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
    // These views lie over the buttons; with interaction off, a tap on an icon or text reaches the
    // tile below.
    for (auto* view : { static_cast<ui::View*>(cellLeftImageView_.get()),
             static_cast<ui::View*>(cellRightImageView_.get()), static_cast<ui::View*>(cellLeftTopLb_.get()),
             static_cast<ui::View*>(cellRightTopLb_.get()), static_cast<ui::View*>(cellLeftBottomLb_.get()),
             static_cast<ui::View*>(cellRightBottomLb_.get()) })
        view->setUserInteractionEnabled(false);
    middleLine_ = AssetsCellParts::line(contentView());
}

void AssetsGongGeOneTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    // Everything is placed from the half width. At 320 by 74 the half is 160: the right icon
    // starts at 175, the right name at 204 with a width of 110, and the divider is 50 high with 12
    // points free above and below.
    const double half = width / 2;
    cellLeftBtn_->setFrame({ { 0, 0 }, { half, height } });
    cellRightBtn_->setFrame({ { half, 0 }, { half, height } });
    cellLeftImageView_->setFrame({ { 15, 14 }, { 22, 22 } });
    cellRightImageView_->setFrame({ { half + 15, 14 }, { 22, 22 } });
    cellLeftTopLb_->setFrame({ { 44, 14 }, { half - 50, 22 } });
    cellRightTopLb_->setFrame({ { half + 44, 14 }, { half - 50, 22 } });
    cellLeftBottomLb_->setFrame({ { 15, 42 }, { half - 20, 20 } });
    cellRightBottomLb_->setFrame({ { half + 15, 42 }, { half - 20, 20 } });
    middleLine_->setFrame({ { half, 12 }, { 0.5, height - 24 } });
}

gfx::AttributedString AssetsGongGeOneTableViewCell::attributedString(
    gfx::TextRange range, const std::string& text)
{
    return AssetsCellParts::styled(text, range.location, range.length, 13, 16, AssetKinds::darkText());
}

void AssetsGongGeOneTableViewCell::greyLine(const std::shared_ptr<ui::Label>& label, const std::string& text)
{
    // A reused label may still hold styled text from an amount, so that is cleared before the
    // plain text, font and colour are set.
    label->setAttributedText(std::nullopt);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(AssetKinds::grey());
}

void AssetsGongGeOneTableViewCell::showTiles(long section)
{
    const bool pair = section == 4;
    const auto& left = AssetKinds::entry(pair ? AssetKinds::Insurance : AssetKinds::ConsumerCredit);
    cellLeftImageView_->setImage(gfx::Image::imageNamed(left.icon));
    cellLeftTopLb_->setText(std::string(left.name));
    cellLeftBottomLb_->setHidden(false);
    // Visibility is written in both directions on every call, since a reused cell may last have
    // shown the other section.
    for (auto* view :
        { static_cast<ui::View*>(cellRightImageView_.get()), static_cast<ui::View*>(cellRightTopLb_.get()),
            static_cast<ui::View*>(cellRightBottomLb_.get()), static_cast<ui::View*>(middleLine_.get()) })
        view->setHidden(!pair);
    // For a single tile the old right icon and name may stay in place, as they have just been
    // hidden.
    if (pair) {
        const auto& right = AssetKinds::entry(AssetKinds::GroupBuy);
        cellRightImageView_->setImage(gfx::Image::imageNamed(right.icon));
        cellRightTopLb_->setText(std::string(right.name));
    }
}

void AssetsGongGeOneTableViewCell::setCellGongGeOneCont(const ui::IndexPath& indexPath, bool hidden,
    const AssetsDTO& assets, const AnalysisAssetDTO&, const AnalysisShouYiDTO&)
{
    const long section = indexPath.section;
    showTiles(section);
    auto amountLine = [&](int kind, const std::string& value, const std::string& suffix, long greyLength) {
        // The placeholder test comes before the hidden test, so a slogan stays readable while
        // amounts are masked and never gets a unit suffix.
        if (AssetKinds::isPlaceholder(kind, value)) {
            greyLine(cellLeftBottomLb_, value);
            return;
        }
        const std::string text = value + suffix;
        cellLeftBottomLb_->setAttributedText(std::nullopt);
        cellLeftBottomLb_->setFont(gfx::Font::systemFontOfSize(16));
        cellLeftBottomLb_->setTextColor(AssetKinds::darkText());
        // The mask replaces the suffix too, and returning here keeps the grey run from being
        // applied to a shorter text.
        if (hidden) {
            cellLeftBottomLb_->setText(std::string(AssetKinds::kMasked));
            return;
        }
        cellLeftBottomLb_->setText(text);
        // The grey run is counted back from the end, so the figure may have any length. For "3
        // 张保单" the length is 5 and the grey length 4, giving location 1 and a run that includes
        // the space; for credit the grey length of 2 leaves the space out.
        cellLeftBottomLb_->setAttributedText(
            attributedString({ AssetsCellParts::length(text) - greyLength, greyLength }, text));
    };
    if (section == 3) {
        amountLine(AssetKinds::ConsumerCredit, assets.creditPay_availAmount, " 可用", 2);
    } else {
        amountLine(AssetKinds::Insurance, assets.insuranceCount, " 张保单", 4);
        greyLine(cellRightBottomLb_, AssetKinds::entry(AssetKinds::GroupBuy).slogan);
    }
}

// Needs no record: signed out, each visible tile shows its slogan, and in section 3 the hidden
// right line is emptied.
void AssetsGongGeOneTableViewCell::setCellNoLogin(const ui::IndexPath& indexPath)
{
    const long section = indexPath.section;
    showTiles(section);
    greyLine(cellLeftBottomLb_,
        AssetKinds::entry(section == 4 ? AssetKinds::Insurance : AssetKinds::ConsumerCredit).slogan);
    greyLine(cellRightBottomLb_, section == 4 ? AssetKinds::entry(AssetKinds::GroupBuy).slogan : "");
}

void AssetsGongGeOneTableViewCell::setCellGongGeOneBtn(const ui::IndexPath& indexPath)
{
    // The thousands tell the side and the rest the section, so section 4 gives 4004 and 5004. A
    // reused cell needs this call again whenever its section changes.
    cellLeftBtn_->setTag(4000 + indexPath.section);
    cellRightBtn_->setTag(5000 + indexPath.section);
}

void AssetsGongGeOneTableViewCell::assetsTwoBtnTouch(ui::Button& sender)
{
    // The delegate may be gone by the time of a tap, which is then ignored.
    if (auto delegate = delegate_.lock())
        delegate->touchGongGeOneBtnInput(sender);
}
