/*
 * Runs the page that collects certificate photos and a validity period, uploads the photos and
 * submits them together. The title picks the send type, and viewDidLoad builds one slot per
 * document before asking for the server time and the upload address. needFiles_ counts the slots
 * still without a photo and, with the two date fields, decides whether the confirm button is on.
 * Confirming checks the dates and uploads every slot under a new attempt number;
 * SeniorRealNameRequest runs once all slots have returned an identifier. Service callbacks hold
 * the page weakly, so an answer that arrives after the page is gone does nothing.
 */
#include "Src/RealName/Controller/SeniorRealNameViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/NoCopyTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoAsset.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/RealName/Model/SeniorRealNameService.h"
#include "Src/RealName/View/SeniorRealNameView.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

// The seconds each slot's upload may keep the overlay up.
constexpr double kUploadSecondsPerSlot = 30;
// The longest the overlay stays up for the server time request; the answer takes it down earlier
// if it comes first.
constexpr double kServerTimeSeconds = 30;

// Passes an empty or null-like message on as no value, together with kUnknownError, so that a
// sheet isn't built from a blank reason.
std::string seniorMessageOr(const std::string& message)
{
    return PayPasswordRequest::messageOr(isNullLikeValue(Value(message)) || message.empty()
            ? std::nullopt
            : std::optional<std::string>(message),
        PayPasswordRequest::kUnknownError);
}

// Replaces each "%@" with the next value, from left to right: "%@-%@-%@" with 2024, 05 and 01
// gives "2024-05-01". Missing values become empty text and surplus ones are ignored. Inserted
// values are not scanned again, so a "%@" inside a server message stays as it is.
std::string seniorFormat(const std::string& pattern, const std::vector<std::string>& values)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%@") == 0) {
            out += next < values.size() ? values[next++] : std::string();
            // Steps over the "@"; the loop's own increment steps over the "%".
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

// Reads leading decimal digits, so "20240501" becomes 20240501 and empty text becomes 0. Year,
// month and day in that order make numeric order the same as date order, provided month and day
// have two digits.
long long seniorNumber(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

} // namespace

std::shared_ptr<SeniorRealNameViewController> SeniorRealNameViewController::create(const std::string& title)
{
    return std::shared_ptr<SeniorRealNameViewController>(new SeniorRealNameViewController(title));
}

std::shared_ptr<SeniorRealNameFromClickBankCardViewController>
SeniorRealNameFromClickBankCardViewController::create(const std::string& title)
{
    return std::shared_ptr<SeniorRealNameFromClickBankCardViewController>(
        new SeniorRealNameFromClickBankCardViewController(title));
}

// The title has to be in place before viewDidLoad, which derives the send type from it.
SeniorRealNameViewController::SeniorRealNameViewController(const std::string& title)
{
    setTitle(title);
}

void SeniorRealNameViewController::registerClass()
{
    KVPageClassRegistry::registerType<SeniorRealNameViewController>(
        kClassName, "", [] { return SeniorRealNameViewController::create(); });
}

// Matches the whole title exactly, so "实名申诉" gives 3 and a title not listed gives 2. Rewording a
// title on the calling side therefore changes the type sent with the request unless it is changed
// here too.
int SeniorRealNameViewController::sendTypeForTitle(const std::string& title)
{
    if (title == "高级实名")
        return 4;
    if (title == "实名申诉")
        return 3;
    if (title == "更新证件")
        return 5;
    return 2;
}

// The unchecked cast holds because the object is this class or one derived from it. Callbacks turn
// the result into a weak_ptr so that they don't keep the page alive.
std::shared_ptr<SeniorRealNameViewController> SeniorRealNameViewController::self()
{
    return std::static_pointer_cast<SeniorRealNameViewController>(sharedController());
}

// Returns a copy of the list with shared models: adding to the copy doesn't affect the page, but
// changing a model does. The list is empty before viewDidLoad has built the view model.
std::vector<std::shared_ptr<PersonalFilePreViewModel>> SeniorRealNameViewController::slots() const
{
    return viewModel_ ? viewModel_->cellViewModels
                      : std::vector<std::shared_ptr<PersonalFilePreViewModel>> {};
}

// Supplies the end of the question in backNavItemTapped; type 3, for example, completes it as
// "确定退出实名申诉？".
std::string SeniorRealNameViewController::leaveName() const
{
    switch (certificateSendType_) {
    case 4:
        return "高级实名认证？";
    case 3:
        return "实名申诉？";
    case 5:
        return "更新证件？";
    default:
        return "留存证件？";
    }
}

void SeniorRealNameViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController());
    // Only a flow started from a bank card gets its own back button, which closes the whole flow
    // through buttonBackToBankList instead of leaving just this page.
    if (replacesBackInBankCardFlow() && flow
        && flow->userInfo()[KVProtocolNavigationController::kRealNameTypeKey].string()
            == KVProtocolNavigationController::kPrimaryRealnameFromBankCardClicked) {
        auto button = ui::Button::create({ { 10, 5 }, { 9.5, 16 } });
        button->setBackgroundImage(streImageNamed("rm_backIcon"));
        // The page holds the button through its navigation item, so a strong capture in the action
        // would form a cycle and the page would never be freed.
        std::weak_ptr<SeniorRealNameViewController> weak = self();
        button->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->buttonBackToBankList();
            },
            ui::ControlEventTouchUpInside);
        button->setAccessibilityIdentifier("rm_backIcon");
        navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
    }
    // Read once here; a later change of title does not alter the type.
    certificateSendType_ = sendTypeForTitle(title());
    view()->setBackgroundColor(gfx::Color::whiteColor());
    selectedRow_ = 0;

    viewModel_ = std::make_shared<SeniorRealNameViewModel>();
    for (const auto& slot : CertificateDocuments::seniorSlots())
        viewModel_->cellViewModels.push_back(CertificateDocuments::slotModel(slot, 1));
    // No slot has a photo yet, so the count starts at the number of slots. backNavItemTapped
    // compares against that same number to tell whether a photo has been added.
    needFiles_ = static_cast<long>(viewModel_->cellViewModels.size());

    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The 124 points are the 64 above the form and 60 left below it for the confirm button. On a
    // screen 667 high the form is 543 high and ends at 607; in a view of the same height the
    // button starts at 616.
    contentView_ = SeniorRealNameView::create({ { 0, 64 }, { screen.width, screen.height - 124 } });
    contentView_->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    contentView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
    contentView_->bindDataWithViewModel(viewModel_);
    view()->addSubview(contentView_);

    const auto bounds = view()->bounds();
    confirmButton_ = ui::Button::create({ { 14, bounds.size.height - 51 }, { bounds.size.width - 28, 42 } });
    confirmButton_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_able.png"), ui::ControlStateNormal);
    confirmButton_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    confirmButton_->setTitleColor(gfx::Color::whiteColor());
    confirmButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    confirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->onConfirmBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    confirmButton_->setEnabled(false);
    // Must come after contentView_ is created, because with no photos missing it goes on to read
    // the date fields.
    adjustConfirmBtn();
    view()->addSubview(confirmButton_);

    // Both requests start without waiting for each other. They come last because the answer to the
    // first one uses contentView_.
    CurrentTimeGetRequest();
    getFileIDs();
}

void SeniorRealNameViewController::viewDidAppear(bool animated)
{
    // The page title is set ahead of the base call, so the base class already finds it there.
    switch (certificateSendType_) {
    case 4:
        setPageTitle("账户-个人信息-高级实名认证（上传页）");
        break;
    case 3:
        setPageTitle("账户-个人信息-实名申诉");
        break;
    case 2:
        setPageTitle("账户-个人信息-留存证件");
        break;
    default:
        break;
    }
    CommonViewController::viewDidAppear(animated);
}

// Built on first use from sysCurrentTime_ and then kept, so a later change of the time does not
// reach it. It should first be called once the server time request has been answered, as
// CurrentTimeGetRequest does; the same goes for pickviewEnd.
const std::shared_ptr<CommonMonthYearDatePickerView>& SeniorRealNameViewController::pickviewStart()
{
    if (!pickviewStart_) {
        pickviewStart_ = CommonMonthYearDatePickerView::initWithDate(
            CommonMonthYearDatePickerView::kStart, sysCurrentTime_, true);
        pickviewStart_->delegate = std::weak_ptr<CommonMonthYearDatePickerViewDelegate>(self());
    }
    return pickviewStart_;
}

const std::shared_ptr<CommonMonthYearDatePickerView>& SeniorRealNameViewController::pickviewEnd()
{
    if (!pickviewEnd_) {
        pickviewEnd_ = CommonMonthYearDatePickerView::initWithDate(
            CommonMonthYearDatePickerView::kEnd, sysCurrentTime_, true);
        pickviewEnd_->delegate = std::weak_ptr<CommonMonthYearDatePickerViewDelegate>(self());
    }
    return pickviewEnd_;
}

