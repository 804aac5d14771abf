/*
 * Collects a person's name and identity number, sends them for an identity check and opens the
 * page that the answer calls for. The form is built once in viewDidLoad, with extra rows and
 * pickers when the account is not activated. Edits, picker choices and the agreement toggle lead
 * back to nextBtnCanTouch, which decides whether the next button is enabled. Pressing it validates
 * the input into request_; an account that is not activated first goes through noActive, and both
 * roads meet in sendCheck. The reply arrives in IdentityInformationWithResult, which may ask for
 * the main account through findMainAccount before it pushes a page.
 */
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/RealNameConfirmdelegateViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/RealName/Controller/RelatedVerifyPages.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"
#include "KVCommonLibs/KVShared/Picker/KVAreaList.h"
#include "Src/RealName/Model/RealNameIdentityStep.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/RealName/Model/RelatedVerifyService.h"

using namespace platform;

namespace {

// Counts the words "null" and "(null)" as missing too; "(null)" is what Foundation string
// formatting prints for a nil object.
bool identityNullLike(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)";
}

// The bank-card road's pages, opened by their class names; the shell registers them at launch.
constexpr const char* kInputBankCardNumPageClass = "InputBankCardNumViewController";
constexpr const char* kConfirmQuickPayBankInfoPageClass = "ConfirmQuickPayBankInfoViewController";

// Pushes a bank-card page known here only by its class name, so this code needs no header of that
// page. The page must implement RealNameIdentityStep to receive the data.
void pushIdentityStep(platform::ui::NavigationController& navigation, const char* pageClass,
    const IdentityInformationDTO& identity, const std::shared_ptr<IdentityInformationRqestBackDTO>& reply,
    int gotoVerifyMode)
{
    auto page = KVPageClassRegistry::makePage(pageClass);
    auto step = std::dynamic_pointer_cast<RealNameIdentityStep>(page);
    // The cast gives null both for a null page and for a page of another kind; in either case
    // nothing is pushed and the current page stays on top.
    if (!step)
        return;
    // The data goes in before the push, so the page already holds it when it comes on screen.
    step->takeIdentity(identity, reply, gotoVerifyMode);
    navigation.pushViewController(page, true);
}

} // namespace

// The pattern runs on the text exactly as given, and whitespace is removed only for the emptiness
// test. Callers must therefore strip the spaces of the grouped form first, as
// textFieldDidEndEditing does, or a valid number is refused.
std::string IdentityInformationViewController::validateidNO(const std::string& text)
{
    if (identityNullLike(text) || InsureValidate::deleteWhiteSpaceInStr(text).empty())
        return "请输入身份证！";
    // Only 18-character numbers pass the format check; the last may be "X" or "x".
    static const char* pattern
        = "^[1-9]\\d{5}[1-9]\\d{3}((0\\d)|(1[0-2]))(([0|1|2]\\d)|3[0-1])((\\d{4})|\\d{3}[Xx])$";
    // The widths add up to 6 + 4 + 2 + 2 + 4 = 18: six leading digits, four for the year, two for
    // the month, two for the day, then four digits or three digits and an "X".
    return Regex::matches(text, pattern) ? "Success" : "请输入正确的身份证！";
}

void IdentityInformationViewController::registerClass()
{
    // The factory lambda calls create() because the constructor is protected and the registry
    // cannot construct the page itself.
    KVPageClassRegistry::registerType<IdentityInformationViewController>(
        kClassName, "", [] { return IdentityInformationViewController::create(); });
}

std::shared_ptr<IdentityInformationViewController> IdentityInformationViewController::create()
{
    // The page must live in a shared_ptr from the start, since its methods obtain their own shared
    // pointer through sharedController(). make_shared could not reach the protected constructor.
    return std::shared_ptr<IdentityInformationViewController>(new IdentityInformationViewController());
}

