/*
 * Collects six texts, checks them on the device, sends them in one request and writes the outcome
 * into the user record. The private Form object receives the table, field and view events and
 * passes them to the page. Area and occupation come from the pickers and live in the page's own
 * strings, while the other four texts are read from their fields when needed. confirmAction()
 * sends, completeUserInfoWithResult() takes the answer and dismissSelf() leaves the page. The
 * fields exist only once viewDidLoad has run, so methods that can be called earlier test rootView_
 * first.
 */
#include "Src/RegisterAndRealName/Controller/KVCompleteInfoViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Category/UIViewController+ContentTop.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "KVCommonLibs/KVShared/Picker/RealNameFormPickers.h"
#include "Src/RealName/Model/IdentityInformationService.h"
#include "Src/RegisterAndRealName/View/KVRegisteThirdView.h"

using namespace platform;

namespace {

// Treats a missing message, an empty one and the literal texts "null" and "(null)" alike, so that
// the sheet shows a fallback sentence in their place.
bool completeInfoNullLike(const std::optional<std::string>& text)
{
    return !text || text->empty() || *text == "null" || *text == "(null)";
}

} // namespace

// The form's table source and the fields' delegate, handing everything to the page (a page cannot be
// both a view controller and a form owner: both are table sources).
class KVCompleteInfoViewController::Form : public CommonViewOwner, public ui::TextFieldDelegate {
public:
    // Weak because the page owns this object through form_; a strong pointer back would keep both
    // alive for good.
    std::weak_ptr<KVCompleteInfoViewController> page;

    void viewDidSendEvent(const std::string& event, ui::View&) override
    {
        auto owner = page.lock();
        if (!owner)
            return;
        if (event == KVRegisteThirdView::kConfirmEvent)
            owner->confirmAction();
        else if (event == KVRegisteThirdView::kEditingChangedEvent)
            owner->textFieldEditingChanged();
    }
    long numberOfRowsInSection(ui::TableView&, long) override { return RowCount; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
        ui::TableView&, const ui::IndexPath& path) override
    {
        // The table must get a cell in any case, so a blank one stands in once the page is gone.
        auto owner = page.lock();
        return owner ? owner->makeCell(path.row) : ui::TableViewCell::create();
    }
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override
    {
        return rowHeight(path.row);
    }
    void willDisplayCell(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& path) override
    {
        // The chosen texts show again with their rows, and so does the button's state.
        if (path.row != AreaRow && path.row != OccupationRow)
            return;
        if (auto owner = page.lock())
            owner->textFieldEditingChanged();
    }
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override
    {
        table.deselectRowAtIndexPath(path, true);
        if (auto owner = page.lock())
            owner->didSelectRow(path.row);
    }
    bool shouldChangeCharactersInRange(
        ui::TextField& field, Range range, const std::string& replacement) override
    {
        // With no page left to ask, the edit is let through.
        auto owner = page.lock();
        return !owner || owner->shouldChangeCharacters(field, range, replacement);
    }
    bool textFieldShouldReturn(ui::TextField& field) override
    {
        field.resignFirstResponder();
        return true;
    }
};

std::shared_ptr<KVCompleteInfoViewController> KVCompleteInfoViewController::create()
{
    return std::shared_ptr<KVCompleteInfoViewController>(new KVCompleteInfoViewController());
}

void KVCompleteInfoViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVCompleteInfoViewController>(kClassName, "", [] { return create(); });
}

KVCompleteInfoViewController::KVCompleteInfoViewController()
{
    setTitle("补全资料");
    setExtendedLayoutIncludesOpaqueBars(true);
}

KVCompleteInfoViewController::~KVCompleteInfoViewController()
{
    // service_ is made in viewDidLoad, so a page whose view never loaded has nothing to detach.
    if (service_)
        service_->setDelegate({});
}

// The shared pointer from which the delegate link and the callbacks take their weak ones.
std::shared_ptr<KVCompleteInfoViewController> KVCompleteInfoViewController::self()
{
    return std::static_pointer_cast<KVCompleteInfoViewController>(sharedController());
}