// Fetches the address the photos are uploaded to and stores it in miasUoloadFileUrl_, which
// uploadFiles reads. The page can't do its work without it, so a failed request or a refused
// address ends in an alert whose only button leaves the page.
void SeniorRealNameViewController::getFileIDs()
{
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    auto closingAlert = [weak](const std::string& message) {
        auto alert = BBAlertView::initWithTitle(std::nullopt, message, {}, std::string("好"), std::nullopt);
        alert->setCancelBlock([weak] {
            if (auto page = weak.lock())
                page->leavePage();
        });
        alert->show();
    };
    SeniorRealNameService::getFileNameID(
        3,
        [weak, closingAlert](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            const std::string address = PayPasswordRequest::replyText(reply, "certImgUploadUrl");
            // Photos of an identity card go only to an upload host this app knows, over TLS.
            if (address.empty() || !RealNameSettings::isAllowedUploadAddress(address)) {
                closingAlert(kNoUploadAddress);
                return;
            }
            page->miasUoloadFileUrl_ = address;
        },
        [weak, closingAlert](long, const std::string&) {
            if (weak.lock())
                closingAlert(kUploadAddressFailed);
        });
}

// Gets the server time for the pickers and for the default end date. Success and failure share one
// handler: on failure the time is left empty, but the date fields still get their pickers, so the
// user can go on after reading the message.
void SeniorRealNameViewController::CurrentTimeGetRequest()
{
    displayOverFlowView(kServerTimeSeconds);
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    auto answered = [weak](bool succeeded, const std::string& time, const std::string& message) {
        auto page = weak.lock();
        if (!page)
            return;
        // Must precede the pickviewStart and pickviewEnd calls below, which build the pickers from
        // this value.
        page->sysCurrentTime_ = succeeded ? time : std::string();
        page->contentView_->validataStartTextfld()->setEnabled(true);
        page->contentView_->validataEndTextfld()->setEnabled(true);
        page->contentView_->validataStartTextfld()->setInputView(page->pickviewStart());
        page->contentView_->validataEndTextfld()->setInputView(page->pickviewEnd());
        page->removeOverFlowView();
        if (!succeeded)
            presentSheet(page, seniorMessageOr(message), 200);
    };
    SeniorRealNameService::getCurrentTime(
        [answered](const Value& reply) {
            answered(true, PayPasswordRequest::replyText(reply, "sysCurrentTime"), "");
        },
        [answered](long, const std::string& message) { answered(false, "", message); });
}

// Shows the overlay for at most the given seconds. Any overlay already up is removed first, so an
// old timer can't cut the new one short; for 30 seconds the overlay's own limit is 31.
void SeniorRealNameViewController::displayOverFlowView(double seconds)
{
    removeOverFlowView();
    overlayShown_ = true;
    // The overlay's own timer is set past ours, so ours is the one that ends it.
    displayOverFlowActivityView(sharedController(), "", seconds + 1);
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    overlayTimer_ = RunLoop::main().addTimer(seconds, false, [weak] {
        if (auto page = weak.lock()) {
            // The timer has fired, so its handle is cleared first and removeOverFlowView doesn't
            // cancel a finished timer.
            page->overlayTimer_ = 0;
            page->removeOverFlowView();
        }
    });
}

// May be called at any time, also twice: a handle of 0 means no timer is running, and
// overlayShown_ keeps the overlay from being removed when it isn't up.
void SeniorRealNameViewController::removeOverFlowView()
{
    if (overlayTimer_) {
        RunLoop::main().cancelTimer(overlayTimer_);
        overlayTimer_ = 0;
    }
    if (overlayShown_)
        removeOverFlowActivityView(sharedController());
    overlayShown_ = false;
}

void SeniorRealNameViewController::resignDateField()
{
    for (const auto& field : { contentView_->validataStartTextfld(), contentView_->validataEndTextfld() })
        if (field->isFirstResponder())
            field->resignFirstResponder();
}

