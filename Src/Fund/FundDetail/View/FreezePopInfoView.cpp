#include "Src/Fund/FundDetail/View/FreezePopInfoView.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

#include <algorithm>

using namespace platform;

std::shared_ptr<FreezePopInfoView> FreezePopInfoView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<FreezePopInfoView>(new FreezePopInfoView(frame));
}

FreezePopInfoView::FreezePopInfoView(const gfx::Rect& frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clearColor());
}

void FreezePopInfoView::setPostDTO(const std::shared_ptr<FundDetailDTO>& item)
{
    if (item == postDTO_)
        return;
    postDTO_ = item;
    const auto children = subviews();
    for (const auto& subview : children)
        subview->removeFromSuperview();
    endDateLbl_.reset();
    if (!item)
        return;
    const gfx::Font font = gfx::Font::systemFontOfSize(14);
    const double line = font.lineHeight();
    auto row = [&](const char* caption, const std::string& value, double y, double height) {
        auto captionLabel = ui::Label::create({ { 15, y }, { 80, line } });
        captionLabel->setText(std::string(caption));
        captionLabel->setFont(font);
        captionLabel->setTextColor(gfx::Color::fromHex(0x333333));
        addSubview(captionLabel);
        auto valueLabel = ui::Label::create({ { 101, y }, { 190, height } });
        valueLabel->setText(value);
        valueLabel->setFont(font);
        valueLabel->setTextColor(gfx::Color::fromHex(0x666666));
        valueLabel->setBackgroundColor(gfx::Color::clearColor());
        addSubview(valueLabel);
        return valueLabel;
    };
    const double titleHeight = std::max(line,
        std::min(40.0, heightWithFont(item->freezeTitle(), font, 190, gfx::LineBreakMode::CharWrap).height));
    titleLbl_ = row("商 品 名 称:", item->freezeTitle(), 0, titleHeight);
    titleLbl_->setNumberOfLines(0);
    double y = titleHeight + 8;
    amountLbl_ = row("冻 结 金 额:", FundDetailFormat::yuanText(item->freezeAmount()) + "元", y, line);
    y += line + 8;
    timeLbl_ = row("冻 结 时 间:", item->freezeDays() + "天", y, line);
    y += line + 8;
    if (FundDetailFormat::length(item->freezeEndDate()) > 10)
        endDateLbl_ = row("冻结到期日:", FundDetailFormat::prefix(item->freezeEndDate(), 10), y, line);
}
