#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"

#include <map>

namespace {

// The screen-height rule of the two-top-pictures row: H x 130 / 667 + 82.
constexpr double kFloorHeightByScreenHeight = -1;

const std::map<std::string, KVHomeFloorBaseTableViewCell::Family>& floorFamilies()
{
    static const std::map<std::string, KVHomeFloorBaseTableViewCell::Family> families {
        { "left1right2_d", { "KVFloor1TableViewCell", 176.64, 160, 136, { { 1, 0 }, { 2, 1 }, { 3, 2 } } } },
        { "l1r1ltextrimg_d", { "KVFloor2TableViewCell", 95, 95, 95, { { 1, 0 }, { 2, 1 } } } },
        { "l1r1toptext_d", { "KVFloor3TableViewCell", 176.64, 160, 160, { { 1, 0 }, { 2, 1 } } } },
        { "l1r1topimage_d",
            { "KVFloor4TableViewCell", kFloorHeightByScreenHeight, kFloorHeightByScreenHeight,
                kFloorHeightByScreenHeight, { { 1, 0 }, { 2, 1 } } } },
        { "l1r1allimage_d", { "KVFloor5TableViewCell", 158, 158, 158, { { 1, 0 }, { 2, 1 } } } },
        { "singleimage_m", { "KVSingleIImageTableViewCell", 77.28, 70, 59.5, { { 0, 0 } } } },
        { "l1r1limgrimg_d", { "KVTwoImageTableViewCell", 88.32, 80, 68, { { 1, 0 }, { 2, 1 } } } },
        { "threeimage_d",
            { "KVThreeImageFloorTableViewCell", 143.52, 130, 110.5, { { 1, 0 }, { 2, 1 }, { 3, 2 } } } },
        { "l1r1ltextrtext_d", { "KVLTextRTextTableViewCell", 176.64, 160, 136, { { 1, 0 }, { 2, 2 } } } },
        { "l1r2ltextrimg_d",
            { "KVLTextRTwoImageTableViewCell", 176.64, 160, 136, { { 1, 0 }, { 2, 2 }, { 3, 3 } } } },
    };
    return families;
}

} // namespace

const KVHomeFloorBaseTableViewCell::Family* KVHomeFloorBaseTableViewCell::familyForCode(
    const std::string& modelFullCode)
{
    const auto& families = floorFamilies();
    auto found = families.find(modelFullCode);
    return found == families.end() ? nullptr : &found->second;
}

double KVHomeFloorBaseTableViewCell::heightOfCell(
    const std::string& modelFullCode, double screenWidth, double screenHeight)
{
    if (modelFullCode == "toptitledetail" || modelFullCode == "singletextdetail")
        return 40;
    const Family* family = familyForCode(modelFullCode);
    if (!family)
        return 0;
    // Screen classes by width: 414 points and more large, 375 medium, narrower small.
    const double height
        = screenWidth >= 414 ? family->large : (screenWidth >= 375 ? family->medium : family->small);
    if (height == kFloorHeightByScreenHeight)
        return screenHeight * 130 / 667 + 82;
    return height;
}

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVHomeFloorBaseTableViewCell::create(
    const std::string& modelFullCode)
{
    auto cell
        = std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVHomeFloorBaseTableViewCell(modelFullCode));
    cell->install();
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const Family* family = familyForCode(modelFullCode);
    if (family) {
        std::weak_ptr<KVHomeFloorBaseTableViewCell> weak = cell;
        for (std::size_t i = 0; i < family->areas.size(); ++i) {
            auto button = platform::ui::Button::create();
            button->setBackgroundColor(platform::gfx::Color::whiteColor());
            button->setTitleColor(platform::gfx::Color::fromHex(0x353D44));
            button->addAction(
                [weak, i](platform::ui::Control&) {
                    if (auto self = weak.lock())
                        self->areaTapped(i);
                },
                platform::ui::ControlEventTouchUpInside);
            cell->contentView()->addSubview(button);
            cell->buttons_.push_back(button);
        }
    }
    return cell;
}

