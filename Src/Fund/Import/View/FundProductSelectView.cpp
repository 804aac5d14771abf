/*
 * Builds the fund choice in one of two shapes, a pair of tiles or a single one, and updates
 * selection and yield text. Both factories create tiles through the same helper, which ties a tap
 * to pressed(); that moves the selection and then tells the delegate. The methods that address the
 * pair change no tile in the single-tile shape, because those pointers stay null there.
 */
#include "Src/Fund/Import/View/FundProductSelectView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/Import/View/FundSelectButton.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/OpenAccoutDTO.h"

#include <cstdio>

using namespace platform;

// Needs a view already owned by a shared_ptr, since shared_from_this fails otherwise; the
// factories therefore call it after construction, and the constructor could not.
std::shared_ptr<FundSelectButton> FundProductSelectView::makeTile(
    const gfx::Rect& frame, long tag, const char* title)
{
    auto tile = FundSelectButton::initWithFrame(frame);
    tile->setTag(tag);
    tile->sevenDayLabel()->setText(title);
    tile->setAccessibilityIdentifier("fundSelect.tile" + std::to_string(tag));
    // The view owns the tile and the tile owns this action, so a strong pointer here would form a
    // cycle and neither would be freed.
    std::weak_ptr<FundProductSelectView> weak
        = std::static_pointer_cast<FundProductSelectView>(shared_from_this());
    tile->addAction(
        [weak, tag](ui::Control&) {
            if (auto view = weak.lock())
                view->pressed(tag);
        },
        ui::ControlEventTouchUpInside);
    addSubview(tile);
    return tile;
}

std::shared_ptr<FundProductSelectView> FundProductSelectView::initWithUserAccountUnopen()
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    auto view
        = std::shared_ptr<FundProductSelectView>(new FundProductSelectView({ { 0, 0 }, { width, 200 } }));
    view->setBackgroundColor(gfx::Color::whiteColor());
    view->tipLabel_ = ui::Label::create({ { 15, 10 }, { width - 30, 40 } });
    view->tipLabel_->setText("选择基金");
    view->tipLabel_->setFont(gfx::Font::systemFontOfSize(14));
    view->tipLabel_->setTextColor(gfx::Color::fromHex(0x111111));
    view->addSubview(view->tipLabel_);
    view->guangfaSelectButton_
        = view->makeTile({ { 10, 50 }, { width - 20, 70 } }, kGuangfaTag, "广发七日年化收益率");
    view->huitianfuSelectButton_
        = view->makeTile({ { 10, 125 }, { width - 20, 70 } }, kHuitianfuTag, "汇添富七日年化收益率");
    return view;
}

std::shared_ptr<FundProductSelectView> FundProductSelectView::initWithUserAccountSingleOpend(
    const FundHomeDTO& record)
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    auto view
        = std::shared_ptr<FundProductSelectView>(new FundProductSelectView({ { 0, 0 }, { width, 100 } }));
    view->setBackgroundColor(gfx::Color::whiteColor());
    // Any companyId other than "1" gets the second company's title.
    view->fundButton_ = view->makeTile({ { 10, 15 }, { width - 20, 70 } }, 0,
        record.companyId() == "1" ? "广发七日年化收益率" : "汇添富七日年化收益率");
    char rate[32];
    // The benefit is a fraction, shown as a percentage with four decimals: "0.04567" becomes
    // "4.5670%".
    std::snprintf(
        rate, sizeof rate, "%.4f%%", static_cast<double>(Text::floatValue(record.benefit()) * 100.0f));
    view->fundButton_->rateLabel()->setText(rate);
    view->fundButton_->setSelected(true);
    return view;
}

// Writes only the yield of the matching tile and leaves the selection alone. With another company
// id, or in the single-tile shape, tile stays null and nothing changes.
void FundProductSelectView::selectOpenAccountFund(const OpenAccoutDTO& record)
{
    std::shared_ptr<FundSelectButton> tile;
    if (record.companyId() == "1")
        tile = guangfaSelectButton_;
    else if (record.companyId() == "2")
        tile = huitianfuSelectButton_;
    if (!tile)
        return;
    char rate[32];
    // Two decimals here: "0.04567" becomes "4.57%".
    std::snprintf(rate, sizeof rate, "%.2f%%", Text::doubleValue(record.sevenDaysReturn()) * 100);
    tile->rateLabel()->setText(rate);
}

void FundProductSelectView::selectCompany(const std::string& companyId)
{
    // The two tiles are created together, so this one check covers the second pointer as well.
    if (!guangfaSelectButton_)
        return;
    guangfaSelectButton_->setSelected(companyId == "1");
    // An empty or unknown id marks the second tile, so one of the pair ends up selected whatever
    // the id.
    huitianfuSelectButton_->setSelected(companyId != "1");
}

void FundProductSelectView::pressed(long tag)
{
    // The selection changes before the delegate is called, so the delegate already sees the new
    // state. A single tile stays selected, and its tap is still reported, with tag 0.
    if (guangfaSelectButton_) {
        guangfaSelectButton_->setSelected(tag == kGuangfaTag);
        huitianfuSelectButton_->setSelected(tag != kGuangfaTag);
    }
    if (auto delegate = delegate_.lock())
        delegate->fundProductSelectView(*this, tag);
}
