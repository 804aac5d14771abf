/*
 * Builds and drives the bill form: region, company, account number and the extra fields the
 * service's record asks for. Requests form a chain: the company list reply asks for the fee mode,
 * whose reply lays out the form, and the Next button sends the account query that leads to the
 * payment page. The steps share one record, lifePayServiceDTO_, which the city page and the
 * replies replace, so it should be read afresh and not kept across a request. Drawn extra fields
 * are registered in ext1TFNSMArray_, which the button state, the validation and the final answers
 * read. Tags tell the pickers and date buttons apart.
 */
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Toolbar.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceCityViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceProtocolViewController.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"
#include "Src/WaterEletGas/Model/CityDto.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include <algorithm>
#include <cstdio>

using platform::Value;
using platform::gfx::Color;
using platform::gfx::Font;

namespace {

std::string payFormText(const char* key)
{
    return platform::Bundle::main().localizedString(key, "", "");
}

// Indexed by payType_ 0 to 5, in the same order as the type codes "01" to "06".
const char* const kPayFormPageNames[]
    = { "生活缴费-生活缴费首页-水费", "生活缴费-生活缴费首页-电费", "生活缴费-生活缴费首页-燃气费",
          "生活缴费-生活缴费首页-固话", "生活缴费-生活缴费首页-宽带", "生活缴费-生活缴费首页-通讯费" };

// Server rules are run with a bound on the engine's work: a bad or runaway pattern is a mismatch.
constexpr int kPayFormRuleLimit = 50;

// Serves the account number and the extra fields alike. Both callers skip an empty rule before
// coming here, and on false they show the message that belongs to the rule.
bool payFormRuleHolds(const std::string& text, const std::string& rule)
{
    return platform::Regex::matchesWithinLimit(text, rule, kPayFormRuleLimit);
}

} // namespace

// The text field's tag if there is one, else the button's, else 0. saveTextfield compares these to
// decide between replacing an entry and adding one.
long PayServiceNewViewController::Ext1Registration::tag() const
{
    if (textField)
        return textField->tag();
    return button ? button->tag() : 0;
}

// Type "0" is a typed field; other types read the button's title. A chosen month is therefore
// stored nowhere but in that title, and changing how the title looks would also change what is
// validated and sent.
std::string PayServiceNewViewController::Ext1Registration::content() const
{
    if (pickerType == "0")
        return textField ? textField->text() : std::string();
    return button ? button->currentTitle() : std::string();
}

// Goes back 31536000 seconds, which is 365 days, and takes the year of both dates: a form opened
// on 10 June 2023 offers "2022" and "2023". The current year is at index 1, and the picker's
// starting row relies on that.
std::vector<std::string> PayServiceNewViewController::yearsAround(platform::Date opened)
{
    const platform::Calendar calendar;
    const int before = calendar.components(opened.addingTimeInterval(-31536000)).year.value_or(0);
    const int now = calendar.components(opened).year.value_or(0);
    return { std::to_string(before), std::to_string(now) };
}

// Type 0 gives "01" and type 5 gives "06". initWithHistoryDto uses it in reverse, trying each type
// until the code equals the saved one.
std::string PayServiceNewViewController::typeCodeOf(int payType)
{
    char code[16];
    std::snprintf(code, sizeof code, "0%d", payType + 1);
    return code;
}

std::shared_ptr<PayServiceNewViewController> PayServiceNewViewController::initWithPayType(int payType)
{
    auto page = std::shared_ptr<PayServiceNewViewController>(new PayServiceNewViewController());
    page->setTitle(LifePayHistoryViewController::typeTitle(payType));
    page->payType_ = payType;
    page->lifePayServiceDTO_ = std::make_shared<LifePayServiceDTO>();
    page->lifePayServiceDTO_->typeCode = typeCodeOf(payType);
    return page;
}

// The history must not be null. Company code, company id and city name are not copied here:
// getCompanyListCompleteWithService fills them from the history, so hasCompany() stays false until
// that reply has come.
std::shared_ptr<PayServiceNewViewController> PayServiceNewViewController::initWithHistoryDto(
    const std::shared_ptr<LifePayHistoryDTO>& history)
{
    auto page = std::shared_ptr<PayServiceNewViewController>(new PayServiceNewViewController());
    page->lifePayHistoryDto_ = history;
    page->lifePayServiceDTO_ = std::make_shared<LifePayServiceDTO>();
    page->lifePayServiceDTO_->cityCode = history->areaCode;
    page->lifePayServiceDTO_->companyName = history->companyName;
    page->lifePayServiceDTO_->typeCode = history->chargeType;
    page->lifePayServiceDTO_->chargeAccount = history->chargeAccount;
    // A saved chargeType of "03" matches at type 2. If no code matches, the page keeps its initial
    // payType_ and gets no title here.
    for (int type = 0; type < 6; ++type) {
        if (history->chargeType == typeCodeOf(type)) {
            page->payType_ = type;
            page->setTitle(LifePayHistoryViewController::typeTitle(type));
            break;
        }
    }
    return page;
}

// Names match when either contains the other, so a located "南京市" finds a city named "南京" and the
// reverse works too. The first match in list order wins. No location, an empty one, or a city set
// that is not an array gives nullopt, and the form then starts without a region.
std::optional<Value> PayServiceNewViewController::locatedCity(
    const std::optional<Value>& citySet, const std::optional<std::string>& located)
{
    if (!located || located->empty() || !citySet || !citySet->isArray())
        return std::nullopt;
    for (std::size_t i = 0; i < citySet->size(); ++i) {
        const Value& city = (*citySet)[i];
        const std::string name = platform::stringOnly(city, "cityName");
        // An entry without a name is passed over, so an empty text never takes part in the
        // contains tests.
        if (name.empty())
            continue;
        if (platform::Text::contains(name, *located) || platform::Text::contains(*located, name))
            return city;
    }
    return std::nullopt;
}