double KVCompleteInfoViewController::rowHeight(long row)
{
    // In the order of Row, so a new row needs an entry here, in rowLabel() and in fieldOfRow().
    // The six heights add up to 300 points; a row outside the range gets 0.
    static const double heights[RowCount] = { 60, 55, 40, 45, 50, 50 };
    return row >= 0 && row < RowCount ? heights[row] : 0;
}

std::string KVCompleteInfoViewController::rowLabel(long row)
{
    static const char* labels[RowCount]
        = { "真实姓名:", "身份证号:", "联系地址:", "详细街道:", "职      业:", "支付密码:" };
    return row >= 0 && row < RowCount ? labels[row] : "";
}

// Decides from the numbers and the typed text alone and touches no field, so the caller carries
// out the verdict. The limits count characters as Text::length does: a name of 15 takes one more
// character (16) but refuses a paste of two (17).
KVCompleteInfoViewController::Edit KVCompleteInfoViewController::typingRule(
    Row field, long currentLength, Range range, const std::string& replacement)
{
    // A deletion is always taken; an insertion goes in at the range's start, the selection kept.
    if (replacement.empty())
        return Edit::Accept;
    const long candidate = currentLength + Text::length(replacement);
    switch (field) {
    case IdNumberRow:
        // The places where a group of the number ends: six characters, a blank, eight characters,
        // a blank, the rest. The seventh character is typed at location 6; with that blank and
        // eight characters in place, the next one is typed at 6 + 1 + 8 = 15. No length limit
        // applies to this field.
        return range.location == 6 || range.location == 15 ? Edit::AppendBlankThenAccept : Edit::Accept;
    case NameRow:
        return candidate > 16 ? Edit::Refuse : Edit::Accept;
    case StreetRow:
        return candidate > 80 ? Edit::Refuse : Edit::Accept;
    case PayPasswordRow:
        // Only the upper limit is kept while typing; the password as a whole is judged by
        // localCheck() when the user confirms.
        if (candidate > 20)
            return Edit::Refuse;
        return replacement == " " || PasswordVerifyUtil::isPasswordEdit(replacement) ? Edit::Accept
                                                                                     : Edit::Refuse;
    // Reached for the two picker rows and for RowCount, which shouldChangeCharacters() passes for
    // a field it does not know.
    default:
        return Edit::Accept;
    }
}

// Tests for emptiness only. Whether the texts are valid is decided in localCheck(), so an enabled
// button does not mean that the form will be sent.
bool KVCompleteInfoViewController::confirmEnabled(const std::string& name, const std::string& idNumber,
    const std::string& payPassword, const std::string& street, const std::string& area,
    const std::string& occupation)
{
    return !name.empty() && !idNumber.empty() && !payPassword.empty() && !street.empty() && !area.empty()
        && !occupation.empty();
}

// The first failure ends the checks, so a wrong name hides a wrong number until the name is
// corrected.
std::optional<std::string> KVCompleteInfoViewController::localCheck(
    const std::string& name, const std::string& idNumber, const std::string& payPassword)
{
    // The two validators report differently: this one answers "Success" or the text to show, the
    // identity check answers an empty string when it has nothing to object to. Swapping the two
    // tests would turn a pass into a failure.
    const std::string verdict = ValueStringUnit::validateChinese(name);
    if (verdict != "Success")
        return verdict;
    const std::string idMessage = validateIDCardNumber(idNumber);
    if (!idMessage.empty())
        return idMessage;
    if (!PasswordVerifyUtil::verifyLoginPassword(payPassword))
        return std::string(kPasswordRuleText);
    return std::nullopt;
}

