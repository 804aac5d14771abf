/*
 * Builds the views of a mobile top-up page: the number header, the cell for one offer, the footers
 * under the offers and a guide laid over the page. Subviews are added by build() right after
 * construction, except in the data footer, which stays empty until it is given an offer. The offer
 * cell and the data rows take their texts from a PLMParDTO and can be filled again with another
 * one. A tap on a data row travels as a button tag to the footer, which logs the click and then
 * calls the block it was given together with the offer.
 */
#include "Src/MobileRecharge/View/PLMMobileRechargeViews.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace {

// A divider made of an image view without a picture, showing just its background colour. The
// callers pass a height of 0.5 points, which is one pixel on a 2x screen.
std::shared_ptr<ui::ImageView> rechargeHairline(const gfx::Rect& frame, std::uint32_t colour = 0xDDDDDD)
{
    auto line = ui::ImageView::create(frame);
    line->setBackgroundColor(gfx::Color::fromHex(colour));
    return line;
}

// Strict parser for the digit strings of an offer. Zero stands for both a real "0" and unusable
// text, so a caller can't tell them apart and a bad face value is shown as 0.
long long rechargeNumber(const std::string& text)
{
    // Fifteen digits reach 999,999,999,999,999 at the most, far below the long long limit of about
    // 9.2e18, so the loop can't overflow. Longer text gives 0, leading zeros counted in its
    // length.
    if (text.empty() || text.size() > 15)
        return 0;
    long long value = 0;
    for (char c : text) {
        // One character that isn't a digit voids the whole text: "12.5", "-5" and "10 " give 0
        // rather than the part read so far.
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// The number header.

PLMInputPhoneNumberView::PLMInputPhoneNumberView(const gfx::Rect& frame)
    : CollectionReusableView(frame)
{
}

std::shared_ptr<PLMInputPhoneNumberView> PLMInputPhoneNumberView::create(const gfx::Rect& frame)
{
    // The constructor is private, so std::make_shared can't reach it and the object is made with
    // new inside the class.
    std::shared_ptr<PLMInputPhoneNumberView> view(new PLMInputPhoneNumberView(frame));
    view->build();
    return view;
}

// Positions come from the frame given at creation and aren't recomputed here when the header is
// resized later, so the frame must already have its final width and height.
void PLMInputPhoneNumberView::build()
{
    const double width = frame().size.width;
    setBackgroundColor(gfx::Color::whiteColor());
    topLine_ = rechargeHairline({ { 0, 0 }, { width, 0.5 } });
    bottomLine_ = rechargeHairline({ { 0, frame().size.height - 0.5 }, { width, 0.5 } });
    // The 44 points taken off leave room for the contacts button. On a 375-point header the field
    // spans 14 to 317 and the button 321 to 361, which keeps the 14-point margin on both sides.
    phoneNumber_ = ui::PatternTextField::create({ { 14, 8 }, { width - 28 - 44, 34 } });
    phoneNumber_->setPattern(std::string(kPhonePattern));
    phoneNumber_->setTextColor(gfx::Color::fromHex(0x333333));
    phoneNumber_->setFont(gfx::Font::systemFontOfSize(22));
    phoneNumber_->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneNumber_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    phoneNumber_->setAttributedPlaceholder(gfx::AttributedString("请输入手机号码",
        gfx::TextAttributes {
            .font = gfx::Font::systemFontOfSize(18), .foregroundColor = gfx::Color::fromHex(0xCCCCCC) }));
    phoneNumber_->setAccessibilityIdentifier("mobileRecharge.number");
    addressBookBtn_ = ui::Button::create({ { width - 14 - 40, 8 }, { 40, 34 } });
    // The contacts mark above its caption, as a phone's contact button: the caption keeps the
    // button's whole width.
    if (auto mark = gfx::Image::imageNamed("mobile_addressbook_icon")) {
        // A 16-point mark at x 12 is centred in the 40-point button. The top inset of 16 below
        // moves the caption under it; without the picture no inset is set and the caption keeps
        // its normal place.
        auto markView = ui::ImageView::create({ { 12, 0 }, { 16, 16 } });
        markView->setImage(mark);
        // The mark lies on top of the button, so it must not take touches itself, or a tap on the
        // picture would miss the button.
        markView->setUserInteractionEnabled(false);
        addressBookBtn_->addSubview(markView);
        addressBookBtn_->setTitleEdgeInsets({ 16, 0, 0, 0 });
    }
    addressBookBtn_->setTitle(std::string("通讯录"));
    addressBookBtn_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    addressBookBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    addressBookBtn_->setAccessibilityIdentifier("mobileRecharge.contacts");
    // Sits 2 points below the number field, which ends at 42, and stays blank until the owner of
    // the header sets a text through phoneTip().
    phoneTip_ = ui::Label::create({ { 14, 44 }, { width - 28, 20 } });
    phoneTip_->setFont(gfx::Font::systemFontOfSize(13));
    phoneTip_->setTextColor(gfx::Color::fromHex(0x999999));
    phoneTip_->setText("");
    // The element type is spelled out because the members point to different view classes and a
    // plain braced list would have no common type.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>> {
             topLine_, bottomLine_, phoneNumber_, addressBookBtn_, phoneTip_ })
        addSubview(part);
}

