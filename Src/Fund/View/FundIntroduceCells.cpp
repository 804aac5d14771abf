/*
 * Lays out the head and foot cells of the fund introduction with fixed frames computed from the
 * screen width. The `create` functions construct a cell, then call `install` and `build`, so the
 * subviews exist before a caller can reach them. The head cell starts with blank fund yields,
 * which `setfundSevenDayProfit` fills in later, while the bank row is complete from the start. In
 * the foot cell both buttons lead to `buttonTouched`, which passes the touched one to the owner's
 * block.
 */
#include "Src/Fund/View/FundIntroduceCells.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

#include <cstdio>

using namespace platform;

namespace {

bool narrowScreen()
{
    // A width of exactly 320 counts as narrow; the heights and the spacing of both cells follow
    // this one test, so a cell and its contents stay matched.
    return ui::Screen::mainScreen().bounds().size.width <= 320;
}

std::shared_ptr<ui::Label> makeLabel(
    const gfx::Rect& frame, const std::string& text, double size, unsigned color, ui::View& parent)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(gfx::Color::fromHex(color));
    label->setBackgroundColor(gfx::Color::clearColor());
    parent.addSubview(label);
    return label;
}

} // namespace

std::shared_ptr<FundIntroduceTopCell> FundIntroduceTopCell::create()
{
    auto cell = std::shared_ptr<FundIntroduceTopCell>(new FundIntroduceTopCell());
    cell->install();
    cell->build();
    return cell;
}

double FundIntroduceTopCell::height()
{
    // Must stay larger than the end of the last bar in `build`: 10 + 60 + 2 × 50 + 24 + 6 = 200 of
    // 230 on a narrow screen, 20 + 60 + 2 × 58 + 24 + 6 = 226 of 260 otherwise.
    return narrowScreen() ? 230 : 260;
}

FundIntroduceTopCell::FundIntroduceTopCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void FundIntroduceTopCell::build()
{
    setBackgroundColor(gfx::Color::clearColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    content.setBackgroundColor(gfx::Color::fromHex(0x2D83D3));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const double top = narrowScreen() ? 10 : 20;
    makeLabel({ { 20, top }, { width - 40, 24 } }, "澄苑 · 收益比一比", 18, 0xFFFFFF, content);
    makeLabel({ { 20, top + 26 }, { width - 40, 18 } }, "七日年化收益率", 13, 0xDDEEFF, content);
    // Adds a name, a right-aligned value and a bar beneath them. `value` and `bar` are references
    // to the caller's members, so the call also fills those members, and they can be used only
    // after it.
    auto row = [&](double y, const std::string& name, std::shared_ptr<ui::Label>& value,
                   std::shared_ptr<ui::ProgressView>& bar, unsigned tint) {
        makeLabel({ { 20, y }, { 150, 18 } }, name, 14, 0xFFFFFF, content);
        value = makeLabel({ { width - 170, y }, { 150, 18 } }, "", 14, 0xFFFFFF, content);
        value->setTextAlignment(gfx::TextAlignment::Right);
        bar = ui::ProgressView::create(gfx::Rect { { 20, y + 24 }, { width - 40, 6 } });
        bar->setProgressTintColor(gfx::Color::fromHex(tint));
        content.addSubview(bar);
    };
    const double first = top + 60;
    const double step = narrowScreen() ? 50 : 58;
    row(first, "广发货币基金", guangfaProfit_, guangfaProgress_, 0xFAB100);
    row(first + step, "汇添富货币基金", huitianfuProfit_, huitianfuProgress_, 0xFAB100);
    row(first + 2 * step, "银行活期存款", bankProfit_, bankProgress_, 0xAAAAAA);
    guangfaProfit_->setAccessibilityIdentifier("fundIntroduce.guangfa");
    huitianfuProfit_->setAccessibilityIdentifier("fundIntroduce.huitianfu");
    bankProfit_->setText(std::string(kBankText));
    bankProgress_->setProgress(kBankProgress, false);
}

void FundIntroduceTopCell::setfundSevenDayProfit(const std::string& guangfa, const std::string& huitianfu)
{
    auto show = [](const std::string& yield, ui::ProgressView& bar, ui::Label& label) {
        // The yield is a fraction: "0.0456" sets the bar to 0.456 and the label to "4.5600%". The
        // factor 10 keeps the bars on the same scale as the bank's, where 0.35% is 0.0035 and
        // gives 0.035.
        const float value = static_cast<float>(FundDetailFormat::number(yield));
        bar.setProgress(static_cast<double>(value * 10.0f), false);
        char text[64];
        std::snprintf(text, sizeof text, "%.4f%%", static_cast<double>(value * 100.0f));
        label.setText(std::string(text));
    };
    show(guangfa, *guangfaProgress_, *guangfaProfit_);
    show(huitianfu, *huitianfuProgress_, *huitianfuProfit_);
    bankProgress_->setProgress(kBankProgress, false);
    bankProfit_->setText(std::string(kBankText));
}

std::shared_ptr<FundIntroduceFootCell> FundIntroduceFootCell::create()
{
    auto cell = std::shared_ptr<FundIntroduceFootCell>(new FundIntroduceFootCell());
    cell->install();
    // `build` calls `shared_from_this`, so it has to wait until the shared_ptr above owns the
    // cell; it cannot move into the constructor.
    cell->build();
    return cell;
}

double FundIntroduceFootCell::height()
{
    // Leaves room below the agreements link, which ends at 204 on a narrow screen (30 + 60 + 30 +
    // 44 + 16 + 24) and at 224 otherwise.
    return narrowScreen() ? 300 : 340;
}

FundIntroduceFootCell::FundIntroduceFootCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
}

