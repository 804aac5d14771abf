#include "KVRedPaper/View/KVRedPaperAssignmentHallTableViewCell.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/ZDProgressView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Font;
using platform::gfx::Rect;

KVRedPaperAssignmentHallTableViewCell::KVRedPaperAssignmentHallTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<KVRedPaperAssignmentHallTableViewCell> KVRedPaperAssignmentHallTableViewCell::create()
{
    std::shared_ptr<KVRedPaperAssignmentHallTableViewCell> cell(new KVRedPaperAssignmentHallTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

void KVRedPaperAssignmentHallTableViewCell::build()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto content = contentView();
    auto label = [&](const Rect& frame, const char* colour, double size) {
        auto made = platform::ui::Label::create(frame);
        made->setTextColor(redPaperColor(colour));
        made->setFont(Font::systemFontOfSize(size));
        content->addSubview(made);
        return made;
    };
    auto image = [&](const Rect& frame, const char* name) {
        auto made = platform::ui::ImageView::create(frame);
        made->setContentMode(platform::ui::ContentMode::Center);
        if (name)
            made->setImage(redPaperImage(name));
        content->addSubview(made);
        return made;
    };
    imageType_ = image(Rect(14, 20, 50, 50), "redpaper_hall_person");
    labType_ = label(Rect(16, 48, 46, 11), "ffd96b", 11);
    labType_->setText("人数场");
    labType_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labTitle_ = label(Rect(74, 15, 135, 15), "333333", 15);
    labAverage_ = label(Rect(74, 40, 100, 14), "f15641", 14);
    labMax_ = label(Rect(174, 40, 100, 14), "f15641", 14);
    imageying_ = image(Rect(172, 19, 100, 14), "myredpaper_hide_iocn");
    imagechai_ = image(Rect(W - 32, 57, 18, 18), nullptr);
    labNum_ = label(Rect(W - 114, 15, 100, 30), "666666", 12);
    labNum_->setTextAlignment(platform::gfx::TextAlignment::Right);
    imageState_ = image(Rect(W - 54, 40, 40, 40), nullptr);
    zdProgressView_ = ZDProgressView::initWithFrame(Rect(74, 63, 110, 12));
    zdProgressView_->setProgress(0.5);
    zdProgressView_->setNoColor(redPaperColor("ffc4bc"));
    zdProgressView_->setPrsColor(redPaperColor("f15641"));
    zdProgressView_->setTextFont(Font::systemFontOfSize(11));
    content->addSubview(zdProgressView_);
    auto separator = label(Rect(0, 89.5, W, 0.5), "dddddd", 1);
    separator->setBackgroundColor(redPaperColor("dddddd"));
}
