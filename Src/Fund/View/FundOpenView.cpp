/*
 * Shows the fund account's home page: yesterday's income, holdings, total income, yields and the
 * buttons for moving money in and out. `create` builds the whole view tree once with placeholder
 * texts; `updateFundInfo` later turns a record into display values through `textsFor` and writes
 * them into the existing views. `setIsPayFundSelect` changes the pay-fund switch on its own, apart
 * from the record. Touches go out through two blocks, one for buttons and one for the tappable
 * areas, with tags telling the senders apart.
 */
#include "Src/Fund/View/FundOpenView.h"

#include "KVCommonLibs/KVBase/Category/UIButton+TouchBlock.h"
#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"
#include "Src/Fund/Model/FundHomeDTO.h"

#include <cstdio>

using namespace platform;

namespace {

// `pattern` must take exactly one double. Text beyond 63 characters is cut off rather than written
// past the buffer.
std::string format(const char* pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Fen text as grouped yuan ("1,000.00").
std::string groupedYuan(double fen)
{
    // Amounts arrive in fen, so 123456 becomes 1234.56 before the formatter groups it.
    return KVNumberFormatter::formatterStringWithNumberValue(format("%.2f", fen / 100));
}

} // namespace

std::shared_ptr<FundOpenView> FundOpenView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<FundOpenView>(new FundOpenView(frame));
    // Must follow the construction above, because `build` calls `shared_from_this`.
    view->build();
    return view;
}

FundOpenView::FundOpenView(const gfx::Rect& frame)
    : CommonView(frame)
{
}

bool FundOpenView::holdingBlocksImport(const std::string& holdingFen)
{
    // Compared as numbers: 5,000,000.00 yuan and more cannot be bought into further.
    return FundDetailFormat::number(holdingFen) >= 500000000.0;
}

// Works from the record alone and touches no view, so the display rules can be followed apart from
// the layout. With a holding of "150000" and "50000" frozen, the holding reads "1,500.00", the
// available text "1,000.00可用", and both export and import are enabled.
FundOpenView::Texts FundOpenView::textsFor(const FundHomeDTO& record)
{
    Texts texts;
    const double yesterday = FundDetailFormat::number(record.yestodayIncome());
    // Zero and negative income share the placeholder. The font size travels with the text, since
    // the figure is drawn larger than the words.
    if (yesterday <= 0) {
        texts.yesterday = "暂无收益";
        texts.yesterdayFontSize = 50;
    } else {
        // Unlike the other amounts this one is not grouped: 123456 fen reads "1234.56".
        texts.yesterday = format("%.2f", yesterday / 100);
        texts.yesterdayFontSize = 70;
    }
    const double holding = FundDetailFormat::number(record.holdingFundAmount());
    const double frozen = FundDetailFormat::number(record.freezeAmount());
    texts.holding = groupedYuan(holding);
    // Without a frozen part the available sum equals the holding, so it is not shown a second
    // time.
    texts.availableHidden = frozen <= 0;
    if (!texts.availableHidden)
        texts.available = groupedYuan(holding - frozen) + "可用";
    // Export depends on what is left after the frozen part, so a fully frozen holding disables it;
    // the import limit below looks at the whole holding, frozen part included.
    texts.exportEnabled = holding - frozen > 0;
    texts.importEnabled = !holdingBlocksImport(record.holdingFundAmount());
    texts.income = groupedYuan(FundDetailFormat::number(record.incomeAmount()));
    // The seven-day yield is a fraction and is scaled to percent, "0.0456" giving "4.5600%"; the
    // income per ten thousand is shown as it comes, without the fen conversion.
    texts.sevenDayProfit = format("%.4f%%", FundDetailFormat::number(record.benefit()) * 100);
    texts.millionIncom = format("%.4f", FundDetailFormat::number(record.tenThoudBenefit()));
    return texts;
}

