#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"

#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/Controller/FundCompanyProtocolViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"
#include "Src/Fund/Import/Model/DateConversionWeek.h"
#include "Src/Fund/Import/Model/FundPurchaseDTO.h"
#include "Src/Fund/Import/Model/FundPurchaseService.h"
#include "Src/Fund/Import/View/FundProductFootView.h"
#include "Src/Fund/Import/View/FundSelectButton.h"
#include "Src/Fund/Import/View/FundSelectImportView.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Fund/Model/OpenAccoutDTO.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdio>
#include <mutex>

using namespace platform;

namespace {

constexpr const char* kFormatRefusal = "转入金额数值必须为整数或小数，小数点后不超过2位";

bool importIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::shared_ptr<FundProductSelectViewController> FundProductSelectViewController::initWithUserAccountState(
    int state)
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundProductSelectViewController>(
            kClassName, "", [] { return initWithUserAccountState(0); });
    });
    return std::shared_ptr<FundProductSelectViewController>(new FundProductSelectViewController(state));
}

FundProductSelectViewController::FundProductSelectViewController(int state)
    : fundSelectState_(state)
    , fundHomeDTO_(std::make_shared<FundHomeDTO>())
    , currentDto_(std::make_shared<OpenAccoutDTO>())
    , purchaseDto_(std::make_shared<FundPurchaseDTO>())
{
    setTitle("转入");
    if (state == 2) {
        currentCompanyIsOpened_ = true;
    } else {
        isAgreeProtocol_ = true;
        currentCompanyIsOpened_ = false;
        if (state == 0 && ui::Screen::mainScreen().bounds().size.height <= 480)
            importHeight_ = 60;
    }
}

std::shared_ptr<FundProductSelectViewController> FundProductSelectViewController::self()
{
    return std::static_pointer_cast<FundProductSelectViewController>(sharedController());
}

void FundProductSelectViewController::setFundHomeDTO(std::shared_ptr<FundHomeDTO> record)
{
    fundHomeDTO_ = record ? std::move(record) : std::make_shared<FundHomeDTO>();
}

// Rules

bool FundProductSelectViewController::amountEditAllowed(
    const std::string& current, Range range, const std::string& replacement)
{
    if (replacement.empty())
        return true;
    const long length = Text::length(current);
    if (length >= 10)
        return false;
    const char first = replacement.front();
    if (!importIsDigit(first) && first != '.')
        return false;
    const long position = range.location;
    const std::size_t point = current.find('.');
    if (first == '.')
        return point == std::string::npos && length - position < 3;
    if (point == std::string::npos)
        return true;
    const long dot = static_cast<long>(point);
    if (position - dot > 2)
        return false;
    return length - dot < 3 || position <= dot;
}

std::optional<std::string> FundProductSelectViewController::purchaseMoneyRefusal(const std::string& text)
{
    if (text.empty() || FundRequest::isNullLike(text))
        return std::string("输入金额不能为空");
    if (Text::doubleValue(text) < 1)
        return std::string("转入金额必须大于或等于1");
    const std::size_t point = text.find('.');
    if (!InsureValidate::validateNumber(text)) {
        // "12." reads as 12: a point with nothing after it is allowed.
        const bool shaped = point != std::string::npos && text.size() >= 2
            && InsureValidate::validateNumber(text.substr(0, point))
            && (point + 1 == text.size() || InsureValidate::validateNumber(text.substr(point + 1)));
        if (!shaped)
            return std::string(kFormatRefusal);
    }
    if (point != std::string::npos && text.size() - point - 1 >= 3)
        return std::string(kFormatRefusal) + "。";
    return std::nullopt;
}

std::string FundProductSelectViewController::fenOfYuan(const std::string& text)
{
    char printed[64];
    std::snprintf(printed, sizeof printed, "%f", Text::doubleValue(text) * 100);
    return std::to_string(
        Text::longLongValue(std::string(printed).substr(0, std::string(printed).find('.'))));
}

