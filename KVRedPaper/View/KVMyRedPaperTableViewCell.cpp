#include "KVRedPaper/View/KVMyRedPaperTableViewCell.h"

#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

KVMyRedPaperTableViewCell::KVMyRedPaperTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<KVMyRedPaperTableViewCell> KVMyRedPaperTableViewCell::create()
{
    std::shared_ptr<KVMyRedPaperTableViewCell> cell(new KVMyRedPaperTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

void KVMyRedPaperTableViewCell::build()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    auto content = contentView();
    auto label = [&](const Rect& frame, const char* colour, double size) {
        auto made = platform::ui::Label::create(frame);
        made->setTextColor(redPaperColor(colour));
        made->setFont(Font::systemFontOfSize(size));
        made->setBackgroundColor(Color::clearColor());
        content->addSubview(made);
        return made;
    };
    iconImageView_ = platform::ui::ImageView::create(Rect(14, 14, 17, 17));
    content->addSubview(iconImageView_);
    labName_ = label(Rect(36, 12, 150, 21), "333333", 15);
    labName_->setAdjustsFontSizeToFitWidth(true);
    labTime_ = label(Rect(14, 39, 150, 21), "999999", 12);
    labTime_->setAdjustsFontSizeToFitWidth(true);
    labMoney_ = label(Rect(W - 115, 12, 100, 21), "333333", 12);
    labMoney_->setTextAlignment(platform::gfx::TextAlignment::Right);
    labPayMoney_ = label(Rect(W - 115, 39, 100, 21), "999999", 12);
    labPayMoney_->setTextAlignment(platform::gfx::TextAlignment::Right);
    imagechai_ = platform::ui::ImageView::create(Rect(0, 0, 12, 14));
    imagechai_->setContentMode(platform::ui::ContentMode::Center);
    imagechai_->setHidden(true);
    content->addSubview(imagechai_);
    hideIconImageView_ = platform::ui::ImageView::create(Rect(0, 0, 14, 14));
    hideIconImageView_->setImage(redPaperImage("myredpaper_hide_iocn"));
    hideIconImageView_->setHidden(true);
    content->addSubview(hideIconImageView_);
    auto separator = platform::ui::ImageView::create(Rect(0, 69.5, W, 0.5));
    separator->setBackgroundColor(redPaperColor("dddddd"));
    content->addSubview(separator);
}

void KVMyRedPaperTableViewCell::setListInfoDTO(const KVMyRedPaperListInfoDTO& info)
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    const bool people = info.hbType == "1";
    iconImageView_->setImage(redPaperImage(people ? "myRedPaper_person_icon" : "myRedPaper_time_icon"));
    // The name without its first three characters (the kind); a shorter name shows nothing.
    const long length = platform::Text::length(info.hongbaoName);
    labName_->setText(length > 3 ? platform::Text::substringFrom(info.hongbaoName, 3) : std::string());
    auto fit = [](platform::ui::Label& label, double rightEdge) {
        label.sizeToFit();
        auto frame = label.frame();
        frame.size.height = 21;
        if (rightEdge > 0)
            frame.origin.x = rightEdge - frame.size.width;
        label.setFrame(frame);
    };
    fit(*labName_, 0);
    labTime_->setText(info.createdTime);
    fit(*labTime_, 0);
    labPayMoney_->setText("-" + info.payedAmount + "元");
    fit(*labPayMoney_, W - 14);
    const auto& s = info.subTaskStatus;
    if (s == "13" || s == "15" || s == "16" || s == "98") {
        labMoney_->setText("+" + info.getAmount + "元");
        labMoney_->setTextColor(redPaperColor("f15641"));
        labMoney_->setFont(Font::systemFontOfSize(15));
    } else {
        labMoney_->setText(info.subTaskStatusString.value_or(""));
        labMoney_->setTextColor(redPaperColor("333333"));
        labMoney_->setFont(Font::systemFontOfSize(12));
    }
    fit(*labMoney_, W - 14);
    imagechai_->setHidden(info.isReceive != "0");
    if (info.isReceive == "0") {
        imagechai_->setImage(redPaperImage(people ? "hall_chai" : "myRedPaper_qiang_icon"));
        imagechai_->setFrame(Rect(labMoney_->frame().origin.x - 17, labName_->frame().origin.y + 3, 12, 14));
    }
    hideIconImageView_->setHidden(info.showType != "0");
    if (info.showType == "0")
        hideIconImageView_->setFrame(
            Rect(labName_->frame().maxX() + 5, labName_->frame().origin.y + 3, 14, 14));
}