void FundIntroduceFootCell::build()
{
    auto& content = *contentView();
    content.setBackgroundColor(gfx::Color::fromHex(0xF7F7F7));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const double spacing = narrowScreen() ? 30 : 40;
    reminderLabel_ = makeLabel({ { 20, spacing - 10 }, { width - 40, 72 } },
        "澄苑是普路摩钱包的余额增值服务，转入资金即购买货币基金，每日享收益，可随时转出、用于支付。", 14,
        0x666666, content);
    reminderLabel_->setNumberOfLines(0);
    // The cell holds its buttons and they hold their actions; a strong pointer captured there
    // would close a cycle and keep the cell alive.
    std::weak_ptr<FundIntroduceFootCell> weak
        = std::static_pointer_cast<FundIntroduceFootCell>(shared_from_this());
    auto button = [&](const std::string& title, int tag) {
        auto b = ui::Button::create({});
        b->setTitle(title);
        b->setTag(tag);
        b->addAction(
            [weak](ui::Control& control) {
                // The cast holds because this action is added to nothing but the buttons made
                // here.
                if (auto self = weak.lock())
                    self->buttonTouched(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        content.addSubview(b);
        return b;
    };
    startMakeMoneyBtn_ = button("立即开启", kStartTag);
    // With a spacing of 30 the button starts at 120, clear of the reminder, which runs from 20 to
    // 92.
    startMakeMoneyBtn_->setFrame({ { 20, spacing + 60 + spacing }, { width - 40, 44 } });
    startMakeMoneyBtn_->setBackgroundColor(gfx::Color::fromHex(0xF2B100));
    startMakeMoneyBtn_->setTitleColor(gfx::Color::whiteColor());
    startMakeMoneyBtn_->layer().setCornerRadius(5);
    startMakeMoneyBtn_->setAccessibilityIdentifier("fundIntroduce.start");
    chengyuProtocol_ = button("《澄苑关联基金协议》", kProtocolTag);
    chengyuProtocol_->setFrame({ { (width - 220) / 2, spacing + 60 + spacing + 44 + 16 }, { 220, 24 } });
    chengyuProtocol_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    chengyuProtocol_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    chengyuProtocol_->setAccessibilityIdentifier("fundIntroduce.protocol");
}

void FundIntroduceFootCell::buttonTouched(ui::Button& button)
{
    // Without a block the touch is ignored.
    if (startMakeMoneyBlock)
        startMakeMoneyBlock(button);
}