// The pointer is borrowed from rootView_ and must not outlive it. It is null before the view has
// loaded and for a row outside the enum, so callers test it.
ui::TextField* KVCompleteInfoViewController::fieldOfRow(long row) const
{
    if (!rootView_)
        return nullptr;
    switch (row) {
    case NameRow:
        return rootView_->realNameTextField().get();
    case IdNumberRow:
        return rootView_->IdNumTextField().get();
    case AreaRow:
        return rootView_->pcdTextField().get();
    case StreetRow:
        return rootView_->detailAddressTextField().get();
    case OccupationRow:
        return rootView_->occupationTextField().get();
    case PayPasswordRow:
        return rootView_->payPasswordTextField().get();
    default:
        return nullptr;
    }
}

void KVCompleteInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    form_ = std::make_shared<Form>();
    // The link is set before the root view takes the form as its owner, so events find the page
    // from the start.
    form_->page = page;
    service_ = KVRegisteService::create();
    service_->setDelegate(std::weak_ptr<registeDelegate>(page));
    view()->setBackgroundColor(gfx::Color::fromHex(0xF3F3F3));
    rootView_ = KVRegisteThirdView::initWithOwnerWithEvent(form_, "");
    rootView_->setBackgroundColor(gfx::Color::fromHex(0xF3F3F3));
    rootView_->setFrame(view()->bounds());
    view()->addSubview(rootView_);
    if (auto record = UserCenter::defaultCenter().userInfoDTO())
        rootView_->userAccountLabel()->setText(record->logonId());
    // The pay password starts hidden, whatever the registration's form shows first.
    if (rootView_->isButtonON())
        rootView_->switchAction();
    // Area and occupation are chosen on the wheels; their rows take the finger.
    rootView_->pcdTextField()->setUserInteractionEnabled(false);
    rootView_->occupationTextField()->setUserInteractionEnabled(false);

    pickers_ = RealNameFormPickers::create(view()->bounds());
    // The page owns pickers_ and pickers_ holds these callbacks; a strong capture would close a
    // ring that is never freed.
    std::weak_ptr<KVCompleteInfoViewController> weak = page;
    pickers_->onArea = [weak](const KVAreaList::Choice& chosen) {
        auto owner = weak.lock();
        if (!owner)
            return;
        // The choice is stored and its row rebuilt first, then the keyboard moves on to the
        // street, the next field to fill in.
        owner->setArea(chosen.province, chosen.city, chosen.district);
        owner->rootView_->detailAddressTextField()->becomeFirstResponder();
    };
    pickers_->onOccupation = [weak](const std::string& occupation) {
        auto owner = weak.lock();
        if (!owner)
            return;
        // As with the area, the store comes before the focus moves on, here to the pay password in
        // the last row.
        owner->setOccupation(occupation);
        owner->rootView_->payPasswordTextField()->becomeFirstResponder();
    };
    rootView_->tpTableView()->reloadData();
    // Gives the confirm button its first state, which is disabled as long as one of the six texts
    // is empty.
    textFieldEditingChanged();
}

void KVCompleteInfoViewController::viewDidLayoutSubviews()
{
    CommonViewController::viewDidLayoutSubviews();
    if (!rootView_)
        return;
    // The form sits under the navigation bar and ends at the page's bottom.
    const auto bounds = view()->bounds();
    const double top = pageContentTop(*this);
    rootView_->setFrame(bounds);
    auto table = rootView_->tpTableView();
    // Five points stay free on each side, which gives the width makeCell() counts on when the page
    // is as wide as the screen. The height stops at zero, since a top larger than the page would
    // make it negative: bounds of 800 with a top of 64 give 736.
    table->setFrame({ { 5, top }, { bounds.size.width - 10, std::max(0.0, bounds.size.height - top) } });
}

void KVCompleteInfoViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-补全资料-补全资料");
    CommonViewController::viewDidAppear(animated);
}