// The length limit is tested first, so a name of 17 characters gets the general message whatever
// it contains. Names of up to 16, an empty one included, get their verdict from validateChinese.
// Callers compare the result with "Success" and show anything else to the user.
std::string IdentityInformationViewController::checkName(const std::string& name)
{
    if (Text::length(name) > 16)
        return "请输入正确的姓名";
    return ValueStringUnit::validateChinese(name);
}

// This is a cheap completeness test, run on each edit; the format rules are applied when editing
// ends or the button is pressed. For an activated account the last four form values are ignored,
// because those rows do not exist and arrive as empty strings.
bool IdentityInformationViewController::nextEnabled(bool activated, const std::string& name,
    const std::string& number, const std::string& area, const std::string& street,
    const std::string& payPassword, const std::string& occupation, bool agreed)
{
    // The number field shows grouped text such as 6 + 8 + 4 digits with two spaces, 20 characters
    // in all. Without stripping, a number with only 16 digits and two spaces would already reach
    // the 18 asked for below.
    const std::string digits = InsureValidate::deleteWhiteSpaceInStr(number);
    if (activated)
        return !name.empty() && Text::length(digits) >= 18 && agreed;
    return !name.empty() && !digits.empty() && !area.empty() && !street.empty()
        && Text::length(payPassword) >= 6 && !occupation.empty() && agreed;
}

long IdentityInformationViewController::rowCount() const
{
    return activated_ ? 2 : 6;
}

// Wraps the field in a white row 44 high, wires it to this page and returns the same field so that
// the caller can go on configuring it. The page must already be owned by a shared_ptr.
std::shared_ptr<ui::TextField> IdentityInformationViewController::addRow(
    double y, const std::string& title, std::shared_ptr<ui::TextField> field)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto row = ui::View::create({ { 0, y }, { width, 44 } });
    row->setBackgroundColor(gfx::Color::whiteColor());
    auto label = ui::Label::create({ { 10, 0 }, { 80, 44 } });
    label->setText(title);
    label->setFont(gfx::Font::systemFontOfSize(16));
    label->setTextColor(gfx::Color::colorWithRed(0.4, 0.4, 0.4));
    row->addSubview(label);
    // The field ends at width - 45, which keeps the right edge free for the 30-wide buttons placed
    // at width - 44. On a screen 320 wide the field spans 95 to 275 and the button 276 to 306.
    field->setFrame({ { 95, 0 }, { width - 140, 44 } });
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setDelegate(std::static_pointer_cast<IdentityInformationViewController>(sharedController()));
    // The page owns the field and the field owns this action, so a strong pointer here would form
    // a cycle and keep the page alive after it is closed.
    std::weak_ptr<IdentityInformationViewController> weak
        = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    field->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextBtnCanTouch();
        },
        ui::ControlEventEditingChanged);
    row->addSubview(field);
    view()->addSubview(row);
    return field;
}

