/*
 * Wraps a photo card in a table row: create() makes the card without a model, a later bind hands
 * the row's model on to it, and each layout pass sizes it from the row's bounds.
 */
#include "Src/Global/CertificatePhoto/SeniorRealNameCell.h"

#include "Platform/Graphics/Color.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreviewView.h"

using namespace platform;

std::shared_ptr<SeniorRealNameCell> SeniorRealNameCell::create()
{
    auto cell = std::shared_ptr<SeniorRealNameCell>(new SeniorRealNameCell());
    cell->install();
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->preview_ = PersonalFilePreviewView::create();
    cell->preview_->layer().setCornerRadius(6);
    // The picture is a subview of the card, so the corner radius needs clipping to round it too.
    cell->preview_->setClipsToBounds(true);
    cell->preview_->setUserInteractionEnabled(false);
    cell->contentView()->addSubview(cell->preview_);
    return cell;
}

SeniorRealNameCell::SeniorRealNameCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

void SeniorRealNameCell::bindDataWithViewModel(std::shared_ptr<PersonalFilePreViewModel> model)
{
    preview_->bindDataWithViewModel(std::move(model));
}

void SeniorRealNameCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = bounds().size;
    // A row of 320 by 180 gives a card at (10, 10) measuring 300 by 160.
    preview_->setFrame({ { (size.width - 300) / 2, 10 }, { 300, size.height - 20 } });
}