// Builds a new cell on each call, but the text field in it is the one rootView_ keeps. Typed text
// therefore lives on in the field when the table reloads.
std::shared_ptr<ui::TableViewCell> KVCompleteInfoViewController::makeCell(long row)
{
    auto cell
        = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "completeInfoRow" + std::to_string(row));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    const double tableWidth = screenWidth - 10;
    const double height = rowHeight(row);
    auto background = ui::ImageView::create({ { 0, 0 }, { tableWidth, height } });
    background->setImage(streImageNamed("tableview_bg_center.png"));
    cell->contentView()->addSubview(background);
    double y = row == NameRow ? 15 : 5;
    std::string frameImage = "textField_frame";
    // Area and street share one joined frame. The area row is 40 high and its frame starts at 0
    // and is 40 high too, so the street's frame, also at 0 in its own row, follows without a gap.
    if (row == AreaRow || row == StreetRow) {
        y = 0;
        frameImage = row == AreaRow ? "setUpCell" : "setDownCell";
    }
    // On a 375-point screen the frame runs from 10 to 355. The label takes 20 to 90 and the field
    // the rest, 355 - 90 = 265 points.
    const gfx::Rect frame { { 10, y }, { screenWidth - 30, 40 } };
    auto frameView = ui::ImageView::create(frame);
    frameView->setImage(streImageNamed(frameImage));
    cell->contentView()->addSubview(frameView);
    auto label = ui::Label::create({ { 20, y }, { 70, 40 } });
    label->setText(rowLabel(row));
    label->setFont(gfx::Font::systemFontOfSize(16));
    label->setTextColor(gfx::Color::fromHex(0x666666));
    label->setTextAlignment(gfx::TextAlignment::Left);
    cell->contentView()->addSubview(label);
    if (auto* field = fieldOfRow(row)) {
        const double x = 90;
        field->setFrame({ { x, y }, { frame.maxX() - x, 40 } });
        // These two rows are filled from the page's strings, so a choice stored before the row was
        // built shows as well.
        if (row == AreaRow)
            field->setText(pcdStr_);
        else if (row == OccupationRow)
            field->setText(occupationStr_);
        cell->contentView()->addSubview(field->sharedView());
    }
    if (row == AreaRow || row == OccupationRow)
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

// Runs after typing, after a choice and when a picker row appears. Area and occupation are judged
// by the stored strings, not by what their fields show, so a string must be set before this is
// called.
void KVCompleteInfoViewController::textFieldEditingChanged()
{
    if (!rootView_)
        return;
    rootView_->confirmBtn()->setEnabled(confirmEnabled(rootView_->realNameTextField()->text(),
        rootView_->IdNumTextField()->text(), rootView_->payPasswordTextField()->text(),
        rootView_->detailAddressTextField()->text(), pcdStr_, occupationStr_));
}

bool KVCompleteInfoViewController::shouldChangeCharacters(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // RowCount stands for "no row matched"; typingRule() then accepts the edit.
    Row row = RowCount;
    for (long candidate = 0; candidate < RowCount; ++candidate)
        if (fieldOfRow(candidate) == &field)
            row = static_cast<Row>(candidate);
    switch (typingRule(row, Text::length(field.text()), range, replacement)) {
    case Edit::Refuse:
        return false;
    case Edit::AppendBlankThenAccept:
        // The blank is written into the field here and the typed character then goes in by the
        // normal edit: "123456" becomes "123456 " before the seventh character is taken. The
        // verdict was reached on the text without the blank.
        field.setText(field.text() + " ");
        return true;
    case Edit::Accept:
        return true;
    }
    return true;
}

void KVCompleteInfoViewController::didSelectRow(long row)
{
    // The pickers are made in viewDidLoad; before that a tap has nothing to open.
    if (!pickers_)
        return;
    // The keyboard closes for a tap on any row, also one without a picker, so it does not stay up
    // over the wheels.
    view()->endEditing(true);
    if (row == AreaRow)
        pickers_->showArea(*view());
    else if (row == OccupationRow)
        pickers_->showOccupation(*view());
}

