/*
 * Runs the home tab: a fixed header above one table, the loads that fill the table, and what the
 * taps open. viewDidLoad builds the header, the floor sections with their table, the notice cell
 * and the item grid, then reloadContent starts the loads. Their answers are counted under the
 * generation of their load, and once the count is complete the refresh ends and the first-use
 * guide is considered. topSectionCellIDArr_ links the loads to the table: it holds the rows of
 * section 0, so it changes together with a table reload. A navigation requested through
 * pushToWhere is kept until the page has appeared. Callbacks stored in views, timers and services
 * hold the page weakly.
 */
#include "Src/HomePage/Controller/KVHomeViewController.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVFoundationsdk.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollingLabel.h"
#include "Src/Application/Routes/KVRoutes.h"
#include "Src/Global/Model/KVLoginNameMask.h"
#include "Src/Global/PageClass/KVBillDetailPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/Service/KVRefreshUserInfoService.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDService.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/TabBarController.h"
#include "Src/HomePage/Controller/KVAnnouncementDetailViewController.h"
#include "Src/HomePage/Controller/KVHomeFloorSections.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/View/KVNewGuideView.h"
#include "Src/HomePage/Model/FunctionnoticeService.h"
#include "Src/HomePage/Model/KVHomeLinkRouter.h"
#include "Src/HomePage/View/KVFloatingBoxView.h"
#include "Src/HomePage/View/KVHomeBottomTableViewCell.h"
#include "Src/HomePage/View/KVHomeNoticeTableViewCell.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Order/Model/BillListEntries.h"
#include "Src/Order/Model/OrderBaseDTO.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"
#include "Src/HomePage/View/KVHomeHotItemView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/HomePage/Model/KVHomeDataService.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeIconImageService.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

namespace {
// The shortcut bar starts at 64 and is 86 high, so it ends at 150 and leaves 6 points of header
// below it. The table starts at this height both in viewDidLoad and in layoutPage.
constexpr double kHomeHeaderHeight = 156;
// The scan feature's pay page: its class, its page route and the route's payment-code side.
constexpr const char* kPayPageClass = "PayCodeContainerCommonViewController";
constexpr const char* kPayPageRoute = "paycode";
constexpr const char* kPaymentCodeSide = "PayControllerTypePaymentCodeView";

// A picture button of the header with its identifier, answering touch-up-inside.
std::shared_ptr<platform::ui::Button> homeHeaderButton(
    const char* image, const char* identifier, std::function<void()> tap)
{
    // The button gets no frame here; layoutPage places it. The button keeps `tap` for as long as
    // it lives, so callers capture the page weakly: a strong capture would make the page and its
    // button hold each other.
    auto button = platform::ui::Button::create();
    button->setImage(platform::gfx::Image::imageNamed(image), platform::ui::ControlStateNormal);
    button->setAccessibilityIdentifier(identifier);
    button->addAction(
        [tap = std::move(tap)](platform::ui::Control&) { tap(); }, platform::ui::ControlEventTouchUpInside);
    return button;
}
} // namespace

std::shared_ptr<KVHomeViewController> KVHomeViewController::create()
{
    // shared_from_this, used from viewDidLoad on, works only on an object that a shared_ptr
    // already owns. That ownership begins here.
    return std::shared_ptr<KVHomeViewController>(new KVHomeViewController());
}

KVHomeViewController::~KVHomeViewController()
{
    // The notification centre is shared by the whole app and outlives the page, so the page takes
    // its registrations out itself.
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_)
        center.removeObserver(token);
}

std::string KVHomeViewController::maskedLoginName(const std::string& name)
{
    return KVLoginNameMask::masked(name);
}

const std::shared_ptr<platform::ui::ImageView>& KVHomeViewController::headerRedImageView()
{
    // Made on first use and hidden until told otherwise. layoutPage reads the member directly, so
    // viewDidLoad has to call this before the first layout.
    if (!headerRedImageView_) {
        // An x of 304 is the place on a 320-point wide page; layoutPage recomputes it as width -
        // 16, which gives the same 304 there.
        headerRedImageView_ = platform::ui::ImageView::create(platform::gfx::Rect { { 304, 30 }, { 8, 8 } });
        headerRedImageView_->setBackgroundColor(platform::gfx::Color::redColor());
        // Half of the 8-point side, which turns the square into a round dot.
        headerRedImageView_->layer().setCornerRadius(4);
        headerRedImageView_->setHidden(true);
    }
    return headerRedImageView_;
}

