/*
 * Runs the second page of adding a card, from the form on screen to the save request. viewDidLoad
 * builds the name field, reminder switch, day label and day sheet once, and cellForRowAtIndexPath
 * only places them into cells. A chosen day is kept in remindDay_, in the card DTO and in the
 * label, which change together. The confirm button checks the name, shows the waiting overlay and
 * calls the service; the answer comes back through repaymentAddOrModifyWithResult, which removes
 * the overlay and either shows the error or pops to the card list page.
 */
#include "Src/CreditCardRepayment/Controller/KVCCRAddWriteViewController.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRAddCardRules.h"

#include <algorithm>

using platform::gfx::Color;

namespace {

constexpr double kKVCCRPickerSlide = 0.3;

// Gives the label its wording, so "15" becomes "每月15号". remindDay_ itself keeps the bare number,
// which is what the request and the picker need.
std::string kvccrDayText(const std::string& day)
{
    return "每月" + day + "号";
}

} // namespace

std::shared_ptr<KVCCRAddWriteViewController> KVCCRAddWriteViewController::create()
{
    // The constructor is protected, so std::make_shared could not reach it; the object is created
    // with new and wrapped at once.
    return std::shared_ptr<KVCCRAddWriteViewController>(new KVCCRAddWriteViewController());
}

KVCCRAddWriteViewController::KVCCRAddWriteViewController()
{
    setTitle("添加信用卡");
}

// Never returns null: without a DTO from the previous page an empty one is made and kept, so
// callers may dereference the result directly.
const std::shared_ptr<KVCCRCardbinDTO>& KVCCRAddWriteViewController::addInfoDTO()
{
    if (!addInfoDTO_)
        addInfoDTO_ = std::make_shared<KVCCRCardbinDTO>();
    return addInfoDTO_;
}

KVCCRAddOrModifyService& KVCCRAddWriteViewController::addService()
{
    // Built on first use. No shared_ptr owns the page while its constructor runs, so the delegate
    // can only be set from a later call.
    if (!addService_) {
        addService_ = std::make_unique<KVCCRAddOrModifyService>();
        addService_->delegate = std::static_pointer_cast<KVCCRAddWriteViewController>(sharedController());
    }
    return *addService_;
}

void KVCCRAddWriteViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    auto self = std::static_pointer_cast<KVCCRAddWriteViewController>(sharedController());
    // The button, field and switch actions hold the page weakly. The page owns these controls, so
    // a strong pointer inside their actions would form a cycle and keep the page alive for good.
    std::weak_ptr<KVCCRAddWriteViewController> weak = self;
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The table starts at 64 and is 64 shorter than the screen, so its bottom edge meets the
    // screen's: on a 568 high screen it is 504 high.
    formTable_
        = ui::TableView::create({ 0, 64, screen.width, screen.height - 64 }, ui::TableViewStyle::Grouped);
    formTable_->setDataSource(self);
    formTable_->setDelegate(self);
    // Row selection is off because taps are handled by the controls inside the cells, including
    // the full-width button of the day row.
    formTable_->setAllowsSelection(false);
    view()->addSubview(formTable_);

    cardHolderNameTF_ = ui::TextField::create({ 110, 2, screen.width - 130, 40 });
    cardHolderNameTF_->setPlaceholder("请输入持卡人姓名");
    cardHolderNameTF_->setReturnKeyType(ui::ReturnKeyType::Done);
    cardHolderNameTF_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    cardHolderNameTF_->setAccessibilityIdentifier("ccradd.name");
    cardHolderNameTF_->setDelegate(self);
    cardHolderNameTF_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->validNextButtonEnable();
        },
        ui::ControlEventEditingChanged);
    switchBtn_ = ui::Switch::create({ screen.width - 66, 7, 51, 31 });
    // The reminder starts switched on, so the form first appears with its day row showing.
    switchBtn_->setOn(true);
    switchBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->switchBtnClick();
        },
        ui::ControlEventValueChanged);
    alertDate_ = ui::Label::create({ screen.width - 150, 0, 110, 44 });
    alertDate_->setTextAlignment(gfx::TextAlignment::Right);

    auto footer = ui::View::create({ 0, 0, screen.width, 58 });
    repaymentBtn_ = ui::Button::create({ 15, 14, screen.width - 30, 44 });
    repaymentBtn_->setTitle(std::string("确定"));
    repaymentBtn_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button.png"));
    repaymentBtn_->setBackgroundColor(Color::fromHex(0xff5a00));
    repaymentBtn_->setTitleColor(Color::whiteColor());
    repaymentBtn_->layer().setCornerRadius(5);
    repaymentBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->repaymentBtnClick();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(repaymentBtn_);
    formTable_->setTableFooterView(footer);

    // The day sheet waits just below the screen.
    dateChoose_ = KVDatePickerView::create(screen.width);
    dateChoose_->setFrame({ 0, screen.height, screen.width, KVDatePickerView::kHeight });
    dateChoose_->setToolBarDelegate(self);
    dateChoose_->dataPickerView()->setDataSource(self);
    dateChoose_->dataPickerView()->setDelegate(self);
    // Added after the table, so the sheet covers the form when it slides up.
    view()->addSubview(dateChoose_);
    // Has to follow the creation of alertDate_, since it writes the day into that label.
    showTodayDate();
}

void KVCCRAddWriteViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Coming back to the page ends any earlier confirm tap, so the check on leaving the name field
    // works again.
    isClickNext_ = false;
    // Only an empty name changes the button here; with text in the field it keeps the state it
    // had.
    if (cardHolderNameTF_->text().empty())
        repaymentBtn_->setEnabled(false);
}

void KVCCRAddWriteViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

void KVCCRAddWriteViewController::viewWillDisappear(bool animated)
{
    cardHolderNameTF_->resignFirstResponder();
    CommonViewController::viewWillDisappear(animated);
}

// Derives the first reminder day from today's day of the month, taking 1 if the calendar gives no
// day. The rule class turns that number into the day text, which then goes to the member, the DTO
// and the label.
void KVCCRAddWriteViewController::showTodayDate()
{
    const int day = platform::Calendar().components(platform::Date::now()).day.value_or(1);
    remindDay_ = KVCCRAddCardRules::reminderDayOf(day);
    addInfoDTO()->remindDay = remindDay_;
    alertDate_->setText(kvccrDayText(remindDay_));
}

void KVCCRAddWriteViewController::validNextButtonEnable()
{
    // The rule may give no answer, and then the button is left as it is. Only a definite true or
    // false is applied.
    if (auto enabled = KVCCRAddCardRules::nameEnablesConfirm(cardHolderNameTF_->text()))
        repaymentBtn_->setEnabled(*enabled);
}

// Shows the problem to the user as well as returning false, so a caller must not show a message of
// its own. Both the confirm tap and the end of editing use it.
bool KVCCRAddWriteViewController::validCardHolderNameText()
{
    if (auto problem = KVCCRAddCardRules::validCardHolderNameText(cardHolderNameTF_->text())) {
        presentSheet(sharedController(), *problem);
        return false;
    }
    return true;
}

void KVCCRAddWriteViewController::switchBtnClick()
{
    // The number of rows in the reminder section depends on the switch, so the table has to ask
    // again for the day row to appear or vanish.
    formTable_->reloadData();
}

// Opens the day sheet on the current day. The keyboard is put away first so that it does not
// compete with the sheet for the bottom of the screen.
void KVCCRAddWriteViewController::alertBtn()
{
    using namespace platform;
    cardHolderNameTF_->resignFirstResponder();
    // Days count from 1 and rows from 0, so day "15" selects row 14. The clamp keeps the row
    // within 0 to 27, the 28 rows the picker offers, even if the text holds another number.
    dateChoose_->dataPickerView()->selectRow(
        std::clamp(platform::Text::integerValue(remindDay_) - 1, 0L, 27L), 0, false);
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto sheet = dateChoose_;
    auto table = formTable_;
    // The animation block holds its own shared pointers to the sheet and the table and does not
    // touch the page.
    ui::View::animateWithDuration(kKVCCRPickerSlide, [sheet, table, screen] {
        auto frame = sheet->frame();
        frame.origin.y = screen.height - frame.size.height;
        sheet->setFrame(frame);
        // On screens up to 548 high the form moves up as well: the table goes from 64 to 0 at a
        // height of 548, and to -68 at 480. Taller screens leave it in place.
        if (screen.height <= 548) {
            auto top = table->frame();
            top.origin.y = screen.height - 548;
            table->setFrame(top);
        }
    });
}

void KVCCRAddWriteViewController::lowerPicker()
{
    lowerDatePickerSheet(dateChoose_, formTable_);
}

void KVCCRAddWriteViewController::doneButtonClicked(KVDatePickerView& picker)
{
    // The reverse of the row sum in alertBtn: row 14 gives day "15". Member, DTO and label are
    // updated together before the sheet goes down; cancelling skips all three and keeps the old
    // day.
    remindDay_ = std::to_string(picker.dataPickerView()->selectedRowInComponent(0) + 1);
    addInfoDTO()->remindDay = remindDay_;
    alertDate_->setText(kvccrDayText(remindDay_));
    lowerPicker();
}

void KVCCRAddWriteViewController::cancelButtonClicked(KVDatePickerView&)
{
    lowerPicker();
}

