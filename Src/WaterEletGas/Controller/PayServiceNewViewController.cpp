#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceCityViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceProtocolViewController.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include <cstdio>

using platform::Value;
using platform::gfx::Color;
using platform::gfx::Font;

namespace {

std::string payFormText(const char* key)
{
    return platform::Bundle::main().localizedString(key, "", "");
}

const char* const kPayFormPageNames[]
    = { "生活缴费-生活缴费首页-水费", "生活缴费-生活缴费首页-电费", "生活缴费-生活缴费首页-燃气费",
          "生活缴费-生活缴费首页-固话", "生活缴费-生活缴费首页-宽带", "生活缴费-生活缴费首页-通讯费" };

} // namespace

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
    for (int type = 0; type < 6; ++type) {
        if (history->chargeType == typeCodeOf(type)) {
            page->payType_ = type;
            page->setTitle(LifePayHistoryViewController::typeTitle(type));
            break;
        }
    }
    return page;
}

std::optional<Value> PayServiceNewViewController::locatedCity(
    const std::optional<Value>& citySet, const std::optional<std::string>& located)
{
    if (!located || located->empty() || !citySet || !citySet->isArray())
        return std::nullopt;
    for (std::size_t i = 0; i < citySet->size(); ++i) {
        const Value& city = (*citySet)[i];
        const std::string name = city["cityName"].isString() ? city["cityName"].string() : std::string();
        if (name.empty())
            continue;
        if (platform::Text::contains(name, *located) || platform::Text::contains(*located, name))
            return city;
    }
    return std::nullopt;
}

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

    auto row = [&](double y) {
        auto background = ui::View::create({ 5, y, width - 10, 55 });
        background->setBackgroundColor(Color::whiteColor());
        view()->addSubview(background);
        return background;
    };
    auto regionRow = row(74);
    regionRow->addSubview(payRegionLabel_ = ui::Label::create({ 15, 0, width - 40, 55 }));
    auto regionButton = ui::Button::create(regionRow->bounds());
    regionButton->setAccessibilityIdentifier("PayServiceView_region");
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
    row(130)->addSubview(payCompanyBtn_);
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
    nextStepBtn_->setEnabled(false);
    nextStepBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->payNextHeadler();
        },
        ui::ControlEventTouchUpInside);
    footView_->addSubview(nextStepBtn_);

    if (lifePayHistoryDto_) {
        getCompanyListRequest();
        return;
    }
    // The located city, when the known cities hold it, is the form's city from the start.
    auto& config = Config::currentConfig();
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
    setPageTitle(payType_ >= 0 && payType_ < 6 ? kPayFormPageNames[payType_] : "");
    CommonViewController::viewDidAppear(animated);
}

void PayServiceNewViewController::openCityChoice()
{
    auto page = PayServiceCityViewController::initWithPayServiceType(payType_);
    if (!navigationController())
        return;
    navigationController()->pushViewController(page, true);
    std::weak_ptr<PayServiceNewViewController> weak
        = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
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

void PayServiceNewViewController::gotoReadProtocol()
{
    auto navigation = KVAuthNavigationController::initWithRootViewController(
        PayServiceProtocolViewController::initWithType("0"));
    presentViewController(navigation, true);
}

void PayServiceNewViewController::getCompanyListRequest()
{
    displayImageGifOverFlowView(sharedController());
    service().beginGetCompanyList(lifePayServiceDTO_);
}

bool PayServiceNewViewController::hasRegion() const
{
    const std::string text = payRegionLabel_ ? payRegionLabel_->text() : std::string();
    return !lifePayServiceDTO_->cityCode.empty() && !text.empty() && text != kNoRegionText;
}

bool PayServiceNewViewController::hasCompany() const
{
    const std::string title = payCompanyBtn_ ? payCompanyBtn_->currentTitle() : std::string();
    return !lifePayServiceDTO_->companyCode.empty() && title != kNoCompanyText;
}

bool PayServiceNewViewController::extFieldsFilled() const
{
    for (const auto& field : ext1TextFields_)
        if (field->text().empty())
            return false;
    return true;
}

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
    if (!result || s.companyList().empty()) {
        showRequestFailure(0);
        return;
    }
    isChooseCompany_ = true;
    const auto& first = s.companyList().front();
    payCompanyBtn_->setEnabled(s.companyList().size() != 1);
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
    payCompanyBtn_->setTitle(lifePayServiceDTO_->companyName);
    payCompanyBtn_->setTitleColor(Color::blackColor());
    // No companies, no mode query.
    service().beginGetFeeMode(lifePayServiceDTO_);
}

void PayServiceNewViewController::getFeeModeCompleteWithService(
    WaterElectricityGasService& s, bool result, const std::optional<std::string>&)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        showRequestFailure(60);
        return;
    }
    lifePayServiceDTO_ = s.payServiceDTO();
    layoutForm();
    if (lifePayServiceDTO_->isChargeTime == "0")
        nextStepBtn_->setEnabled(false);
    else
        nextStepBtn_->setEnabled(!payAccountTextField_->text().empty());
}