std::string FundProductSelectViewController::openingRefusalText(
    const std::string& returnCode, const std::optional<std::string>& message)
{
    if (returnCode == "04")
        return "很抱歉，此次开户失败了，建议您用电脑登录再尝试一下呢。";
    if (returnCode == "05")
        return "网络好像不给力哦，要不过会儿再试试吧。";
    if (returnCode == "06")
        return "用户没有实名认证，不允许开户！";
    return FundRequest::messageOrBusy(message);
}

// Page

std::string FundProductSelectViewController::amountText() const
{
    return importView_ ? importView_->purchaseMoneyTextField()->text() : std::string();
}

void FundProductSelectViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    displayImageGifOverFlowView(sharedController());
    auto page = self();
    if (fundSelectState_ == 0) {
        companyService_ = QueryFundCompanyService::create();
        companyService_->setDelegate(page);
        companyService_->beginSendQueryFundCompanyRequestWithId("");
    } else if (fundSelectState_ == 1) {
        queryAccount(fundHomeDTO_->companyId());
    } else {
        askEarningsDate(fundHomeDTO_->productId());
    }
    const auto screen = ui::Screen::mainScreen().bounds().size;
    selectView_ = fundSelectState_ == 0
        ? FundProductSelectView::initWithUserAccountUnopen()
        : FundProductSelectView::initWithUserAccountSingleOpend(*fundHomeDTO_);
    selectView_->setDelegate(page);
    double y = 79;
    selectView_->setFrame({ { 5, y }, selectView_->frame().size });
    view()->addSubview(selectView_);
    y += selectView_->frame().size.height;
    std::weak_ptr<FundProductSelectViewController> weak = page;
    importView_ = FundSelectImportView::initWithOwner(page, [weak] {
        if (auto strong = weak.lock())
            strong->fundSelectImport();
    });
    importView_->setFrame({ { 5, y }, { screen.width - 10, importHeight_ } });
    displayDoneItem(*importView_->purchaseMoneyTextField(), "完成", page, [weak](ui::BarButtonItem&) {
        if (auto strong = weak.lock())
            strong->doneButtonPressed();
    });
    view()->addSubview(importView_);
    y += importHeight_;
    const double footHeight = screen.height - selectView_->frame().size.height - 64 - importHeight_ - 25;
    footView_ = FundProductFootView::initWithFundSelectState(
        fundSelectState_, { { 5, y }, { screen.width - 10, footHeight } }, [weak](long tag) {
            if (auto strong = weak.lock())
                strong->fundProductFootView(tag);
        });
    view()->addSubview(footView_);
}

void FundProductSelectViewController::queryAccount(const std::string& companyId)
{
    if (!queryService_) {
        queryService_ = QueryOpenAccountService::create();
        queryService_->setDelegate(self());
    }
    queryService_->beginQueryOpenAccountWithCompanyId(companyId);
}

void FundProductSelectViewController::askEarningsDate(const std::string& productId)
{
    if (!timeService_) {
        timeService_ = FundBenefitsTimeService::create();
        timeService_->setDelegate(self());
    }
    timeService_->sendQueryBenefitsTimeRequestWithProductId(productId);
}

void FundProductSelectViewController::getQueryFundCompanyCompletionWithResult(
    bool result, const std::optional<std::string>& errorMsg, QueryFundCompanyService& service)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(FundRequest::kServerBusy));
        return;
    }
    itemsList_ = service.FundItemList();
    if (itemsList_.empty())
        return;
    std::shared_ptr<OpenAccoutDTO> first;
    std::shared_ptr<OpenAccoutDTO> second;
    for (const auto& item : itemsList_) {
        selectView_->selectOpenAccountFund(*item);
        if (item->companyId() == "1")
            first = item;
        else if (item->companyId() == "2")
            second = item;
    }
    const double firstRate = first ? Text::doubleValue(first->sevenDaysReturn()) : 0;
    const double secondRate = second ? Text::doubleValue(second->sevenDaysReturn()) : 0;
    // Equal returns choose the first company, and the tiles show the choice the page made.
    const std::string chosen = firstRate >= secondRate ? "1" : "2";
    selectView_->selectCompany(chosen);
    isAgreeProtocol_ = true;
    currentDto_->setCompanyId(chosen);
    queryAccount(chosen);
    setProtocolButtonSelect();
    displayImageGifOverFlowView(sharedController());
}