// Builds the form from top to bottom with y as the running offset. With an activated account the
// rows start at 72 and 116 and the agreement at 172; otherwise the rows continue at 160, 204, 248
// and 322 and the agreement starts at 378.
void IdentityInformationViewController::viewDidLoad()
{
    setTitle("实名认证");
    CommonViewController::viewDidLoad();
    auto self = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    service_.delegate = self;
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // Must be settled before the form is built, because it chooses the rows. With no user record
    // the account counts as not activated and gets the long form.
    activated_ = user && user->isActive();
    view()->setBackgroundColor(gfx::Color::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0));
    const auto screen = ui::Screen::mainScreen().bounds();
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    auto verify = switches ? switches->realNameVerifyDto() : nullptr;
    // When the module is closed only its notice is shown and no form is made. Fields and buttons
    // then stay null and formInstalled_ stays false, which is why methods that can run without a
    // form, such as viewWillAppear and nextBtnCanTouch, test their pointers.
    if (verify && verify->moduleStatus() == "close") {
        presentSheet(self, verify->moduleDesc(), screen.size.height / 2);
        return;
    }
    formInstalled_ = true;
    double y = 64 + 8;
    nameField_ = KVPatternTextField::create();
    nameField_->setTag(0);
    nameField_->setPlaceholder("请输入您的真实姓名");
    addRow(y, "姓       名:", nameField_);
    cameraButton_ = ui::Button::create({ { screen.size.width - 44, y + 7 }, { 30, 30 } });
    cameraButton_->setTitle(std::string("扫描"));
    cameraButton_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    {
        std::weak_ptr<IdentityInformationViewController> weakPage = self;
        cameraButton_->addAction(
            [weakPage](ui::Control&) {
                if (auto page = weakPage.lock())
                    page->openCamera();
            },
            ui::ControlEventTouchUpInside);
    }
    view()->addSubview(cameraButton_);
    y += 44;
    numberField_ = KVPatternTextField::create();
    numberField_->setTag(1);
    numberField_->setPattern(kIdPattern);
    numberField_->setPlaceholder("请输入您的身份证号");
    addRow(y, "身份证号:", numberField_);
    y += 44;
    if (!activated_) {
        areaField_ = addRow(y, "联系地址:", ui::TextField::create());
        // The tags of the area and occupation fields double as the row numbers that selectRow
        // expects, so 2 here and 4 below must change together with it.
        areaField_->setTag(2);
        areaField_->setPlaceholder("请选择省市区");
        y += 44;
        streetField_ = addRow(y, "详细街道:", ui::TextField::create());
        streetField_->setTag(3);
        y += 44;
        occupationField_ = addRow(y, "职      业:", ui::TextField::create());
        occupationField_->setTag(4);
        occupationField_->setPlaceholder("请选择你的职业");
        pickers_ = RealNameFormPickers::create(view()->bounds());
        std::weak_ptr<IdentityInformationViewController> weakPage = self;
        // The page owns the pickers, so their callbacks hold it weakly. Each callback stores the
        // choice and then moves the focus to the next field the user has to type in.
        pickers_->onArea = [weakPage](const KVAreaList::Choice& chosen) {
            auto page = weakPage.lock();
            if (!page)
                return;
            page->setArea(chosen.province, chosen.city, chosen.district);
            page->streetField_->becomeFirstResponder();
        };
        pickers_->onOccupation = [weakPage](const std::string& occupation) {
            auto page = weakPage.lock();
            if (!page)
                return;
            page->occupation_ = occupation;
            page->occupationField_->setText(occupation);
            // Has to follow setText, because the button test reads the occupation from the field
            // and not from occupation_.
            page->nextBtnCanTouch();
            page->payPasswordField_->becomeFirstResponder();
        };
        y += 44;
        auto note = ui::Label::create({ { 10, y + 8 }, { screen.size.width - 20, 14 } });
        note->setText(std::string("不要与登录密码相同"));
        note->setFont(gfx::Font::systemFontOfSize(12));
        note->setTextColor(gfx::Color::colorWithRed(1, 91 / 255.0, 69 / 255.0));
        view()->addSubview(note);
        y += 30;
        payPasswordField_ = addRow(y, "支付密码:", ui::TextField::create());
        payPasswordField_->setTag(5);
        // The pay password starts hidden, the eye button selected.
        payPasswordField_->setSecureTextEntry(true);
        showPasswordButton_ = ui::Button::create({ { screen.size.width - 44, y + 7 }, { 30, 30 } });
        showPasswordButton_->setTitle(std::string("显示"));
        showPasswordButton_->setTitleColor(gfx::Color::fromHex(0x3399FF));
        showPasswordButton_->setSelected(true);
        std::weak_ptr<IdentityInformationViewController> weak = self;
        showPasswordButton_->addAction(
            [weak](ui::Control&) {
                auto page = weak.lock();
                if (!page)
                    return;
                KVFormPage::reportClick("300001");
                page->payPasswordField_->resignFirstResponder();
                page->showPasswordButton_->setSelected(!page->showPasswordButton_->isSelected());
                // Selected means hidden. Copying the flag from the button after the toggle keeps
                // the eye and the field in the same state.
                page->payPasswordField_->setSecureTextEntry(page->showPasswordButton_->isSelected());
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(showPasswordButton_);
        y += 44;
    }
    y += 12;
    agreementButton_ = ui::Button::create({ { 10, y }, { screen.size.width - 20, 24 } });
    agreementButton_->setTitle(std::string("同意《实名认证服务协议》"));
    agreementButton_->setTitleColor(gfx::Color::colorWithRed(0.4, 0.4, 0.4));
    agreementButton_->setSelected(true);
    std::weak_ptr<IdentityInformationViewController> weak = self;
    agreementButton_->addAction(
        [weak](ui::Control&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->agreementButton_->setSelected(!page->agreementButton_->isSelected());
            // Ticking the box again does not enable the button by itself; the whole form is
            // tested. Unticking can disable it directly, since nextEnabled is false without
            // agreement whatever the fields hold.
            if (page->agreementButton_->isSelected())
                page->nextBtnCanTouch();
            else
                KVFormPage::setButtonEnabled(*page->nextButton_, false);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(agreementButton_);
    y += 24;
    agreementLink_ = ui::Button::create({ { 10, y }, { screen.size.width - 20, 20 } });
    agreementLink_->setTitle(std::string("查看《实名认证服务协议》"));
    agreementLink_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    agreementLink_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->openAgreement();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(agreementLink_);
    y += 20;
    // footerWithButton fills nextButton_, so it has to run before an action is attached to the
    // button. The agreement handler above uses nextButton_ too, but only when tapped, after this
    // method has finished.
    auto footer = KVFormPage::footerWithButton(screen.size.width, "下一步", nextButton_);
    footer->setFrame({ { 0, y }, footer->frame().size });
    nextButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->touchclick();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(footer);
}

// Ends editing first, so that the keyboard is dismissed before a wheel appears. The pickers exist
// only in the long form; without them, or for a row other than 2 and 4, nothing opens.
void IdentityInformationViewController::selectRow(long row)
{
    view()->endEditing(true);
    if (!pickers_)
        return;
    if (row == 2)
        pickers_->showArea(*view());
    else if (row == 4)
        pickers_->showOccupation(*view());
}

bool IdentityInformationViewController::textFieldShouldBeginEditing(ui::TextField& field)
{
    // Area and occupation are chosen, not typed.
    if (&field == areaField_.get() || &field == occupationField_.get()) {
        selectRow(field.tag());
        // Refusing the focus keeps the keyboard away, so these two fields change only through the
        // picker callbacks.
        return false;
    }
    return true;
}

void IdentityInformationViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-实名认证5.6版本-实名认证（身份证等）");
    CommonViewController::viewDidAppear(animated);
}

// Runs on the first showing and on each return from a pushed page. It re-arms the camera button,
// puts remembered or scanned values into the fields and sets the first state of the next button.
void IdentityInformationViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    cameraCanClick_ = true;
    auto usable = [](const std::string& text) { return !text.empty() && text != "null" && text != "(null)"; };
    // An empty or "null" value is skipped, so a scan that recognised nothing leaves the text
    // already in the field untouched.
    if (nameField_ && usable(strName_))
        nameField_->setText(strName_);
    // The remembered number has no grouping, so it is formatted to the field's pattern: 18
    // characters become groups of 6, 8 and 4. If it cannot be formatted, the plain text is shown
    // instead.
    if (numberField_ && usable(strIdentityNo_))
        numberField_->setText(
            KVPatternTextField::formattedText(kIdPattern, strIdentityNo_).value_or(strIdentityNo_));
    nextBtnCanTouch();
}

void IdentityInformationViewController::openCamera()
{
    if (!cameraCanClick_)
        return;
    KVFormPage::reportClick("660001");
    // Blocks a second tap from pushing another scanner while the first is opening; viewWillAppear
    // lifts the block when this page returns.
    cameraCanClick_ = false;
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto scanner = KVQCRViewController::create();
    scanner->setType(2);
    std::weak_ptr<IdentityInformationViewController> weak
        = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    // The result is only remembered here. The fields receive it in viewWillAppear, when the
    // scanner has gone and this page is shown again.
    scanner->receiveObject([weak](const Value& result) {
        auto page = weak.lock();
        if (!page)
            return;
        page->strName_ = PayPasswordRequest::replyText(result, "InputNameStr");
        page->strIdentityNo_ = PayPasswordRequest::replyText(result, "InputIdNoStr");
    });
    navigation->pushViewController(scanner, true);
}

void IdentityInformationViewController::openAgreement()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    navigation->pushViewController(
        RealNameConfirmdelegateViewController::initWithUrl(
            RealNameSettings::staticResourceBaseURL() + "/accountDoc/RealNameConfirmcon.html"),
        true);
}