KVHomeFloorBaseTableViewCell::KVHomeFloorBaseTableViewCell(const std::string& modelFullCode)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, modelFullCode + "Identifier")
    , modelFullCode_(modelFullCode)
{
}

std::shared_ptr<platform::ui::Button> KVHomeFloorBaseTableViewCell::areaButton(std::size_t index) const
{
    return index < buttons_.size() ? buttons_[index] : nullptr;
}

void KVHomeFloorBaseTableViewCell::updateCellWithDTO(
    const std::shared_ptr<KVHomeModuleDTO>& dto, TapFloorAreaAction action)
{
    const Family* family = familyForCode(modelFullCode_);
    const std::size_t needed = KVHomeModuleDTO::cellKindForCode(modelFullCode_).minimumElements;
    const bool filled = family && dto && dto->elementInfoArr.size() >= needed && needed > 0;
    // An unfilled row must not answer or show what an earlier module left.
    dto_ = filled ? dto : nullptr;
    if (!filled)
        actionBlock_ = nullptr;
    else if (action)
        actionBlock_ = std::move(action);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        std::string text;
        if (filled) {
            const auto& element = dto->elementInfoArr[family->areas[i].element];
            if (element && element->title)
                text = *element->title;
        }
        buttons_[i]->setTitle(text);
    }
    setNeedsLayout();
}

void KVHomeFloorBaseTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (buttons_.empty())
        return;
    const auto size = contentView()->bounds().size;
    const double gap = 0.5;
    const double width = (size.width - gap * static_cast<double>(buttons_.size() - 1))
        / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame({ { static_cast<double>(i) * (width + gap), 0 }, { width, size.height } });
}

void KVHomeFloorBaseTableViewCell::areaTapped(std::size_t index)
{
    const Family* family = familyForCode(modelFullCode_);
    if (!family || !dto_ || !actionBlock_ || index >= family->areas.size())
        return;
    const auto& area = family->areas[index];
    if (area.element >= dto_->elementInfoArr.size())
        return;
    // A copy: the block may refill this cell.
    auto action = actionBlock_;
    action(area.area, dto_->elementInfoArr[area.element]);
}

std::shared_ptr<KVFloorHeaderTableViewCell> KVFloorHeaderTableViewCell::create()
{
    auto cell = std::shared_ptr<KVFloorHeaderTableViewCell>(new KVFloorHeaderTableViewCell());
    cell->install();
    cell->titleLabel_ = platform::ui::Label::create();
    cell->titleLabel_->setFont(platform::gfx::Font::systemFontOfSize(15));
    cell->titleLabel_->setTextColor(platform::gfx::Color::fromHex(0x353D44));
    cell->contentView()->addSubview(cell->titleLabel_);
    cell->moreLabel_ = platform::ui::Label::create();
    cell->moreLabel_->setFont(platform::gfx::Font::systemFontOfSize(12));
    cell->moreLabel_->setTextColor(platform::gfx::Color::fromHex(0x999999));
    cell->moreLabel_->setText("更多");
    cell->contentView()->addSubview(cell->moreLabel_);
    return cell;
}

KVFloorHeaderTableViewCell::KVFloorHeaderTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, "KVFloorHeaderTableViewCellIdentifier")
{
}

void KVFloorHeaderTableViewCell::updateCellWithDTO(const std::shared_ptr<KVHomeModuleDTO>& dto)
{
    const std::shared_ptr<KVElementDTO> element
        = dto && !dto->elementInfoArr.empty() ? dto->elementInfoArr.front() : nullptr;
    titleLabel_->setText(element && element->title ? *element->title : std::string());
    moreLabel_->setHidden(!element || element->linkType == KVElementDTO::kLinkTypeNone);
}

void KVFloorHeaderTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    titleLabel_->setFrame({ { 14, 0 }, { size.width - 80, size.height } });
    moreLabel_->setFrame({ { size.width - 60, 0 }, { 46, size.height } });
}