// The field being edited tells which date the choice belongs to, as both pickers report here. The
// field shows "2024-05-01" while startTime_ or endTime_ keeps "20240501" for the comparison in
// onConfirmBtnClicked.
void SeniorRealNameViewController::pickerDidSelectMonth(
    const std::string& month, const std::string& year, const std::string& date)
{
    auto start = contentView_->validataStartTextfld();
    auto end = contentView_->validataEndTextfld();
    if (start->isFirstResponder()) {
        start->setText(seniorFormat("%@-%@-%@", { year, month, date }));
        startTime_ = year + month + date;
    } else if (end->isFirstResponder()) {
        if (year == CommonMonthYearDatePickerView::kLongTerm) {
            // endTime_ keeps its former value; onConfirmBtnClicked recognises the long-term choice
            // by this text and then doesn't read endTime_.
            end->setText(std::string(CommonMonthYearDatePickerView::kLongTerm));
        } else {
            end->setText(seniorFormat("%@-%@-%@", { year, month, date }));
            endTime_ = year + month + date;
        }
    }
}

// Fills in a default when the user presses done without having moved the picker: January 1 of
// defaultStartYear() for the start, the server's date for the end. A date already chosen is kept.
void SeniorRealNameViewController::pickerDidPressDone()
{
    auto start = contentView_->validataStartTextfld();
    auto end = contentView_->validataEndTextfld();
    if (start->isFirstResponder() && start->text().empty()) {
        start->setText(seniorFormat("%@-%@-%@", { defaultStartYear(), "01", "01" }));
        startTime_ = defaultStartYear() + "0101";
    } else if (end->isFirstResponder() && end->text().empty() && sysCurrentTime_.size() > 8) {
        // Takes the date from the front of the server time: "20240501093000" gives 2024, 05 and
        // 01. The length test above keeps substr in range and skips the default when the time
        // request failed and left the text empty.
        const std::string y = sysCurrentTime_.substr(0, 4), m = sysCurrentTime_.substr(4, 2),
                          d = sysCurrentTime_.substr(6, 2);
        end->setText(seniorFormat("%@-%@-%@", { y, m, d }));
        endTime_ = y + m + d;
    }
    // Evaluated once, after the defaults are in, so the button never comes on with an empty date.
    textFieldEditingChange();
    // Comes last because the code above finds its field by asking which one is first responder.
    resignDateField();
}

// Closes the picker without undoing anything: a date already written by pickerDidSelectMonth
// stays, so the button state is worked out again.
void SeniorRealNameViewController::pickerDidPressCancel()
{
    textFieldEditingChange();
    resignDateField();
}

// Turns the button on only when no photo is missing and both dates are filled in. The order of the
// dates is checked later, when the button is pressed.
void SeniorRealNameViewController::textFieldEditingChange()
{
    confirmButton_->setEnabled(needFiles_ <= 0 && !contentView_->validataStartTextfld()->text().empty()
        && !contentView_->validataEndTextfld()->text().empty());
}

// Shows how many photos are missing, such as "还需上传 3 张照片", and keeps the button off; once none is
// missing it shows the submit title and leaves the decision to the date fields. Call it after each
// change of needFiles_.
void SeniorRealNameViewController::adjustConfirmBtn()
{
    if (needFiles_ >= 1) {
        gfx::TextAttributes white;
        white.foregroundColor = gfx::Color::whiteColor();
        white.font = gfx::Font::systemFontOfSize(17);
        gfx::TextAttributes dark = white;
        dark.foregroundColor = gfx::Color::fromHex(0x353D44);
        gfx::AttributedString title("还需上传 ", white);
        title.append(std::to_string(needFiles_), dark);
        title.append(" 张照片", white);
        confirmButton_->setAttributedTitle(title, ui::ControlStateNormal);
        // The button is disabled while photos are missing, so the title for the disabled state is
        // the one on screen.
        confirmButton_->setAttributedTitle(title, ui::ControlStateDisabled);
        confirmButton_->setEnabled(false);
        return;
    }
    // Clears the attributed titles so that the old count doesn't stay in place of the plain title
    // set next.
    confirmButton_->setAttributedTitle(std::nullopt, ui::ControlStateNormal);
    confirmButton_->setAttributedTitle(std::nullopt, ui::ControlStateDisabled);
    confirmButton_->setTitle(std::string("提交审核"), ui::ControlStateNormal);
    confirmButton_->setTitle(std::string("提交审核"), ui::ControlStateDisabled);
    textFieldEditingChange();
}

