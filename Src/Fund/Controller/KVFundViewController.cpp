/*
 * Shows a held fund and turns touches on its view into pages, alerts and requests. setFundHomeDTO
 * supplies the record; the two touch handlers return early without one, so the helpers they call
 * read fundHomeDTO_ directly. Pages are pushed on the stack of the weakly held home. Two flows
 * finish later in callbacks: the payment switch, answered in getFundChangeResponce, and
 * transfer-out, which refreshes the user's data before it opens its page.
 */
#include "Src/Fund/Controller/KVFundViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Controller/KVFundProtocolViewController.h"
#include "Src/Fund/Controller/PurchaseFundProtocolViewController.h"
#include "Src/Fund/FundDetail/Controller/FundDetailRootViewController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionRootViewController.h"
#include "Src/Fund/FundDetail/Controller/FundSevenDaysViewController.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Fund/View/FundOpenView.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVRefreshUserInfoService.h"
#include "Src/NavigationController/KVAuthNavigationController.h"

#include <cstdio>

using namespace platform;

std::shared_ptr<KVFundViewController> KVFundViewController::create()
{
    return std::shared_ptr<KVFundViewController>(new KVFundViewController());
}

KVFundViewController::KVFundViewController()
{
    setTitle("澄苑");
}

const std::shared_ptr<FundOpenView>& KVFundViewController::fundOpenView()
{
    // Loading the page's view makes the content view (its viewDidLoad asks for it).
    const auto bounds = view()->bounds();
    // Tested after view() because loading the page re-enters this method through viewDidLoad. The
    // inner call creates the view and the outer call reuses it.
    if (!fundOpenView_) {
        fundOpenView_ = FundOpenView::create(bounds);
        fundOpenView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        // Both blocks are owned by the view, which this page owns, so they hold the page weakly to
        // avoid a cycle.
        std::weak_ptr<KVFundViewController> weak
            = std::static_pointer_cast<KVFundViewController>(sharedController());
        fundOpenView_->fundOpenButtonTouchBlock = [weak](ui::Button& button) {
            if (auto self = weak.lock())
                self->buttonTouched(static_cast<int>(button.tag()));
        };
        fundOpenView_->fundOpenViewTouchBlock = [weak](ui::GestureRecognizer& recognizer) {
            auto self = weak.lock();
            auto touched = recognizer.view();
            // The tag is read from the view the recognizer is attached to, so a recognizer without
            // a view is ignored.
            if (self && touched)
                self->fundInfoViewTouch(static_cast<int>(touched->tag()));
        };
    }
    return fundOpenView_;
}

const std::shared_ptr<FundChangeService>& KVFundViewController::fundChangeService()
{
    // Made on first use and kept as a member, so later switches share one service and its delegate
    // is set once.
    if (!fundChangeService_) {
        fundChangeService_ = FundChangeService::create();
        fundChangeService_->setDelegate(std::static_pointer_cast<KVFundViewController>(sharedController()));
    }
    return fundChangeService_;
}

void KVFundViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->addSubview(fundOpenView());
    // When the first record arrives before the page is loaded, setFundHomeDTO stores it and then
    // loads the view, so this line already finds it. The switch is not set here; setFundHomeDTO
    // does that afterwards.
    if (fundHomeDTO_)
        fundOpenView()->updateFundInfo(*fundHomeDTO_);
}

void KVFundViewController::setFundHomeDTO(const std::shared_ptr<FundHomeDTO>& record)
{
    // Null keeps the last record on screen. The comparison is by pointer, so a record edited in
    // place is not shown again; pass a new object to refresh the page.
    if (!record || record == fundHomeDTO_)
        return;
    fundHomeDTO_ = record;
    // Keeps the switch position that came with the record, on for flag "0". getFundChangeResponce
    // falls back to it when a change fails.
    isChengyuFund_ = record->flag() == "0";
    fundOpenView()->setIsPayFundSelect(isChengyuFund_);
    fundOpenView()->updateFundInfo(*record);
}

std::shared_ptr<ui::NavigationController> KVFundViewController::ownerNavigation() const
{
    // Null when the home is gone or not on a stack; push() then drops the page.
    auto owner = owner_.lock();
    return owner ? owner->navigationController() : nullptr;
}

void KVFundViewController::push(const std::shared_ptr<ui::ViewController>& page)
{
    if (auto navigation = ownerNavigation())
        navigation->pushViewController(page, true);
}

void KVFundViewController::alert(const std::string& message)
{
    // One button and no confirm block, so closing it has no further effect here. Keeping it in
    // lastAlert_ replaces the previous alert.
    lastAlert_ = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {}, "我知道了", std::nullopt);
    lastAlert_->show();
}

void KVFundViewController::buttonTouched(int tag)
{
    if (!fundHomeDTO_)
        return;
    switch (tag) {
    case FundOpenView::SelectPayFundTag:
        payFundSwitch();
        break;
    case FundOpenView::ReminderTag:
        alert(kReminder);
        break;
    case FundOpenView::ExportTag:
        transferOut();
        break;
    case FundOpenView::ImportTag: {
        // Tells the home, before the page covers it, that the next appearance is a return from a
        // transfer.
        if (auto owner = owner_.lock())
            owner->setIsBackExportOrImport(true);
        auto page = FundProductSelectViewController::initWithUserAccountState(2);
        page->setFundHomeDTO(fundHomeDTO_);
        push(page);
        break;
    }
    case FundOpenView::ProtocolTag: {
        auto protocol = KVFundProtocolViewController::initWithChengyuFund(fundHomeDTO_->productId());
        auto navigation = KVAuthNavigationController::initWithRootViewController(protocol);
        // Presented from the home and not from this page; without a home nothing is shown.
        if (auto owner = owner_.lock())
            owner->presentViewController(navigation, true);
        break;
    }
    case FundOpenView::PayProtocolTag:
        push(PurchaseFundProtocolViewController::init());
        break;
    // Opens the same detail type 0 as AllIncomTag in fundInfoViewTouch, while AllMoneyTag opens
    // type 1.
    case FundOpenView::YesterdayIncomTag:
        openDetails(0);
        break;
    default:
        break;
    }
}

