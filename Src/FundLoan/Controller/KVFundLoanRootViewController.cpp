#include "Src/FundLoan/Controller/KVFundLoanRootViewController.h"

#include "KVCommonLibs/KVBase/Category/UIButton+TouchBlock.h"
#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/Model/FundEntries.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/FundLoan/Controller/FundLoanOpenViewController.h"
#include "Src/FundLoan/Model/KVFundLoanDTO.h"
#include "Src/FundLoan/View/FundLoanIntroduceView.h"
#include "Src/FundLoan/View/KVFundLoanFootView.h"
#include "Src/FundLoan/View/KVFundLoanHeadView.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"

#include <cstdio>

using namespace platform;

namespace {

std::string loanYuan(double fen)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", fen / 100);
    return KVNumberFormatter::formatterStringWithNumberValue(buffer);
}

} // namespace

std::shared_ptr<KVFundLoanRootViewController> KVFundLoanRootViewController::create()
{
    return std::shared_ptr<KVFundLoanRootViewController>(new KVFundLoanRootViewController());
}

void KVFundLoanRootViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVFundLoanRootViewController>(kClassName, "", [] { return create(); });
}

KVFundLoanRootViewController::KVFundLoanRootViewController()
{
    setTitle("朔月");
}

std::shared_ptr<KVFundLoanRootViewController> KVFundLoanRootViewController::self()
{
    return std::static_pointer_cast<KVFundLoanRootViewController>(sharedController());
}

KVFundLoanRootViewController::LimitTexts KVFundLoanRootViewController::limitTexts(const KVFundLoanDTO& record)
{
    const double available = Text::doubleValue(record.availableLimit());
    const double used = Text::doubleValue(record.usedLimit());
    const double total = Text::doubleValue(record.totalLimit());
    LimitTexts texts;
    texts.available = loanYuan(available);
    texts.used = loanYuan(used) + "元";
    texts.total = loanYuan(available + used) + "元";
    char notice[160];
    std::snprintf(
        notice, sizeof notice, "朔月总额等于澄苑资产，充值澄苑可提高额度，最高上限%.0f元", total / 100);
    texts.notice = notice;
    texts.raiseEnabled = available + used < total;
    return texts;
}

KVFundLoanRootViewController::RaiseTarget KVFundLoanRootViewController::raiseTarget(
    const std::vector<std::shared_ptr<FundHomeDTO>>& records)
{
    std::shared_ptr<FundHomeDTO> guangfa;
    std::shared_ptr<FundHomeDTO> huitianfu;
    for (const auto& record : records) {
        if (!record)
            continue;
        (record->companyId() == "1" ? guangfa : huitianfu) = record;
    }
    RaiseTarget target;
    target.record = huitianfu && huitianfu->flag() == "0" ? huitianfu : guangfa;
    if (!target.record)
        target.record = std::make_shared<FundHomeDTO>();
    // A pay fund not yet open must be opened first, and an empty answer leaves the choice to the user.
    if (target.record->isFundOpen())
        target.state = 2;
    else if (!target.record->companyId().empty())
        target.state = 1;
    else
        target.state = 0;
    return target;
}

void KVFundLoanRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xf2f2f2));
}

void KVFundLoanRootViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (isViewDisappear_) {
        removeContent();
        isViewDisappear_ = false;
        beginGetFundLoanInfoRequest();
        return;
    }
    if (UserCenter::defaultCenter().isLogined()) {
        beginGetFundLoanInfoRequest();
        return;
    }
    std::weak_ptr<KVFundLoanRootViewController> weak = self();
    loginWithFinishBlock(
        sharedController(),
        [weak](bool signedIn) {
            if (auto page = weak.lock(); page && signedIn)
                page->beginGetFundLoanInfoRequest();
        },
        nullptr);
}

void KVFundLoanRootViewController::viewDidAppear(bool animated)
{
    setPageTitle("朔月-首页-朔月首页");
    CommonViewController::viewDidAppear(animated);
    KVFunctionNotice::showFunctionNotice(sharedController(), "changeCreditPay");
}

void KVFundLoanRootViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    removeImageGifOverFlowView(sharedController());
    removeContent();
}

void KVFundLoanRootViewController::removeContent()
{
    for (const auto& view : { std::static_pointer_cast<ui::View>(fundLoanHeadView_),
             std::static_pointer_cast<ui::View>(fundLoanRootView_),
             std::static_pointer_cast<ui::View>(fundLoanIntroduceView_) })
        if (view)
            view->removeFromSuperview();
    fundLoanHeadView_.reset();
    fundLoanRootView_.reset();
    fundLoanIntroduceView_.reset();
}

void KVFundLoanRootViewController::beginGetFundLoanInfoRequest()
{
    // Nothing goes out for the user before a sign-in.
    if (!UserCenter::defaultCenter().isLogined())
        return;
    displayImageGifOverFlowView(sharedController());
    if (!fundLoanService_) {
        fundLoanService_ = KVFundLoanService::create();
        fundLoanService_->setDelegate(self());
    }
    fundLoanService_->beginCheckFundLoanAccountRequest();
}