void SeniorRealNameViewController::willDisplayCell(
    ui::TableView&, ui::TableViewCell& cell, const ui::IndexPath&)
{
    // Lays the cell out at once, so that it has its final frames before it appears.
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
}

void SeniorRealNameViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    resignDateField();
    // Has to be set before the choice begins, because getImageFinishedWithData puts the photo into
    // the slot at selectedRow_.
    selectedRow_ = indexPath.row;
    beginChoosingPhoto();
}

// Puts a chosen photo into the selected slot. A row outside the list, or a photo that fillSlot
// turns down, leaves the count and the stored data as they were.
void SeniorRealNameViewController::getImageFinishedWithData(const Data& data, int sourceType)
{
    if (!viewModel_ || selectedRow_ < 0
        || selectedRow_ >= static_cast<long>(viewModel_->cellViewModels.size()))
        return;
    auto& model = viewModel_->cellViewModels[selectedRow_];
    // fileIDs_ may be shorter than the list of slots; a slot without an entry passes null.
    const std::string* reserved
        = selectedRow_ < static_cast<long>(fileIDs_.size()) ? &fileIDs_[selectedRow_] : nullptr;
    bool firstPhoto = false;
    if (!fillSlot(*model, data, sourceType, reserved, firstPhoto))
        return;
    // Only a slot's first photo counts. With three slots, the first photo takes the count from 3
    // to 2, and replacing that photo leaves it at 2.
    if (firstPhoto)
        --needFiles_;
    contentView_->refreshWithViewModel(viewModel_, { selectedRow_, 0 });
    // Keyed by file code, so a new photo replaces the old one and uploadFiles finds the latest.
    imgDatas_[model->fileCode] = data;
    if (firstPhoto)
        adjustConfirmBtn();
}

void SeniorRealNameViewController::onConfirmBtnClicked()
{
    const bool longTerm
        = contentView_->validataEndTextfld()->text() == CommonMonthYearDatePickerView::kLongTerm;
    // The start must lie strictly before the end: 20200101 with 20300101 passes, while two equal
    // dates are refused. A long-term end has no date to compare, so the check is skipped.
    if (!longTerm && !(seniorNumber(startTime_) < seniorNumber(endTime_))) {
        presentSheet(sharedController(), kDatesOutOfOrder);
        return;
    }
    uploadFiles();
}

// Starts a fresh attempt that uploads every slot again, including those that succeeded before. The
// results are reset before the first upload, because slotUploaded counts answers against them.
void SeniorRealNameViewController::uploadFiles()
{
    failedFiles_.clear();
    sucessFiles_.clear();
    reported_ = 0;
    requested_ = false;
    // Each callback carries this number, so slotUploaded can drop answers that belong to an
    // earlier press of the button.
    const int attempt = ++attempt_;
    const auto& models = viewModel_->cellViewModels;
    // The limit covers the whole batch: three slots give 90 seconds.
    displayOverFlowView(kUploadSecondsPerSlot * static_cast<double>(models.size()));
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    for (std::size_t row = 0; row < models.size(); ++row) {
        const auto found = imgDatas_.find(models[row]->fileCode);
        const Data data = found == imgDatas_.end() ? Data() : found->second;
        SeniorRealNameService::uploadImage(
            data, miasUoloadFileUrl_,
            [weak, attempt, row](bool succeeded, const std::string& message, const Value& reply) {
                if (auto page = weak.lock())
                    page->slotUploaded(attempt, row, succeeded, message, reply);
            },
            [weak, attempt, row](long, const std::string& message) {
                if (auto page = weak.lock())
                    page->slotUploaded(attempt, row, false, message, Value());
            });
    }
}