void FundProductSelectViewController::fundProductSelectView(FundProductSelectView&, long tag)
{
    if (tag == FundProductSelectView::kGuangfaTag)
        beginQueryGuangfaOppenAccount();
    else if (tag == FundProductSelectView::kHuitianfuTag)
        beginQueryHuitianfuOppenAccount();
}

void FundProductSelectViewController::beginQueryGuangfaOppenAccount()
{
    if (currentDto_->companyId() == "1")
        return;
    displayImageGifOverFlowView(sharedController());
    queryAccount("1");
}

void FundProductSelectViewController::beginQueryHuitianfuOppenAccount()
{
    if (currentDto_->companyId() == "2")
        return;
    displayImageGifOverFlowView(sharedController());
    queryAccount("2");
}

void FundProductSelectViewController::getQueryOpenAccoutCompletionWithResult(
    bool result, const std::optional<std::string>&, QueryOpenAccountService& service)
{
    removeImageGifOverFlowView(sharedController());
    if (service.openAccoutDto())
        currentDto_ = service.openAccoutDto();
    currentCompanyIsOpened_ = result;
    if (selectView_ && fundSelectState_ == 0)
        selectView_->selectCompany(currentDto_->companyId());
    if (!currentDto_->productId().empty())
        askEarningsDate(currentDto_->productId());
    if (!amountText().empty() && isAgreeProtocol_ && footView_)
        footView_->nextStepBtn()->setEnabled(true);
}

void FundProductSelectViewController::requestBenefitsTimeCompleted(
    bool result, const std::optional<std::string>& errorMsg, const std::optional<std::string>& benefitsTime)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(FundRequest::kServerBusy));
        return;
    }
    profitTime_ = benefitsTime.value_or("");
    if (footView_ && Text::length(profitTime_) > 5)
        footView_->dataLabel()->setText("预计收益到账时间：" + DateConversionWeek::monthDay(profitTime_) + "("
            + DateConversionWeek::getWeekWithDateString(profitTime_) + ")");
    else if (footView_)
        footView_->dataLabel()->setText("");
}

void FundProductSelectViewController::setProtocolButtonSelect()
{
    if (!footView_)
        return;
    const bool hasAmount = !amountText().empty();
    if (fundSelectState_ == 2) {
        footView_->nextStepBtn()->setEnabled(hasAmount);
        return;
    }
    footView_->rememberProtocolBtn()->setSelected(isAgreeProtocol_);
    footView_->nextStepBtn()->setEnabled(isAgreeProtocol_ && hasAmount);
}

void FundProductSelectViewController::fundSelectImport()
{
    setProtocolButtonSelect();
}

void FundProductSelectViewController::doneButtonPressed()
{
    if (importView_)
        importView_->purchaseMoneyTextField()->resignFirstResponder();
}

bool FundProductSelectViewController::checkPurchaseMoney(const std::string& text)
{
    if (auto refusal = purchaseMoneyRefusal(text)) {
        presentSheet(sharedController(), *refusal);
        return false;
    }
    return true;
}

bool FundProductSelectViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    return amountEditAllowed(field.text(), range, replacement);
}

void FundProductSelectViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (!field.text().empty())
        (void)checkPurchaseMoney(field.text());
}

void FundProductSelectViewController::fundProductFootView(long tag)
{
    if (tag == FundProductFootView::kNextTag) {
        purchaseInfoSubmit();
    } else if (tag == FundProductFootView::kRememberTag) {
        isAgreeProtocol_ = !isAgreeProtocol_;
        setProtocolButtonSelect();
    } else if (tag == FundProductFootView::kProtocolTag) {
        auto sheet = ui::ActionSheet::create(
            "", self(), std::string("取消"), std::nullopt, { "基金协议", "澄苑协议" });
        sheet->showInView(view());
    }
}

void FundProductSelectViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    const std::string title = sheet.buttonTitleAtIndex(buttonIndex);
    if (title == "基金协议")
        openAgreement(currentDto_->fundProtocolUrl(), currentDto_->companyId());
    else if (title == "澄苑协议" && !currentDto_->companyId().empty())
        openAgreement(currentDto_->ChengyuanProtocolUrl(), "");
}