// The offer cell.

PLMParCollectionViewCell::PLMParCollectionViewCell()
    : CollectionViewCell({})
{
    setReuseIdentifier(kReuseIdentifier);
}

std::shared_ptr<PLMParCollectionViewCell> PLMParCollectionViewCell::create()
{
    std::shared_ptr<PLMParCollectionViewCell> cell(new PLMParCollectionViewCell());
    // install() comes before build(), which adds its labels and marks to contentView().
    cell->install();
    cell->build();
    return cell;
}

// The cell is constructed with an empty frame, so the frames here are provisional. setParView()
// sets the real ones from the bounds the cell has by then. Both marks start hidden, so a cell that
// hasn't been filled shows none.
void PLMParCollectionViewCell::build()
{
    valueLabel_ = ui::Label::create({ { 0, 14 }, { 100, 32 } });
    valueLabel_->setTextAlignment(gfx::TextAlignment::Center);
    // Shrinks a long amount to the cell's width instead of cutting off its digits or its unit.
    valueLabel_->setAdjustsFontSizeToFitWidth(true);
    tipLabel_ = ui::Label::create({ { 0, 50 }, { 100, 14 } });
    tipLabel_->setTextAlignment(gfx::TextAlignment::Center);
    tipLabel_->setFont(gfx::Font::systemFontOfSize(12));
    discountImag_ = ui::ImageView::create({ { 0, 0 }, { 22, 22 } });
    discountImag_->setImage(gfx::Image::imageNamed("mobile_discount_mark"));
    discountImag_->setHidden(true);
    selectedImag_ = ui::ImageView::create({ { 0, 0 }, { 14, 14 } });
    selectedImag_->setImage(gfx::Image::imageNamed("mobile_selected_mark"));
    selectedImag_->setHidden(true);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>> {
             valueLabel_, tipLabel_, discountImag_, selectedImag_ })
        contentView()->addSubview(part);
}

// Splits the amount from its unit so that setParView() can style the two differently. Any view
// type other than 0 is treated as data.
std::pair<std::string, std::string> PLMParCollectionViewCell::valueParts(
    const std::string& facePrice, long viewType)
{
    // The divisions below are whole-number ones and drop the rest: 1050 fen gives "10", 99 fen
    // gives "0" and 2047 megabytes give "1" and "G".
    const long long value = rechargeNumber(facePrice);
    if (viewType == 0)
        return { std::to_string(value / 100), "元" };
    if (value < 1024)
        return { std::to_string(value), "M" };
    return { std::to_string(value / 1024), "G" };
}