// The order of the steps matters. floorSections_ makes the table, setHomeHotItemViewData needs
// both the grid and the table, and reloadContent needs all of them, because an answer writes into
// the grid, the top rows and the table.
void KVHomeViewController::viewDidLoad()
{
    using namespace platform;
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const double width = root->bounds().size.width;
    // Every callback below captures this weak pointer. The page owns the buttons, the cells and
    // the sections that store the callbacks, so a strong pointer would close a cycle and the page
    // would not be destroyed.
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());

    // The header: the title, the bill list and the message centre on top, the shortcut bar below.
    // Signing in and the account's name and balance are on the "我的" tab.
    headerView_ = ui::View::create({ { 0, 0 }, { width, kHomeHeaderHeight } });
    headerView_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    headerView_->setClipsToBounds(true);
    root->addSubview(headerView_);
    headerLabel_ = ui::Label::create();
    headerLabel_->setText("普路摩钱包");
    headerLabel_->setFont(gfx::Font::boldSystemFontOfSize(18));
    headerLabel_->setTextColor(gfx::Color::whiteColor());
    headerLabel_->setTextAlignment(gfx::TextAlignment::Center);
    headerView_->addSubview(headerLabel_);
    orderButton_ = homeHeaderButton("home_header_bill", "home.bills", [weak] {
        if (auto self = weak.lock())
            self->orderBtnAction();
    });
    headerView_->addSubview(orderButton_);
    messageButton_ = homeHeaderButton("home_header_message", "home.messages", [weak] {
        if (auto self = weak.lock())
            self->headerAction();
    });
    headerView_->addSubview(messageButton_);
    headerView_->addSubview(headerRedImageView());
    homeTopView_ = KVHomeTopTableViewCell::create({ { 0, 64 }, { width, 86 } });
    homeTopView_->setDelegate(std::static_pointer_cast<KVHomeTopTableViewCellDelegate>(
        std::static_pointer_cast<KVHomeViewController>(shared_from_this())));
    headerView_->addSubview(homeTopView_);

    // The braces fill KVHomeFloorSections::Page by position: page type, dispatcher tag, advert
    // click prefix, banner cell identifier, floor title colour. Four of the five are strings, so
    // the compiler does not notice if two of them change places.
    floorSections_ = KVHomeFloorSections::create(
        { "homepage", "homePageVC", "080200", kBannerCellIdentifier, gfx::Color::fromHex(0x3399FF) },
        KVHomeDataService::homeTab(), weak);
    auto self = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    // Setting myTableView_ also switches layoutPage on, which returns early while it is null. The
    // header's views exist by this point, so layoutPage can use them without checks of their own.
    myTableView_ = floorSections_->makeTable(*root,
        { { 0, kHomeHeaderHeight }, { width, root->bounds().size.height - kHomeHeaderHeight } }, "home.table",
        std::static_pointer_cast<ui::TableViewDataSource>(self),
        std::static_pointer_cast<ui::TableViewDelegate>(self), [weak] {
            if (auto page = weak.lock())
                page->reloadContent();
        });

    KVPageClassRegistry::registerType<KVAnnouncementDetailViewController>(
        "KVAnnouncementDetailViewController", "",
        [] { return KVAnnouncementDetailViewController::create(); });
    // The one notice cell, kept for the page's life.
    noticeTableViewCell_ = KVHomeNoticeTableViewCell::create(width);
    // The cell is made once and not rebuilt on reloads, so its actions are attached once, here.
    // Attaching them in cellForRowAtIndexPath would add another action each time the row is shown.
    noticeTableViewCell_->closeButton()->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->noticeCloseAction();
        },
        ui::ControlEventTouchUpInside);
    // Whether the label reacts at all is decided for each showing: cellForRowAtIndexPath switches
    // the tap on or off according to the notice's contents.
    noticeTableViewCell_->noticeLabel()->setTapAction([weak] {
        if (auto self = weak.lock())
            self->eachlabelClickAction();
    });

    // The seen corner marks, before any grid is drawn.
    KVItemCornerDTOManager::shareInstance().readDataFromDB();
    homeHotItemView_ = KVHomeHotItemView::create();
    homeHotItemView_->setSelectedItemBlock([weak](const std::shared_ptr<KVHomeItemDTO>& item) {
        if (auto page = weak.lock(); page && item)
            page->floorSections_->openGridItem(*item);
    });
    // The default list until the first icon answer, so the grid is never empty on screen.
    setHomeHotItemViewData(KVPageItemDefaultDataSource::getHomeItemDefaultData());

    // Comes after the default list, so an icon answer replaces that list and a failed load leaves
    // it standing.
    reloadContent();
    touchIDOfferCheck();
    // A snapshot taken at page load. The login callback in touchIDOfferCheck compares the
    // signed-in name with this list, so a name that signs in here for the first time is not found
    // in it.
    arrNames_ = UserNameDAO().getUserNameDescByTimeFromDB();
}

// The fingerprint offer

void KVHomeViewController::touchIDOfferCheck()
{
    using namespace platform;
    // The offer is made once for each login name. Four checks can stop it: no usable name, an
    // offer already made to that name, a device without support, and a recorded choice. The
    // "already offered" mark is written after the last check, so a name stopped by missing support
    // can still get the offer later.
    const std::string name = Config::currentConfig().username();
    // A missing name may arrive as the text of a null value. Such texts count as no name;
    // otherwise the mark would be stored under a key like "null" and shared by unrelated users.
    if (name.empty() || name == "null" || name == "(null)" || name == "<null>")
        return;
    auto& defaults = UserDefaults::standard();
    // The login name itself is the defaults key. A second user of the same device has another key
    // and so gets an offer of their own.
    const Value stored = defaults.objectForKey(name);
    if (stored.isString() && stored.string() == "isGuideShow")
        return;
    if (!KVTouchIDService::isSupportTouchID())
        return;
    // A record for the name, on or off, means the user already chose.
    if (KVTouchIDManager::sharedInstance().isOpenedTouchID() != 0)
        return;
    // Written before the alert is shown, so the offer counts as made even if the user closes it or
    // leaves the app without choosing.
    defaults.setObject(Value("isGuideShow"), name);
    alertGuideView_
        = BBAlertView::initWithStyle(2, std::nullopt, std::string("检测到您的手机可以使用TouchID\n是否开启"),
            nullptr, {}, std::nullopt, std::string("立即开启"));
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    alertGuideView_->setConfirmBlock([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->alertGuideView_.reset();
        // Opening the fingerprint needs a signed-in account. With one the check starts at once;
        // without one the login is presented first and its callback goes on from there.
        if (UserCenter::defaultCenter().isLogined()) {
            self->openTouchID();
            return;
        }
        // The tab bar controller presents the login when the page is inside one; otherwise the
        // shared controller does.
        auto host = self->tabBarController() ? self->tabBarController() : self->sharedController();
        presentLoginBacktoRoot(
            host, true, true, nullptr,
            [weak](bool success) {
                // The page may be gone by the time the login ends, so it is locked again here. A
                // cancelled or failed login leaves everything as it was.
                auto page = weak.lock();
                if (!page || !success)
                    return;
                // Only for a name this device has seen signed in before.
                const std::string signedIn = Config::currentConfig().username();
                // The name is read again after the login because the user may have signed in with
                // another account than the one the offer was made for.
                const auto& names = page->arrNames_;
                if (std::find(names.begin(), names.end(), signedIn) != names.end())
                    page->openTouchID();
            },
            nullptr);
    });
    // Closing drops the page's reference to the alert. The name's mark stays stored, so the offer
    // is not repeated at the next start.
    alertGuideView_->setCloseBlock([weak] {
        if (auto self = weak.lock())
            self->alertGuideView_.reset();
    });
    alertGuideView_->show();
    // A close button that only hides the offer (the alert's style already shows its picture above
    // the message).
    auto content = alertGuideView_->contentView();
    // Without a content view the alert simply appears without this extra button.
    if (content) {
        // The button is 30 wide and starts 35 before the right edge, so it ends 5 points from the
        // right, the same as its distance from the top. On a 270-point view it covers x 235 to
        // 265.
        auto close = ui::Button::create({ { content->bounds().size.width - 35, 5 }, { 30, 30 } });
        close->setImage(gfx::Image::imageNamed("close_22"), ui::ControlStateNormal);
        close->setAccessibilityIdentifier("home.touchIDOffer.close");
        // The alert's content view holds the button and the button holds this action, so a strong
        // pointer to the alert would keep it alive after it is dismissed.
        std::weak_ptr<BBAlertView> weakAlert = alertGuideView_;
        close->addAction(
            [weakAlert](ui::Control&) {
                if (auto alert = weakAlert.lock())
                    alert->dismiss();
            },
            ui::ControlEventTouchUpInside);
        content->addSubview(close);
    }
}

