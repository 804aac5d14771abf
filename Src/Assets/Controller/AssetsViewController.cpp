/*
 * Hosts one of two child layouts under a title bar. viewDidLoad builds the bar, saves "A" when no
 * choice is stored yet and embeds the stored layout. viewDidAppear refreshes the name and, for a
 * signed-in user with a network, asks for the variant; success and failure both end in
 * ifChanceABTest, which compares ABtype_ with the stored choice and may call
 * setChildViewController. That method takes the other layout's view down before embed puts its own
 * up. Both pages stay cached in listMade_ and gridMade_, so a layout that returns is the same
 * object.
 */
#include "Src/Assets/Controller/AssetsViewController.h"

#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Assets/Controller/AnalysisOfAssetsViewController.h"
#include "Src/Assets/Controller/AssetsGongGeViewController.h"
#include "Src/Assets/Controller/AssetsListHomepageViewController.h"
#include "Src/Assets/Model/AssetsClicks.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Order/Model/BillListEntries.h"

#include <mutex>

using namespace platform;

namespace {

// Needs the login flag and a user record. A login whose record is absent counts as signed out: no
// variant request is made and touchBillBtn sends the signed-out code.
bool containerSignedIn()
{
    return UserCenter::defaultCenter().isLogined() && UserCenter::defaultCenter().userInfoDTO();
}

} // namespace

// std::make_shared cannot reach the protected constructor, hence the plain new.
std::shared_ptr<AssetsViewController> AssetsViewController::create()
{
    return std::shared_ptr<AssetsViewController>(new AssetsViewController());
}

void AssetsViewController::registerClass()
{
    static std::once_flag once;
    // Repeated or concurrent calls register the four pages a single time.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<AssetsViewController>(
            kClassName, "CommonRefreshTableViewController", [] { return AssetsViewController::create(); });
        KVPageClassRegistry::registerType<AssetsListHomepageViewController>(
            AssetsListHomepageViewController::kClassName, "CommonRefreshTableViewController",
            [] { return AssetsListHomepageViewController::create(); });
        KVPageClassRegistry::registerType<AssetsGongGeViewController>(AssetsGongGeViewController::kClassName,
            "CommonRefreshTableViewController", [] { return AssetsGongGeViewController::create(); });
        KVPageClassRegistry::registerType<AnalysisOfAssetsViewController>(
            AnalysisOfAssetsViewController::kClassName, "CommonRefreshTableViewController",
            [] { return AnalysisOfAssetsViewController::create(); });
    });
}

AssetsViewController::AssetsViewController()
{
    setTitle("我的");
}

// Creates the list on first use and returns the same page afterwards. Code that must not create it
// reads listMade_ instead.
const std::shared_ptr<AssetsListHomepageViewController>& AssetsViewController::assetsListHVC()
{
    if (!listMade_)
        listMade_ = AssetsListHomepageViewController::create();
    return listMade_;
}

const std::shared_ptr<AssetsGongGeViewController>& AssetsViewController::asstsGongGeHV()
{
    if (!gridMade_)
        gridMade_ = AssetsGongGeViewController::create();
    return gridMade_;
}

void AssetsViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    CommonRefreshTableViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const double width = root->bounds().size.width;
    titleBar_ = ui::View::create({ { 0, 0 }, { width, kTitleBarHeight } });
    titleBar_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    root->addSubview(titleBar_);
    // At a width of 375 the label spans x 70 to 305 and the bill button 315 to 367, so the two do
    // not overlap.
    userNameLb_ = ui::Label::create({ { 70, 20 }, { width - 140, 44 } });
    userNameLb_->setFont(gfx::Font::boldSystemFontOfSize(18));
    userNameLb_->setTextColor(gfx::Color::whiteColor());
    userNameLb_->setTextAlignment(gfx::TextAlignment::Center);
    userNameLb_->setText(std::string("我的"));
    userNameLb_->setAccessibilityIdentifier("assets.title");
    titleBar_->addSubview(userNameLb_);
    billButton_ = ui::Button::create({ { width - 60, 20 }, { 52, 44 } });
    billButton_->setTitle(std::string("账单"));
    billButton_->setTitleColor(gfx::Color::whiteColor());
    billButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    billButton_->setAccessibilityIdentifier("assets.bill");
    // The page owns the button and the button keeps this action, so a strong capture would form a
    // cycle and the page would never be freed.
    std::weak_ptr<AssetsViewController> weak
        = std::static_pointer_cast<AssetsViewController>(sharedController());
    billButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->touchBillBtn();
        },
        ui::ControlEventTouchUpInside);
    titleBar_->addSubview(billButton_);
    if (AssetsService::storedChoice().empty()) {
        AssetsService::storeChoice("A");
        ABtype_ = 1;
    }
    setChildViewController(AssetsService::storedChoice());
}