// The order of the checks sets the priority: missing stock hides both prices, and a promotion
// price hides the sale price. With stock, promotion1 "980" and salePrice1 "995", the line is built
// from "980". The last return covers an offer in stock without a price, whose line stays empty.
std::string PLMParCollectionViewCell::tipText(const PLMParDTO& par, long viewType)
{
    if (viewType != 0)
        return {};
    if (!par.isHaveGoods)
        return "暂无";
    if (!par.promotion1.empty())
        return "优惠价" + convertedIntoYuan(par.promotion1) + "元";
    if (!par.salePrice1.empty())
        return "售价" + convertedIntoYuan(par.salePrice1) + "元";
    return {};
}

// Fills the cell completely from one offer: colours, border, texts, marks and frames are all set
// on each call, so a reused cell keeps nothing of its last offer. A null offer returns early and
// leaves the cell as it was. Call it once the cell has its size, since the layout reads bounds(),
// and again after a resize or a change of selection.
void PLMParCollectionViewCell::setParView(const std::shared_ptr<PLMParDTO>& par, long viewType)
{
    if (!par)
        return;
    // Stock counts for face values but not for data packs. Selection outranks it in the colours
    // below: a selected offer is orange even when it has no goods.
    const bool available = viewType == 1 || par->isHaveGoods;
    const auto orange = gfx::Color::fromHex(0xFF7700);
    gfx::Color valueColour = par->isSelected ? orange
        : available                          ? gfx::Color::fromHex(0x3399FF)
                                             : gfx::Color::fromHex(0x999999);
    tipLabel_->setTextColor(par->isSelected ? orange : gfx::Color::fromHex(0x999999));
    layer().setBorderColor(par->isSelected ? orange : gfx::Color::fromHex(0xDDDDDD));
    layer().setBorderWidth(0.5);
    layer().setCornerRadius(5);
    // The two marks sit right in the corners, so without clipping they would stick out past the
    // rounded border.
    setClipsToBounds(true);

    const auto [number, unit] = valueParts(par->facePrice, viewType);
    gfx::AttributedString value(number,
        gfx::TextAttributes { .font = gfx::Font::boldSystemFontOfSize(27), .foregroundColor = valueColour });
    value.append(unit,
        gfx::TextAttributes { .font = gfx::Font::systemFontOfSize(20), .foregroundColor = valueColour });
    valueLabel_->setAttributedText(value);

    const double width = bounds().size.width;
    const double height = bounds().size.height;
    // The amount is centred alone when no line follows it. A face value without goods and without
    // prices isn't centred, because tipText() still gives it "暂无".
    const bool centred = viewType == 1 || (par->salePrice1.empty() && par->promotion1.empty() && available);
    const double valueHeight = 32;
    // The uncentred case reserves 17 points for the gap and the line under the amount. In a cell
    // 70 high, the amount starts at 19 when centred, otherwise at 10.5, with the line then at
    // 45.5.
    const double top = centred ? (height - valueHeight) / 2 : (height - valueHeight - 5 - 12) / 2;
    valueLabel_->setFrame({ { 0, top }, { width, valueHeight } });
    // A line of the 12-point font needs 15 points to show whole.
    tipLabel_->setFrame({ { 0, top + valueHeight + 3 }, { width, 15 } });
    discountImag_->setHidden(par->promotion1.empty());
    discountImag_->setFrame({ { width - 22, 0 }, { 22, 22 } });
    selectedImag_->setHidden(!par->isSelected);
    // The corner mark stays below the price line.
    selectedImag_->setFrame({ { width - 14, height - 14 }, { 14, 14 } });
    tipLabel_->setText(tipText(*par, viewType));
}

// The credit footer.

PLMPhonefarRechargeFooterView::PLMPhonefarRechargeFooterView(const gfx::Rect& frame)
    : CollectionReusableView(frame)
{
    setReuseIdentifier(kReuseIdentifier);
}

