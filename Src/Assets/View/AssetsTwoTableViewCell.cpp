/*
 * Fills a row of two tappable tiles, each made of a button with an icon and three labels lying
 * over it. build() makes both tiles once; afterwards setCellContent() or setCellNoLoginConten()
 * fills them, and both go through common() for the parts that depend on the row alone.
 * setCellBtn() separately marks the buttons with the row, which the delegate needs to tell the
 * tiles apart. Cells are reused across rows, so visibility, fonts and colours are set anew rather
 * than assumed.
 */
#include "Src/Assets/View/AssetsTwoTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/View/AssetsCellParts.h"

using namespace platform;

std::shared_ptr<AssetsTwoTableViewCell> AssetsTwoTableViewCell::create()
{
    std::shared_ptr<AssetsTwoTableViewCell> cell(new AssetsTwoTableViewCell());
    cell->install();
    // Must follow construction: build() uses shared_from_this(), which works only once a
    // shared_ptr owns the cell.
    cell->build();
    return cell;
}

AssetsTwoTableViewCell::AssetsTwoTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsTwoTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::whiteColor());
    // Both button actions capture this weak pointer; a strong one would let the cell and its own
    // buttons keep each other alive.
    std::weak_ptr<AssetsTwoTableViewCell> weak
        = std::static_pointer_cast<AssetsTwoTableViewCell>(shared_from_this());
    for (Tile* tile : { &left_, &right_ }) {
        tile->button = ui::Button::create();
        tile->button->addAction(
            [weak](ui::Control& control) {
                if (auto self = weak.lock())
                    self->leftAndRightBtnTouch(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        // The button is added before the icon and labels so that it lies beneath them and does not
        // cover them.
        contentView()->addSubview(tile->button);
        tile->image = AssetsCellParts::icon(contentView());
        // The icon, like the labels below, lets touches through; otherwise a tap on it would not
        // reach the button underneath.
        tile->image->setUserInteractionEnabled(false);
        tile->top = AssetsCellParts::label(15, AssetKinds::darkText(), contentView());
        tile->middle = AssetsCellParts::label(16, AssetKinds::darkText(), contentView());
        tile->bottom = AssetsCellParts::label(12, AssetKinds::grey(), contentView());
        for (auto* label : { tile->top.get(), tile->middle.get(), tile->bottom.get() })
            label->setUserInteractionEnabled(false);
    }
    cellBottomLongLineIV_ = AssetsCellParts::line(contentView());
    cellBottomShortLineIV_ = AssetsCellParts::line(contentView());
    middleLine_ = AssetsCellParts::line(contentView());
}

void AssetsTwoTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    const double half = width / 2;
    for (int i = 0; i < 2; ++i) {
        Tile& tile = i == 0 ? left_ : right_;
        // At a width of 320 the left tile starts at 0 and the right one at 160, so their icons sit
        // at 15 and 175.
        const double x = i * half;
        tile.button->setFrame({ { x, 0 }, { half, height } });
        tile.image->setFrame({ { x + 15, 14 }, { 22, 22 } });
        tile.top->setFrame({ { x + 44, 14 }, { half - 50, 22 } });
        tile.middle->setFrame({ { x + 15, 40 }, { half - 20, 20 } });
        tile.bottom->setFrame({ { x + 15, 61 }, { half - 20, 16 } });
    }
    middleLine_->setFrame({ { half, 12 }, { 0.5, height - 24 } });
    cellBottomLongLineIV_->setFrame({ { 0, height - 0.5 }, { width, 0.5 } });
    cellBottomShortLineIV_->setFrame({ { 15, height - 0.5 }, { width - 15, 0.5 } });
}

void AssetsTwoTableViewCell::common(long row)
{
    // Row 2 is the last one and closes the grid with a full-width line; the rows above it get the
    // line inset by 15.
    cellBottomLongLineIV_->setHidden(row != 2);
    cellBottomShortLineIV_->setHidden(row == 2);
    // Two kinds per row: row 0 takes entries 0 and 1, row 1 takes 2 and 3, row 2 takes 4 alone.
    // Rows are expected to be 0 to 2, since the index is not checked here.
    const auto& leftKind = AssetKinds::entry(static_cast<int>(2 * row));
    left_.image->setImage(gfx::Image::imageNamed(leftKind.icon));
    left_.top->setText(std::string(leftKind.name));
    const bool pair = row < 2;
    // The views are set both ways, not just hidden, because a cell last used for row 2 may come
    // back for a full row. The casts give the list a single element type.
    for (auto* view : { static_cast<ui::View*>(right_.image.get()), static_cast<ui::View*>(right_.top.get()),
             static_cast<ui::View*>(right_.middle.get()), static_cast<ui::View*>(right_.bottom.get()) })
        view->setHidden(!pair);
    middleLine_->setHidden(!pair);
    if (pair) {
        const auto& rightKind = AssetKinds::entry(static_cast<int>(2 * row + 1));
        right_.image->setImage(gfx::Image::imageNamed(rightKind.icon));
        right_.top->setText(std::string(rightKind.name));
    }
}

void AssetsTwoTableViewCell::setCellContent(const ui::IndexPath& indexPath, bool hidden,
    const AssetsDTO& assets, const AnalysisAssetDTO& analysis, const AnalysisShouYiDTO&)
{
    using namespace AssetKinds;
    const long row = indexPath.row;
    common(row);
    // The placeholder test looks at the incoming text, not at the masked result, so size and
    // colour follow the data and not the hidden flag.
    auto amount = [&](Tile& tile, int kind, const std::string& text) {
        tile.middle->setText(maskedAmount(kind, text, hidden));
        const bool placeholder = isPlaceholder(kind, text);
        tile.middle->setFont(gfx::Font::systemFontOfSize(placeholder ? 13 : 16));
        tile.middle->setTextColor(placeholder ? grey() : darkText());
    };
    // Shows the line again before writing it, since an earlier use as row 0 hides the left one.
    auto income = [&](Tile& tile, int kind, const std::string& text) {
        tile.bottom->setHidden(false);
        tile.bottom->setText(incomeLine(kind, text, hidden));
    };
    switch (row) {
    case 0:
        amount(left_, Balance, assets.accountBalance_useAmt);
        // The balance has no income line.
        left_.bottom->setHidden(true);
        amount(right_, Zoz, analysis.analysisZoz);
        income(right_, Zoz, analysis.zozIncome_yesterdayIncome);
        break;
    case 1:
        amount(left_, Period, analysis.analysisPeriod);
        income(left_, Period, analysis.periodIncome_yesterdayIncome);
        amount(right_, Fund, analysis.analysisFund);
        income(right_, Fund, analysis.fundIncome_yesterdayIncome);
        break;
    // Row 2 lands here. Only the left tile is filled, as common() has already hidden the right
    // one's icon and labels.
    default:
        amount(left_, Crowdfunding, assets.myAssert_totleAssert);
        income(left_, Crowdfunding, assets.myAssert_yesterdayProfit);
        break;
    }
}

void AssetsTwoTableViewCell::setCellNoLoginConten(const ui::IndexPath& indexPath)
{
    const long row = indexPath.row;
    common(row);
    // Slogans use the same small grey style as placeholders; setCellContent() sets font and colour
    // again when figures return.
    for (Tile* tile : { &left_, &right_ }) {
        tile->middle->setFont(gfx::Font::systemFontOfSize(13));
        tile->middle->setTextColor(AssetKinds::grey());
    }
    left_.middle->setText(std::string(AssetKinds::entry(static_cast<int>(2 * row)).slogan));
    // The check on the row keeps row 2 from asking for entry 5, which has no tile.
    right_.middle->setText(
        row < 2 ? std::string(AssetKinds::entry(static_cast<int>(2 * row + 1)).slogan) : std::string());
}

void AssetsTwoTableViewCell::setCellBtn(const ui::IndexPath& indexPath)
{
    // Row 1 gives 1001 and 2001. The content methods leave the tags alone, so a cell moved to
    // another row needs this call too, or its taps would report the former row.
    left_.button->setTag(1000 + indexPath.row);
    right_.button->setTag(2000 + indexPath.row);
}

void AssetsTwoTableViewCell::leftAndRightBtnTouch(ui::Button& sender)
{
    if (auto delegate = delegate_.lock())
        delegate->touchAllBtnInput(sender);
}
