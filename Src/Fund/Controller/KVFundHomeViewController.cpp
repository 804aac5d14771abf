/*
 * Asks for the fund records, decides which of three child pages suits them and places that page on
 * the screen. An appearance leads through the sign-in to appearSignedIn and request; the answer
 * arrives in getFundHomeRequestInfo, which calls decide and then one of the setup methods.
 * currentIndex_ and the segment have to agree, and a product's number is the index plus one.
 * isFirstIn_ and isBackExportOrImport_ settle what the next appearance loads. From the
 * introduction, goToFundConfirm leads through the account checks to the purchase.
 */
#include "Src/Fund/Controller/KVFundHomeViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/SegmentedControl.h"
#include "Src/Fund/Controller/KVFundIntoduceViewController.h"
#include "Src/Fund/Controller/KVFundUnOpenViewController.h"
#include "Src/Fund/Controller/KVFundViewController.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/Help/HelperViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"

#include <cstdio>

using namespace platform;

namespace {
constexpr double kBarTop = 64;
constexpr double kBarHeight = 50;
} // namespace

std::shared_ptr<KVFundHomeViewController> KVFundHomeViewController::create()
{
    return std::shared_ptr<KVFundHomeViewController>(new KVFundHomeViewController());
}

void KVFundHomeViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVFundHomeViewController>(kClassName, "", [] { return create(); });
}

KVFundHomeViewController::KVFundHomeViewController()
{
    setTitle("澄苑");
}

// Turns fen into yuan with two decimals: 12345 becomes "123.45" and 5 becomes "0.05".
std::string KVFundHomeViewController::pocketMoney(const FundHomeDTO& record)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(record.availableFen()) / 100);
    return buffer;
}

std::shared_ptr<KVFundHomeViewController> KVFundHomeViewController::self()
{
    return std::static_pointer_cast<KVFundHomeViewController>(sharedController());
}

// Works from its arguments alone. A single record decides by its own state, and mayBuy isn't
// looked at. Otherwise product "1" is tried before "2", and the first that is open with flag "0"
// is shown: if both are open but only "2" has flag "0", the result is Held with "2". An empty list
// ends in the introduction.
KVFundHomeViewController::Decision KVFundHomeViewController::decide(
    const std::vector<std::shared_ptr<FundHomeDTO>>& records, bool mayBuy)
{
    Decision decision;
    if (records.size() == 1) {
        decision.record = records.front();
        decision.choice = decision.record->isFundOpen() ? Choice::Held : Choice::UnOpen;
        return decision;
    }
    std::shared_ptr<FundHomeDTO> first;
    std::shared_ptr<FundHomeDTO> second;
    // The order of the answer doesn't matter here. Should a product number occur twice, the later
    // record wins, and other numbers are passed over.
    for (const auto& record : records) {
        if (record->productId() == "1")
            first = record;
        else if (record->productId() == "2")
            second = record;
    }
    // A user who may not buy gets the introduction for two records, even when one of them is open.
    if (mayBuy) {
        for (const auto& candidate : { first, second })
            if (candidate && candidate->isFundOpen() && candidate->flag() == "0") {
                decision.choice = Choice::Held;
                decision.record = candidate;
                return decision;
            }
    }
    decision.choice = Choice::Introduce;
    // A product absent from the answer leaves its yield as an empty text.
    decision.guangfaBenefit = first ? first->benefit() : std::string();
    decision.huitianfuBenefit = second ? second->benefit() : std::string();
    return decision;
}

const std::shared_ptr<ui::SegmentedControl>& KVFundHomeViewController::fundSelectSegment()
{
    if (!fundSelectSegment_) {
        fundSelectSegment_
            = ui::SegmentedControl::create(std::vector<std::string> { "广发货币基金", "汇添富货币基金" });
        // A deep blue rather than white: the control draws its chosen segment's title in white.
        fundSelectSegment_->setTintColor(gfx::Color::fromHex(0x0F4C8A));
        fundSelectSegment_->setSelectedSegmentIndex(0);
        // The page owns the control and the control owns the action; a strong pointer in it would
        // close a circle and keep the page alive.
        std::weak_ptr<KVFundHomeViewController> weak = self();
        fundSelectSegment_->addAction(
            [weak](ui::Control& control) {
                if (auto page = weak.lock())
                    page->fundSelectSegmentChanged(static_cast<ui::SegmentedControl&>(control));
            },
            ui::ControlEventValueChanged);
    }
    return fundSelectSegment_;
}