// The button covers 8 to 52 and the tip 54 to 70, so the footer needs a height of at least 70 to
// hold both.
void PLMPhonefarRechargeFooterView::build()
{
    const double width = frame().size.width;
    rechargeBtn_ = ui::Button::create({ { 14, 8 }, { width - 28, 44 } });
    rechargeBtn_->setTitle(std::string("立即充值"));
    rechargeBtn_->setTitleColor(gfx::Color::whiteColor());
    rechargeBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    rechargeBtn_->layer().setCornerRadius(5);
    rechargeBtn_->setClipsToBounds(true);
    rechargeBtn_->setAccessibilityIdentifier("mobileRecharge.recharge");
    tipLabel_ = ui::Label::create({ { 14, 54 }, { width - 28, 16 } });
    tipLabel_->setText("充值后1-10分钟内到账");
    tipLabel_->setFont(gfx::Font::systemFontOfSize(12));
    tipLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    addSubview(rechargeBtn_);
    addSubview(tipLabel_);
}

std::shared_ptr<PLMPhonefarRechargeFooterView> PLMPhonefarRechargeFooterView::create(const gfx::Rect& frame)
{
    std::shared_ptr<PLMPhonefarRechargeFooterView> view(new PLMPhonefarRechargeFooterView(frame));
    view->build();
    return view;
}

// A data pack row.

PLMFlowBuyView::PLMFlowBuyView(const gfx::Rect& frame)
    : View(frame)
{
}

// Lays out one row with sample texts; setSubViewWithParDTO() later replaces the type, the amount
// and the remark. The hairlines at both edges aren't kept in members, as nothing changes them
// afterwards.
void PLMFlowBuyView::build()
{
    const double w = frame().size.width;
    const double h = frame().size.height;
    addSubview(rechargeHairline({ { 0, 0 }, { w, 0.5 } }));
    flowTypeLabel_ = ui::Label::create({ { 14, 16 }, { 64, 16 } });
    flowTypeLabel_->setFont(gfx::Font::systemFontOfSize(16));
    flowTypeLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    flowTypeLabel_->setText("全国流量");
    addSubview(flowTypeLabel_);
    const double typeRight = 14 + 64;
    // The amount is 18 high and starts at 14, so it ends at 32 like the type label beside it, and
    // the two differently sized texts share a bottom edge.
    amountLabel_ = ui::Label::create(
        { { typeRight + 10.5, 16 + 16 - 18 }, { w - 14 - 60 - (typeRight + 10.5) + 1, 18 } });
    amountLabel_->setFont(gfx::Font::systemFontOfSize(18));
    amountLabel_->setTextColor(gfx::Color::fromHex(0xFF5A00));
    addSubview(amountLabel_);
    tipLabel_ = ui::Label::create({ { 14, 16 + 16 + 10 }, { w - 28 - 60, 10 } });
    tipLabel_->setFont(gfx::Font::systemFontOfSize(12));
    tipLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    tipLabel_->setText("当月有效，及时生效；限充5次");
    addSubview(tipLabel_);
    flowBuyBtn_ = ui::Button::create({ { w - 70 - 14, (h - 35) / 2 }, { 70, 35 } });
    flowBuyBtn_->setTitle(std::string("购买"));
    flowBuyBtn_->setTitleColor(gfx::Color::whiteColor());
    flowBuyBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    flowBuyBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    flowBuyBtn_->layer().setCornerRadius(5);
    flowBuyBtn_->layer().setBorderWidth(0.5);
    flowBuyBtn_->layer().setBorderColor(gfx::Color::fromHex(0x3399FF));
    flowBuyBtn_->setClipsToBounds(true);
    addSubview(flowBuyBtn_);
    addSubview(rechargeHairline({ { 0, h - 0.5 }, { w, 0.5 } }));
}