// Made on first use and then kept, so the company, fee mode and account requests go through one
// service. showRequestFailure depends on this, because it reads the error from the same object
// that failed.
WaterElectricityGasService& PayServiceNewViewController::service()
{
    if (!waterElecGasService_) {
        waterElecGasService_ = WaterElectricityGasService::create();
        waterElecGasService_->delegate
            = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
    }
    return *waterElecGasService_;
}

void PayServiceNewViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    const double width = view()->bounds().size.width;
    auto self = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
    std::weak_ptr<PayServiceNewViewController> weak = self;
    montharray_.clear();
    for (int month = 1; month <= 12; ++month) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d", month);
        montharray_.push_back(text);
    }
    // Order matters here: yearsAround and settingCurrentYearMonth both read currentDate_, and the
    // latter also searches montharray_, which was filled just above. Index 1 selects the current
    // year.
    currentDate_ = Date::now();
    yearArray_ = yearsAround(currentDate_);
    currentChoseYear_ = 1;
    settingCurrentYearMonth();

    // Adds a white row 55 high. The callers space them 56 apart (74, 130, 186), which leaves a
    // one-point line between neighbours.
    auto row = [&](double y) {
        auto background = ui::View::create({ 5, y, width - 10, 55 });
        background->setBackgroundColor(Color::whiteColor());
        view()->addSubview(background);
        return background;
    };
    auto regionRow = row(74);
    regionRow->addSubview(payRegionLabel_ = ui::Label::create({ 15, 0, width - 40, 55 }));
    // Covers the whole row and is added after the label, so a tap anywhere on the row opens the
    // city choice.
    auto regionButton = ui::Button::create(regionRow->bounds());
    regionButton->setAccessibilityIdentifier("PayServiceView_region");
    // The handlers hold the page weakly: the page keeps its controls and a control keeps its
    // handler, so a strong capture would form a cycle and the page would never be released.
    regionButton->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->openCityChoice();
        },
        ui::ControlEventTouchUpInside);
    regionRow->addSubview(regionButton);
    payRegionLabel_->setText(payFormText("Please click to select region"));
    payRegionLabel_->setTextColor(Color::fromHex(0xBBBBBB));
    payCompanyBtn_ = ui::Button::create({ 15, 0, width - 40, 55 });
    payCompanyBtn_->setTitle(payFormText("Please click to select company"));
    payCompanyBtn_->setTitleColor(Color::fromHex(0xBBBBBB));
    payCompanyBtn_->setAccessibilityIdentifier("PayServiceView_company");
    payCompanyBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->payCompanyBtnClick();
        },
        ui::ControlEventTouchUpInside);
    auto companyRow = row(130);
    companyRow->addSubview(payCompanyBtn_);
    companyArrow_ = ui::ImageView::create({ width - 30, 20, 8, 15 });
    companyArrow_->setImage(gfx::Image::imageNamed("fund_arrow_icon.png"));
    companyRow->addSubview(companyArrow_);
    auto accountRow = row(186);
    payAccountTextField_ = ui::TextField::create({ 15, 8, width - 40, 40 });
    payAccountTextField_->setPlaceholder(payFormText("Please input your pay account"));
    payAccountTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    payAccountTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    payAccountTextField_->setTag(1111);
    payAccountTextField_->setAccessibilityIdentifier("PayServiceView_account");
    payAccountTextField_->setDelegate(self);
    payAccountTextField_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextButtonCanPressed();
        },
        ui::ControlEventEditingChanged);
    accountRow->addSubview(payAccountTextField_);
    goReadBtn_ = ui::Button::create({ width - 60, 8, 40, 40 });
    goReadBtn_->setImage(gfx::Image::imageNamed("WaterEltGas_bar_code.png"));
    goReadBtn_->setTitle(std::string("扫码"));
    goReadBtn_->setTitleColor(Color::fromHex(0x1f86ed));
    goReadBtn_->setTag(2);
    goReadBtn_->setHidden(true);
    goReadBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->goToReaderBtn();
        },
        ui::ControlEventTouchUpInside);
    accountRow->addSubview(goReadBtn_);
    messageLabel_ = ui::Label::create({ 20, 243, width - 40, 40 });
    messageLabel_->setFont(Font::systemFontOfSize(14));
    messageLabel_->setTextColor(Color::fromHex(0x999999));
    messageLabel_->setNumberOfLines(0);
    view()->addSubview(messageLabel_);
    // Starts with no height, because the fields are known only after the fee mode reply. The
    // footer below starts at 290, which is what layoutExtFields computes for an empty area: 285 +
    // 0 + 5.
    extArea_ = ui::View::create({ 5, 285, width - 10, 0 });
    view()->addSubview(extArea_);

    footView_ = ui::View::create({ 5, 290, width - 10, 130 });
    view()->addSubview(footView_);
    rememberProtocolBtn_ = ui::Button::create({ 10, 10, 20, 20 });
    rememberProtocolBtn_->setImage(gfx::Image::imageNamed("selectedIcon.png"));
    rememberProtocolBtn_->setBackgroundColor(Color::fromHex(0xff5a00));
    rememberProtocolBtn_->setTag(3);
    rememberProtocolBtn_->setAccessibilityIdentifier("PayServiceView_agree");
    rememberProtocolBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->rememberProtocol();
        },
        ui::ControlEventTouchUpInside);
    footView_->addSubview(rememberProtocolBtn_);
    auto agreeLabel = ui::Label::create({ 36, 5, 100, 30 });
    agreeLabel->setText("我已阅读并同意");
    agreeLabel->setFont(Font::systemFontOfSize(13));
    footView_->addSubview(agreeLabel);
    auto link = ui::Button::create({ 130, 5, 130, 30 });
    link->setTitle(std::string("《缴费服务协议》"));
    link->setTitleColor(Color::fromHex(0x1f86ed));
    link->titleLabel()->setFont(Font::systemFontOfSize(13));
    link->setTag(4);
    link->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->gotoReadProtocol();
        },
        ui::ControlEventTouchUpInside);
    footView_->addSubview(link);
    nextStepBtn_ = ui::Button::create({ 10, 50, width - 30, 44 });
    nextStepBtn_->setTitle(payFormText("Next Step"));
    nextStepBtn_->setTitleColor(Color::whiteColor());
    nextStepBtn_->setBackgroundColor(Color::fromHex(0xff5a00));
    nextStepBtn_->layer().setCornerRadius(5);
    nextStepBtn_->setTag(1);
    // Stays disabled until a fee mode reply or nextButtonCanPressed enables it.
    nextStepBtn_->setEnabled(false);
    nextStepBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->payNextHeadler();
        },
        ui::ControlEventTouchUpInside);
    footView_->addSubview(nextStepBtn_);

    // A saved account already has its city, so the request goes out at once and the located city
    // must not replace it.
    if (lifePayHistoryDto_) {
        getCompanyListRequest();
        return;
    }
    // The located city, when the known cities hold it, is the form's city from the start.
    CityDto::registerClass();
    auto& config = Config::currentConfig();
    // locatedCity returns only entries with a name, but the code may still be missing or not a
    // string; it then becomes empty, and hasRegion() keeps refusing the region although its name
    // is shown.
    if (auto city = locatedCity(config.citySet(), config.locationCityName())) {
        lifePayServiceDTO_->cityCode = (*city)["cityCode"].isString() ? (*city)["cityCode"].string() : "";
        lifePayServiceDTO_->cityName = (*city)["cityName"].string();
        payRegionLabel_->setText(lifePayServiceDTO_->cityName);
        payRegionLabel_->setTextColor(Color::blackColor());
        payRegionLabel_->setFont(Font::systemFontOfSize(16));
        getCompanyListRequest();
    }
}