void PayServiceNewViewController::layoutForm()
{
    using namespace platform;
    const auto& record = *lifePayServiceDTO_;
    const bool open = record.isChargeTime == "1";
    payAccountTextField_->superview()->setHidden(!open);
    if (open && !record.accountLabel.empty())
        payAccountTextField_->setPlaceholder(record.accountLabel);
    goReadBtn_->setHidden(!(open && record.modeCode == "4"));
    auto fieldFrame = payAccountTextField_->frame();
    fieldFrame.size.width
        = goReadBtn_->isHidden() ? view()->bounds().size.width - 40 : goReadBtn_->frame().minX() - 20;
    payAccountTextField_->setFrame(fieldFrame);
    messageLabel_->setText(open ? record.accountRuleMessage : record.chargeTimeMessage);

    for (const auto& sub : extArea_->subviews())
        sub->removeFromSuperview();
    ext1TextFields_.clear();
    const Value& list = record.ext1List;
    const double width = extArea_->bounds().size.width;
    std::weak_ptr<PayServiceNewViewController> weak
        = std::static_pointer_cast<PayServiceNewViewController>(sharedController());
    for (std::size_t i = 0; open && list.isArray() && i < list.size(); ++i) {
        auto rowView = ui::View::create({ 0, i * 56.0, width, 55 });
        rowView->setBackgroundColor(Color::whiteColor());
        auto caption = ui::Label::create({ 10, 0, 80, 55 });
        caption->setText(list[i]["lable"].isString() ? list[i]["lable"].string() + ":" : std::string());
        rowView->addSubview(caption);
        auto field = ui::TextField::create({ 95, 8, width - 110, 40 });
        field->setTag(2000 + static_cast<long>(i));
        field->setAccessibilityIdentifier("PayServiceView_ext" + std::to_string(i));
        const std::string type = list[i]["elementType"].isString() ? list[i]["elementType"].string() : "";
        // A month field starts at the server's current month.
        if (type == "date:yyyyMM")
            field->setText(record.nowMonth);
        field->setDelegate(std::static_pointer_cast<PayServiceNewViewController>(sharedController()));
        field->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->nextButtonCanPressed();
            },
            ui::ControlEventEditingChanged);
        rowView->addSubview(field);
        extArea_->addSubview(rowView);
        ext1TextFields_.push_back(field);
    }
    auto area = extArea_->frame();
    area.size.height = ext1TextFields_.size() * 56.0;
    extArea_->setFrame(area);
    auto foot = footView_->frame();
    foot.origin.y = area.maxY() + 5;
    footView_->setFrame(foot);
}

void PayServiceNewViewController::nextButtonCanPressed()
{
    if (lifePayServiceDTO_->isChargeTime == "0" || !isAgreeProtocol_) {
        nextStepBtn_->setEnabled(false);
        return;
    }
    nextStepBtn_->setEnabled(hasCompany() && !payAccountTextField_->text().empty() && extFieldsFilled());
}

void PayServiceNewViewController::rememberProtocol()
{
    isAgreeProtocol_ = !isAgreeProtocol_;
    rememberProtocolBtn_->setImage(
        platform::gfx::Image::imageNamed(isAgreeProtocol_ ? "selectedIcon.png" : "unSelectedIcon.png"));
    rememberProtocolBtn_->setBackgroundColor(
        isAgreeProtocol_ ? Color::fromHex(0xff5a00) : Color::fromHex(0xdddddd));
    if (isAgreeProtocol_)
        nextButtonCanPressed();
    else
        nextStepBtn_->setEnabled(false);
}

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
    // This build has no camera source for the bar-code reader; the number is typed instead.
    (void)KVSystemInfo::platformString();
    presentSheet(sharedController(), kNoReaderText);
}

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
    record.chargeAccount = account;
    // The company's rule is a whole-text match; a pattern that does not compile is a mismatch.
    if (!record.accountRule.empty() && !platform::Regex::matches(account, record.accountRule)) {
        presentSheet(sharedController(), record.accountRuleMessage);
        return;
    }
    Value list = Value::array();
    for (std::size_t i = 0; i < ext1TextFields_.size() && i < record.ext1List.size(); ++i) {
        Value entry = record.ext1List[i];
        const std::string rule = entry["ext1Rule"].isString() ? entry["ext1Rule"].string() : "";
        if (!rule.empty() && !platform::Regex::matches(ext1TextFields_[i]->text(), rule)) {
            presentSheet(
                sharedController(), entry["ext1RuleMsg"].isString() ? entry["ext1RuleMsg"].string() : "");
            return;
        }
        entry.set("value", ext1TextFields_[i]->text());
        list.append(entry);
    }
    if (!ext1TextFields_.empty())
        record.ext1List = list;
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
    lifePayServiceDTO_ = s.payServiceDTO();
    // The login entry only for a user who is not signed in.
    if (!UserCenter::defaultCenter().isLogined())
        loginWithFinishBlock(sharedController(), nullptr, nullptr);
    auto page = PaymentInformationViewController::create();
    page->setPayDataSource(lifePayServiceDTO_);
    page->setPayServiceType(payType_);
    Value infor = Value::array();
    for (std::size_t i = 0; i < ext1TextFields_.size() && i < lifePayServiceDTO_->ext1List.size(); ++i)
        infor.append(lifePayServiceDTO_->ext1List[i]);
    page->setExt1Infor(infor);
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

bool PayServiceNewViewController::textFieldShouldBeginEditing(platform::ui::TextField& field)
{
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

void PayServiceNewViewController::textFieldDidEndEditing(platform::ui::TextField&)
{
    nextButtonCanPressed();
}

bool PayServiceNewViewController::shouldChangeCharactersInRange(
    platform::ui::TextField&, platform::Range, const std::string& replacement)
{
    return replacement != " ";
}