std::shared_ptr<PLMFlowBuyView> PLMFlowBuyView::create(const gfx::Rect& frame)
{
    std::shared_ptr<PLMFlowBuyView> view(new PLMFlowBuyView(frame));
    view->build();
    return view;
}

// Type 1 reads salePrice1 and remark1; any other value reads salePrice2 and remark2 and is
// labelled "省内流量". The three choices must stay in step, or a row would show the price of one pack
// with the name of the other.
void PLMFlowBuyView::setSubViewWithParDTO(const PLMParDTO& par, int flowType)
{
    gfx::AttributedString amount(convertedIntoYuan(flowType == 1 ? par.salePrice1 : par.salePrice2),
        gfx::TextAttributes { .font = gfx::Font::boldSystemFontOfSize(18) });
    amount.append("元", gfx::TextAttributes { .font = gfx::Font::systemFontOfSize(14) });
    amountLabel_->setAttributedText(amount);
    flowTypeLabel_->setText(flowType == 1 ? "全国流量" : "省内流量");
    tipLabel_->setText(flowType == 1 ? par.remark1 : par.remark2);
}

// The data footer.

PLMFlowBuyFooterView::PLMFlowBuyFooterView(const gfx::Rect& frame)
    : CollectionReusableView(frame)
{
    setReuseIdentifier(kReuseIdentifier);
}

// There is no build step: the footer has no rows until setSubViewWithParDTO() brings an offer.
std::shared_ptr<PLMFlowBuyFooterView> PLMFlowBuyFooterView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<PLMFlowBuyFooterView>(new PLMFlowBuyFooterView(frame));
}

// Creates, fills and attaches one row. It needs the footer to be owned by a shared_ptr already,
// because it asks sharedView() for one. The width is that of the screen, not of the footer's own
// frame.
std::shared_ptr<PLMFlowBuyView> PLMFlowBuyFooterView::makeRow(double y, const PLMParDTO& par, int flowType)
{
    auto row = PLMFlowBuyView::create({ { 0, y }, { ui::Screen::mainScreen().bounds().size.width, 70 } });
    row->setSubViewWithParDTO(par, flowType);
    // The tag carries the pack type to flowBuyBtnAction(): 1001 for type 1 and 1002 for type 2.
    // The two methods must agree on the base of 1000.
    const long tag = 1000 + flowType;
    row->flowBuyBtn()->setTag(tag);
    // The footer holds the row, the row its button and the button this action. A strong pointer
    // here would close that ring and keep the footer alive for good.
    std::weak_ptr<PLMFlowBuyFooterView> weak = std::static_pointer_cast<PLMFlowBuyFooterView>(sharedView());
    row->flowBuyBtn()->addAction(
        [weak, tag](ui::Control&) {
            if (auto footer = weak.lock())
                footer->flowBuyBtnAction(tag);
        },
        ui::ControlEventTouchUpInside);
    addSubview(row);
    return row;
}

// Rebuilds the rows from scratch for the offer. The block is replaced first, even when the offer
// is null, so a block from an earlier offer isn't kept.
void PLMFlowBuyFooterView::setSubViewWithParDTO(const std::shared_ptr<PLMParDTO>& par, BtnBlock block)
{
    btnBlock_ = std::move(block);
    // Looping over the addresses lets reset() act on the members themselves. The old rows must
    // leave the view tree before new ones are made, or they would pile up at the same positions.
    for (auto* row : { &subView1_, &subView2_ }) {
        if (*row)
            (*row)->removeFromSuperview();
        row->reset();
    }
    if (!par)
        return;
    const bool national = !par->salePrice1.empty();
    const bool provincial = !par->salePrice2.empty();
    // A single pack takes the top place in subView1_ whatever its type, and subView2_ is set just
    // when both prices exist. So the member doesn't tell the type; the button's tag does.
    if (national && provincial) {
        subView1_ = makeRow(0, *par, 1);
        subView2_ = makeRow(70, *par, 2);
    } else if (national) {
        subView1_ = makeRow(0, *par, 1);
    } else if (provincial) {
        subView1_ = makeRow(0, *par, 2);
    }
}

