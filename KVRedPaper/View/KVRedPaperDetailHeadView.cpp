#include "KVRedPaper/View/KVRedPaperDetailHeadView.h"

#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/ZDProgressView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <cmath>
#include <cstdio>

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperDetailHeadView> KVRedPaperDetailHeadView::initWithFrame(
    const Rect& frame, const KVRedPaperDetailDTO& dto)
{
    std::shared_ptr<KVRedPaperDetailHeadView> view(new KVRedPaperDetailHeadView(frame));
    view->build(dto);
    return view;
}

void KVRedPaperDetailHeadView::build(const KVRedPaperDetailDTO& dto)
{
    const double W = frame().size.width;
    char text[96];
    std::snprintf(text, sizeof text, "%.2f", dto.singleAmount);
    strAssignmentMoney_ = text;
    setBackgroundColor(redPaperColor("ffe7b8"));
    const bool time = dto.hbType == "2";
    auto icon = platform::ui::ImageView::create(Rect(14, 25, 50, 50));
    icon->setContentMode(platform::ui::ContentMode::Center);
    icon->setImage(redPaperImage(time ? "redpaper_hall_time" : "redpaper_hall_person"));
    addSubview(icon);
    labType_ = platform::ui::Label::create(Rect(16, 53, 46, 11));
    labType_->setText(time ? "时间场" : "人数场");
    labType_->setTextColor(redPaperColor("ffd96b"));
    labType_->setFont(Font::systemFontOfSize(11));
    labType_->setTextAlignment(platform::gfx::TextAlignment::Center);
    addSubview(labType_);
    labTitle_ = platform::ui::Label::create(Rect(74, 20, 135, 15));
    labTitle_->setText(dto.orderName);
    labTitle_->setFont(Font::systemFontOfSize(15));
    labTitle_->setTextColor(redPaperColor("333333"));
    labTitle_->sizeToFit();
    addSubview(labTitle_);
    const std::string price = strAssignmentMoney_ + "元参与";
    platform::gfx::AttributedString priceText(
        price, { .font = Font::systemFontOfSize(12), .foregroundColor = redPaperColor("666666") });
    priceText.addAttributes({ .foregroundColor = redPaperColor("f15641") },
        { 0, platform::Text::length(strAssignmentMoney_) + 1 });
    auto labPrice = platform::ui::Label::create(Rect(74, 42, 75, 30));
    labPrice->setAttributedText(priceText);
    labPrice->sizeToFit();
    addSubview(labPrice);
    std::snprintf(text, sizeof text, "最高可得%.2f元", static_cast<double>(dto.maxGetAmount));
    platform::gfx::AttributedString topText(
        text, { .font = Font::systemFontOfSize(12), .foregroundColor = redPaperColor("f15641") });
    topText.addAttributes({ .foregroundColor = redPaperColor("666666") }, { 0, 4 });
    auto labTop = platform::ui::Label::create(Rect(labPrice->frame().maxX() + 10, 42, 100, 14));
    labTop->setAttributedText(topText);
    labTop->sizeToFit();
    addSubview(labTop);
    if (dto.showType == "0") {
        auto hidden = platform::ui::ImageView::create(Rect(labTitle_->frame().maxX() + 2, 23, 14, 14));
        hidden->setImage(redPaperImage("myredpaper_hide_iocn"));
        hidden->setContentMode(platform::ui::ContentMode::Center);
        addSubview(hidden);
    }
    if (dto.hbType == "1" || time) {
        progress_ = ZDProgressView::initWithFrame(time ? Rect(74, 62, 120, 18) : Rect(74, 65, 120, 12));
        progress_->setNoColor(redPaperColor("ffc4bc"));
        progress_->setPrsColor(redPaperColor("f15641"));
        progress_->setTextFont(Font::systemFontOfSize(11));
        if (time) {
            progress_->setProgress(1);
            progress_->setText(
                dto.redPaperNum == "0" ? "参与即可领取红包" : dto.redPaperNum + "个红包，先抢先得");
        } else {
            std::snprintf(text, sizeof text, "%ld/%ld人", static_cast<long>(dto.participatedNum),
                static_cast<long>(dto.personNum));
            progress_->setText(text);
            progress_->setProgress(ZDProgressView::progressOf(dto.participatedNum, dto.personNum));
        }
        addSubview(progress_);
    }
    labCode_ = platform::ui::Label::create(Rect(W - 100, 62, 80, 18));
    labCode_->setText(" 暗号：" + dto.secretCode + " ");
    labCode_->setFont(Font::systemFontOfSize(12));
    labCode_->setTextColor(redPaperColor("f15641"));
    labCode_->layer().setCornerRadius(3);
    labCode_->layer().setBorderWidth(1);
    labCode_->layer().setBorderColor(redPaperColor("f15641"));
    labCode_->sizeToFit();
    addSubview(labCode_);
    const auto mode = platform::ui::Screen::mainScreen().currentModeSize();
    const bool narrow = std::lround(mode.width) == 640
        && (std::lround(mode.height) == 960 || std::lround(mode.height) == 1136);
    auto launcher
        = platform::ui::Label::create(narrow ? Rect(W - 94, 15, 80, 30) : Rect(W - 114, 15, 100, 30));
    launcher->setText(dto.promoterUserAlias);
    launcher->setTextAlignment(platform::gfx::TextAlignment::Right);
    launcher->setTextColor(redPaperColor("666666"));
    launcher->setFont(Font::systemFontOfSize(12));
    addSubview(launcher);
}