// The three parts are kept apart because noActive sends them as separate entries, while the field
// shows them joined and serves as the "area" text that nextEnabled tests.
void IdentityInformationViewController::setArea(
    const std::string& province, const std::string& city, const std::string& district)
{
    province_ = province;
    city_ = city;
    district_ = district;
    if (areaField_)
        areaField_->setText(province + city + district);
    nextBtnCanTouch();
}

void IdentityInformationViewController::nextBtnCanTouch()
{
    // agreementButton_ is created before nextButton_, so a non-null next button also guarantees
    // the agreement button read below. The rows of the long form may still be missing and then
    // count as empty text.
    if (!nextButton_)
        return;
    auto text
        = [](const std::shared_ptr<ui::TextField>& field) { return field ? field->text() : std::string(); };
    KVFormPage::setButtonEnabled(*nextButton_,
        nextEnabled(activated_, text(nameField_), text(numberField_), text(areaField_), text(streetField_),
            text(payPasswordField_), text(occupationField_), agreementButton_->isSelected()));
}

// Caps the pay password at 20 characters by working out the length after the edit. With 20
// characters typed, replacing 3 of them by 3 gives 20 - 3 + 3 = 20 and is allowed, while one more
// character gives 21 and is refused.
bool IdentityInformationViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (&field == payPasswordField_.get())
        return Text::length(field.text()) - range.length + Text::length(replacement) <= 20;
    return true;
}