// Tags other than the two row tags are ignored, which matters because the method is public. The
// click is logged before the block runs, and also when no block is set.
void PLMFlowBuyFooterView::flowBuyBtnAction(long tag)
{
    if (tag != 1001 && tag != 1002)
        return;
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ "clickno" }), Value::array({ tag == 1001 ? "140106" : "140107" }));
    // Turns the tag back into the pack type: 1002 - 1000 = 2.
    if (btnBlock_)
        btnBlock_(static_cast<int>(tag - 1000));
}

// The footer of a number without data business.

PLMBusinessUnOpenedFooterView::PLMBusinessUnOpenedFooterView(const gfx::Rect& frame)
    : CollectionReusableView(frame)
{
    setReuseIdentifier(kReuseIdentifier);
}

// The labels are held by the view tree alone, since no member refers to them. The second one ends
// at 130 points, and its line count of 0 lets the text wrap within its 40 points.
void PLMBusinessUnOpenedFooterView::build()
{
    const double width = frame().size.width;
    auto tip = ui::Label::create({ { 14, 60 }, { width - 28, 20 } });
    tip->setText(kTip);
    tip->setTextAlignment(gfx::TextAlignment::Center);
    tip->setTextColor(gfx::Color::fromHex(0x333333));
    auto tip1 = ui::Label::create({ { 14, 90 }, { width - 28, 40 } });
    tip1->setNumberOfLines(0);
    tip1->setText("您可以切换到话费充值，或稍后再试");
    tip1->setTextAlignment(gfx::TextAlignment::Center);
    tip1->setTextColor(gfx::Color::fromHex(0x333333));
    addSubview(tip);
    addSubview(tip1);
}

std::shared_ptr<PLMBusinessUnOpenedFooterView> PLMBusinessUnOpenedFooterView::create(const gfx::Rect& frame)
{
    std::shared_ptr<PLMBusinessUnOpenedFooterView> view(new PLMBusinessUnOpenedFooterView(frame));
    view->build();
    return view;
}

// The guide.

KVMobileRechargeGuideView::KVMobileRechargeGuideView()
    : View(ui::Screen::mainScreen().bounds())
{
}

// Covers the screen size read at construction with black at 70 percent, so the page stays visible
// behind it. The view takes touches itself, which is what lets touchesEnded() close it.
void KVMobileRechargeGuideView::build()
{
    setBackgroundColor(gfx::Color::colorWithRed(0, 0, 0, 0.7));
    setUserInteractionEnabled(true);
    const double width = bounds().size.width;
    auto iconImage = gfx::Image::imageNamed("low_guide_icon");
    const gfx::Size iconSize = iconImage ? iconImage->size() : gfx::Size { 40, 40 };
    auto icon = ui::ImageView::create({ { width - 14 - iconSize.width, 77 }, iconSize });
    icon->setImage(iconImage);
    addSubview(icon);
    auto wordImage = gfx::Image::imageNamed("low_guide_word");
    const gfx::Size wordSize = wordImage ? wordImage->size() : gfx::Size { 160, 40 };
    auto word
        = ui::ImageView::create({ { width - 36 - wordSize.width, 77 + iconSize.height + 2 }, wordSize });
    word->setImage(wordImage);
    addSubview(word);
    setAccessibilityIdentifier("mobileRecharge.guide");
}

std::shared_ptr<KVMobileRechargeGuideView> KVMobileRechargeGuideView::create()
{
    std::shared_ptr<KVMobileRechargeGuideView> view(new KVMobileRechargeGuideView());
    view->build();
    return view;
}

// Ending a touch anywhere on the guide just takes it off the page; nothing is recorded here about
// it having been seen.
void KVMobileRechargeGuideView::touchesEnded(const ui::TouchSet&, const ui::Event&)
{
    removeFromSuperview();
}