void PayServiceNewViewController::viewDidAppear(bool animated)
{
    // The range check guards the six-entry table, since payType_ comes from the caller.
    setPageTitle(payType_ >= 0 && payType_ < 6 ? kPayFormPageNames[payType_] : "");
    CommonViewController::viewDidAppear(animated);
}

// Leaving for the city page clears isFirstIn_, which makes the next successful fee mode reply
// empty the account number. Without a navigation controller nothing is opened and the flag stays
// as it was.
void PayServiceNewViewController::openCityChoice()
{
    hideMonthPicker();
    auto page = PayServiceCityViewController::initWithPayServiceType(payType_);
    if (!navigationController())
        return;
    isFirstIn_ = false;
    navigationController()->pushViewController(page, true);
    std::weak_ptr<PayServiceNewViewController> weak
        = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
    // Setting the block after the push is early enough, since it runs only when a city is tapped.
    // The saved account is dropped first; otherwise the company reply would put its old company,
    // city and number back over the new choice. The record that arrives holds only type and city,
    // so company and rules stay empty until the replies fill them.
    page->receiveObject([weak](const std::shared_ptr<LifePayServiceDTO>& record) {
        auto self = weak.lock();
        if (!self || !record)
            return;
        // A new record of the chosen city; the company and its rules come again.
        self->lifePayHistoryDto_.reset();
        self->lifePayServiceDTO_ = record;
        self->payRegionLabel_->setText(record->cityName);
        self->payRegionLabel_->setTextColor(Color::blackColor());
        self->payRegionLabel_->setFont(Font::systemFontOfSize(16));
        self->getCompanyListRequest();
    });
}

// Reading the agreement counts as a visit elsewhere too: with isFirstIn_ cleared, a later fee mode
// reply empties the account number.
void PayServiceNewViewController::gotoReadProtocol()
{
    isFirstIn_ = false;
    auto navigation = KVAuthNavigationController::initWithRootViewController(
        PayServiceProtocolViewController::initWithType("0"));
    presentViewController(navigation, true);
}

// Shared by the saved account, the located city and the chosen city. The overlay shown here is
// removed by the company reply, and the fee mode request that follows from there runs without one.
void PayServiceNewViewController::getCompanyListRequest()
{
    displayImageGifOverFlowView(sharedController());
    service().beginGetCompanyList(lifePayServiceDTO_);
}

// Needs both a city code in the record and a region text other than kNoRegionText, so a name on
// screen without a code does not count as a region.
bool PayServiceNewViewController::hasRegion() const
{
    const std::string text = payRegionLabel_ ? payRegionLabel_->text() : std::string();
    return !lifePayServiceDTO_->cityCode.empty() && !text.empty() && text != kNoRegionText;
}