bool IdentityInformationViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// The field still holds its text when this is asked, so testing the form here would see the old
// value. Every field on the form is required, so once one is cleared the button must be off in any
// case.
bool IdentityInformationViewController::textFieldShouldClear(ui::TextField&)
{
    if (nextButton_)
        KVFormPage::setButtonEnabled(*nextButton_, false);
    return true;
}

// Checks the name or number as soon as the user leaves the field. A failed check shows the message
// and returns before request_ is changed, so request_ keeps its former value; touchclick validates
// both again before anything is sent.
void IdentityInformationViewController::textFieldDidEndEditing(ui::TextField& field)
{
    auto self = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    if (&field == nameField_.get()) {
        std::string name = field.text();
        // Drops one trailing space, so "张三 " becomes "张三", and writes it back so that the field
        // and request_ agree.
        if (!name.empty() && name.back() == ' ') {
            name.pop_back();
            field.setText(name);
        }
        const std::string verdict = checkName(name);
        if (verdict != "Success") {
            presentSheet(self, verdict);
            return;
        }
        request_.name = name;
    } else if (&field == numberField_.get()) {
        const std::string digits = InsureValidate::deleteWhiteSpaceInStr(field.text());
        const std::string verdict = validateidNO(digits);
        if (verdict != "Success") {
            presentSheet(self, verdict);
            return;
        }
        request_.idNo = digits;
    }
    if (agreementButton_ && agreementButton_->isSelected())
        nextBtnCanTouch();
}