void FundProductSelectViewController::openAgreement(const std::string& url, const std::string& companyId)
{
    auto page = FundCompanyProtocolViewController::initWithFundCompanyUrl(url, companyId);
    presentViewController(KVAuthNavigationController::initWithRootViewController(page), true);
}

void FundProductSelectViewController::purchaseInfoSubmit()
{
    if (importView_)
        importView_->purchaseMoneyTextField()->resignFirstResponder();
    const std::string text = amountText();
    if (!checkPurchaseMoney(text))
        return;
    purchaseDto_->purchaseMoney = fenOfYuan(text);
    if (fundSelectState_ == 0) {
        purchaseDto_->companyId = currentDto_->companyId();
        purchaseDto_->productId = currentDto_->productId();
    } else {
        purchaseDto_->companyId = fundHomeDTO_->companyId();
        purchaseDto_->productId = fundHomeDTO_->productId();
    }
    displayImageGifOverFlowView(sharedController());
    if (currentCompanyIsOpened_) {
        fundPurchaseCompleted();
        return;
    }
    if (!openAccountService_) {
        openAccountService_ = OpenAccountService::create();
        openAccountService_->setDelegate(self());
    }
    openAccountService_->beginOpenAccountRequestWithCode(currentDto_->companyId());
}

void FundProductSelectViewController::getOpenAccoutCompletionWithResult(
    bool result, const std::optional<std::string>& errorMsg, OpenAccountService& service)
{
    if (result) {
        currentCompanyIsOpened_ = true;
        if (auto user = UserCenter::defaultCenter().userInfoDTO())
            user->setIsOpenAccount(true);
        fundPurchaseCompleted();
        return;
    }
    removeImageGifOverFlowView(sharedController());
    if (service.returnCode() == "03")
        fundPurchaseCompleted();
    presentSheet(sharedController(), openingRefusalText(service.returnCode(), errorMsg));
}

void FundProductSelectViewController::fundPurchaseCompleted()
{
    if (!purchaseService_)
        purchaseService_ = FundPurchaseService::create();
    std::weak_ptr<FundProductSelectViewController> weak = self();
    purchaseService_->sendFundPurchaseRequest(purchaseDto_,
        [weak](bool success, const std::optional<std::string>& payUrl,
            const std::optional<std::string>& orderNo, const std::optional<std::string>& errorMsg) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->sharedController());
            if (!success) {
                presentSheet(page->sharedController(), errorMsg.value_or(FundRequest::kServerBusy));
                return;
            }
            page->orderInfo_ = payUrl.value_or("");
            page->orderNo_ = orderNo.value_or("");
            page->presentCashierDesk();
        });
}

void FundProductSelectViewController::presentCashierDesk()
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderInfo_);
    request.setMerchantAppId(std::string("120001"));
    request.setShowCashierType(1);
    VAZUdoVAD::submitOrderRequest(request, self());
}

void FundProductSelectViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(result ? result->payOrderID() : std::string()), Value(kProductCode) }));
    removeImageGifOverFlowView(sharedController());
    auto success = FundPurchaseSuccessViewController::initWithProfitTime(profitTime_, amountText());
    success->setIsFromLicai(isFromeLicai_);
    success->setOrderNo(orderNo_);
    if (navigationController())
        navigationController()->pushViewController(success, false);
}

void FundProductSelectViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    presentSheet(sharedController(), message.value_or(""));
}

void FundProductSelectViewController::didCanceSDKPayment() { }

void FundProductSelectViewController::backNavItemTapped()
{
    if (isFromeLicai_ || fundSelectState_ != 0 || currentCompanyIsOpened_) {
        CommonViewController::backNavItemTapped();
        return;
    }
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string("尚未开户,确定返回"), nullptr, {},
        std::string("取消"), std::string("确定"));
    std::weak_ptr<FundProductSelectViewController> weak = self();
    alert->setConfirmBlock([weak] {
        if (auto page = weak.lock())
            page->CommonViewController::backNavItemTapped();
    });
    alert->show();
}