// Looks at the record's company code as well as the button's title. A record fresh from the city
// page has no code yet, so this is false until the company list reply fills it.
bool PayServiceNewViewController::hasCompany() const
{
    const std::string title = payCompanyBtn_ ? payCompanyBtn_->currentTitle() : std::string();
    return !lifePayServiceDTO_->companyCode.empty() && title != kNoCompanyText;
}

// The service's own message wins and appears at 100, whatever posY says. Otherwise the general
// text is shown at posY, or at the default place when posY is 0: a failed fee mode query passes
// 60, a failed company list 0.
void PayServiceNewViewController::showRequestFailure(double posY)
{
    auto& s = service();
    if (s.requestFail() && !s.errorMsg().empty())
        presentSheet(sharedController(), s.errorMsg(), 100);
    else if (posY > 0)
        presentSheet(sharedController(), payFormText("Request Failed"), posY);
    else
        presentSheet(sharedController(), payFormText("Request Failed"));
}

void PayServiceNewViewController::getCompanyListCompleteWithService(
    WaterElectricityGasService& s, bool result, const std::optional<std::string>&)
{
    removeImageGifOverFlowView(sharedController());
    // An empty list counts as a failure even when the request succeeded. Clearing companyList_
    // also makes a tap on the company button do nothing, so the companies of an earlier city
    // cannot be offered.
    if (!result || s.companyList().empty()) {
        companyList_.clear();
        showRequestFailure(0);
        return;
    }
    isChooseCompany_ = true;
    companyList_ = s.companyList();
    const auto& first = s.companyList().front();
    // With a single company the button is disabled, as the picker would have nothing to choose
    // from.
    payCompanyBtn_->setEnabled(s.companyList().size() != 1);
    // One company: nothing to choose, so no arrow.
    companyArrow_->setHidden(s.companyList().size() == 1);
    if (lifePayHistoryDto_) {
        // A saved account keeps its own company, city and number.
        lifePayServiceDTO_->companyCode = lifePayHistoryDto_->companyCode;
        lifePayServiceDTO_->companyId = lifePayHistoryDto_->companyId;
        lifePayServiceDTO_->companyName = lifePayHistoryDto_->companyName;
        lifePayServiceDTO_->cityName = lifePayHistoryDto_->areaName;
        payRegionLabel_->setText(lifePayHistoryDto_->areaName);
        payRegionLabel_->setTextColor(Color::blackColor());
        payAccountTextField_->setText(lifePayHistoryDto_->chargeAccount);
    } else {
        lifePayServiceDTO_->companyCode = first->companyCode;
        lifePayServiceDTO_->companyId = first->companyId;
        lifePayServiceDTO_->companyName = first->companyName;
    }
    // Both branches have filled the company in the record by now. The title and the fee mode
    // request below read it from there, so neither may move above them.
    payCompanyBtn_->setTitle(lifePayServiceDTO_->companyName);
    payCompanyBtn_->setTitleColor(Color::blackColor());
    // No companies, no mode query.
    service().beginGetFeeMode(lifePayServiceDTO_);
}

void PayServiceNewViewController::getFeeModeCompleteWithService(
    WaterElectricityGasService& s, bool result, const std::optional<std::string>&)
{
    // Needed although the company reply has removed its own overlay: a company picked in
    // customPickerDoneAction comes here with a new one.
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        showRequestFailure(60);
        return;
    }
    // The reply's record replaces the page's own and brings the rules, messages and extra fields
    // that layoutForm reads, so this has to come before the layout.
    lifePayServiceDTO_ = s.payServiceDTO();
    // After a visit elsewhere the company's rules may have changed: the number is typed again.
    if (!isFirstIn_ && !payAccountTextField_->text().empty())
        payAccountTextField_->setText("");
    layoutForm();
    if (lifePayServiceDTO_->isChargeTime == "0")
        nextStepBtn_->setEnabled(false);
    else
        nextStepBtn_->setEnabled(!payAccountTextField_->text().empty());
}

// Only the value "1" opens the account row. Otherwise the row is hidden and the label explains the
// charge time instead of the account rule.
void PayServiceNewViewController::layoutForm()
{
    using namespace platform;
    const auto& record = *lifePayServiceDTO_;
    const bool open = record.isChargeTime == "1";
    payAccountTextField_->superview()->setHidden(!open);
    if (open && !record.accountLabel.empty())
        payAccountTextField_->setPlaceholder(record.accountLabel);
    // The scan button's visibility is settled before the width below, which depends on it. On a
    // page 320 wide the button starts at 260, so the account field is 240 wide beside it and 280
    // without it.
    goReadBtn_->setHidden(!(open && record.modeCode == "4"));
    auto fieldFrame = payAccountTextField_->frame();
    fieldFrame.size.width
        = goReadBtn_->isHidden() ? view()->bounds().size.width - 40 : goReadBtn_->frame().minX() - 20;
    payAccountTextField_->setFrame(fieldFrame);
    messageLabel_->setText(open ? record.accountRuleMessage : record.chargeTimeMessage);

    layoutExtFields();
}

// Counts the fields the user must fill, with the same test for an empty value by which
// layoutExtFields skips a field. A list that is not an array gives 0.
long PayServiceNewViewController::numberOfExt1List() const
{
    const Value& list = lifePayServiceDTO_->ext1List;
    long count = 0;
    for (std::size_t i = 0; list.isArray() && i < list.size(); ++i)
        if (platform::textOrNumber(list[i], "value").empty())
            ++count;
    return count;
}

// True when no field is registered, so a company without extra fields does not hold back the Next
// button.
bool PayServiceNewViewController::ifExt1ContentExists() const
{
    for (const auto& registration : ext1TFNSMArray_)
        if (registration.content().empty())
            return false;
    return true;
}