// The area below the title bar: a view 667 high gives a layout 603 high starting at y 64.
gfx::Rect AssetsViewController::layoutFrame() const
{
    const auto size = const_cast<AssetsViewController*>(this)->view()->bounds().size;
    return { { 0, kTitleBarHeight }, { size.width, size.height - kTitleBarHeight } };
}

void AssetsViewController::viewDidLayoutSubviews()
{
    CommonRefreshTableViewController::viewDidLayoutSubviews();
    // takeOff leaves a layout among the children, so one that is off screen is resized here too.
    // The isViewLoaded test keeps a layout pass from loading a view nobody has shown.
    for (const auto& child : childViewControllers())
        if (child->isViewLoaded())
            child->view()->setFrame(layoutFrame());
}

void AssetsViewController::embed(const std::shared_ptr<CommonViewController>& layout)
{
    // Already on screen: adding it again would repeat the containment and appearance calls.
    if (layout->isViewLoaded() && layout->view()->superview())
        return;
    addChildViewController(layout);
    layout->view()->setFrame(layoutFrame());
    view()->addSubview(layout->view());
    layout->didMoveToParentViewController(sharedController());
    // A layout put on screen while the tab shows appears as the window would make it appear.
    if (appearance() == Appearance::Appeared) {
        layout->beginAppearanceTransition(true, false);
        layout->endAppearanceTransition();
    }
}

void AssetsViewController::takeOff(const std::shared_ptr<CommonViewController>& layout)
{
    if (!layout || !layout->isViewLoaded() || !layout->view()->superview())
        return;
    // Read once, so that the begin and end calls below stay paired. The disappearance begins while
    // the view is still in place and ends after its removal.
    const bool showing = appearance() == Appearance::Appeared;
    if (showing)
        layout->beginAppearanceTransition(false, false);
    layout->view()->removeFromSuperview();
    if (showing)
        layout->endAppearanceTransition();
}

void AssetsViewController::setChildViewController(const std::string& choice)
{
    if (choice == "A") {
        ABtype_ = 1;
        // Passes the cached pointer, which may be null, rather than asstsGongGeHV(), which would
        // build a grid just to take it off.
        takeOff(gridMade_);
        embed(assetsListHVC());
    } else if (choice == "B") {
        ABtype_ = 2;
        takeOff(listMade_);
        embed(asstsGongGeHV());
    }
}

void AssetsViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonRefreshTableViewController::viewDidAppear(animated);
    if (containerSignedIn() && KVNetworkStatusManager::sharedInstance().isReachable())
        requestAssetsSwithService();
    // Read at each appearance, so a login or logout made on another page shows on return. The
    // texts "null" and "(null)" count as no name and give the default title.
    auto record = UserCenter::defaultCenter().userInfoDTO();
    const std::string name = containerSignedIn() && record ? record->userName() : std::string();
    const bool present = !name.empty() && name != "null" && name != "(null)";
    userNameLb_->setText(present ? name : std::string("我的"));
}

void AssetsViewController::requestAssetsSwithService()
{
    auto page = std::static_pointer_cast<AssetsViewController>(sharedController());
    // The callbacks hold the page strongly, so it outlives the request. They ignore the answer's
    // content: a new variant takes effect only through the stored choice that ifChanceABTest
    // reads.
    AssetsService::beginSwitchHeepRequest([page](const platform::Value&) { page->ifChanceABTest(); },
        [page](const std::optional<std::string>&, const std::optional<std::string>&) {
            page->ifChanceABTest();
        });
}

// With ABtype_ 1 and "B" stored, the grid replaces the list; with "A" stored nothing is touched,
// so the visible page keeps its state. Another text passes the test but setChildViewController
// ignores it, and the current layout stays.
void AssetsViewController::ifChanceABTest()
{
    const std::string stored = AssetsService::storedChoice();
    if ((ABtype_ == 1 && stored != "A") || (ABtype_ == 2 && stored != "B"))
        setChildViewController(stored);
}

void AssetsViewController::touchBillBtn()
{
    const bool signedIn = containerSignedIn();
    // The click code depends on both the layout and the login state, and it is sent before the
    // page is made, so a tap counts even if no bill page opens.
    if (ABtype_ == 1)
        AssetsClicks::send(signedIn ? "190201" : "190301");
    else if (ABtype_ == 2)
        AssetsClicks::send(signedIn ? "190401" : "190501");
    // The list opens on the kind the user chose last, or on all bills.
    const auto mode = UserCenter::defaultCenter().orderMode();
    // An orderMode of -1 means no earlier choice and becomes 0, all bills; other values pass
    // unchanged.
    auto bills = BillListEntries::billListPage(mode != -1 ? mode : 0);
    if (!bills)
        return;
    if (auto navigation = navigationController()) {
        bills->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(bills, true);
    }
}