// Validates in the order of the form and stops at the first failure, giving that field the focus
// so the user can correct it. request_ is complete once the agreement test has passed, and both
// sendCheck and noActive rely on that.
void IdentityInformationViewController::touchclick()
{
    KVFormPage::reportClick("300002");
    auto self = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    const std::string name = nameField_->text();
    const std::string verdict = checkName(name);
    if (verdict != "Success") {
        nameField_->becomeFirstResponder();
        presentSheet(self, verdict);
        return;
    }
    request_.name = name;
    const std::string digits = InsureValidate::deleteWhiteSpaceInStr(numberField_->text());
    // Here an empty string means the number passed, unlike checkName and validateidNO, which
    // answer "Success".
    const std::string idMessage = validateIDCardNumber(digits);
    if (!idMessage.empty()) {
        numberField_->becomeFirstResponder();
        presentSheet(self, idMessage);
        return;
    }
    if (!agreementButton_->isSelected()) {
        presentSheet(self, "请勾选服务协议！");
        return;
    }
    request_.idNo = digits;
    // An activated account needs only the check. The other road shows its own activity view after
    // the password has been tested.
    if (activated_) {
        displayOverFlowActivityView(self);
        sendCheck();
        return;
    }
    noActive();
}

// Expects request_ to be filled and the activity view to be showing; the answer comes back through
// IdentityInformationWithResult, which removes that view.
void IdentityInformationViewController::sendCheck()
{
    service_.beginSendIdentityInformationRequestWithDto(request_);
}

// Completes the account's information first and starts the identity check only when that succeeds.
// The number comes from request_, so touchclick must have stored it before this is called.
void IdentityInformationViewController::noActive()
{
    auto self = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    const std::string password = payPasswordField_->text();
    // nextEnabled asks only for six characters; the full password rule is applied here, before any
    // request is made.
    if (!PayPasswordRequest::verifyPassword(password)) {
        presentSheet(self, kPasswordRuleText);
        return;
    }
    auto user = UserCenter::defaultCenter().userInfoDTO();
    const std::string street = InsureValidate::deleteWhiteSpaceInStr(streetField_->text());
    const Value info = Value::dictionary({ { "payPassword", password },
        { "bindMobile", user ? InsureValidate::deleteWhiteSpaceInStr(user->phoneNo()) : std::string() },
        { "userName", nameField_->text() }, { "idType", IdentityInformationService::kIdType },
        { "idNo", request_.idNo }, { "province", province_ }, { "city", city_ }, { "district", district_ },
        { "address", street }, { "occupation", occupation_ }, { "terminalType", "IOS" } });
    displayOverFlowActivityView(self);
    std::weak_ptr<IdentityInformationViewController> weak = self;
    IdentityInformationService::begincompleteUserInfo(
        info,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            auto& center = UserCenter::defaultCenter();
            // Status 5 becomes 7 and any other value becomes 6.
            center.setPlumoroStatus(center.plumoroStatus() == 5 ? 7 : 6);
            // Brings the local user record in line with what was just submitted, so pages that
            // read it see an active account without fetching it again.
            if (auto record = center.userInfoDTO()) {
                record->setIsActive(true);
                record->setIsCompleteInfo(true);
                record->setIsExsitRemainPIC(false);
                record->setPlicFlag("4");
                record->setUserName(page->nameField_->text());
                record->setDistrict(page->district_);
                record->setOccupation(page->occupation_);
                record->setQavAccoutIdNo(page->request_.idNo);
            }
            // Set before the check is sent. If the check then fails, the next press goes straight
            // to sendCheck and does not submit the account information a second time.
            page->activated_ = true;
            page->sendCheck();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            // Only the failure road removes the activity view here; after success it stays up
            // until the identity check answers.
            removeOverFlowActivityView(page);
            presentSheet(
                page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 200);
        });
}