const std::shared_ptr<KVFundViewController>& KVFundHomeViewController::fundOpenViewController()
{
    // Made at first use and then kept, so changing between the funds reuses the same child page
    // and its view.
    if (!fundOpenViewController_) {
        fundOpenViewController_ = KVFundViewController::create();
        fundOpenViewController_->setOwner(self());
    }
    return fundOpenViewController_;
}

const std::shared_ptr<KVFundUnOpenViewController>& KVFundHomeViewController::fundUnOpenViewController()
{
    if (!fundUnOpenViewController_) {
        fundUnOpenViewController_ = KVFundUnOpenViewController::create();
        fundUnOpenViewController_->setOwner(self());
    }
    return fundUnOpenViewController_;
}

const std::shared_ptr<KVFundIntoduceViewController>& KVFundHomeViewController::fundIntroduceController()
{
    if (!fundIntroduceController_) {
        fundIntroduceController_ = KVFundIntoduceViewController::create();
        // Weak for the same reason as in the segment's action: this page owns the child that holds
        // the callback.
        std::weak_ptr<KVFundHomeViewController> weak = self();
        fundIntroduceController_->introduceMakeMoneyTouch = [weak](ui::Button&) {
            if (auto page = weak.lock())
                page->goToFundConfirm();
        };
    }
    return fundIntroduceController_;
}

void KVFundHomeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto help = ui::Button::create({ { 0, 0 }, { 30, 30 } });
    help->setImage(gfx::Image::imageNamed("chengyu_help_nomal_icon"));
    // Without the picture the button would be invisible, so it gets a text instead.
    if (!gfx::Image::imageNamed("chengyu_help_nomal_icon"))
        help->setTitle(std::string("?"));
    help->setAccessibilityIdentifier("fundHome.help");
    std::weak_ptr<KVFundHomeViewController> weak = self();
    help->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->fundHelp();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(help));
}

void KVFundHomeViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (UserCenter::defaultCenter().isLogined()) {
        appearSignedIn();
        return;
    }
    // The page acts for the user: nothing is asked before a sign-in.
    std::weak_ptr<KVFundHomeViewController> weak = self();
    // A refused sign-in changes nothing. isFirstIn_ is cleared only in appearSignedIn, so the
    // first load is still due at the next appearance.
    loginWithFinishBlock(
        sharedController(),
        [weak](bool signedIn) {
            if (auto page = weak.lock(); page && signedIn)
                page->appearSignedIn();
        },
        nullptr);
}

void KVFundHomeViewController::appearSignedIn()
{
    // The flags are tested separately. The first loads all products under the overlay; the second
    // quietly refreshes the chosen one, so index 1 asks for product "2". Each is cleared before
    // its request, and an appearance with neither set asks for nothing.
    if (isFirstIn_) {
        isFirstIn_ = false;
        request("", true);
    }
    if (isBackExportOrImport_) {
        isBackExportOrImport_ = false;
        request(std::to_string(currentIndex_ + 1), false);
    }
}

void KVFundHomeViewController::viewDidAppear(bool animated)
{
    setPageTitle("澄苑-首页-澄苑首页");
    CommonViewController::viewDidAppear(animated);
    KVFunctionNotice::showFunctionNotice(sharedController(), "oneCard");
}

// An empty productId asks for all products, a number for that one. The number of records that come
// back matters, because decide treats a single record differently.
void KVFundHomeViewController::request(const std::string& productId, bool overlay)
{
    if (overlay)
        displayImageGifOverFlowView(sharedController());
    // One service serves all requests of this page and gets its delegate once, when it is made.
    if (!homeService_) {
        homeService_ = FundHomeService::create();
        homeService_->setDelegate(self());
    }
    homeService_->beginGetFundHomeRequest(productId);
}