// Fingerprint and gesture unlock exclude each other. With no gesture set the check starts
// directly; otherwise the user first agrees to give the gesture up. Agreeing alone changes nothing
// yet: startTouchIDCheck closes the gesture after the fingerprint has been accepted.
void KVHomeViewController::openTouchID()
{
    if (!GesturePasswordDataSourceManager::sharedInstance().getStartLock()) {
        startTouchIDCheck(false);
        return;
    }
    auto alert
        = BBAlertView::initWithStyle(2, std::nullopt, std::string("继续开启指纹解锁将关闭手势密码解锁"),
            nullptr, {}, std::string("取消"), std::string("继续"));
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    alert->setConfirmBlock([weak] {
        if (auto self = weak.lock())
            self->startTouchIDCheck(true);
    });
    alert->show();
}

// Starts the system check and records its result for the current login name. `closesGesture` is
// true when the user came through the question in openTouchID. The callback uses no page, so the
// result is recorded even if the page has gone in the meantime.
void KVHomeViewController::startTouchIDCheck(bool closesGesture)
{
    KVTouchIDService::startTouchIDWithTitle(
        "",
        [closesGesture](bool success, long) {
            TouchIDOpenDataDTO record;
            record.userId = Config::currentConfig().username();
            if (!success) {
                // A failed check is stored as "off" rather than left without a record.
                // touchIDOfferCheck takes any record as a choice already made.
                record.isOpen = false;
                KVTouchIDManager::sharedInstance().updateTouchIDOpenData(record);
                return;
            }
            // Done after success and not before the check, so a failed fingerprint leaves the user
            // with the gesture lock still working.
            if (closesGesture)
                GesturePasswordDataSourceManager::sharedInstance().closeGesture();
            record.isOpen = true;
            KVTouchIDManager::sharedInstance().updateTouchIDOpenData(record);
            BBAlertView::initWithStyle(2, std::nullopt, std::string("开启成功\n您的指纹可用于钱包登录"),
                nullptr, {}, std::nullopt, std::string("好的"))
                ->show();
            // Reported just for the switch from gesture to fingerprint, not for a first opening
            // without a gesture.
            if (closesGesture)
                KVItemDealModel::reportClick("clickno", "107801");
        },
        nullptr);
}

void KVHomeViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // Each layout pass recomputes all frames from the current bounds, so the sizes used in
    // viewDidLoad are starting values only.
    layoutPage();
}

void KVHomeViewController::layoutPage()
{
    // A layout pass can come before viewDidLoad has finished. The table is made after the header's
    // views, so this one check covers them too.
    if (!myTableView_)
        return;
    const auto size = view()->bounds().size;
    headerView_->setFrame({ { 0, 0 }, { size.width, kHomeHeaderHeight } });
    myTableView_->setFrame({ { 0, kHomeHeaderHeight }, { size.width, size.height - kHomeHeaderHeight } });
    // The title leaves 90 points on both sides, which keeps it centred and clear of the two
    // 44-point buttons on the right. On a 320-point page it spans 90 to 230, the bill button 232
    // to 276 and the message button 276 to 320.
    headerLabel_->setFrame({ { 90, 20 }, { size.width - 180, 44 } });
    orderButton_->setFrame({ { size.width - 88, 20 }, { 44, 44 } });
    messageButton_->setFrame({ { size.width - 44, 20 }, { 44, 44 } });
    // The dot lies over the message button: at a width of 320 it covers x 304 to 312, inside the
    // button's 276 to 320.
    headerRedImageView_->setFrame({ { size.width - 16, 30 }, { 8, 8 } });
    homeTopView_->setFrame({ { 0, 64 }, { size.width, 86 } });
    // The cover exists only after a pending navigation has needed one; from then on it follows the
    // page's size.
    if (topView_)
        topView_->setFrame({ { 0, 0 }, size });
}

void KVHomeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // An unverified signed-in account is looked at again each time: a frozen one must sign in anew.
    if (auto record = UserCenter::defaultCenter().userInfoDTO();
        UserCenter::defaultCenter().isLogined() && record && record->Export_User_IdentifyFlag() == 1) {
        // Kept in a member so that the service outlives this call and is still there when the
        // answer comes. The next appearance replaces it.
        refreshUserInfoService_ = KVRefreshUserInfoService::create();
        std::weak_ptr<KVHomeViewController> weak
            = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
        // The fresh record decides, not the one read above. A failed refresh is ignored, and the
        // account stays signed in until a later appearance gets an answer.
        refreshUserInfoService_->beginRefreshUserInfoSuccess(
            [weak](const std::shared_ptr<UserInfoDTO>& refreshed) {
                auto self = weak.lock();
                if (self && refreshed && isFrozenStatus(refreshed->accountFreezeStatus()))
                    self->logoutAction();
            },
            [](const std::string&) {});
    }
    // The notice cell has a text only after cellForRowAtIndexPath has filled it, so nothing is
    // reloaded while no notice has been shown.
    if (noticeTableViewCell_ && !noticeTableViewCell_->noticeString().empty())
        myTableView_->reloadData();
    // A pending navigation: a clear cover swallows taps until it runs.
    if (isPushToOtherView_) {
        // Made at the first need and reused afterwards. runPendingNavigation takes it off the page
        // but keeps the object.
        if (!topView_) {
            topView_ = platform::ui::View::create({ { 0, 0 }, view()->bounds().size });
            topView_->setBackgroundColor(platform::gfx::Color::clearColor());
            topView_->setAccessibilityIdentifier("home.cover");
        }
        // Added last, so it lies above the header and the table and takes the touches meant for
        // them.
        view()->addSubview(topView_);
    } else if (topView_) {
        topView_->removeFromSuperview();
    }
    // Corner marks recorded on other pages disappear here too.
    if (homeHotItemView_)
        homeHotItemView_->myCollectionView()->reloadData();
    // A guide taken off the screen while another page showed comes back.
    if (homeGuideView_ && !homeGuideView_->superview())
        (tabBarController() ? tabBarController()->view() : view())->addSubview(homeGuideView_);
}

void KVHomeViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(kPageName);
    // Only tells the user. The loads do not depend on it, and the page stays usable with what it
    // already shows.
    if (!KVNetworkStatusManager::sharedInstance().isReachable())
        presentSheet(view(), "网络未连接");
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    // The pending navigation waits 0.2 s after the page has appeared instead of pushing inside the
    // appearance itself. During this time the cover from viewWillAppear keeps a tap from opening a
    // second page.
    pendingNavigationTimer_ = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->runPendingNavigation();
    });
}

void KVHomeViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection(kPageName);
    // The guide may sit on the tab bar controller's view, where it would stay visible above the
    // next page. The member is kept, and this is how viewWillAppear knows that it has to put the
    // guide back.
    if (homeGuideView_)
        homeGuideView_->removeFromSuperview();
}

// Loading

void KVHomeViewController::reloadContent()
{
    // A pull while a load runs starts a new load; the older one's answers no longer count.
    const long generation = loads_.begin();
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    // Shared by the advert and the floor load, each of which calls it once whether it succeeded or
    // not. The notice and icon requests call updateRefreshRequestNum themselves.
    auto answered = [weak, generation] {
        if (auto self = weak.lock())
            self->updateRefreshRequestNum(generation);
    };
    ++requestsSent_;
    floorSections_->loadAdverts(answered);
    ++requestsSent_;
    floorSections_->loadFloors(answered);
    // After the user has closed the notice this request is left out. A round then has three
    // answers instead of four, and noticeCloseAction lowers requsteTotalNum_ to match. The two
    // must change together, or the count would not fit the requests sent.
    if (!isCloseNotice_)
        sendNoticeInfoRequest(generation);
    getHomeIconInfoRequest(generation);
}

// Every request has to report here on success and on failure alike: a path that forgets to would
// leave the pull-to-refresh spinning. Nothing happens until loads_ says that the round of this
// generation is complete.
void KVHomeViewController::updateRefreshRequestNum(long generation)
{
    if (!loads_.countAnswer(generation, requsteTotalNum_))
        return;
    floorSections_->endRefreshing();
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    // The floor load reports its answer before it shows its floors, so at this moment the new
    // floors may not be in the table yet. The delay lets them arrive before showNewGuideView looks
    // for them.
    guideCheckTimer_ = platform::Timer::scheduled(0.4, false, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->showNewGuideView();
    });
}

// The first-use guide

std::optional<platform::ui::IndexPath> KVHomeViewController::firstRowOfFloorOpeningWith(
    const std::string& code) const
{
    // Finds the first floor whose first module has the given code and returns the path of its
    // first row. Later modules of a floor are not compared.
    const auto& floors = foorDataArr();
    for (std::size_t f = 0; f < floors.size(); ++f) {
        // Floors without modules are passed over.
        if (!floors[f] || floors[f]->moduleDtoArr.empty())
            continue;
        // The path takes the row first, then the section. Floors begin at section 2, after the top
        // rows and the adverts, so a match at index 3 gives row 0 of section 5.
        if (floors[f]->moduleDtoArr.front() && floors[f]->moduleDtoArr.front()->modelFullCode == code)
            return platform::ui::IndexPath(0, static_cast<long>(f) + 2);
    }
    return std::nullopt;
}

// Shows the first-use guide once and points it at a button of the three-picture floor if that
// floor is there. It runs after each completed round, so a load without floors leaves the flag set
// and a later one tries again.
void KVHomeViewController::showNewGuideView()
{
    auto& config = Config::currentConfig();
    if (!KVHomePageSettings::showsNewUserGuide() || config.isShowNewGuide() != true || foorDataArr().empty()
        || homeGuideView_)
        return;
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    homeGuideView_ = KVNewGuideView::initWithTouchBlock([weak](bool finished) {
        if (auto self = weak.lock())
            self->guideTouched(finished);
    });
    auto host = tabBarController() ? tabBarController()->view() : view();
    // On the tab bar controller's view the guide covers the tabs as well; without a tab bar it
    // covers the page.
    host->addSubview(homeGuideView_);
    if (auto path = firstRowOfFloorOpeningWith("threeimage_d")) {
        // The jump is not animated and the layout is forced right after it. cellForRowAtIndexPath
        // gives a cell only for a row that is laid out, and the button's position has to be final
        // before it is measured.
        myTableView_->scrollToRowAtIndexPath(*path, platform::ui::TableViewScrollPosition::Bottom, false);
        myTableView_->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<KVHomeFloorBaseTableViewCell>(
            myTableView_->cellForRowAtIndexPath(*path));
        // The class name is checked before the outlet is asked for, because "firstButton" belongs
        // to this kind of cell. Any other cell, or none, leaves the guide without this mark.
        auto button = cell && cell->cellClassName() == "KVThreeImageFloorTableViewCell"
            ? cell->outlet("firstButton")
            : nullptr;
        if (button) {
            // Converts the button's rectangle from its own coordinates into the guide's, since the
            // two views lie in different branches of the view tree. The guide needs just the
            // centre.
            const auto frame = button->convertRectToView(button->bounds(), homeGuideView_.get());
            homeGuideView_->showFristLoginWithCenter(frame.center());
        }
    }
    // Cleared for the running app here and for later starts in the user defaults below. This
    // happens even when no button was found, because the guide itself has been shown.
    config.setIsShowNewGuide(false);
    platform::UserDefaults::standard().setBool(false, "isShowNewGuide");
}

// The guide reports its touches here. `finished` ends it and brings the table back to the top; any
// earlier touch moves the table to its end for the second step.
void KVHomeViewController::guideTouched(bool finished)
{
    if (finished) {
        myTableView_->setContentOffset(myTableView_->minimumContentOffset(), true);
        // With the member empty, viewWillAppear no longer puts the guide back.
        homeGuideView_.reset();
        return;
    }
    // The offset that brings the end of the content to the table's lower edge: content 1500 high
    // in a table of 412 gives 1088.
    const double bottom = myTableView_->contentSize().height - myTableView_->bounds().size.height;
    // Content shorter than the table would give a negative offset: 300 in 412 gives -112. The
    // larger of that and the table's minimum offset is used, so short content rests at the top.
    myTableView_->setContentOffset({ 0, std::max(bottom, myTableView_->minimumContentOffset().y) }, false);
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    // The bottom rows need a moment to come on screen before their buttons can be measured.
    guideStepTimer_ = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->showGuideSecondStep();
    });
}

