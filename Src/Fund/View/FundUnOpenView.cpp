/*
 * Builds the subviews in fixed vertical bands, blue for the yield, white for the income, then a
 * note and two buttons, and leaves both figures blank. They stay blank until setSevenDayProfit
 * formats the raw strings into them. Touches take one path, from the button's action through
 * buttonTouch to fundImportBlock, where the receiver can tell the buttons apart by tag.
 */
#include "Src/Fund/View/FundUnOpenView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

#include <cstdio>

using namespace platform;

std::shared_ptr<FundUnOpenView> FundUnOpenView::create(const gfx::Rect& frame)
{
    // build has to wait until a shared_ptr owns the view, because it calls shared_from_this, which
    // throws inside the constructor.
    auto view = std::shared_ptr<FundUnOpenView>(new FundUnOpenView(frame));
    view->build();
    return view;
}

FundUnOpenView::FundUnOpenView(const gfx::Rect& frame)
    : CommonView(frame)
{
    setBackgroundColor(gfx::Color::fromHex(0xF7F7F7));
}

// The yield comes in as a fraction and is scaled to percent here: one read as 0.04321 gives
// "4.3210%".
std::string FundUnOpenView::profitText(const std::string& yield)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f%%", FundDetailFormat::number(yield) * 100);
    return buffer;
}

// Unlike the yield, this figure is not scaled: 1.2 gives "1.2000".
std::string FundUnOpenView::millionText(const std::string& income)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", FundDetailFormat::number(income));
    return buffer;
}

void FundUnOpenView::build()
{
    const double width = bounds().size.width;
    auto label = [&](gfx::Rect frame, const std::string& text, double size, unsigned color,
                     std::shared_ptr<ui::View> parent) {
        auto l = ui::Label::create(frame);
        l->setText(text);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(gfx::Color::fromHex(color));
        l->setTextAlignment(gfx::TextAlignment::Center);
        l->setBackgroundColor(gfx::Color::clearColor());
        parent->addSubview(l);
        return l;
    };
    backView_ = ui::View::create({ { 0, 0 }, { width, 155 } });
    backView_->setBackgroundColor(gfx::Color::fromHex(0x2D83D3));
    addSubview(backView_);
    label({ { 0, 20 }, { width, 18 } }, "七日年化收益率", 14, 0xDDEEFF, backView_);
    svenDayProfit_ = label({ { 0, 45 }, { width, 60 } }, "", 46, 0xFFFFFF, backView_);
    svenDayProfit_->setAccessibilityIdentifier("fundUnOpen.profit");
    auto middle = ui::View::create({ { 0, 155 }, { width, 66 } });
    middle->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(middle);
    label({ { 0, 10 }, { width, 18 } }, "每万份收益(元)", 13, 0x999999, middle);
    millionIncome_ = label({ { 0, 30 }, { width, 26 } }, "", 20, 0x333333, middle);
    millionIncome_->setAccessibilityIdentifier("fundUnOpen.million");
    // The white band ends at 155 + 66 = 221, so the note starts 20 below it. It hangs on the view
    // itself, and may wrap to two lines.
    label({ { 20, 241 }, { width - 40, 40 } }, "您尚未开通该基金账户，转入时将先为您开户", 13, 0x999999,
        std::static_pointer_cast<ui::View>(shared_from_this()))
        ->setNumberOfLines(2);
    // The view keeps its buttons and they keep their actions, so a strong capture here would form
    // a cycle and the view would never be freed.
    std::weak_ptr<FundUnOpenView> weak = std::static_pointer_cast<FundUnOpenView>(shared_from_this());
    auto button = [&](const std::string& title, int tag) {
        auto b = ui::Button::create({});
        b->setTitle(title);
        b->setTag(tag);
        b->addAction(
            [weak](ui::Control& control) {
                if (auto self = weak.lock())
                    self->buttonTouch(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        addSubview(b);
        return b;
    };
    importBtn_ = button("转入", kImportTag);
    importBtn_->setFrame({ { 20, 291 }, { width - 40, 44 } });
    importBtn_->setBackgroundColor(gfx::Color::fromHex(0xF2B100));
    importBtn_->setTitleColor(gfx::Color::whiteColor());
    importBtn_->layer().setCornerRadius(5);
    importBtn_->setAccessibilityIdentifier("fundUnOpen.import");
    protocolBtn_ = button("《基金服务协议》", kProtocolTag);
    protocolBtn_->setFrame({ { (width - 200) / 2, 350 }, { 200, 24 } });
    protocolBtn_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    protocolBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
}

// Needs the labels that build makes, so it works on any view that came from create. Each call
// replaces both texts.
void FundUnOpenView::setSevenDayProfit(const std::string& yield, const std::string& million)
{
    svenDayProfit_->setText(profitText(yield));
    millionIncome_->setText(millionText(million));
}

void FundUnOpenView::buttonTouch(ui::Button& button)
{
    // Calling an empty std::function throws, so a touch before the block is set is dropped.
    if (fundImportBlock)
        fundImportBlock(button);
}