// Collects the answers of one attempt, in whatever order they arrive. When all slots have
// succeeded the request is sent and the overlay stays up for it; when all have answered and at
// least one failed, the overlay comes down and the user can press confirm again.
void SeniorRealNameViewController::slotUploaded(
    int attempt, std::size_t row, bool succeeded, const std::string& message, const Value& data)
{
    // An answer of an earlier attempt no longer counts.
    if (attempt != attempt_ || row >= viewModel_->cellViewModels.size())
        return;
    auto& model = viewModel_->cellViewModels[row];
    // The identifier may arrive as text or as a number; any other kind of value becomes empty and
    // is handled as a failure below.
    std::string fileID = data.isString() ? data.string()
        : data.isNumber()                ? data.description()
                                         : std::string();
    if (succeeded && fileID.empty()) {
        // A "success" without an identifier cannot be sent on: the slot has failed.
        succeeded = false;
    }
    if (succeeded) {
        model->fileID = fileID;
        sucessFiles_.push_back(fileID);
    } else {
        // The last argument grows with the row, 150 for row 0 and 300 for row 1, so the sheets of
        // different slots get different values.
        presentSheet(sharedController(),
            seniorFormat("%@上传失败\n原因：%@:", { model->promptText, seniorMessageOr(message) }),
            static_cast<double>(row) * 150 + 150);
        if (std::find(failedFiles_.begin(), failedFiles_.end(), model->fileCode) == failedFiles_.end())
            failedFiles_.push_back(model->fileCode);
    }
    ++reported_;
    if (succeeded && sucessFiles_.size() >= viewModel_->cellViewModels.size() && !requested_) {
        // Set before the call, so one attempt sends at most one request.
        requested_ = true;
        SeniorRealNameRequest();
    }
    // Waits for the last answer, so the closing message appears once per attempt and not once per
    // failed slot.
    if (reported_ == viewModel_->cellViewModels.size() && !failedFiles_.empty()) {
        removeOverFlowView();
        presentSheet(sharedController(), kUploadFailed);
    }
}

// Sends all slots in one request, pairing each file code with the identifier that slotUploaded
// stored, so it must run only after all uploads have succeeded. The dates go as the fields show
// them, the end before the start, so a long-term end is sent as its word. Either outcome takes
// down the overlay left up by uploadFiles.
void SeniorRealNameViewController::SeniorRealNameRequest()
{
    Value certPics = Value::array();
    for (const auto& model : viewModel_->cellViewModels)
        certPics.append(
            Value::dictionary({ { "certPicType", model->fileCode }, { "certPicFullName", model->fileID } }));
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    SeniorRealNameService::beginSeniorRealRequestWith(
        certPics, contentView_->validataEndTextfld()->text(), contentView_->validataStartTextfld()->text(),
        "0", certificateSendType_,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->removeOverFlowView();
            auto result = VerifySuccessViewController::create();
            result->setRealNameSuccessType(2);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(result, true);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->removeOverFlowView();
            presentSheet(page, seniorMessageOr(message), 200);
        });
}

// Undoes the way the page was opened: a pushed page is popped, otherwise the navigation controller
// is dismissed, or the page itself if it has none.
void SeniorRealNameViewController::leavePage()
{
    if (isPushType_) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void SeniorRealNameViewController::backNavItemTapped()
{
    resignDateField();
    // With no photo added the count still equals the number of slots and the page closes without
    // asking; dates alone don't bring up the question. With three slots, one photo makes it 2
    // against 3 and the alert appears.
    if (!viewModel_ || needFiles_ == static_cast<long>(viewModel_->cellViewModels.size())) {
        leavePage();
        return;
    }
    auto alert = BBAlertView::initWithTitle(std::nullopt,
        seniorFormat("您之前填写的信息不会被保存，\n确定退出%@", { leaveName() }), {}, std::string("确定"),
        std::string("取消"));
    std::weak_ptr<SeniorRealNameViewController> weak = self();
    // "确定" stands in the alert's cancel position, so the cancel block is the one that leaves the
    // page.
    alert->setCancelBlock([weak] {
        if (auto page = weak.lock())
            page->leavePage();
    });
    alert->show();
}

// Closes the whole bank card flow and then tells its delegate. The flow type is tested again here,
// so a call from any other flow does nothing.
void SeniorRealNameViewController::buttonBackToBankList()
{
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController());
    if (!flow
        || flow->userInfo()[KVProtocolNavigationController::kRealNameTypeKey].string()
            != KVProtocolNavigationController::kPrimaryRealnameFromBankCardClicked)
        return;
    // Held weakly so that the completion block doesn't keep the flow alive; if the flow is already
    // gone by then, the delegate is not told.
    std::weak_ptr<KVProtocolNavigationController> weak = flow;
    flow->dismissViewControllerAnimated(false, [weak] {
        auto finished = weak.lock();
        if (!finished)
            return;
        // Runs after the dismissal, so the delegate can show something new without the old flow in
        // the way. It is called only if it says it handles this message.
        if (auto delegate = finished->realNameDelegate();
            delegate && delegate->respondsToRealNameFinishedByNavigationController())
            delegate->realNameFinishedByNavigationController(*finished, true, Value());
    });
}