void IdentityInformationViewController::IdentityInformationWithResult(bool result,
    const std::shared_ptr<IdentityInformationRqestBackDTO>& backDto,
    const std::optional<std::string>& message)
{
    auto self = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    removeOverFlowActivityView(self);
    // Keeps the values on success and failure alike, so viewWillAppear can put them back when the
    // user returns from the next page.
    strName_ = nameField_->text();
    strIdentityNo_ = InsureValidate::deleteWhiteSpaceInStr(numberField_->text());
    if (!result || !backDto) {
        presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 100);
        return;
    }
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // A missing nickname is replaced by the checked name. This happens before the navigation test,
    // so the record is updated even if no page can be pushed.
    if (user && identityNullLike(user->nickName()))
        user->setNickName(request_.name);
    auto navigation = navigationController();
    if (!navigation)
        return;
    // For status "1" the order of the branches matters: a name mismatch is reported first, then
    // realAuthAble "1" leads to the main account, and what remains goes to the failure page. For
    // example, "1" with nameisIdentical "0" shows the message even when realAuthAble is "1".
    const std::string& status = backDto->businessStatus;
    if (status == "3") {
        pushIdentityStep(*navigation, kInputBankCardNumPageClass, request_, backDto, gotoVerifyMode_);
    } else if (status == "1" && backDto->nameisIdentical == "0") {
        presentSheet(self, "证件号和姓名不一致!", 100);
    } else if (status == "1" && backDto->realAuthAble == "1") {
        findMainAccount(backDto);
    } else if (status == "1") {
        navigation->pushViewController(RelatedVerifyFailViewController::create(), true);
    } else if (status == "2") {
        // The reply is handed to the confirm page, so the name is written into it before the push.
        backDto->userName = request_.name;
        pushIdentityStep(*navigation, kConfirmQuickPayBankInfoPageClass, request_, backDto, gotoVerifyMode_);
    }
}

// Adds the main account's details to the reply and opens the association page. The callback shares
// ownership of the reply, which keeps it alive until the answer arrives and passes the same object
// on to the next page.
void IdentityInformationViewController::findMainAccount(
    const std::shared_ptr<IdentityInformationRqestBackDTO>& reply)
{
    std::weak_ptr<IdentityInformationViewController> weak
        = std::static_pointer_cast<IdentityInformationViewController>(sharedController());
    RelatedVerifyService::beginGetMainAccountMessageRequestWith(
        *reply,
        [weak, reply](const Value& answer) {
            auto page = weak.lock();
            if (!page)
                return;
            reply->mainAuthUserAlias = PayPasswordRequest::replyText(answer, "mainUserAlias");
            reply->mainAuthAccountNo = PayPasswordRequest::replyText(answer, "mainUserNo");
            reply->mainAuthDate = PayPasswordRequest::replyText(answer, "mainAuthDate");
            reply->mainBindMobile = PayPasswordRequest::replyText(answer, "mainBindMobile");
            reply->userName = page->request_.name;
            auto navigation = page->navigationController();
            if (!navigation)
                return;
            // Without a phone bound to the main account the user is sent to the page for that
            // case; otherwise the association page opens and also receives the verify mode.
            if (reply->mainBindMobile.empty()) {
                auto next = MainAuthUserNoBoundPhoneViewController::create();
                next->setRelatedVerifyDto(reply);
                navigation->pushViewController(next, true);
                return;
            }
            auto next = RelatedVerifyViewController::create();
            next->setRelatedVerifyDto(reply);
            next->setGotoVerifyMode(page->gotoVerifyMode_);
            navigation->pushViewController(next, true);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page);
            presentSheet(
                page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 200);
        });
}

// The password is wiped first, while the page is certainly still in place. The ordinary back step
// is the fallback for when closeFlowFromTop reports that it did not close the flow.
void IdentityInformationViewController::backNavItemTapped()
{
    clearSecrets();
    if (!KVProtocolNavigationController::closeFlowFromTop(*this))
        CommonViewController::backNavItemTapped();
}

void IdentityInformationViewController::clearSecrets()
{
    // The field is null for an account that was activated when the form was built, and when the
    // module is closed.
    if (payPasswordField_)
        payPasswordField_->setText(std::string());
}