void KVHomeViewController::showGuideSecondStep()
{
    // The guide may have been finished during the 0.2 s before this call.
    if (!homeGuideView_)
        return;
    // Forces the rows at the new offset to be laid out; without it the lookups below could miss
    // their cells or read old positions.
    myTableView_->layoutIfNeeded();
    if (auto path = firstRowOfFloorOpeningWith("singleimage_m")) {
        auto cell = std::dynamic_pointer_cast<KVHomeFloorBaseTableViewCell>(
            myTableView_->cellForRowAtIndexPath(*path));
        auto button = cell && cell->cellClassName() == "KVSingleIImageTableViewCell"
            ? cell->outlet("mybutton")
            : nullptr;
        if (button)
            homeGuideView_->showNewUserWithCenter(
                button->convertRectToView(button->bounds(), homeGuideView_.get()).center());
    }
    // The bottom row's section moves with the number of floors, so it is computed from the current
    // count and not kept.
    const long last = numberOfSectionsInTableView(*myTableView_) - 1;
    auto bottom = std::dynamic_pointer_cast<KVHomeBottomTableViewCell>(
        myTableView_->cellForRowAtIndexPath(platform::ui::IndexPath(0, last)));
    // The cell is null when the bottom row is not on screen or is of another class; the guide then
    // goes without the feedback mark.
    if (bottom && bottom->feedbackImageView()) {
        auto picture = bottom->feedbackImageView();
        homeGuideView_->showFeedbackWithCenter(
            picture->convertRectToView(picture->bounds(), homeGuideView_.get()).center());
    }
}

// Asks for the notice and keeps its row in step with the answer: the row is there when a notice
// came and the user has not closed it, and is taken out otherwise, also on failure.
void KVHomeViewController::sendNoticeInfoRequest(long generation)
{
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    ++requestsSent_;
    // Captures nothing and receives the page as an argument, so both callbacks can keep a copy
    // without keeping the page alive. The table is reloaded only if a row was really removed.
    auto removeRow = [](KVHomeViewController& page) {
        auto& rows = page.topSectionCellIDArr_;
        auto found = std::find(rows.begin(), rows.end(), kNoticeCellIdentifier);
        if (found == rows.end())
            return;
        rows.erase(found);
        page.myTableView_->reloadData();
    };
    FunctionnoticeService::getFunctionNotice(
        "homepage",
        [weak, generation, removeRow](bool hasNotice, std::shared_ptr<Functionnotice> notice) {
            auto self = weak.lock();
            if (!self)
                return;
            // Counted before the answer is looked at, so that each way out of this callback has
            // already reported.
            self->updateRefreshRequestNum(generation);
            // A notice that arrives after the user closed the row stays away.
            if (!hasNotice || !notice || self->isCloseNotice_) {
                removeRow(*self);
                return;
            }
            // A reload may find the row already there; it is not added twice, since both rows
            // would share the one notice cell. Inserting at the front puts the notice above the
            // item grid whichever answer comes first.
            auto& rows = self->topSectionCellIDArr_;
            if (std::find(rows.begin(), rows.end(), kNoticeCellIdentifier) == rows.end())
                rows.insert(rows.begin(), kNoticeCellIdentifier);
            // Set before the reload, because cellForRowAtIndexPath reads the text and the link
            // from notice_.
            self->notice_ = std::move(notice);
            self->myTableView_->reloadData();
        },
        [weak, generation, removeRow](long, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            removeRow(*self);
        });
}

// One answer feeds four parts of the page: the item grid, the floating box, the header's look and
// the tab icons. Each part is optional in the answer and is handled apart from the others.
void KVHomeViewController::getHomeIconInfoRequest(long generation)
{
    std::weak_ptr<KVHomeViewController> weak
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    ++requestsSent_;
    KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
        "homepage",
        [weak, generation](const KVHomeIconImageService::Result& result) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            // An answer without icons does not empty the grid: the items shown stay, and the
            // default list is used only if there are none.
            if (result.home && result.home->homepageIcons && !result.home->homepageIcons->empty())
                self->setHomeHotItemViewData(*result.home->homepageIcons);
            else if (self->homeHotItemView_->itemDataArr().empty())
                self->setHomeHotItemViewData(KVPageItemDefaultDataSource::getHomeItemDefaultData());
            // Once the user has closed the box, later answers no longer touch it. Until then an
            // answer with box data shows or updates it, and one without removes it.
            if (!self->floatingBoxIsClose_) {
                if (result.home && result.home->floatBoxInfo) {
                    self->floatingBoxItemDTO_ = result.home->floatBoxInfo;
                    self->showOrHiddenFloatingBox(true);
                } else {
                    self->showOrHiddenFloatingBox(false);
                }
            }
            self->topUIProcess(result.home ? result.home->topUI : std::nullopt);
            self->navigateIconsProcess(result.home ? result.home->navigateIcons : std::nullopt);
        },
        [weak, generation](const std::optional<std::string>&, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->updateRefreshRequestNum(generation);
            // A failure leaves the box and the header as they are; only an empty grid is filled
            // with the default list.
            if (self->homeHotItemView_->itemDataArr().empty())
                self->setHomeHotItemViewData(KVPageItemDefaultDataSource::getHomeItemDefaultData());
        });
}

// Can be called repeatedly. Hiding drops the view, showing creates it if needed, and a box already
// on screen just gets the new item.
void KVHomeViewController::showOrHiddenFloatingBox(bool show)
{
    if (!show) {
        if (floatingBoxView_)
            floatingBoxView_->removeFromSuperview();
        floatingBoxView_.reset();
        return;
    }
    if (!floatingBoxView_) {
        const auto size = view()->bounds().size;
        const auto pixels = platform::ui::Screen::mainScreen().currentModeSize();
        // Screens of 640 by 960 or 640 by 1136 pixels get a 68-point box, all others one of 80.
        const bool small = (pixels.width == 640 && (pixels.height == 960 || pixels.height == 1136));
        const double side = small ? 68 : 80;
        std::weak_ptr<KVHomeViewController> weak
            = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
        // The box touches the right edge, with its top at half the page's height. On a page of 375
        // by 667 an 80-point box starts at x 295 and y 333.5.
        floatingBoxView_ = KVFloatingBoxView::initWithFrame(
            { { size.width - side, size.height * 0.5 }, { side, side } }, view(),
            [weak] {
                // The item is read at the time of the tap, so a box kept through several loads
                // opens the latest item and not the one it was created with.
                auto self = weak.lock();
                if (!self || !self->floatingBoxItemDTO_)
                    return;
                KVItemDealModel::reportClick("clickno", "180901");
                self->floorSections_->openItem(*self->floatingBoxItemDTO_);
            },
            [weak] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (self->floatingBoxView_)
                    self->floatingBoxView_->removeFromSuperview();
                self->floatingBoxView_.reset();
                // Remembered for the page's life. Without it the next icon answer would bring the
                // closed box back.
                self->floatingBoxIsClose_ = true;
            });
        view()->addSubview(floatingBoxView_);
    }
    if (floatingBoxItemDTO_)
        floatingBoxView_->setItemDTO(*floatingBoxItemDTO_);
}