// One entry per tag: drawing the same row again replaces its entry, so the list does not go on
// pointing at a removed control. A new tag is added at the end.
void PayServiceNewViewController::saveTextfield(Ext1Registration registration)
{
    for (auto& existing : ext1TFNSMArray_)
        if (existing.tag() == registration.tag()) {
            existing = std::move(registration);
            return;
        }
    ext1TFNSMArray_.push_back(std::move(registration));
}

// Rebuilds the extra rows from the record, then fits the area and moves the footer. For example, a
// plain row (55) and one whose note is 30 high (55 + 10 + 30 = 95) end at y = 56 + 96 = 152; the
// area then reaches from 285 to 437 and the footer starts at 442.
void PayServiceNewViewController::layoutExtFields()
{
    using namespace platform;
    for (const auto& sub : extArea_->subviews())
        sub->removeFromSuperview();
    const auto& record = *lifePayServiceDTO_;
    const Value& list = record.ext1List;
    const double width = extArea_->bounds().size.width;
    auto self = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
    std::weak_ptr<PayServiceNewViewController> weak = self;
    const double screenWidth = view()->bounds().size.width;
    double y = 0;
    long row = 0;
    // Row r is the r-th field the user must fill; fields that come with a value get no row.
    for (std::size_t i = 0; list.isArray() && i < list.size(); ++i) {
        const Value& field = list[i];
        if (!platform::textOrNumber(field, "value").empty())
            continue;
        const std::string message = platform::textOrNumber(field, "message");
        double height = 55;
        std::shared_ptr<ui::Label> note;
        if (!message.empty()) {
            note = ui::Label::create({ 10, 55, screenWidth - 50, 0 });
            note->setText(message);
            note->setFont(Font::systemFontOfSize(12));
            note->setTextColor(Color::fromHex(0x999999));
            note->setNumberOfLines(0);
            // The note takes the height its text needs, up to 100, so a long message cannot make a
            // row higher than 165.
            const double noteHeight = std::min(100.0, note->sizeThatFits({ screenWidth - 50, 1e7 }).height);
            note->setFrame({ 10, 55, screenWidth - 50, noteHeight });
            height += 10 + noteHeight;
        }
        auto rowView = ui::View::create({ 0, y, width, height });
        rowView->setBackgroundColor(Color::whiteColor());
        auto caption = ui::Label::create({ 10, 0, 80, 55 });
        caption->setText(platform::textOrNumber(field, "lable") + ":");
        rowView->addSubview(caption);
        if (note)
            rowView->addSubview(note);
        // The tag follows the drawn row and not the list index: if the first two fields arrive
        // with values, the third is row 0. Its tag stays the same on each drawing, which
        // saveTextfield needs in order to replace the old entry.
        const long tag = kExtControlTagBase + row;
        Ext1Registration registration;
        registration.id = platform::textOrNumber(field, "id");
        if (platform::textOrNumber(field, "elementType") == "date:yyyyMM") {
            auto button = ui::Button::create({ 95, 8, width - 110, 40 });
            button->setTag(tag);
            // The field starts with the record's nowMonth, which already counts as its content; an
            // untouched date is validated and sent with that value.
            button->setTitle(record.nowMonth);
            button->setTitleColor(Color::blackColor());
            button->setAccessibilityIdentifier("PayServiceView_ext" + std::to_string(row));
            button->addAction(
                [weak](ui::Control& sender) {
                    if (auto page = weak.lock())
                        page->dataChoseBtnClick(static_cast<ui::Button&>(sender));
                },
                ui::ControlEventTouchUpInside);
            rowView->addSubview(button);
            // Each drawing makes a new month picker and its bar; the page keeps the last ones.
            const auto page = view()->bounds();
            // The picker sits at the bottom of the page with its bar directly above: on a page 568
            // high the picker starts at 352 and the bar at 314. Both stay hidden until a date
            // button is tapped.
            auto picker = ui::PickerView::create({ 0, page.size.height - 216, page.size.width, 216 });
            picker->setBackgroundColor(Color::whiteColor());
            picker->setShowsSelectionIndicator(true);
            picker->setTag(kMonthPickerTagBase + row);
            picker->setDataSource(self);
            picker->setDelegate(self);
            picker->selectRow(1, 0, false);
            // Rows count from 0 and months from 1, so June is row 5. Together with row 1 for the
            // year, the wheels start on the current month.
            picker->selectRow(Calendar().components(currentDate_).month.value_or(1) - 1, 1, false);
            picker->setHidden(true);
            auto bar = ui::Toolbar::create({ 0, page.size.height - 216 - 38, page.size.width, 38 });
            bar->setBackgroundColor(Color::fromHex(0xDDDDDD));
            auto cancel = ui::BarButtonItem::create(
                payFormText("Cancel"), ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem& item) {
                    if (auto p = weak.lock())
                        p->selectDoneAction(item.tag());
                });
            cancel->setTag(kMonthCancelTag);
            auto done = ui::BarButtonItem::create(
                "完成", ui::BarButtonItemStyle::Done, [weak](ui::BarButtonItem& item) {
                    if (auto p = weak.lock())
                        p->selectDoneAction(item.tag());
                });
            done->setTag(kMonthDoneTag);
            bar->setItems({ cancel,
                ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), done });
            bar->setHidden(true);
            // The bar and picker are children of the page's view, not of extArea_, so clearing the
            // area above does not remove them; without these checks the old ones would remain on
            // the page.
            if (accessoryView_)
                accessoryView_->removeFromSuperview();
            if (dataPickView_)
                dataPickView_->removeFromSuperview();
            view()->addSubview(bar);
            view()->addSubview(picker);
            accessoryView_ = bar;
            dataPickView_ = picker;
            registration.pickerType = "1";
            registration.button = button;
            registration.picker = picker;
        } else {
            auto text = ui::TextField::create({ 95, 8, width - 110, 40 });
            text->setTag(tag);
            text->setPlaceholder(platform::textOrNumber(field, "lable"));
            text->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
            text->setReturnKeyType(ui::ReturnKeyType::Done);
            text->setAccessibilityIdentifier("PayServiceView_ext" + std::to_string(row));
            text->setDelegate(self);
            text->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->nextButtonCanPressed();
                },
                ui::ControlEventEditingChanged);
            rowView->addSubview(text);
            registration.pickerType = "0";
            registration.textField = text;
        }
        saveTextfield(std::move(registration));
        extArea_->addSubview(rowView);
        y += height + 1;
        ++row;
    }
    if (!ifExt1ContentExists())
        nextStepBtn_->setEnabled(false);
    auto area = extArea_->frame();
    area.size.height = y;
    extArea_->setFrame(area);
    auto foot = footView_->frame();
    foot.origin.y = area.maxY() + 5;
    footView_->setFrame(foot);
}