// Keeps the three parts apart for the request and the user record, and joined without a separator
// for the row and the button: "A", "B" and "C" show as "ABC". May be called before the view has
// loaded; the row then picks the text up when it is built.
void KVCompleteInfoViewController::setArea(
    const std::string& province, const std::string& city, const std::string& district)
{
    province_ = province;
    city_ = city;
    district_ = district;
    pcdStr_ = province + city + district;
    if (rootView_) {
        rootView_->pcdTextField()->setText(pcdStr_);
        // The reload goes through makeCell(), which reads pcdStr_, so the string has to be set by
        // now.
        rootView_->tpTableView()->reloadRowsAtIndexPaths({ { AreaRow, 0 } }, ui::TableViewRowAnimation::None);
    }
    textFieldEditingChanged();
}

// Follows the same order as setArea(): store, show, rebuild the row, then judge the button again.
void KVCompleteInfoViewController::setOccupation(const std::string& occupation)
{
    occupationStr_ = occupation;
    if (rootView_) {
        rootView_->occupationTextField()->setText(occupationStr_);
        rootView_->tpTableView()->reloadRowsAtIndexPaths(
            { { OccupationRow, 0 } }, ui::TableViewRowAnimation::None);
    }
    textFieldEditingChanged();
}

void KVCompleteInfoViewController::confirmAction()
{
    if (!rootView_)
        return;
    auto page = self();
    const std::string name = rootView_->realNameTextField()->text();
    const std::string idText = rootView_->IdNumTextField()->text();
    const std::string payPassword = rootView_->payPasswordTextField()->text();
    // A failed check shows its text and stops here, with nothing sent and the form left as it was.
    if (auto failure = localCheck(name, idText, payPassword)) {
        presentSheet(page, *failure, 0);
        return;
    }
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // The number was checked as typed; the request carries it without its group blanks, and phone
    // and address lose their white space too. Name and password go out unchanged. Without a user
    // record the phone number is sent as an empty string.
    const Value form = Value::dictionary({ { "payPassword", payPassword },
        { "bindMobile", record ? InsureValidate::deleteWhiteSpaceInStr(record->phoneNo()) : std::string() },
        { "userName", name }, { "idType", IdentityInformationService::kIdType },
        { "idNo", InsureValidate::deleteWhiteSpaceInStr(idText) }, { "province", province_ },
        { "city", city_ }, { "district", district_ },
        { "address", InsureValidate::deleteWhiteSpaceInStr(rootView_->detailAddressTextField()->text()) },
        { "occupation", occupationStr_ }, { "terminalType", "IOS" } });
    // Shown before the request starts, so that even an immediate answer finds the activity view to
    // remove.
    displayOverFlowActivityView(page);
    service_->begincompleteUserInfo(form);
}

// Copies the form into the user record, so it has to run while the fields still hold what was
// sent.
void KVCompleteInfoViewController::updateRecord()
{
    auto& center = UserCenter::defaultCenter();
    // A status of 5 becomes 7, any other becomes 6. This is set on the center itself, so it
    // happens even when there is no user record to fill.
    center.setPlumoroStatus(center.plumoroStatus() == 5 ? 7 : 6);
    auto record = center.userInfoDTO();
    if (!record || !rootView_)
        return;
    record->setIsActive(true);
    record->setIsCompleteInfo(true);
    record->setIsExsitRemainPIC(false);
    record->setPlicFlag("4");
    record->setUserName(rootView_->realNameTextField()->text());
    record->setProvince(province_);
    record->setCity(city_);
    record->setDistrict(district_);
    record->setOccupation(occupationStr_);
    record->setAddress(rootView_->detailAddressTextField()->text());
    // Stored without the group blanks, in the same form as the request carried it.
    record->setQavAccoutIdNo(InsureValidate::deleteWhiteSpaceInStr(rootView_->IdNumTextField()->text()));
}