// Gives the header either a picture or a plain colour. An answer without this part changes
// nothing, so the header keeps its last look.
void KVHomeViewController::topUIProcess(const std::optional<platform::Value>& topUI)
{
    using namespace platform;
    if (!topUI || !topUI->isDictionary() || !headerView_)
        return;
    // The picture has no member of its own; this tag is how a later answer finds the one to
    // replace.
    constexpr long kHeaderPictureTag = 1001;
    auto removePicture = [this] {
        if (auto old = headerView_->viewWithTag(kHeaderPictureTag))
            old->removeFromSuperview();
    };
    const Value& imageUrl = (*topUI)["imageUrl"];
    const Value& showType = (*topUI)["showType"];
    if (imageUrl.isString() && showType.isString() && showType.string() == "1") {
        // The old picture goes first. The new one is also put at the back, so an old one left in
        // place would cover it.
        removePicture();
        // An empty address counts as "no picture" and falls through to the colour below. With a
        // picture the method returns and leaves the background colour alone.
        if (!imageUrl.string().empty()) {
            auto picture = EGOImageView::create({ { 0, 0 }, headerView_->bounds().size });
            picture->setTag(kHeaderPictureTag);
            picture->setContentMode(ui::ContentMode::ScaleAspectFill);
            picture->setClipsToBounds(true);
            picture->setImageURL(imageUrl.string());
            // Index 0 puts the picture behind the title, the buttons and the shortcut bar.
            headerView_->insertSubview(picture, 0);
            return;
        }
    } else {
        removePicture();
    }
    const Value& colour = (*topUI)["colorNum"];
    // "#RRGGBB" less its first character; an absent or empty value (or one that is no colour) is clear.
    std::optional<gfx::Color> parsed;
    // "#1F86ED" is parsed as "1F86ED". A text of one character, such as "#" alone, has nothing
    // left to parse and is treated like an absent colour.
    if (colour.isString() && colour.string().size() > 1)
        parsed = UIColorKVFoundationsdk::colorWithHexString(colour.string().substr(1));
    headerView_->setBackgroundColor(parsed.value_or(gfx::Color::clearColor()));
}

void KVHomeViewController::navigateIconsProcess(const std::optional<platform::Value>& icons)
{
    // The handler is called with a non-empty array or not at all, so it needs no case for "no
    // icons". Without a handler the icons are dropped.
    if (!icons || !icons->isArray() || icons->size() == 0 || !navigateIconsHandler_)
        return;
    navigateIconsHandler_(*icons);
}

void KVHomeViewController::setHomeHotItemViewData(const std::vector<std::shared_ptr<KVHomeItemDTO>>& items)
{
    // The grid's row is added once, at the end. The notice is inserted at the front, so the order
    // is notice, then grid, whichever arrives first.
    if (std::find(topSectionCellIDArr_.begin(), topSectionCellIDArr_.end(), kItemCellIdentifier)
        == topSectionCellIDArr_.end())
        topSectionCellIDArr_.push_back(kItemCellIdentifier);
    // The items are set before the reload because the row's height is read from the grid's own
    // frame.
    homeHotItemView_->setItemDataArr(items);
    myTableView_->reloadData();
}

const std::vector<std::shared_ptr<KVHomeFloorDTO>>& KVHomeViewController::foorDataArr() const
{
    // Goes through the static form, which accepts missing sections, so the floors can be asked for
    // before viewDidLoad has made floorSections_.
    return KVHomeFloorSections::floorsOf(floorSections_);
}

const std::shared_ptr<KVAdvertisementDataSource>& KVHomeViewController::adDataSource() const
{
    return KVHomeFloorSections::advertsOf(floorSections_);
}

// Table

namespace {

// The top rows, the adverts and the bottom row around the floors.
constexpr long kHomeIndexOffset = 3;

} // namespace

double KVHomeViewController::bannerHeight() const
{
    return KVHomeFloorSections::bannerHeight();
}

long KVHomeViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    // With 5 floors there are 8 sections: 0 for the top rows, 1 for the adverts, 2 to 6 for the
    // floors and 7 for the bottom row. With none there are 3, and the bottom row is section 2.
    return static_cast<long>(foorDataArr().size()) + kHomeIndexOffset;
}

long KVHomeViewController::numberOfRowsInSection(platform::ui::TableView& tableView, long section)
{
    if (section == 0)
        return static_cast<long>(topSectionCellIDArr_.size());
    // The last section is checked before the floors are asked. Without floors it has number 2,
    // which is also the first floor section, so the number alone does not tell them apart.
    if (section == KVHomeFloorSections::kBannerSection
        || section == numberOfSectionsInTableView(tableView) - 1)
        return 1;
    return floorSections_->floorRowCount(section);
}

std::optional<double> KVHomeViewController::heightForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        // The row is checked before it is used as an index, because reading past the end of the
        // vector is undefined.
        if (indexPath.row < 0 || indexPath.row >= static_cast<long>(topSectionCellIDArr_.size()))
            return 0.0;
        const auto& identifier = topSectionCellIDArr_[static_cast<std::size_t>(indexPath.row)];
        if (identifier == kNoticeCellIdentifier)
            return KVHomeNoticeTableViewCell::kHeight;
        // Takes the grid's present height, so after a change of items the table has to be reloaded
        // for the row to fit.
        if (identifier == kItemCellIdentifier)
            return homeHotItemView_->frame().size.height;
        return 0.0;
    }
    if (indexPath.section == KVHomeFloorSections::kBannerSection)
        return bannerHeight();
    if (indexPath.section == numberOfSectionsInTableView(tableView) - 1)
        return KVHomeBottomTableViewCell::kHeight;
    return floorSections_->floorRowHeight(indexPath);
}

