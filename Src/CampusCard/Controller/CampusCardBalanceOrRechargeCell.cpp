/*
 * Builds the row that shows the card's two amounts and takes the recharge amount. The balance box
 * and its hint are laid out once in create and start hidden, while the amount field is made the
 * first time rechargeView is called. Two independent flags decide what shows, and both setters
 * request a layout because the field's position depends on whether the box is there. Typing
 * reaches the page's confirm button through the weak page pointer kept by the base cell.
 */
#include "Src/CampusCard/Controller/CampusCardBalanceOrRechargeCell.h"

#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/Controller/CampusCardBaseViewController.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"

using namespace platform;

namespace {

const char* const kBalanceTitle = "一卡通余额 : ";
const char* const kWaitTitle = "待 领 金 额 : ";

// The title grey, the amount with its unit black.
gfx::AttributedString campusAmountLine(const std::string& title, const std::string& fen)
{
    gfx::AttributedString line;
    line.append(
        title, { .font = gfx::Font::systemFontOfSize(14), .foregroundColor = gfx::Color::grayColor() });
    line.append(campusCardYuan(fen) + " 元",
        { .font = gfx::Font::systemFontOfSize(14), .foregroundColor = gfx::Color::blackColor() });
    return line;
}

} // namespace

std::shared_ptr<CampusCardBalanceOrRechargeCell> CampusCardBalanceOrRechargeCell::create()
{
    // The constructor is protected, so make_shared cannot reach it. The views are built after
    // construction, when the cell already has its owner.
    auto cell = std::shared_ptr<CampusCardBalanceOrRechargeCell>(new CampusCardBalanceOrRechargeCell());
    cell->install();
    cell->build();
    return cell;
}

CampusCardBalanceOrRechargeCell::CampusCardBalanceOrRechargeCell()
    : CampusBaseCell(kIdentifier)
{
}

// This plain text and campusAmountLine put the same title, amount and unit together separately, so
// a change of wording has to be made in both.
std::string CampusCardBalanceOrRechargeCell::balanceLine(const std::string& fen)
{
    return kBalanceTitle + campusCardYuan(fen) + " 元";
}

std::string CampusCardBalanceOrRechargeCell::waitReceiveLine(const std::string& fen)
{
    return kWaitTitle + campusCardYuan(fen) + " 元";
}

void CampusCardBalanceOrRechargeCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // On a screen 320 points wide the box starts at x 10 and is 290 wide, leaving 20 on the right.
    // Its 80 points hold two rows of 40 with the divider at 40, and the hint at 100 sits 5 below
    // its end at 95.
    blanceView_ = ui::View::create({ { width / 32, 15 }, { width * 29 / 32, 80 } });
    blanceView_->setBackgroundColor(gfx::Color::whiteColor());
    blanceView_->layer().setBorderWidth(0.5);
    blanceView_->layer().setBorderColor(gfx::Color::colorWithWhite(0.85));
    blanceLable_ = ui::Label::create({ { 15, 0 }, { width * 29 / 32 - 30, 40 } });
    waitReceiveMoneyLable_ = ui::Label::create({ { 15, 40 }, { width * 29 / 32 - 30, 40 } });
    auto line = ui::View::create({ { 0, 40 }, { width * 29 / 32, 0.5 } });
    line->setBackgroundColor(gfx::Color::colorWithWhite(0.85));
    blanceView_->addSubview(blanceLable_);
    blanceView_->addSubview(line);
    blanceView_->addSubview(waitReceiveMoneyLable_);
    hint_ = ui::Label::create({ { width / 32, 100 }, { width * 29 / 32, 15 } });
    hint_->setText(kCollectHint);
    hint_->setFont(gfx::Font::systemFontOfSize(12));
    hint_->setTextColor(gfx::Color::grayColor());
    // Matches the initial false of isShowBlanse_; the box stays hidden until
    // setIsShowBlanse(true), even if setItem has already filled it.
    blanceView_->setHidden(true);
    hint_->setHidden(true);
    contentView()->addSubview(blanceView_);
    contentView()->addSubview(hint_);
}

const std::shared_ptr<ui::PatternTextField>& CampusCardBalanceOrRechargeCell::rechargeView()
{
    // Asking for the field creates it but does not put it on screen; setIsBlanseRecharge(true)
    // adds it to the cell.
    if (!rechargeView_) {
        rechargeView_
            = CampusCardBaseViewController::createTextFieldViewWithTitle("   充 值 金 额  :  ", 100);
        rechargeView_->setPlaceholder("充值金额为1-500的整数");
        rechargeView_->setPattern(std::string("^\\d{3}$"));
        rechargeView_->setKeyboardType(ui::KeyboardType::NumberPad);
        rechargeView_->setAccessibilityIdentifier("campus.rechargeAmount");
        // The cell owns the field and the field keeps these handlers, so a strong pointer in them
        // would keep both alive for good.
        std::weak_ptr<CampusCardBalanceOrRechargeCell> weak
            = std::static_pointer_cast<CampusCardBalanceOrRechargeCell>(shared_from_this());
        displayDoneItem(*rechargeView_, "完成", shared_from_this(), [weak](ui::BarButtonItem&) {
            if (auto cell = weak.lock())
                cell->hideKeyboard();
        });
        rechargeView_->addAction(
            [weak](ui::Control& sender) {
                auto cell = weak.lock();
                // The page is looked up at each edit, so setDelegate may be called after the field
                // has been made. Without a page the edit changes no button.
                auto page = cell ? cell->delegate().lock() : nullptr;
                if (page)
                    page->changenextStepButtonStatus(static_cast<ui::TextField&>(sender));
            },
            ui::ControlEventEditingChanged);
    }
    return rechargeView_;
}

void CampusCardBalanceOrRechargeCell::setItem(const std::shared_ptr<CampusCardUserInfoModel>& item)
{
    // A null item leaves the texts of the previous one in place.
    if (!item)
        return;
    blanceLable_->setAttributedText(campusAmountLine(kBalanceTitle, campusCardValueText(item->blanceMoney)));
    waitReceiveMoneyLable_->setAttributedText(
        campusAmountLine(kWaitTitle, campusCardValueText(item->waitReceiveMoney)));
}

void CampusCardBalanceOrRechargeCell::setIsShowBlanse(bool show)
{
    isShowBlanse_ = show;
    blanceView_->setHidden(!show);
    hint_->setHidden(!show);
    setNeedsLayout();
}

void CampusCardBalanceOrRechargeCell::setIsBlanseRecharge(bool recharge)
{
    isBlanseRecharge_ = recharge;
    // The first true creates the field and adds it; the superview test keeps later calls from
    // adding it again. A false before that creates nothing, because the next check reads the
    // member and not the getter.
    if (recharge && !rechargeView()->superview())
        contentView()->addSubview(rechargeView_);
    if (rechargeView_)
        rechargeView_->setHidden(!recharge);
    setNeedsLayout();
}

void CampusCardBalanceOrRechargeCell::layoutSubviews()
{
    CampusBaseCell::layoutSubviews();
    if (!rechargeView_)
        return;
    // The factory places the field at y 0, so its final height on the row is set here, keeping x
    // and size. With the box shown y is 125, clear of the hint that ends at 115.
    auto frame = rechargeView_->frame();
    // 30 points under the box, or from the top without it.
    frame.origin.y = isShowBlanse_ ? 15 + 80 + 30 : 30;
    rechargeView_->setFrame(frame);
}