// Sorts the answer into three roads. Success, or the code for an account already activated,
// updates the record and leaves the page. The unverifiable code leads on to the certificate page.
// Any other failure shows its message and leaves the form open for another try.
void KVCompleteInfoViewController::completeUserInfoWithResult(
    bool result, const std::optional<std::string>& responseCode, const std::optional<std::string>& message)
{
    auto page = self();
    removeOverFlowActivityView(page);
    // This code counts as done even when result is false, and its test comes first so that it
    // never falls into the failure branch.
    const bool activated = responseCode && *responseCode == kActivatedCode;
    if (!result && !activated) {
        presentSheet(page, completeInfoNullLike(message) ? std::string(KVRegisteService::kBusy) : *message);
        // A missing code is tested before it is read; it is handled like any other failure.
        if (!responseCode || *responseCode != kUnverifiableCode)
            return;
        // The information counts as complete here while the account stays inactive, unlike
        // updateRecord(), which sets both flags to true.
        if (auto record = UserCenter::defaultCenter().userInfoDTO()) {
            record->setIsCompleteInfo(true);
            record->setIsActive(false);
            record->setIsExsitRemainPIC(false);
        }
        // The page is pushed on top of this one, so the form stays on the stack beneath it.
        // Without a certificate page or a navigation controller the user just stays here with the
        // message.
        auto certificates = KVRealNameEntries::seniorRealNamePage("留存证件", true);
        auto navigation = navigationController();
        if (certificates && navigation)
            navigation->pushViewController(certificates, true);
        return;
    }
    // Done before the page leaves, so that whoever hears of the end already finds the new record.
    updateRecord();
    if (!activated) {
        dismissSelf();
        return;
    }
    presentSheet(page, completeInfoNullLike(message) ? std::string("用户已激活") : *message);
    std::weak_ptr<KVCompleteInfoViewController> weak = page;
    // One second leaves time to read the sheet before the page goes. The timer holds the page
    // weakly, so it does nothing if the page has been released by then.
    RunLoop::main().addTimer(1, false, [weak] {
        if (auto owner = weak.lock())
            owner->dismissSelf();
    });
}

void KVCompleteInfoViewController::dismissSelf()
{
    auto navigation = navigationController();
    // The type of the navigation controller tells the two roads apart: a complete-information flow
    // is dismissed as a whole, an ordinary stack is popped.
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigation);
    if (!flow) {
        // An ordinary stack (the account settings' road) has no starter to hear the end: back to the
        // personal information page that led here, or to the root.
        clearSecrets();
        // popToClass() tells whether it found the page; only when it did not does the stack go
        // back to its root.
        if (navigation && !KVPageClassRegistry::popToClass(*this, "PersonalinformationViewController", true))
            navigation->popToRootViewControllerAnimated(true);
        return;
    }
    // The password is read now, while the form still holds it, because the callback below runs
    // after the dismissal and may no longer find the page.
    const Value data = Value::dictionary(
        { { "payPassword", rootView_ ? rootView_->payPasswordTextField()->text() : std::string() } });
    std::weak_ptr<KVProtocolNavigationController> weakFlow = flow;
    std::weak_ptr<KVCompleteInfoViewController> weak = self();
    // The starter is told only once the flow has closed. Each link is tested in turn: with the
    // flow or its delegate gone, or a delegate that does not respond, the message is dropped and
    // the form is still cleared.
    flow->dismissViewControllerAnimated(false, [weakFlow, weak, data] {
        if (auto closed = weakFlow.lock())
            if (auto delegate = closed->completeInfoDelegate())
                if (delegate->respondsToCompleteInfoFinishedByNavigationController())
                    delegate->completeInfoFinishedByNavigationController(*closed, true, data);
        // The starter has the password now; the form lets it go.
        if (auto page = weak.lock())
            page->clearSecrets();
    });
}

void KVCompleteInfoViewController::backNavItemTapped()
{
    // Cleared first, since either way of leaving may take the page away. The flow gets the first
    // chance to close; when there is none to close, the base class does its usual step back.
    clearSecrets();
    if (!KVProtocolNavigationController::closeFlowFromTop(*this))
        CommonViewController::backNavItemTapped();
}

// Wipes the pay password and leaves the other five texts in place. It can be called more than
// once, and before the view has loaded it does nothing.
void KVCompleteInfoViewController::clearSecrets()
{
    if (rootView_)
        rootView_->payPasswordTextField()->setText(std::string());
}