// Entries of date fields have no text field and are passed over.
void PayServiceNewViewController::hiddenExtKeyboard()
{
    for (const auto& registration : ext1TFNSMArray_)
        if (registration.textField)
            registration.textField->resignFirstResponder();
}

// Both pointers are null until a date field has been drawn, so on a form without one this does
// nothing.
void PayServiceNewViewController::hideMonthPicker()
{
    if (dataPickView_)
        dataPickView_->setHidden(true);
    if (accessoryView_)
        accessoryView_->setHidden(true);
}

// Sets the month index only; viewDidLoad sets the year's. June is formatted as "06" and found at
// index 5, so the two-digit form has to match the one used to fill montharray_.
void PayServiceNewViewController::settingCurrentYearMonth()
{
    char month[8];
    std::snprintf(
        month, sizeof month, "%02d", platform::Calendar().components(currentDate_).month.value_or(1));
    for (std::size_t i = 0; i < montharray_.size(); ++i)
        if (montharray_[i] == month)
            currentChoseMonth_ = static_cast<long>(i);
}

// The keyboard goes away first, since it would share the bottom of the screen with the picker. The
// remembered tag tells selectDoneAction which date button receives the month.
void PayServiceNewViewController::dataChoseBtnClick(platform::ui::Button& button)
{
    payAccountTextField_->resignFirstResponder();
    hiddenExtKeyboard();
    currentChoseTextfieldTag_ = button.tag();
    if (accessoryView_)
        accessoryView_->setHidden(false);
    if (dataPickView_)
        dataPickView_->setHidden(false);
}

// Both items of the bar end here and differ only by tag: Cancel just hides the picker, Done also
// writes the month. The index checks come before the texts are read.
void PayServiceNewViewController::selectDoneAction(long tag)
{
    hideMonthPicker();
    if (tag != kMonthDoneTag)
        return;
    if (currentChoseYear_ < 0 || currentChoseYear_ >= static_cast<long>(yearArray_.size())
        || currentChoseMonth_ < 0 || currentChoseMonth_ >= static_cast<long>(montharray_.size()))
        return;
    // Year and two-digit month are joined without a separator, so "2023" and "06" give "202306",
    // the yyyyMM form the field type names.
    const std::string text = yearArray_[currentChoseYear_] + montharray_[currentChoseMonth_];
    for (const auto& registration : ext1TFNSMArray_)
        if (registration.button && registration.button->tag() == currentChoseTextfieldTag_)
            registration.button->setTitle(text);
    nextButtonCanPressed();
}

// The page is the data source of two kinds of picker: the company picker has one column, and any
// other tag means a month picker with year and month.
long PayServiceNewViewController::numberOfComponentsInPickerView(platform::ui::PickerView& pickerView)
{
    return pickerView.tag() == kCompanyPickerTag ? 1 : 2;
}

long PayServiceNewViewController::numberOfRowsInComponent(
    platform::ui::PickerView& pickerView, long component)
{
    if (pickerView.tag() == kCompanyPickerTag)
        return static_cast<long>(companyList_.size());
    return static_cast<long>(component == 0 ? yearArray_.size() : montharray_.size());
}

std::optional<std::string> PayServiceNewViewController::titleForRow(
    platform::ui::PickerView& pickerView, long row, long component)
{
    // Negative rows have to go before the cast below, which would turn them into huge indexes.
    if (row < 0)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(row);
    if (pickerView.tag() == kCompanyPickerTag)
        return index < companyList_.size() ? std::optional(companyList_[index]->companyName) : std::nullopt;
    const auto& column = component == 0 ? yearArray_ : montharray_;
    return index < column.size() ? std::optional(column[index]) : std::nullopt;
}

// Turning the company wheel changes nothing yet; customPickerDoneAction reads the selected row
// once the choice is confirmed. The month wheels are recorded as they turn, because
// selectDoneAction gets only a tag.
void PayServiceNewViewController::didSelectRow(platform::ui::PickerView& pickerView, long row, long component)
{
    if (pickerView.tag() == kCompanyPickerTag)
        return;
    if (component == 0)
        currentChoseYear_ = row;
    else
        currentChoseMonth_ = row;
}