void KVCCRAddWriteViewController::repaymentBtnClick()
{
    // Set before the field gives up focus, because that ends editing and calls
    // textFieldDidEndEditing. Without the flag a bad name would be checked there and again below,
    // and its message shown twice.
    isClickNext_ = true;
    cardHolderNameTF_->resignFirstResponder();
    if (!validCardHolderNameText()) {
        // The request is not going out, so the flag is taken back and the next end of editing
        // checks the name again.
        isClickNext_ = false;
        return;
    }
    // Shown only once the name has passed; repaymentAddOrModifyWithResult takes the overlay away
    // whatever the outcome.
    displayImageGifOverFlowView(sharedController());
    auto& card = *addInfoDTO();
    // The name is stored in the shared DTO in the form the rule class prepares for sending, which
    // may differ from the text in the field.
    card.cardHolderName = KVCCRAddCardRules::sentName(cardHolderNameTF_->text());
    // The reminder day goes along only while the switch is on, and it is read from remindDay_, not
    // from the DTO.
    addService().repaymentAddOrModifyRequest(std::string(), card.cardNo, card.cardHolderName,
        switchBtn_->isOn() ? std::optional<std::string>(remindDay_)
                           : std::optional<std::string>(std::string()),
        card.bankName, card.bankCode, card.productId, std::string("F"));
}

void KVCCRAddWriteViewController::repaymentAddOrModifyWithResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(""));
        return;
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Searches the stack from its bottom and pops to the first card list page, which removes this
    // page and those between in one step.
    for (const auto& page : navigation->viewControllers())
        if (std::dynamic_pointer_cast<KVCreditCardRootViewController>(page)) {
            navigation->popToViewController(page, true);
            return;
        }
}

bool KVCCRAddWriteViewController::shouldChangeCharactersInRange(
    platform::ui::TextField& field, platform::Range range, const std::string& replacement)
{
    // Asked before the edit takes effect, so field.text() is still the old text; returning false
    // drops the typed or pasted characters.
    return KVCCRAddCardRules::nameChangeAllowed(field.text(), range.location, replacement);
}

void KVCCRAddWriteViewController::textFieldDidEndEditing(platform::ui::TextField&)
{
    // During a confirm tap repaymentBtnClick does the checking itself.
    if (isClickNext_)
        return;
    if (!validCardHolderNameText())
        repaymentBtn_->setEnabled(false);
}

bool KVCCRAddWriteViewController::textFieldShouldReturn(platform::ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool KVCCRAddWriteViewController::textFieldShouldClear(platform::ui::TextField&)
{
    // Clearing leaves no name, so the button is disabled here directly.
    repaymentBtn_->setEnabled(false);
    return true;
}

long KVCCRAddWriteViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    // Only section 2 varies: two rows with the switch on, one with it off. Sections 0 and 1 have
    // one row each.
    return section == 2 && switchBtn_->isOn() ? 2 : 1;
}

std::shared_ptr<platform::ui::TableViewCell> KVCCRAddWriteViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    // Cells are made afresh on each call instead of being reused. The name field, switch and day
    // label belong to the page, so their text and state survive a reload.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto label = [&](const std::string& text, gfx::Rect frame) {
        auto l = ui::Label::create(frame);
        l->setText(text);
        l->setFont(gfx::Font::systemFontOfSize(15));
        cell->contentView()->addSubview(l);
        return l;
    };
    const auto& card = *addInfoDTO();
    if (indexPath.section == 0) {
        auto icon = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        icon->setFrame({ 15, 16, 30, 30 });
        const std::string url = card.iconUrl.value_or("");
        // Only an https address is passed on; a missing address or another scheme gives no URL,
        // leaving the placeholder picture.
        icon->setImageURL(Text::hasPrefix(url, "https://") ? std::optional<std::string>(url) : std::nullopt);
        cell->contentView()->addSubview(icon);
        label(card.bankName.value_or(""), { 55, 0, width - 70, 63 });
    } else if (indexPath.section == 1) {
        label("持卡人姓名:", { 15, 0, 95, 44 });
        cell->contentView()->addSubview(cardHolderNameTF_);
    } else if (indexPath.row == 0) {
        label("还款提醒", { 15, 0, 120, 44 });
        cell->contentView()->addSubview(switchBtn_);
    } else {
        // The button fills the row and is added first, so the caption, day and arrow are drawn
        // over it.
        auto row = ui::Button::create({ 0, 0, width, 44 });
        row->setAccessibilityIdentifier("ccradd.day");
        std::weak_ptr<KVCCRAddWriteViewController> weak
            = std::static_pointer_cast<KVCCRAddWriteViewController>(sharedController());
        row->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->alertBtn();
            },
            ui::ControlEventTouchUpInside);
        cell->contentView()->addSubview(row);
        label("提醒日期", { 15, 0, 120, 44 });
        cell->contentView()->addSubview(alertDate_);
        auto arrow = ui::ImageView::create({ width - 30, 14, 8, 16 });
        arrow->setImage(gfx::Image::imageNamed("repayment_detailsjiantou.png"));
        cell->contentView()->addSubview(arrow);
    }
    return cell;
}