void FundOpenView::build()
{
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    // Captured by the button actions and tap handlers. The view holds those controls, so a strong
    // pointer in them would keep the view alive for good.
    std::weak_ptr<FundOpenView> weak = std::static_pointer_cast<FundOpenView>(shared_from_this());
    // Creates a button wired to `buttonTouched` but adds it to no parent and gives it no frame;
    // both are left to the code that calls this.
    auto button = [&](const std::string& title, int tag) {
        auto b = ui::Button::create({});
        b->setTitle(title);
        b->setTag(tag);
        b->addAction(
            [weak](ui::Control& control) {
                if (auto self = weak.lock())
                    self->buttonTouched(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        return b;
    };
    auto label = [](gfx::Rect frame, const std::string& text, double size, unsigned color) {
        auto l = ui::Label::create(frame);
        l->setText(text);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(gfx::Color::fromHex(color));
        l->setBackgroundColor(gfx::Color::clearColor());
        return l;
    };

    fundInfoScrollView_ = ui::ScrollView::create({ { 0, 0 }, { width, height } });
    fundInfoScrollView_->setBackgroundColor(gfx::Color::fromHex(0xF7F7F7));
    fundInfoScrollView_->setAlwaysBounceVertical(true);
    fundInfoScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    addSubview(fundInfoScrollView_);

    // The height of 155 is repeated as the starting `y` of the rows below; change both together,
    // or the first row overlaps the header or leaves a gap.
    topBackView_ = ui::View::create({ { 0, 0 }, { width, 155 } });
    topBackView_->setBackgroundColor(gfx::Color::fromHex(0x2D83D3));
    fundInfoScrollView_->addSubview(topBackView_);
    topBackView_->addSubview(label({ { 15, 12 }, { 150, 18 } }, "昨日收益(元)", 13, 0xDDEEFF));
    // A button rather than a label, so that touching the figure reaches `buttonTouched` with its
    // own tag. Title and font size match the no-income state of `textsFor`.
    yesterdayIncomBtn_ = button("暂无收益", YesterdayIncomTag);
    yesterdayIncomBtn_->setFrame({ { 15, 35 }, { width - 30, 90 } });
    yesterdayIncomBtn_->setTitleColor(gfx::Color::whiteColor());
    yesterdayIncomBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(50));
    yesterdayIncomBtn_->setAccessibilityIdentifier("fund.yesterday");
    topBackView_->addSubview(yesterdayIncomBtn_);
    selectPayFundBtn_ = button("支付基金", SelectPayFundTag);
    selectPayFundBtn_->setFrame({ { width - 110, 8 }, { 80, 26 } });
    selectPayFundBtn_->setImage(gfx::Image::imageNamed("pay_fund_unselect"));
    selectPayFundBtn_->setTitleColor(gfx::Color::fromHex(0x9DB8D6));
    selectPayFundBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    selectPayFundBtn_->layer().setBorderWidth(1);
    selectPayFundBtn_->layer().setBorderColor(gfx::Color::fromHex(0x9DB8D6));
    selectPayFundBtn_->layer().setCornerRadius(13);
    selectPayFundBtn_->setAccessibilityIdentifier("fund.payFundSwitch");
    topBackView_->addSubview(selectPayFundBtn_);
    reminderBtn_ = button("?", ReminderTag);
    reminderBtn_->setFrame({ { width - 26, 9 }, { 22, 24 } });
    reminderBtn_->setTitleColor(gfx::Color::whiteColor());
    reminderBtn_->setAccessibilityIdentifier("fund.reminder");
    topBackView_->addSubview(reminderBtn_);

    const double rowWidth = width;
    // Makes a tappable row, already added to the scroll view, and stores its value label in the
    // member passed as `value`. The caption is fixed, while the value stays blank until the first
    // `updateFundInfo`. The half-point line sits inside the row's height, so it takes no extra
    // space.
    auto area
        = [&](double y, int tag, const std::string& caption, std::shared_ptr<ui::Label>& value, double h) {
              auto v = ui::View::create({ { 0, y }, { rowWidth, h } });
              v->setBackgroundColor(gfx::Color::whiteColor());
              v->setTag(tag);
              v->addSubview(label({ { 15, 10 }, { 150, 18 } }, caption, 13, 0x999999));
              value = label({ { 15, 30 }, { rowWidth / 2 - 20, 26 } }, "", 20, 0x333333);
              v->addSubview(value);
              auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
                  if (auto self = weak.lock())
                      self->viewTouched(recognizer);
              });
              v->addGestureRecognizer(tap);
              auto hairline = ui::View::create({ { 0, h - 0.5 }, { rowWidth, 0.5 } });
              hairline->setBackgroundColor(gfx::Color::fromHex(0xDDDDDD));
              v->addSubview(hairline);
              fundInfoScrollView_->addSubview(v);
              return v;
          };
    double y = 155;
    allMoneyView_ = area(y, AllMoneyTag, "总金额(元)", houldMoneyLabel_, 66);
    houldMoneyLabel_->setAccessibilityIdentifier("fund.holding");
    canUseMoneyLabel_ = label({ { rowWidth / 2, 30 }, { rowWidth / 2 - 15, 26 } }, "", 14, 0x999999);
    canUseMoneyLabel_->setTextAlignment(gfx::TextAlignment::Right);
    canUseMoneyLabel_->setAccessibilityIdentifier("fund.available");
    // Stays hidden until a record with a frozen amount arrives.
    canUseMoneyLabel_->setHidden(true);
    allMoneyView_->addSubview(canUseMoneyLabel_);
    auto detailNote = label({ { rowWidth - 60, 10 }, { 45, 18 } }, "明细 >", 13, 0x228FFF);
    allMoneyView_->addSubview(detailNote);
    y += 66;
    allIncomView_ = area(y, AllIncomTag, "累计收益(元)", allIncomLabel_, 66);
    allIncomLabel_->setAccessibilityIdentifier("fund.income");
    y += 66 + 10;
    sevenDayProfitView_ = area(y, SevenDayProfitTag, "七日年化收益率", sevenDayProfitLabel_, 66);
    // `area` makes full-width rows, so this one and the next are cut to halves and set side by
    // side. The value label still fits, ending at 15 + (w / 2 - 20) = w / 2 - 5. Both use the same
    // `y`, which therefore advances once, after the second.
    sevenDayProfitView_->setFrame({ { 0, y }, { rowWidth / 2, 66 } });
    sevenDayProfitLabel_->setAccessibilityIdentifier("fund.sevenDayProfit");
    millionIncom_ = area(y, MillionIncomTag, "每万份收益(元)", millionIncomLabel_, 66);
    millionIncom_->setFrame({ { rowWidth / 2, y }, { rowWidth / 2, 66 } });
    millionIncomLabel_->setAccessibilityIdentifier("fund.millionIncom");
    y += 66 + 20;

    // Two equal buttons with 10 at the edges and 10 between them: a width of 320 gives 145 each,
    // at 10 to 155 and 165 to 310.
    const double buttonWidth = (width - 30) / 2;
    exportBtn_ = button("转出", ExportTag);
    exportBtn_->setFrame({ { 10, y }, { buttonWidth, 44 } });
    exportBtn_->setBackgroundColor(gfx::Color::whiteColor());
    exportBtn_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    exportBtn_->layer().setBorderWidth(1);
    exportBtn_->layer().setBorderColor(gfx::Color::fromHex(0xDDDDDD));
    exportBtn_->layer().setCornerRadius(5);
    exportBtn_->setAccessibilityIdentifier("fund.export");
    fundInfoScrollView_->addSubview(exportBtn_);
    importBtn_ = button("转入", ImportTag);
    importBtn_->setFrame({ { 20 + buttonWidth, y }, { buttonWidth, 44 } });
    importBtn_->setBackgroundColor(gfx::Color::fromHex(0xFAB100));
    importBtn_->setTitleColor(gfx::Color::whiteColor());
    importBtn_->layer().setCornerRadius(5);
    importBtn_->setAccessibilityIdentifier("fund.import");
    fundInfoScrollView_->addSubview(importBtn_);
    y += 44 + 20;
    fundProtocol_ = button("《澄苑服务协议》", ProtocolTag);
    fundProtocol_->setFrame({ { (width - 200) / 2, y }, { 200, 24 } });
    fundProtocol_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    fundProtocol_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    fundProtocol_->setAccessibilityIdentifier("fund.protocol");
    fundInfoScrollView_->addSubview(fundProtocol_);
    y += 24 + 6;
    payProtocol_ = button("《支付服务协议》", PayProtocolTag);
    payProtocol_->setFrame({ { (width - 200) / 2, y }, { 200, 24 } });
    payProtocol_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    payProtocol_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    payProtocol_->setAccessibilityIdentifier("fund.payProtocol");
    fundInfoScrollView_->addSubview(payProtocol_);
    y += 24 + 20;
    // The rows add up to y = 521. The content is kept at least one point taller than the view, so
    // a tall screen still has something to scroll.
    fundInfoScrollView_->setContentSize({ width, std::max(y, height + 1) });
}