std::shared_ptr<platform::ui::TableViewCell> KVHomeViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    std::weak_ptr<KVHomeViewController> weakPage
        = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
    if (indexPath.section == 0) {
        const bool notice = indexPath.row >= 0
            && indexPath.row < static_cast<long>(topSectionCellIDArr_.size())
            && topSectionCellIDArr_[static_cast<std::size_t>(indexPath.row)] == kNoticeCellIdentifier;
        if (notice) {
            // A missing notice or text becomes an empty string, which also clears what the kept
            // cell showed before.
            const std::string info = notice_ && notice_->noticeInfo ? *notice_->noticeInfo : std::string();
            noticeTableViewCell_->setNoticeString(info);
            // The label reacts to taps if there is something to open: a link, a text or a title.
            // These are the same three values that eachlabelClickAction uses.
            const bool opens = notice_
                && (notice_->url.value_or("").size() > 0 || info.size() > 0
                    || notice_->noticeTitle.value_or("").size() > 0);
            noticeTableViewCell_->noticeLabel()->setTapEnabled(opens);
            // This is the page's one notice cell and not one from the reuse pool, so section 0 may
            // hold at most one notice row.
            return noticeTableViewCell_;
        }
        // The row is as high as the grid: nothing to clip.
        return KVHomeFloorSections::gridCell(tableView, kItemCellIdentifier, homeHotItemView_, false);
    }
    if (indexPath.section == KVHomeFloorSections::kBannerSection)
        return floorSections_->bannerCell(tableView,
            std::static_pointer_cast<KVAdvertiseViewDelegate>(
                std::static_pointer_cast<KVHomeViewController>(shared_from_this())));
    if (indexPath.section == numberOfSectionsInTableView(tableView) - 1) {
        // A reused cell may still carry actions from an earlier showing, so both are set again
        // each time.
        auto cell = std::dynamic_pointer_cast<KVHomeBottomTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kBottomCellIdentifier));
        if (!cell)
            cell = KVHomeBottomTableViewCell::create();
        cell->setLeftAction([weakPage] {
            if (auto self = weakPage.lock())
                self->feedbackAction();
        });
        cell->setRightAction([weakPage] {
            if (auto self = weakPage.lock())
                self->serviceCenterAction();
        });
        return cell;
    }
    return floorSections_->floorCell(tableView, indexPath);
}

std::optional<double> KVHomeViewController::heightForHeaderInSection(platform::ui::TableView&, long)
{
    // Together with the 7-point footer of the section before, this makes a gap of 8 points between
    // two sections.
    return 1.0;
}

std::optional<double> KVHomeViewController::heightForFooterInSection(
    platform::ui::TableView& tableView, long section)
{
    // The last section gets the higher footer, which holds the closing picture. The heights 1, 7
    // and 42 are repeated where the views are made and have to be changed in both places.
    return section == numberOfSectionsInTableView(tableView) - 1 ? 42.0 : 7.0;
}

std::shared_ptr<platform::ui::View> KVHomeViewController::viewForHeaderInSection(
    platform::ui::TableView& tableView, long)
{
    return KVHomeFloorSections::sectionFiller(tableView.bounds().size.width, 1);
}

std::shared_ptr<platform::ui::View> KVHomeViewController::viewForFooterInSection(
    platform::ui::TableView& tableView, long section)
{
    const double width = tableView.bounds().size.width;
    if (section != numberOfSectionsInTableView(tableView) - 1)
        return KVHomeFloorSections::sectionFiller(width, 7);
    auto footer = KVHomeFloorSections::sectionFiller(width, 42);
    // Centred in the footer: at a width of 320 it starts at x 53, and (42 - 12.5) / 2 puts it at y
    // 14.75.
    auto text = platform::ui::ImageView::create({ { (width - 214) / 2, (42 - 12.5) / 2 }, { 214, 12.5 } });
    text->setImage(platform::gfx::Image::imageNamed("home_bottom_text"));
    footer->addSubview(text);
    return footer;
}

void KVHomeViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // All row taps are passed on. The notice, the grid, the adverts and the bottom row answer
    // through callbacks of their own.
    floorSections_->didSelectFloorRow(tableView, indexPath);
}

void KVHomeViewController::floorGoToNext(const std::shared_ptr<KVElementDTO>& element)
{
    if (floorSections_)
        floorSections_->floorGoToNext(element);
}

void KVHomeViewController::gestureWindowDidHide()
{
    gestureWindowDidHide_ = true;
    // The view is checked because the gesture window can close before this page has one to show
    // the message on.
    if (!KVNetworkStatusManager::sharedInstance().isReachable() && view())
        presentSheet(view(), "网络无法连接");
}

bool KVHomeViewController::isFrozenStatus(const std::string& accountFreezeStatus)
{
    // Empty and "0" mean not frozen; any other text, such as "1", counts as frozen.
    return !accountFreezeStatus.empty() && accountFreezeStatus != "0";
}

void KVHomeViewController::logoutAction()
{
    // Does not sign the account out here; it hands the page to the login flow for frozen accounts.
    presentLoginWhenAccountFreeze(std::static_pointer_cast<ViewController>(shared_from_this()));
}

// Just stores the request; runPendingNavigation carries it out 0.2 s after the page appears. A
// second request before then replaces the first. For destination 2 `object` is an order number,
// for 1 the number from which the bill list's type is derived.
void KVHomeViewController::pushToWhere(int destination, const platform::Value& object)
{
    pendingDestination_ = destination;
    pendingObject_ = object;
    isPushToOtherView_ = true;
}

void KVHomeViewController::runPendingNavigation()
{
    if (!isPushToOtherView_)
        return;
    // Cleared before anything is pushed, so coming back to the page does not open the same target
    // again.
    isPushToOtherView_ = false;
    if (pendingDestination_ == 2) {
        KVBillDetailPage::Order order;
        // An order number that did not arrive as a string is turned into text, since the page's
        // order field takes a string.
        order.orderNo = pendingObject_.isString() ? pendingObject_.string() : pendingObject_.description();
        order.iconTypeCode = "7";
        order.srcDataVersion = "2.0";
        pushPage(KVBillDetailPage::make(order));
    } else if (pendingDestination_ == 1) {
        pushPage(BillListEntries::billListPage(
            OrderBaseDTO::getBillListTypeByOrderModel(pendingObject_.integerValue())));
    }
    // Any other kind opens nothing; the cover goes as soon as the page shows again, and at once here
    // so an unknown request does not leave the page deaf to taps.
    if (topView_)
        topView_->removeFromSuperview();
}