// Closes the keyboard, then asks for a region before offering companies. With a region but no
// loaded companies the tap has no effect.
void PayServiceNewViewController::payCompanyBtnClick()
{
    hiddenExtKeyboard();
    payAccountTextField_->resignFirstResponder();
    if (lifePayServiceDTO_->cityCode.empty() || payRegionLabel_->text() == kNoRegionText) {
        presentSheet(sharedController(), payFormText("Please select pay region"), 80);
        return;
    }
    if (companyList_.empty())
        return;
    // Built on the first use and shown again later. The tag must be set for the data source
    // methods to answer with companies and not with years and months.
    if (!customPickerView_) {
        auto self = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
        customPickerView_ = KVCustomPickerView::initWithFrame(view()->bounds());
        customPickerView_->setDelegate(self);
        customPickerView_->myPickerView()->setTag(kCompanyPickerTag);
        customPickerView_->myPickerView()->setDataSource(self);
        customPickerView_->myPickerView()->setDelegate(self);
    }
    // The picker outlives a change of city, so its rows are read again from companyList_ each time
    // it opens.
    customPickerView_->myPickerView()->reloadAllComponents();
    customPickerView_->showInView(*view());
}

// Takes the confirmed company into the record and asks for its fee mode. The row is checked
// against the present list, and a row outside it leaves the form unchanged.
void PayServiceNewViewController::customPickerDoneAction(platform::ui::PickerView& pickerView)
{
    const long row = pickerView.selectedRowInComponent(0);
    if (row < 0 || row >= static_cast<long>(companyList_.size()))
        return;
    const auto& company = companyList_[static_cast<std::size_t>(row)];
    lifePayServiceDTO_->companyCode = company->companyCode;
    lifePayServiceDTO_->companyId = company->companyId;
    lifePayServiceDTO_->companyName = company->companyName;
    payCompanyBtn_->setTitle(company->companyName);
    payCompanyBtn_->setTitleColor(Color::blackColor());
    // The fields belong to the previous company. If it had three and the new one has one, the
    // entries of the other two would stay registered and their empty contents would keep
    // ifExt1ContentExists() false.
    ext1TFNSMArray_.clear();
    if (!payAccountTextField_->text().empty())
        payAccountTextField_->setText("");
    displayImageGifOverFlowView(sharedController());
    service().beginGetFeeMode(lifePayServiceDTO_);
    payAccountTextField_->resignFirstResponder();
}

// Decides the Next button anew after an edit, a chosen month or a renewed agreement. It needs a
// bill open for payment, the agreement, a company, an account number and content in each
// registered field. Formats are not judged here but in payNextHeadler.
void PayServiceNewViewController::nextButtonCanPressed()
{
    if (lifePayServiceDTO_->isChargeTime == "0" || !isAgreeProtocol_) {
        nextStepBtn_->setEnabled(false);
        return;
    }
    nextStepBtn_->setEnabled(hasCompany() && !payAccountTextField_->text().empty() && ifExt1ContentExists());
}

void PayServiceNewViewController::rememberProtocol()
{
    isAgreeProtocol_ = !isAgreeProtocol_;
    rememberProtocolBtn_->setImage(
        platform::gfx::Image::imageNamed(isAgreeProtocol_ ? "selectedIcon.png" : "unSelectedIcon.png"));
    rememberProtocolBtn_->setBackgroundColor(
        isAgreeProtocol_ ? Color::fromHex(0xff5a00) : Color::fromHex(0xdddddd));
    // Agreeing again does not simply enable the button: the other conditions may have changed
    // meanwhile, so they are all checked. Withdrawing the agreement disables it at once.
    if (isAgreeProtocol_)
        nextButtonCanPressed();
    else
        nextStepBtn_->setEnabled(false);
}

// Region and company come first, as they do for typing the number, so a scan cannot fill the
// account of an unchosen company. The camera is tested last, and a device without one gets a
// message instead of the reader.
void PayServiceNewViewController::goToReaderBtn()
{
    if (!hasRegion()) {
        presentSheet(sharedController(), payFormText("Please select pay region"), 80);
        return;
    }
    if (!hasCompany()) {
        presentSheet(sharedController(), payFormText("Please select pay company"), 50);
        return;
    }
    if (KVSystemInfo::platformString() == "iPhone Simulator"
        || !platform::device::Camera::isSourceAvailable()) {
        presentSheet(sharedController(), kNoReaderText);
        return;
    }
    auto reader = KVReaderViewController::create();
    reader->setKvDelegate(std::static_pointer_cast<PayServiceNewViewController>(sharedController()));
    reader->setIsServicePay(true);
    presentViewController(reader, true);
}

void PayServiceNewViewController::readerView(
    ZBarReaderView&, const ZBarSymbolSet& symbols, const std::shared_ptr<platform::gfx::Image>&)
{
    if (symbols.empty())
        return;
    // Only the first symbol is used. Its text is copied into a local string before the reader is
    // dismissed.
    const std::string number = symbols[0].data();
    dismissViewControllerAnimated(true);
    payAccountTextField_->setText(number);
    // Called by hand so that the Next button is decided again with the scanned number in the
    // field.
    textFieldDidEndEditing(*payAccountTextField_);
}

// The reader's way out to typing: it closes the reader and puts the cursor into the account field.
void PayServiceNewViewController::manualInput()
{
    dismissViewControllerAnimated(true);
    payAccountTextField_->becomeFirstResponder();
}