void FundOpenView::setIsPayFundSelect(bool on)
{
    // An unchanged state returns early, which relies on `build` having drawn the unselected look
    // already.
    if (on == isPayFundSelect_)
        return;
    isPayFundSelect_ = on;
    selectPayFundBtn_->setImage(gfx::Image::imageNamed(on ? "pay_fund_select" : "pay_fund_unselect"));
    // Our own look of the two states beside the images: filled while this is the pay fund.
    selectPayFundBtn_->setBackgroundColor(on ? gfx::Color::fromHex(0x4CD964) : gfx::Color::clearColor());
    selectPayFundBtn_->setTitleColor(on ? gfx::Color::whiteColor() : gfx::Color::fromHex(0x9DB8D6));
    selectPayFundBtn_->layer().setBorderColor(
        on ? gfx::Color::fromHex(0x4CD964) : gfx::Color::fromHex(0x9DB8D6));
}

// Can be called again for each new record: both outcomes of every switchable state are written, so
// nothing of the previous record remains. The views must exist, which `create` ensures.
void FundOpenView::updateFundInfo(const FundHomeDTO& record)
{
    const Texts texts = textsFor(record);
    yesterdayIncomBtn_->setTitle(texts.yesterday);
    yesterdayIncomBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(texts.yesterdayFontSize));
    houldMoneyLabel_->setText(texts.holding);
    canUseMoneyLabel_->setHidden(texts.availableHidden);
    canUseMoneyLabel_->setText(texts.available);
    // `setDisable` takes the opposite sense of the flag, hence the negation; import uses
    // `setEnabled` and changes its background here.
    setDisable(*exportBtn_, !texts.exportEnabled);
    exportBtn_->setTitleColor(texts.exportEnabled ? gfx::Color::fromHex(0x228FFF) : gfx::Color::whiteColor());
    importBtn_->setEnabled(texts.importEnabled);
    // The enabled colour has to be set again as well, or the button would stay grey after a record
    // that blocked import. 221 / 255 is the same grey as 0xDDDDDD.
    importBtn_->setBackgroundColor(texts.importEnabled
            ? gfx::Color::fromHex(0xFAB100)
            : gfx::Color(221 / 255.0, 221 / 255.0, 221 / 255.0, 1));
    allIncomLabel_->setText(texts.income);
    sevenDayProfitLabel_->setText(texts.sevenDayProfit);
    millionIncomLabel_->setText(texts.millionIncom);
}

void FundOpenView::buttonTouched(ui::Button& button)
{
    // An owner that has set no block gets no touches, and nothing else happens.
    if (fundOpenButtonTouchBlock)
        fundOpenButtonTouchBlock(button);
}

void FundOpenView::viewTouched(ui::GestureRecognizer& recognizer)
{
    // Receives the recognizer, not the row, so the owner has to reach the tagged row through it.
    if (fundOpenViewTouchBlock)
        fundOpenViewTouchBlock(recognizer);
}