// The header

void KVHomeViewController::tapHomeTopCellButtonWithType(int type)
{
    // The shortcut bar's buttons by type: 0 scans, 1 shows the payment code, 2 leads to the bank
    // cards. Other values do nothing.
    if (type == 0) {
        KVItemDealModel::reportClick("clickno", "080101");
        auto scan = KVNeighbourPages::page("ScanQRCodeController");
        // Set before the push, because the tab bar's visibility is taken from the page being
        // pushed.
        if (scan)
            scan->setHidesBottomBarWhenPushed(true);
        pushPage(scan);
    } else if (type == 1) {
        KVItemDealModel::reportClick("clickno", "080102");
        // The pay page on its payment-code side: its page route takes the side; the neighbours'
        // stand-in where the scan feature's pages are not registered.
        ZtRouteParameters parameters;
        parameters.setValue("payControllerType", platform::Value(kPaymentCodeSide));
        auto pay = KVRoutes::routeURL(KVWebSettings::appURLScheme() + "://" + kPayPageRoute, parameters);
        if (!pay)
            pay = KVNeighbourPages::page(kPayPageClass);
        pushPage(pay);
    } else if (type == 2) {
        // The bank cards need an account. A signed-out user logs in first and then continues with
        // the same step; a cancelled login ends it.
        if (UserCenter::defaultCenter().isLogined()) {
            bankCardStep();
            return;
        }
        std::weak_ptr<KVHomeViewController> weak
            = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
        loginWithFinishBlock(
            std::static_pointer_cast<ViewController>(shared_from_this()),
            [weak](bool success) {
                auto self = weak.lock();
                if (self && success)
                    self->bankCardStep();
            },
            nullptr);
    }
}

// An account that is not verified is offered verification instead of the card page. Declining
// leaves the user on the home page.
void KVHomeViewController::bankCardStep()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (record && record->Export_User_IdentifyFlag() == 1) {
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string("您的账户暂未实名，请先实名"),
            nullptr, {}, std::string("稍后再说"), std::string("去实名认证"));
        std::weak_ptr<KVHomeViewController> weak
            = std::static_pointer_cast<KVHomeViewController>(shared_from_this());
        alert->setConfirmBlock([weak] {
            auto self = weak.lock();
            if (!self)
                return;
            auto root = KVRealNameEntries::rootViewControllerWithType(2);
            if (!root)
                return;
            auto flow = KVProtocolNavigationController::initWithRootViewController(root);
            // The user info and the delegate are set before the flow is presented. Through the
            // delegate the page learns of the end, in realNameFinishedByNavigationController, and
            // continues to the cards.
            flow->userInfo()
                = platform::Value::dictionary({ { "RealNameType", "PrimaryRealnameFromBankCardClicked" } });
            flow->setRealNameDelegate(std::static_pointer_cast<RealNameDelegate>(self));
            self->presentViewController(flow, true);
        });
        alert->show();
        return;
    }
    KVItemDealModel::reportClick("clickno", UserCenter::defaultCenter().isLogined() ? "190203" : "190303");
    pushPage(KVNeighbourPages::page("KVNewBankManageRootViewController"));
}

void KVHomeViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const platform::Value&)
{
    // The result is not looked at: only whether the account is still unverified.
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // Read anew after the flow. A user who left it unverified stays here; a verified one goes on
    // with the same report and page as at the end of bankCardStep, so a change there belongs here
    // too.
    if (record && record->Export_User_IdentifyFlag() == 1)
        return;
    KVItemDealModel::reportClick("clickno", UserCenter::defaultCenter().isLogined() ? "190203" : "190303");
    pushPage(KVNeighbourPages::page("KVNewBankManageRootViewController"));
}

void KVHomeViewController::orderBtnAction()
{
    KVItemDealModel::reportClick("clickno", "080003");
    // Without a kept mode the list opens on all bills.
    const auto mode = UserCenter::defaultCenter().orderMode();
    pushPage(BillListEntries::billListPage(mode != -1 ? static_cast<std::int64_t>(mode) : 0));
}

void KVHomeViewController::headerAction()
{
    KVItemDealModel::reportClick("clickno", "080004");
    pushPage(KVNeighbourPages::page("MessageCenterVC"));
}

// Taps of the fixed rows

std::string KVHomeViewController::clickCodeWithPosition(const std::string& prefix, long position)
{
    return KVHomeFloorSections::clickCodeWithPosition(prefix, position);
}

void KVHomeViewController::pushPage(const std::shared_ptr<platform::ui::ViewController>& page)
{
    // Does nothing for a null page or outside a navigation controller. Callers rely on this and
    // pass on the result of a page lookup without checking it.
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}

void KVHomeViewController::tapAdViewWithIndex(long index)
{
    if (floorSections_)
        floorSections_->tapAdvert(index);
}

void KVHomeViewController::noticeCloseAction()
{
    // The row may already have been removed by a notice answer, so a missing entry is not an
    // error.
    auto found = std::find(topSectionCellIDArr_.begin(), topSectionCellIDArr_.end(), kNoticeCellIdentifier);
    if (found != topSectionCellIDArr_.end())
        topSectionCellIDArr_.erase(found);
    myTableView_->reloadData();
    // Stops later reloads from asking for the notice and keeps an answer still on its way from
    // putting the row back.
    isCloseNotice_ = true;
    // Later loads no longer ask for the notice.
    requsteTotalNum_ = 3;
}

void KVHomeViewController::eachlabelClickAction()
{
    KVItemDealModel::reportClick("clickno", "200001");
    if (!notice_)
        return;
    // The link comes first: a notice with both a link and a text opens the link, and the detail
    // page is used only when there is none.
    const std::string url = notice_->url.value_or("");
    if (!url.empty()) {
        KVHomeLinkRouter::openLink(url, sharedController());
        return;
    }
    auto page = KVAnnouncementDetailViewController::create();
    page->setTitleText(notice_->noticeTitle.value_or(""));
    page->setDetailText(notice_->noticeInfo.value_or(""));
    pushPage(page);
}

void KVHomeViewController::feedbackAction()
{
    KVItemDealModel::reportClick("clickno", "180801");
    pushPage(KVNeighbourPages::page("KVUserFeedbackViewController"));
}

void KVHomeViewController::serviceCenterAction()
{
    KVItemDealModel::reportClick("clickno", "180802");
    pushPage(KVNeighbourPages::page("ServiceCenterViewController"));
}