void KVFundLoanRootViewController::getCheckFundLoanAccountInfoResult(
    bool result, const std::shared_ptr<KVFundLoanDTO>& fundLoanDto, const std::optional<std::string>&)
{
    removeImageGifOverFlowView(sharedController());
    removeContent();
    isGetFundLoanSuccess_ = result;
    fundLoanDto_ = fundLoanDto ? fundLoanDto : std::make_shared<KVFundLoanDTO>();
    const auto bounds = view()->bounds().size;
    std::weak_ptr<KVFundLoanRootViewController> weak = self();
    if (result) {
        fundLoanHeadView_ = KVFundLoanHeadView::initWithFrame({ { 0, 64 }, { bounds.width, 150 } });
        view()->addSubview(fundLoanHeadView_);
        fundLoanRootView_ = KVFundLoanFootView::initWithFrame(
            { { 0, 64 + 150 }, { bounds.width, bounds.height - 64 - 150 } }, [weak] {
                if (auto page = weak.lock())
                    page->beginGetFundHomeInfoRequest();
            });
        const LimitTexts texts = limitTexts(*fundLoanDto_);
        fundLoanHeadView_->accountLabel()->setText(texts.available);
        fundLoanRootView_->usedAmountLabel()->setText(texts.used);
        fundLoanRootView_->allAmountLabel()->setText(texts.total);
        fundLoanRootView_->noticeLabel()->setText(texts.notice);
        if (!texts.raiseEnabled) {
            setDisable(*fundLoanRootView_->increaseBtn(), true);
            fundLoanRootView_->increaseBtn()->setTitleColor(gfx::Color::whiteColor());
        }
        view()->addSubview(fundLoanRootView_);
        return;
    }
    if (fundLoanDto_->responseCode() == "9440") {
        fundLoanIntroduceView_ = FundLoanIntroduceView::initWithFrame(
            { { 0, 64 }, { bounds.width, bounds.height - 64 } }, [weak] {
                if (auto page = weak.lock())
                    page->gotoNextCtr();
            });
        view()->addSubview(fundLoanIntroduceView_);
        return;
    }
    showAlertView();
}

void KVFundLoanRootViewController::showAlertView()
{
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kRetryMessage), nullptr, {},
        std::string("取消"), std::string("重新加载"));
    std::weak_ptr<KVFundLoanRootViewController> weak = self();
    alert->setConfirmBlock([weak] {
        if (auto page = weak.lock())
            page->beginGetFundLoanInfoRequest();
    });
    alert->setCancelBlock([weak] {
        auto page = weak.lock();
        if (page && page->navigationController())
            page->navigationController()->popViewControllerAnimated(true);
    });
    alert->show();
}

void KVFundLoanRootViewController::beginGetFundHomeInfoRequest()
{
    displayImageGifOverFlowView(sharedController());
    if (!fundHomeService_) {
        fundHomeService_ = FundHomeService::create();
        fundHomeService_->setDelegate(self());
    }
    fundHomeService_->beginGetFundHomeRequest("");
}

void KVFundLoanRootViewController::getFundHomeRequestInfo(bool result,
    const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), FundRequest::messageOrBusy(errorMsg));
        return;
    }
    gotoFundProductSelectCtr(
        raiseTarget(productDetails.value_or(std::vector<std::shared_ptr<FundHomeDTO>>())));
}

void KVFundLoanRootViewController::gotoFundProductSelectCtr(const RaiseTarget& target)
{
    isViewDisappear_ = true;
    FundEntries::openProductSelect(sharedController(), target.state, target.record);
}

void KVFundLoanRootViewController::gotoNextCtr()
{
    isViewDisappear_ = true;
    gotoCompleteInfoCtr();
}

void KVFundLoanRootViewController::gotoCompleteInfoCtr()
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    if (!user || !user->isActive()) {
        KVRealNameEntries::doWhenAccountNotActive(
            sharedController(), std::nullopt, std::weak_ptr<CompleteInfoDelegate>(self()));
        return;
    }
    if (user->Export_User_IdentifyFlag() == 1) {
        presentPrimaryRealName();
        return;
    }
    pushOpenPage();
}

void KVFundLoanRootViewController::presentPrimaryRealName()
{
    auto root = KVRealNameEntries::rootViewControllerWithType(2);
    if (!root)
        return;
    auto flow = KVProtocolNavigationController::initWithRootViewController(root);
    // Both entries carry the flow's type, so its result page reports to this page.
    flow->userInfo() = Value::dictionary({ { "RealNameType", "PrimaryRealname" } });
    flow->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(self()));
    presentViewController(flow, true);
}

void KVFundLoanRootViewController::pushOpenPage()
{
    if (navigationController())
        navigationController()->pushViewController(FundLoanOpenViewController::create(), true);
}

void KVFundLoanRootViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    if (result)
        presentPrimaryRealName();
}

void KVFundLoanRootViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    if (result)
        pushOpenPage();
}