void KVFundHomeViewController::fundSelectSegmentChanged(ui::SegmentedControl& segment)
{
    const long index = segment.selectedSegmentIndex();
    // Choosing the segment already shown would only repeat the last request.
    if (index == currentIndex_)
        return;
    currentIndex_ = index;
    request(std::to_string(index + 1), true);
}

void KVFundHomeViewController::getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    // Taken down before the result is looked at, so neither the alert nor a new child page comes
    // up beneath the overlay.
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        failureAlert_ = BBAlertView::initWithStyle(2, std::nullopt, FundRequest::messageOrBusy(errorMsg),
            nullptr, {}, Bundle::main().localizedString("Cancel", "取消"), std::string(kReload));
        // The page holds the alert and the alert holds both blocks, so these too refer to the page
        // weakly.
        std::weak_ptr<KVFundHomeViewController> weak = self();
        failureAlert_->setConfirmBlock([weak] {
            // All products again, whichever segment failed.
            if (auto page = weak.lock())
                page->request("", true);
        });
        failureAlert_->setCancelBlock([weak] {
            auto page = weak.lock();
            if (page && page->navigationController())
                page->navigationController()->popViewControllerAnimated(true);
        });
        failureAlert_->show();
        return;
    }
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    // Needs a loaded user, an active account and an identity flag other than 1. goToFundConfirm
    // tests the same conditions, but there each missing one leads to its own step.
    const bool mayBuy = user && user->isActive() && user->Export_User_IdentifyFlag() != 1;
    const Decision decision
        = decide(productDetails.value_or(std::vector<std::shared_ptr<FundHomeDTO>>()), mayBuy);
    switch (decision.choice) {
    case Choice::Held:
        setupFundOpenController(decision.record);
        break;
    case Choice::UnOpen:
        setupFundUnOpenController(decision.record);
        // Comes after the setup, which has loaded the child's view and put it on the screen.
        fundUnOpenViewController()->undateFundUnOpen(
            decision.record->benefit(), decision.record->tenThoudBenefit());
        break;
    case Choice::Introduce:
        setupFundIntroduce(decision.guangfaBenefit, decision.huitianfuBenefit);
        break;
    // decide sets one of the other three on each of its paths; this case completes the switch.
    case Choice::Nothing:
        break;
    }
}

gfx::Rect KVFundHomeViewController::bodyFrame()
{
    const auto size = view()->bounds().size;
    // The body begins right below the bar, at y = 64 + 50 = 114; a view 480 high leaves it 366.
    return { { 0, kBarTop + kBarHeight }, { size.width, size.height - kBarTop - kBarHeight } };
}

void KVFundHomeViewController::placeTopView()
{
    if (!topView_) {
        const double width = view()->bounds().size.width;
        topView_ = ui::View::create({ { 0, kBarTop }, { width, kBarHeight } });
        topView_->setBackgroundColor(gfx::Color::fromHex(0x2D83D3));
        // Centres the control across the bar: with a width of 320 it starts at x = 25.
        fundSelectSegment()->setFrame({ { (width - 270) / 2, 12 }, { 270, 28 } });
        topView_->addSubview(fundSelectSegment());
    }
    // The introduction takes the bar off the screen without discarding it, so the same view is put
    // back here.
    if (!topView_->superview())
        view()->addSubview(topView_);
}

void KVFundHomeViewController::setupFundOpenController(const std::shared_ptr<FundHomeDTO>& record)
{
    auto& unopen = fundUnOpenViewController();
    // isViewLoaded is asked first, so a child never shown doesn't get its view built merely to be
    // checked.
    if (unopen->isViewLoaded() && unopen->view()->superview())
        unopen->view()->removeFromSuperview();
    // Any company other than "1" selects the second segment. The index is set before the control,
    // so if the control reported this change, fundSelectSegmentChanged would find both equal and
    // send no request.
    currentIndex_ = record->companyId() == "1" ? 0 : 1;
    fundSelectSegment()->setSelectedSegmentIndex(currentIndex_);
    auto& held = fundOpenViewController();
    if (!held->isViewLoaded() || !held->view()->superview()) {
        placeTopView();
        // Taking the view off the screen leaves the child attached, so it must not be added as a
        // child a second time.
        if (!held->parentViewController())
            addChildViewController(held);
        held->view()->setFrame(bodyFrame());
        view()->addSubview(held->view());
    }
    // Outside the condition, so a child already on the screen receives the new record as well.
    held->setFundHomeDTO(record);
    shown_ = Choice::Held;
}