void KVFundViewController::fundInfoViewTouch(int tag)
{
    // openDetails and openSevenDays read the record without a check of their own, so a touch
    // before the first record has to stop here.
    if (!fundHomeDTO_)
        return;
    switch (tag) {
    case FundOpenView::AllMoneyTag:
        openDetails(1);
        break;
    case FundOpenView::AllIncomTag:
        openDetails(0);
        break;
    case FundOpenView::SevenDayProfitTag:
        openSevenDays(0);
        break;
    case FundOpenView::MillionIncomTag:
        openSevenDays(1);
        break;
    default:
        break;
    }
}

void KVFundViewController::openDetails(int type)
{
    auto page = FundDetailRootViewController::initWithType(type);
    page->setProductId(fundHomeDTO_->productId());
    // A frozen amount of 12.50 passes true to the detail page, an amount of 0 passes false.
    page->setIsHasFreezeDetail(FundDetailFormat::number(fundHomeDTO_->freezeAmount()) > 0);
    push(page);
}

void KVFundViewController::openSevenDays(int type)
{
    auto page = FundSevenDaysViewController::initWithType(type);
    page->setProductId(fundHomeDTO_->productId());
    push(page);
}

void KVFundViewController::payFundSwitch()
{
    // Taken from the view, so the wording and the request follow the position on screen.
    const bool on = fundOpenView()->isPayFundSelect();
    // The request names the fund that is to take the payments. For company "1" with the switch on
    // it sends "2", and with the switch off it sends "1". Other company ids give the reverse: "1"
    // when on, "2" when off.
    const std::string company = fundHomeDTO_->companyId();
    // Switching this fund off hands the payments to the other company's fund.
    const std::string product = on ? (company == "1" ? "2" : "1") : (company == "1" ? "1" : "2");
    lastAlert_ = BBAlertView::initWithStyle(2, std::nullopt,
        on ? std::string("关闭后将开启另一家基金的支付功能")
           : std::string("开启后将关闭另一家基金的支付功能"),
        nullptr, {}, "稍后再说", on ? std::string("确定关闭") : std::string("确定开启"));
    std::weak_ptr<KVFundViewController> weak
        = std::static_pointer_cast<KVFundViewController>(sharedController());
    // The position and product are copied when the question is asked, so the answer acts on what
    // the text described. No request is sent unless the user confirms.
    lastAlert_->setConfirmBlock([weak, on, product] {
        auto self = weak.lock();
        if (!self)
            return;
        // The switch moves before the server has answered; a failed answer moves it back in
        // getFundChangeResponce.
        self->fundOpenView()->setIsPayFundSelect(!on);
        self->fundChangeService()->beginGetFundChangeRequest(product);
    });
    lastAlert_->show();
}

void KVFundViewController::getFundChangeResponce(bool result, const std::optional<std::string>& errorMsg)
{
    if (result) {
        presentSheet(sharedController(), kSwitched);
        return;
    }
    alert(FundRequest::messageOrBusy(errorMsg));
    // Undoes the early move made in the confirm block by returning to the position that came with
    // the last record.
    fundOpenView()->setIsPayFundSelect(isChengyuFund_);
}

void KVFundViewController::transferOut()
{
    // Compared as text after rounding to two decimals, so a holding of 0.004 becomes "0.00" and
    // stops here, while 0.01 goes on. This looks at the full holding; the frozen part is taken off
    // later by pocketMoney.
    char holding[64];
    std::snprintf(
        holding, sizeof holding, "%.2f", FundDetailFormat::number(fundHomeDTO_->holdingFundAmount()));
    if (std::string(holding) == "0.00") {
        presentSheet(sharedController(), kNoMoney);
        return;
    }
    // The overlay stays up until the refresh ends, so both callbacks remove it before doing
    // anything else.
    displayImageGifOverFlowView(sharedController());
    // Held as a member because the request outlives this call. Another touch creates a new service
    // in its place.
    refreshService_ = KVRefreshUserInfoService::create();
    std::weak_ptr<KVFundViewController> weak
        = std::static_pointer_cast<KVFundViewController>(sharedController());
    refreshService_->beginRefreshUserInfoSuccess(
        [weak](const std::shared_ptr<UserInfoDTO>& user) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            // The freeze status comes from the user data just fetched. Only "0" opens the
            // transfer; a missing user is handled like a different status and leads to the account
            // freeze prompt on the home.
            if (user && user->accountFreezeStatus() == "0") {
                self->openTransferOut();
                return;
            }
            if (auto owner = self->owner_.lock())
                presentLoginWhenAccountFreeze(owner);
        },
        [weak](const std::string& message) {
            // The page may be gone by the time the refresh fails; then there is no overlay to
            // remove and nowhere to show the message.
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            presentSheet(self->sharedController(), message);
        });
}

void KVFundViewController::openTransferOut()
{
    // Set here and not at the touch, so a transfer stopped by an empty holding, a failed refresh
    // or the freeze status leaves the home's flag as it was.
    if (auto owner = owner_.lock())
        owner->setIsBackExportOrImport(true);
    // The page receives the amount that can be moved, as text: a holding of 100 with 30 frozen
    // gives "70.00".
    push(FundRedempionRootViewController::initWithPocketMoney(
        KVFundHomeViewController::pocketMoney(*fundHomeDTO_), fundHomeDTO_->productId()));
}
