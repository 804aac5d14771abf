/*
 * Builds a fixed-geometry 70-point row in code: the subviews get absolute frames once, from the
 * width passed to create(), and nothing here lays them out again. A background picture lies
 * directly in the content view, and a transparent container above it holds the pictures, labels
 * and separator. The row starts without data, so its owner fills it through the accessors.
 */
#include "KVRedPaper/View/KVRedPaperDetailTableViewCell.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

KVRedPaperDetailTableViewCell::KVRedPaperDetailTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<KVRedPaperDetailTableViewCell> KVRedPaperDetailTableViewCell::create(double width)
{
    // The cell gets its owner first, then install() and build() run in that order; build() fills
    // the content view and is meant to run once per cell.
    std::shared_ptr<KVRedPaperDetailTableViewCell> cell(new KVRedPaperDetailTableViewCell());
    cell->install();
    cell->build(width);
    return cell;
}

void KVRedPaperDetailTableViewCell::build(double W)
{
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clearColor());
    auto content = contentView();
    imageback_ = platform::ui::ImageView::create(Rect(0, 0, W, 70));
    imageback_->setImage(redPaperImage("redpaper_detailcellback"));
    content->addSubview(imageback_);
    viewback_ = platform::ui::View::create(Rect(0, 0, W, 70));
    content->addSubview(viewback_);
    // A 15-point margin above and below centres the 40-point picture in the 70-point row (15 + 40
    // + 15).
    imageHead_ = platform::ui::ImageView::create(Rect(30, 15, 40, 40));
    viewback_->addSubview(imageHead_);
    labNum_ = platform::ui::Label::create(Rect(80, 15, 120, 20));
    labNum_->setFont(Font::systemFontOfSize(14));
    labNum_->setTextColor(redPaperColor("ffe0a1"));
    labNum_->setAdjustsFontSizeToFitWidth(true);
    viewback_->addSubview(labNum_);
    labTime_ = platform::ui::Label::create(Rect(80, 38, 160, 18));
    labTime_->setFont(Font::systemFontOfSize(12));
    labTime_->setTextColor(redPaperColor("cf9700"));
    viewback_->addSubview(labTime_);
    // The right edge lies at W - 130 + 100 = W - 30, mirroring the left inset of 30. With W = 375
    // the amount spans 245 to 345 and its right-aligned digits end level with the separator.
    labMoney_ = platform::ui::Label::create(Rect(W - 130, 20, 100, 30));
    labMoney_->setFont(Font::systemFontOfSize(16));
    labMoney_->setTextColor(redPaperColor("ffe0a1"));
    labMoney_->setTextAlignment(platform::gfx::TextAlignment::Right);
    viewback_->addSubview(labMoney_);
    // Takes the last point of the row (69 to 70), so it relies on the table using a row height of
    // 70.
    labline_ = platform::ui::View::create(Rect(30, 69, W - 60, 1));
    labline_->setBackgroundColor(redPaperColor("dddddd"));
    viewback_->addSubview(labline_);
    imageMe_ = platform::ui::ImageView::create(Rect(0, 20, 10, 20));
    imageMe_->setImage(redPaperImage("redpaper_detail_me"));
    // This mark and the two below start hidden with the same origin, (0, 20). Code that reveals
    // more than one in a row has to move them apart first.
    imageMe_->setHidden(true);
    viewback_->addSubview(imageMe_);
    imageCrown_ = platform::ui::ImageView::create(Rect(0, 20, 20, 20));
    imageCrown_->setImage(redPaperImage("redpaper_detail_crown"));
    imageCrown_->setHidden(true);
    viewback_->addSubview(imageCrown_);
    imageBest_ = platform::ui::ImageView::create(Rect(0, 20, 20, 20));
    imageBest_->setImage(redPaperImage("redpaper_detail_best"));
    imageBest_->setHidden(true);
    viewback_->addSubview(imageBest_);
}