// Repeats the region, company, number and agreement checks with a message for each, so it does not
// rely on the button's state. The first failing check ends the attempt, and no request goes out
// before all have passed.
void PayServiceNewViewController::payNextHeadler()
{
    payAccountTextField_->resignFirstResponder();
    if (!hasRegion()) {
        presentSheet(sharedController(), payFormText("Please select pay region"), 80);
        return;
    }
    if (!hasCompany()) {
        presentSheet(sharedController(), payFormText("Please select pay company"), 80);
        return;
    }
    const std::string account = payAccountTextField_->text();
    if (account.empty()) {
        presentSheet(sharedController(), payFormText("Please input your pay account"), 80);
        return;
    }
    if (!isAgreeProtocol_) {
        presentSheet(sharedController(), kNoAgreementText, 80);
        return;
    }
    auto& record = *lifePayServiceDTO_;
    // Stored before the rule is checked, so the record holds a refused number too; the next press
    // overwrites it.
    record.chargeAccount = account;
    // The company's rule is a whole-text match; a pattern that does not compile, or runs too long, is a
    // mismatch.
    if (!record.accountRule.empty() && !payFormRuleHolds(account, record.accountRule)) {
        presentSheet(sharedController(), record.accountRuleMessage);
        return;
    }
    if (!validateUItextfiledName())
        return;
    // Comes after the validation, because it replaces ext1List, the list validateUItextfiledName
    // reads its rules from, and before the request, which has to carry the filled values.
    assignmentExt1Content();
    displayImageGifOverFlowView(sharedController());
    service().beginGetAccountInfo(lifePayServiceDTO_);
}

void PayServiceNewViewController::getAccountInfoCompleteWithService(
    WaterElectricityGasService& s, bool result, const std::optional<std::string>&)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        showRequestFailure(100);
        return;
    }
    // From here on the reply's record is used, and the payment page receives this same object.
    // Clearing isFirstIn_ means that a fee mode reply after coming back empties the account
    // number.
    lifePayServiceDTO_ = s.payServiceDTO();
    isFirstIn_ = false;
    // The login entry only for a user who is not signed in.
    if (!UserCenter::defaultCenter().isLogined())
        loginWithFinishBlock(sharedController(), nullptr, nullptr);
    auto page = PaymentInformationViewController::create();
    page->setPayDataSource(lifePayServiceDTO_);
    page->setPayServiceType(payType_);
    page->setExt1Infor(inputExt1InforNSMarray_);
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

// Pairs each rule with the registered control of the same id. A field without a rule, or one that
// got no row because it came with a value, passes. The first mismatch shows that field's message
// and stops. Dates are checked too, by their button title such as "202306".
bool PayServiceNewViewController::validateUItextfiledName()
{
    const Value& list = lifePayServiceDTO_->ext1List;
    for (std::size_t i = 0; list.isArray() && i < list.size(); ++i) {
        const std::string rule = platform::textOrNumber(list[i], "reg");
        if (rule.empty())
            continue;
        const std::string id = platform::textOrNumber(list[i], "id");
        for (const auto& registration : ext1TFNSMArray_) {
            if (registration.id != id)
                continue;
            if (!payFormRuleHolds(registration.content(), rule)) {
                presentSheet(sharedController(), platform::textOrNumber(list[i], "message"));
                return false;
            }
            break;
        }
    }
    return true;
}

// Writes the entered contents into the record's fields and collects the same entries for the
// payment page. Only fields with a registered control enter the rebuilt list.
void PayServiceNewViewController::assignmentExt1Content()
{
    // Emptied before the early return, so a company without extra fields does not pass on the
    // answers of an earlier attempt.
    inputExt1InforNSMarray_ = Value::array();
    const Value& list = lifePayServiceDTO_->ext1List;
    if (!list.isArray() || list.size() == 0)
        return;
    Value rebuilt = Value::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string id = platform::textOrNumber(list[i], "id");
        for (const auto& registration : ext1TFNSMArray_) {
            if (registration.id != id)
                continue;
            Value filled = list[i];
            filled.set("value", registration.content());
            rebuilt.append(filled);
            inputExt1InforNSMarray_.append(filled);
            break;
        }
    }
    // Replaced only after the loop, because list refers to this very member.
    lifePayServiceDTO_->ext1List = rebuilt;
}

// Typing closes an open month picker. Extra fields may then be edited freely, while the account
// field needs a region and a company first, because the rule for its number depends on the
// company.
bool PayServiceNewViewController::textFieldShouldBeginEditing(platform::ui::TextField& field)
{
    hideMonthPicker();
    currentChoseTextfieldTag_ = field.tag();
    if (&field != payAccountTextField_.get())
        return true;
    if (!hasRegion()) {
        presentSheet(sharedController(), payFormText("Please select pay region"), 80);
        return false;
    }
    if (!hasCompany()) {
        presentSheet(sharedController(), payFormText("Please select pay company"), 80);
        return false;
    }
    return true;
}

bool PayServiceNewViewController::textFieldShouldReturn(platform::ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Ending an edit in any field decides the Next button again; readerView also uses this after a
// scan.
void PayServiceNewViewController::textFieldDidEndEditing(platform::ui::TextField&)
{
    nextButtonCanPressed();
}

// Refuses only a replacement that is exactly one space. Deleting, which replaces with an empty
// text, and longer insertions are accepted.
bool PayServiceNewViewController::shouldChangeCharactersInRange(
    platform::ui::TextField&, platform::Range, const std::string& replacement)
{
    return replacement != " ";
}