void KVFundHomeViewController::setupFundUnOpenController(const std::shared_ptr<FundHomeDTO>& record)
{
    // Held and not-open pages fill the same frame, so the other one has to go before this one is
    // placed.
    auto& held = fundOpenViewController();
    if (held->isViewLoaded() && held->view()->superview())
        held->view()->removeFromSuperview();
    // A single record not open may be the first answer: the bar comes first, the page below it.
    placeTopView();
    // As for the held page, the index follows the record's company, not the segment last touched.
    currentIndex_ = record->companyId() == "1" ? 0 : 1;
    fundSelectSegment()->setSelectedSegmentIndex(currentIndex_);
    auto& unopen = fundUnOpenViewController();
    if (!unopen->isViewLoaded() || !unopen->view()->superview()) {
        if (!unopen->parentViewController())
            addChildViewController(unopen);
        unopen->view()->setFrame(bodyFrame());
        view()->addSubview(unopen->view());
    }
    unopen->setHomeDTO(record);
    shown_ = Choice::UnOpen;
}

void KVFundHomeViewController::setupFundIntroduce(const std::string& guangfa, const std::string& huitianfu)
{
    // The introduction covers both funds at once, so there is nothing for the segment to choose.
    if (topView_ && topView_->superview())
        topView_->removeFromSuperview();
    auto& introduce = fundIntroduceController();
    introduce->setGuanfaBenefit(guangfa);
    introduce->setHuitianfuBenefit(huitianfu);
    if (!introduce->isViewLoaded() || !introduce->view()->superview()) {
        if (!introduce->parentViewController())
            addChildViewController(introduce);
        const auto size = view()->bounds().size;
        // Starts where the bar would be and takes over its 50 points: in a view 480 high it is 416
        // high.
        introduce->view()->setFrame({ { 0, kBarTop }, { size.width, size.height - kBarTop } });
        view()->addSubview(introduce->view());
    }
    // The yields were set above; this brings them to the view, also when the child was on the
    // screen already.
    introduce->reloadYields();
    shown_ = Choice::Introduce;
}

// Checks in a fixed order: the account must be active first, then the identity confirmed, and only
// then does the purchase open. An inactive account goes on through the callbacks:
// completeInfoFinishedByNavigationController leads to gotoRealName, and
// realNameFinishedByNavigationController to gotoFundImport.
void KVFundHomeViewController::goToFundConfirm()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (!user || !user->isActive()) {
        KVRealNameEntries::doWhenAccountNotActive(sharedController(), std::nullopt, self());
        return;
    }
    if (user->Export_User_IdentifyFlag() == 1) {
        gotoRealName();
        return;
    }
    gotoFundImport();
}

void KVFundHomeViewController::gotoRealName()
{
    auto root = KVRealNameEntries::rootViewControllerWithType(2);
    if (!root)
        return;
    auto navigation = KVProtocolNavigationController::initWithRootViewController(root);
    // The type and the delegate are set before the presentation, so the flow has them from its
    // first page and can report its end here.
    navigation->userInfo().set("RealNameType", "PrimaryRealname");
    navigation->setRealNameDelegate(self());
    presentViewController(navigation, true);
}

void KVFundHomeViewController::gotoFundImport()
{
    // The return from buying reloads everything under the overlay.
    isFirstIn_ = true;
    if (navigationController())
        navigationController()->pushViewController(
            FundProductSelectViewController::initWithUserAccountState(0), true);
}

void KVFundHomeViewController::fundHelp()
{
    auto page = HelperViewController::create();
    page->setDocumentType(2);
    page->setTitle("常见问题");
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

void KVFundHomeViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    // A flow that ended without success leaves the user on the introduction, where the button can
    // be pressed again.
    if (result)
        gotoFundImport();
}

void KVFundHomeViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    // Completed details don't open the purchase directly; the real-name step follows first.
    if (result)
        gotoRealName();
}
