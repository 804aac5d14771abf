#include "Src/Assets/View/AssetsPublicTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/View/AssetsCellParts.h"

using namespace platform;

std::shared_ptr<AssetsPublicTableViewCell> AssetsPublicTableViewCell::create()
{
    std::shared_ptr<AssetsPublicTableViewCell> cell(new AssetsPublicTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

AssetsPublicTableViewCell::AssetsPublicTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void AssetsPublicTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::whiteColor());
    leftLb_ = AssetsCellParts::label(15, AssetKinds::darkText(), contentView());
    rightLb_ = AssetsCellParts::label(16, AssetKinds::orange(), contentView());
    rightLb_->setTextAlignment(gfx::TextAlignment::Right);
}

void AssetsPublicTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    leftLb_->setFrame({ { 15, 0 }, { 140, 44 } });
    rightLb_->setFrame({ { 150, 0 }, { width - 165, 44 } });
}

void AssetsPublicTableViewCell::setCellContent(const ui::IndexPath&, const AnalysisShouYiDTO& income)
{
    leftLb_->setText(std::string("历史累计收益"));
    rightLb_->setText(income.income_sumIncome);
    rightLb_->setFont(gfx::Font::systemFontOfSize(16));
    if (!line_) {
        line_ = AssetsCellParts::line(contentView());
        line_->setFrame({ { 0, 44.5 }, { bounds().size.width, 0.5 } });
    }
}
