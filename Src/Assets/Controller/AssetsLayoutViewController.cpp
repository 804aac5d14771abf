/*
 * Runs the shared part of the Mine page: it loads several records at once, shows them in a table
 * and opens the page behind each entry. On appearance or a pull, batchAsyncAssetsRequest() sets a
 * counter and starts the requests; answers refill the records, reload the table and lower the
 * counter. The refresh header closes when the counter reaches zero or when the one-second watchdog
 * runs out. Taps go through openEntry(), which reports the click, asks for a sign-in if needed and
 * then calls perform(). Subclasses supply the page name, click prefixes, invitation section and
 * remaining rows.
 */
#include "Src/Assets/Controller/AssetsLayoutViewController.h"

#include "KVCommonLibs/KVBase/View/KVDIYRefreshHeader.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Assets/Controller/AnalysisOfAssetsViewController.h"
#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetsClicks.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Assets/Model/AssetsWebHosts.h"
#include "Src/Assets/View/AssetsNewGuideUIView.h"
#include "Src/Assets/View/KVHomeCollectionFooterView.h"
#include "Src/Balance/Model/KVBalanceService.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/RegisterAndRealName/Service/HeadIconService.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <cmath>

using namespace platform;
using platform::Value;

namespace {

constexpr const char* kOffline = "网络未连接";
// The pages of other features the tab opens, by their class names (registered at launch).
constexpr const char* kAccountPageClass = "AccountViewController";
constexpr const char* kBalancePageClass = "KVBanlanceViewController";
constexpr const char* kBankCardsPageClass = "KVNewBankManageRootViewController";
constexpr const char* kCodeSignalPageClass = "CodeSignalViewController";
constexpr const char* kCouponsPageClass = "CouponViewController";
constexpr const char* kHeadIconPageClass = "HeadIconSelectViewController";

bool signedIn()
{
    return AssetsLayoutViewController::hasSignedInMember();
}

// A missing switch record, or one without the avatar part, counts as closed.
bool avatarSwitchOpen()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    auto avatar = switches ? switches->headImgSetDto() : nullptr;
    return avatar && avatar->moduleStatus() == AppsSwitch::kOpenStatus;
}

bool reachable()
{
    return KVNetworkStatusManager::sharedInstance().isReachable();
}

struct WebEntry {
    AssetsWebHosts::Host host;
    const char* path;
};

// Gives the host and path of the entries that open as web pages. Head, Total and Balance have none
// because perform() opens them as native pages before asking here.
std::optional<WebEntry> webEntry(AssetsLayoutViewController::Entry entry)
{
    using E = AssetsLayoutViewController::Entry;
    switch (entry) {
    case E::Zoz:
        return WebEntry { AssetsWebHosts::FundWeb, "zoz/app/hFiveBuy/myCyn.htm" };
    case E::Period:
        return WebEntry { AssetsWebHosts::WealthPortal, "lcportal/app/index.htm?path=my-index" };
    case E::Fund:
        return WebEntry { AssetsWebHosts::FundWeb, "fund/app/fund/categoriesHolding.htm" };
    case E::Crowdfunding:
        return WebEntry { AssetsWebHosts::Crowdfunding, "?path=center,my-raise" };
    case E::ConsumerCredit:
        return WebEntry { AssetsWebHosts::ConsumerCredit, "qavs-cpf/app/accountMgt/assetOverview.do" };
    case E::Insurance:
        return WebEntry { AssetsWebHosts::Insurance, "m/mobile/myPolicyList.htm" };
    case E::TrainTicket:
        return WebEntry { AssetsWebHosts::TrainTicket, "secret/myOrder/orderPage.htm" };
    case E::GroupBuy:
        return WebEntry { AssetsWebHosts::GroupBuying, "secret/orderCenter.htm?index=0" };
    default:
        return std::nullopt;
    }
}

} // namespace

// The last two digits of a click code; clickCode() puts the signed-in or signed-out prefix in
// front. TrainTicket and GroupBuy share "14". The switch has no default, so a compiler can warn
// when a new Entry is not handled; "00" answers a value outside the enumeration.
const char* AssetsLayoutViewController::codeSuffix(Entry entry)
{
    switch (entry) {
    case Entry::Head:
        return "02";
    case Entry::Total:
        return "05";
    case Entry::Balance:
        return "06";
    case Entry::Zoz:
        return "07";
    case Entry::Period:
        return "08";
    case Entry::Fund:
        return "09";
    case Entry::Crowdfunding:
        return "10";
    case Entry::ConsumerCredit:
        return "11";
    case Entry::Insurance:
        return "13";
    case Entry::TrainTicket:
    case Entry::GroupBuy:
        return "14";
    }
    return "00";
}

// Needs both the login state and a user record; a login whose record isn't there yet counts as
// signed out.
bool AssetsLayoutViewController::hasSignedInMember()
{
    return UserCenter::defaultCenter().isLogined() && UserCenter::defaultCenter().userInfoDTO();
}

AssetsLayoutViewController::AssetsLayoutViewController(std::string pageName, std::string signedInPrefix,
    std::string signedOutPrefix, bool asksFrozenFunds, long invitationSection)
    : pageName_(std::move(pageName))
    , signedInPrefix_(std::move(signedInPrefix))
    , signedOutPrefix_(std::move(signedOutPrefix))
    , asksFrozenFunds_(asksFrozenFunds)
    , invitationSection_(invitationSection)
{
    // Embedded, the container's bar shows the name; opened on its own, its navigation bar does.
    setTitle("我的");
}

// The repeating timer belongs to the run loop, not to the page, so it is cancelled here or it
// would go on ticking after the page is gone.
AssetsLayoutViewController::~AssetsLayoutViewController()
{
    if (timer_)
        RunLoop::main().cancelTimer(timer_);
}

std::shared_ptr<AssetsLayoutViewController> AssetsLayoutViewController::self()
{
    return std::static_pointer_cast<AssetsLayoutViewController>(sharedController());
}

// Replaces the records with new objects instead of clearing fields, which drops the figures held
// so far. Used at load and whenever the page appears signed out.
void AssetsLayoutViewController::freshRecords()
{
    assetsDto_ = std::make_shared<AssetsDTO>();
    analysisAssetDTO_ = std::make_shared<AnalysisAssetDTO>();
    analysisShouYiDTO_ = std::make_shared<AnalysisShouYiDTO>();
}

void AssetsLayoutViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    // Opened on its own, the table starts under the navigation bar.
    setIOS7FullScreenLayout(false);
    // The records must exist before the table gets its data source, because the cell methods
    // dereference them unchecked.
    freshRecords();
    loadingRequestCount_ = 0;
    timerCount_ = 0;
    safeExitBack_ = "0";
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    table_ = ui::TableView::create(root->bounds());
    table_->setTag(kTableTag);
    table_->setBackgroundColor(gfx::Color::clearColor());
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->setAccessibilityIdentifier("assets.table");
    table_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedPage()));
    table_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedPage()));
    root->addSubview(table_);
    // The page owns the header and the header keeps this block, so a strong capture would make a
    // cycle that keeps both alive.
    std::weak_ptr<AssetsLayoutViewController> weak = self();
    header_ = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshHeader>([weak] {
        if (auto page = weak.lock())
            page->pullToRefresh();
    });
    const auto grey = gfx::Color::fromHex(0xF2F2F2);
    header_->attachToScrollView(table_);
    if (header_->bgView())
        header_->bgView()->setBackgroundColor(grey);
    if (header_->maskView())
        header_->maskView()->setBackgroundColor(grey);
}

void AssetsLayoutViewController::viewDidLayoutSubviews()
{
    CommonRefreshTableViewController::viewDidLayoutSubviews();
    // Layout may come before viewDidLoad() has made the table.
    if (table_)
        table_->setFrame(view()->bounds());
}

// Brings the page up to date each time it shows: a signed-in member's records are requested again,
// a signed-out page gets empty ones. A login left pending by the account page and the one-time
// guide come last.
void AssetsLayoutViewController::viewDidAppear(bool animated)
{
    setPageTitle(pageName_);
    CommonRefreshTableViewController::viewDidAppear(animated);
    // Forgets the address from the face picker, so headCell() passes an empty one until the picker
    // answers again.
    faceUrl_.clear();
    // Made once, on first appearance, directly below the table's frame: a table at y = 0 and 500
    // high puts it at y = 500, out of sight. Index 0 keeps it behind the table, and
    // updatePigView() later moves it up.
    if (!collectionFooterView_) {
        auto frame = table_->frame();
        frame.origin.y += frame.size.height;
        collectionFooterView_ = KVHomeCollectionFooterView::initWithFrame(frame);
        collectionFooterView_->setBackgroundColor(gfx::Color::clearColor());
        view()->insertSubview(collectionFooterView_, 0);
    }
    if (signedIn()) {
        // An offline member keeps the figures already loaded; the header is closed because no
        // answer will come to do it.
        if (!reachable()) {
            presentSheet(sharedController(), kOffline);
            endRefreshing();
            return;
        }
        // timerStart() overwrites timer_, so the earlier timer has to be cancelled first, while
        // its id is still known.
        cancelTimer();
        timerStart();
        batchAsyncAssetsRequest();
    } else {
        freshRecords();
    }
    table_->reloadData();
    if (safeExitBack_ == "1")
        presentLoginBacktoRoot(
            sharedController(), false, true, nullptr, [](bool) {}, nullptr);
    // Reset after use, so the login isn't presented again at the next appearance.
    safeExitBack_ = "0";
    showNewGuide();
}

void AssetsLayoutViewController::viewDidDisappear(bool animated)
{
    CommonRefreshTableViewController::viewDidDisappear(animated);
    endRefreshing();
}

// The state check lets several paths call this, such as the last answer, the watchdog and leaving
// the page, without ending a header that isn't refreshing.
void AssetsLayoutViewController::endRefreshing()
{
    if (header_ && header_->state() == KVRefreshHeader::Refreshing)
        header_->endRefreshing();
}

// Starts the watchdog afresh, then loads the records for a signed-in, online member. Any other
// pull closes the header at once, with the offline sheet if the network is the cause.
void AssetsLayoutViewController::pullToRefresh()
{
    cancelTimer();
    timerStart();
    if (signedIn() && reachable()) {
        batchAsyncAssetsRequest();
        return;
    }
    if (!reachable())
        presentSheet(sharedController(), kOffline);
    endRefreshing();
}

// Starts the requests side by side, with no order among their answers. Each record's answer
// reloads the table by itself, so rows fill in as data arrives instead of waiting for the slowest
// request.
void AssetsLayoutViewController::batchAsyncAssetsRequest()
{
    loadingRequestCount_ = kStartingCount;
    // The blocks hold the page until they run, so a late answer still fills its records.
    auto page = self();
    if (asksFrozenFunds_) {
        KVBalanceService::requestFreezeFundSuccess(
            [page](bool ok, const std::optional<std::string>&, const std::optional<std::string>& fen) {
                if (!ok)
                    return;
                // The amount comes in fen and is shown in yuan; a missing amount is converted as
                // an empty string. It is kept on the page as well as in the assets record.
                page->freezeMoneyNumber_ = convertedIntoYuan(fen.value_or(""));
                page->assetsDto_->freezeAssertNumber = page->freezeMoneyNumber_;
                page->table_->reloadData();
                page->updateRefreshRequestNum();
            },
            [page](long, const std::string&) {
                page->table_->reloadData();
                page->updateRefreshRequestNum();
            });
    }
    AssetsService::beginAssetsServiceHttpRequest(
        " ",
        [page](const Value& reply) {
            page->assetsDto_->getResponseData(reply["responseData"]);
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        },
        [page](const std::optional<std::string>&, const std::optional<std::string>&) {
            // A failure puts an empty Value through the same parser, then reloads and counts down
            // as a success does, so a failed request doesn't hold the header open. The requests
            // below follow the same pattern.
            page->assetsDto_->getResponseData(Value());
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        });
    AssetsService::beginAnalysisOfAssetsHttpRequest(
        [page](const Value& reply) {
            page->analysisAssetDTO_->getResponseAnalysisOfAssetsData(reply["responseData"]);
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        },
        [page](const std::optional<std::string>&, const std::optional<std::string>&) {
            page->analysisAssetDTO_->getResponseAnalysisOfAssetsData(Value());
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        });
    AssetsService::beginAnalysisOfIncomeHttpRequest(
        [page](const Value& reply) {
            page->analysisShouYiDTO_->getResponseAnalysisOfShouYiData(reply["responseData"]);
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        },
        [page](const std::optional<std::string>&, const std::optional<std::string>&) {
            page->analysisShouYiDTO_->getResponseAnalysisOfShouYiData(Value());
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        });
    AssetsService::beginBXServiceHttpRequest(
        [page](const Value& reply) {
            page->updateRefreshRequestNum();
            page->assetsDto_->getResponseBaoXinData(reply["responseData"]);
            page->table_->reloadData();
        },
        [page](const std::optional<std::string>&, const std::optional<std::string>&) {
            page->assetsDto_->getResponseBaoXinData(Value());
            page->table_->reloadData();
            page->updateRefreshRequestNum();
        });
    HeadIconService::requestMySystemHeadIcon(
        [page](const std::string& url) {
            // The address can arrive as the text "null" or "(null)"; both are stored in the
            // defaults as an empty string, like a truly empty one.
            const bool empty = url.empty() || url == "null" || url == "(null)";
            auto& defaults = UserDefaults::standard();
            defaults.setObject(Value(empty ? std::string() : url), "sysHeadId");
            (void)defaults.synchronize();
            // The member may have signed out while the request was running, so the record is
            // looked up now and may be missing.
            if (auto record = UserCenter::defaultCenter().userInfoDTO())
                record->setUserImageURL(url);
            page->updateRefreshRequestNum();
        },
        [page](const std::string&, const std::string&) { page->updateRefreshRequestNum(); });
}

// Counts one finished request. From a count of 3, the first two calls just lower it, and the third
// closes the header and stops the watchdog. Any path that finishes a request must call this once,
// or the header waits for the watchdog instead.
void AssetsLayoutViewController::updateRefreshRequestNum()
{
    --loadingRequestCount_;
    if (loadingRequestCount_ != 0)
        return;
    endRefreshing();
    cancelTimer();
}

// Starts the watchdog that closes the header when answers stay away. The run loop keeps the block,
// so it holds the page weakly; a strong capture would keep the page alive for as long as the timer
// repeats.
void AssetsLayoutViewController::timerStart()
{
    timerCount_ = 0;
    std::weak_ptr<AssetsLayoutViewController> weak = self();
    timer_ = RunLoop::main().addTimer(1.0, true, [weak] {
        auto page = weak.lock();
        if (!page)
            return;
        // The tick is counted before the comparison, so the header closes on tick number
        // kWatchdogTicks, about that many seconds after the start.
        if (++page->timerCount_ < kWatchdogTicks)
            return;
        page->cancelTimer();
        page->endRefreshing();
    });
}

void AssetsLayoutViewController::cancelTimer()
{
    // Zero means no timer. Setting it back to zero below makes repeated calls harmless and tells
    // the destructor there is nothing left to cancel.
    if (!timer_)
        return;
    timerCount_ = 0;
    RunLoop::main().cancelTimer(timer_);
    timer_ = 0;
}

void AssetsLayoutViewController::touchEyeBtnInput(ui::Button& button)
{
    // The new state is the opposite of the stored one, not of the button's own look. It is stored
    // before the reload because the cells read AssetsService::isHidden() as they are filled.
    const bool hidden = !AssetsService::isHidden();
    button.setSelected(hidden);
    AssetsService::setHidden(hidden);
    table_->reloadData();
}

// Joins prefix and suffix by the current login state: with prefixes "1904" and "1905", Fund gives
// "190409" signed in and "190509" signed out.
std::string AssetsLayoutViewController::clickCode(Entry entry) const
{
    return (signedIn() ? signedInPrefix_ : signedOutPrefix_) + codeSuffix(entry);
}

// The common way in for a tapped entry. The click is sent first, so its code shows the login state
// at the moment of the tap, even if a sign-in follows.
void AssetsLayoutViewController::openEntry(Entry entry)
{
    AssetsClicks::send(clickCode(entry));
    if (signedIn()) {
        perform(entry);
        return;
    }
    std::weak_ptr<AssetsLayoutViewController> weak = self();
    // For the head row the sign-in is the whole purpose of the tap; nothing is opened after it.
    if (entry == Entry::Head) {
        presentLoginBacktoRoot(
            sharedController(), false, true, nullptr, [](bool) {}, nullptr);
        return;
    }
    presentLoginBacktoRoot(
        sharedController(), false, true, nullptr,
        [weak, entry](bool success) {
            auto page = weak.lock();
            if (page && success && signedIn())
                page->perform(entry);
        },
        nullptr);
}

// Opens the invitation page. The steps sit in one block so that the signed-in path and the path
// after a login run the same code.
void AssetsLayoutViewController::openInvitation()
{
    std::weak_ptr<AssetsLayoutViewController> weak = self();
    auto open = [weak] {
        auto page = weak.lock();
        if (!page)
            return;
        auto record = UserCenter::defaultCenter().userInfoDTO();
        // A member whose record already has a code goes straight to the page. Otherwise the code
        // is requested first and the page opens on success; a failure shows its message, or "未知错误"
        // if that is empty.
        if (record && !record->codeSignal().empty()) {
            page->pushPage(KVPageClassRegistry::makePage(kCodeSignalPageClass));
            return;
        }
        CodeSignalService::beginCodeSignalRequestWith(
            [weak](const Value&) {
                if (auto shown = weak.lock())
                    shown->pushPage(KVPageClassRegistry::makePage(kCodeSignalPageClass));
            },
            [weak](long, const std::string& message) {
                if (auto shown = weak.lock())
                    presentSheet(
                        shown->sharedController(), message.empty() ? std::string("未知错误") : message);
            });
    };
    if (signedIn()) {
        open();
        return;
    }
    presentLoginBacktoRoot(
        sharedController(), false, true, nullptr,
        [open](bool success) {
            if (success && signedIn())
                open();
        },
        nullptr);
}

// Opens an entry and relies on the caller for the sign-in check. Native pages are handled in the
// switch; the rest go through webEntry(), and an entry without a web address does nothing.
void AssetsLayoutViewController::perform(Entry entry)
{
    switch (entry) {
    case Entry::Head:
        accountTouch();
        return;
    case Entry::Total:
        analysisOfAssetsTouch();
        return;
    case Entry::Balance:
        completeData();
        return;
    default:
        break;
    }
    if (auto web = webEntry(entry))
        pushPage(KVWebViewController::initWithUrl(AssetsWebHosts::pageURL(web->host, web->path)));
}

// A null page or a missing navigation controller ends the call quietly, which is why callers can
// pass the result of makePage() without checking it.
void AssetsLayoutViewController::pushPage(const std::shared_ptr<ui::ViewController>& page, bool animated)
{
    auto navigation = navigationController();
    if (!page || !navigation)
        return;
    // Has to be set before the push, as the navigation reads it when the page goes in.
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, animated);
}

void AssetsLayoutViewController::accountTouch()
{
    auto account = KVPageClassRegistry::makePage(kAccountPageClass);
    // The account page answers "1" after a logout: the next appearance presents the login once.
    auto page = self();
    // The receiver is registered before the push, so the answer can't come too early. A page that
    // isn't a KVObjectReceiver is still opened, just without an answer. Non-string answers are
    // turned into text because viewDidAppear() compares with "1".
    if (auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(account))
        receiver->receiveObject([page](const Value& object) {
            page->safeExitBack_ = object.isString() ? object.string() : object.description();
        });
    pushPage(account);
}

void AssetsLayoutViewController::analysisOfAssetsTouch()
{
    pushPage(AnalysisOfAssetsViewController::create());
}

// The balance page opens only for an active account. With no record, or an inactive one, the
// real-name helper takes over.
void AssetsLayoutViewController::completeData()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!record || !record->isActive()) {
        KVRealNameEntries::doWhenAccountNotActive(sharedController(), std::nullopt);
        return;
    }
    pushPage(KVPageClassRegistry::makePage(kBalancePageClass));
}

void AssetsLayoutViewController::faceTouch()
{
    // With the avatar switch closed a touch on the face does nothing, also when it follows a
    // login.
    if (!avatarSwitchOpen())
        return;
    auto picker = KVPageClassRegistry::makePage(kHeadIconPageClass);
    auto page = self();
    if (auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(picker))
        receiver->receiveObject([page](const Value& object) {
            // Anything but a string counts as no address, and so do the texts "null" and "(null)".
            // The reload hands the result to the head cell.
            const std::string url = object.isString() ? object.string() : std::string();
            page->faceUrl_ = url == "null" || url == "(null)" ? std::string() : url;
            page->table_->reloadData();
        });
    pushPage(picker, false);
}

// Handles the head row's buttons by tag and ignores unknown tags. Face and bank card ask for a
// sign-in first and continue only if it succeeded and the page still exists.
void AssetsLayoutViewController::headAllBtnsInput(ui::Button& button)
{
    std::weak_ptr<AssetsLayoutViewController> weak = self();
    switch (button.tag()) {
    case AssetsHeadTableViewCell::kFaceTag:
        if (signedIn()) {
            faceTouch();
        } else {
            presentLoginBacktoRoot(
                sharedController(), false, true, nullptr,
                [weak](bool success) {
                    if (auto page = weak.lock(); page && success)
                        page->faceTouch();
                },
                nullptr);
        }
        break;
    case AssetsHeadTableViewCell::kCouponTag:
        // The coupon button isn't an Entry, so its suffix "04" is joined here instead of in
        // clickCode().
        AssetsClicks::send((signedIn() ? signedInPrefix_ : signedOutPrefix_) + "04");
        // The navigation asks for a sign-in before the list shows.
        pushPage(KVPageClassRegistry::makePage(kCouponsPageClass));
        break;
    case AssetsHeadTableViewCell::kBankCardTag:
        if (signedIn()) {
            realNameOrRequestBankList();
        } else {
            loginWithFinishBlock(
                sharedController(),
                [weak](bool success) {
                    if (auto page = weak.lock(); page && success)
                        page->realNameOrRequestBankList();
                },
                nullptr);
        }
        break;
    default:
        break;
    }
}

// Opens the bank cards, unless the user record's flag is 1. That value means the real-name step is
// still to be done, as the alert says, so the member is offered that flow instead.
void AssetsLayoutViewController::realNameOrRequestBankList()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (record && record->Export_User_IdentifyFlag() == 1) {
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string("您的账户暂未实名，请先实名"),
            nullptr, {}, std::string("稍后再说"), std::string("去实名认证"));
        std::weak_ptr<AssetsLayoutViewController> weak = self();
        alert->setConfirmBlock([weak] {
            auto page = weak.lock();
            // The alert can outlast the page; in that case root is null and confirming does
            // nothing.
            auto root = page ? KVRealNameEntries::rootViewControllerWithType(2) : nullptr;
            if (!root)
                return;
            auto flow = KVProtocolNavigationController::initWithRootViewController(root);
            flow->userInfo()
                = Value::dictionary({ { "RealNameType", "PrimaryRealnameFromBankCardClicked" } });
            // Set before the flow is presented, so its end is reported to
            // realNameFinishedByNavigationController(), which goes on to the bank cards.
            flow->setRealNameDelegate(std::static_pointer_cast<RealNameDelegate>(page));
            page->presentViewController(flow, true);
        });
        alert->show();
        return;
    }
    AssetsClicks::send(signedIn() ? "190203" : "190303");
    pushPage(KVPageClassRegistry::makePage(kBankCardsPageClass));
}

// Ignores the result passed in and reads the user's flag again: still 1 means the step wasn't
// completed and the page stays as it is. Otherwise the bank cards open, as the member first asked.
void AssetsLayoutViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (record && record->Export_User_IdentifyFlag() == 1)
        return;
    AssetsClicks::send(signedIn() ? "190203" : "190303");
    pushPage(KVPageClassRegistry::makePage(kBankCardsPageClass));
}

// Shows the guide over the whole tab bar, once. An unset setting counts as "don't show".
void AssetsLayoutViewController::showNewGuide()
{
    auto& config = Config::currentConfig();
    if (!config.isShowAssetsNewGuide().value_or(false))
        return;
    auto tabBar = tabBarController();
    // Leaves before the setting is cleared, so without a tab bar the guide stays due for a later
    // appearance.
    if (!tabBar)
        return;
    tabBar->view()->addSubview(AssetsNewGuideUIView::init());
    // The current config is changed for the running app and the defaults are written as well, so
    // the guide stays away after a restart.
    config.setIsShowAssetsNewGuide(false);
    auto& defaults = UserDefaults::standard();
    defaults.setObject(Value(false), "isShowAssetsNewGuide");
    (void)defaults.synchronize();
}

void AssetsLayoutViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    CommonRefreshTableViewController::scrollViewDidScroll(scrollView);
    // Other scroll views may report here too; the tag picks out the page's table.
    if (scrollView.tag() != kTableTag)
        return;
    // Cuts toward zero, so an offset of -0.6 becomes 0 and doesn't count as a pull.
    const double y = std::trunc(scrollView.contentOffset().y);
    if (signedIn()) {
        // A signed-in member needs the bounce, since pulling down past the top is what starts a
        // refresh.
        scrollView.setBounces(true);
        if (y > 0)
            updatePigView(scrollView);
        return;
    }
    // Signed out there is nothing to refresh, so a pull below the top is put back to 0 and the
    // bounce switched off. Scrolling up turns it on again, so the footer picture can still be
    // drawn out at the bottom.
    if (y < 0) {
        scrollView.setContentOffset({ 0, 0 });
        scrollView.setBounces(false);
    } else if (y > 0) {
        scrollView.setBounces(true);
        updatePigView(scrollView);
    }
}

// Moves the footer view up behind the table by d, the distance scrolled past the end of the
// content. Content shorter than the table uses the offset itself. With h = 1000 and b = 600, an
// offset of 450 gives d = 600 + 450 - 1000 = 50; at 300 the end isn't reached and nothing moves.
void AssetsLayoutViewController::updatePigView(ui::ScrollView& scrollView)
{
    if (!collectionFooterView_)
        return;
    const double h = scrollView.contentSize().height;
    const double b = scrollView.bounds().size.height;
    const double y = std::trunc(scrollView.contentOffset().y);
    double d = 0;
    if (h < b)
        d = y;
    else if (h <= b + y)
        d = b + y - h;
    else
        return;
    auto pig = collectionFooterView_->pigImageView();
    auto frame = pig->frame();
    // The picture rests 30 points down in the footer until there is room, then sticks to the
    // table's bottom edge. For a height of 60, d = 50 gives 30 and d = 100 gives 40; both formulas
    // meet at d = 90.
    frame.origin.y = d >= frame.size.height + 30 ? d - frame.size.height : 30;
    pig->setFrame(frame);
    auto footer = collectionFooterView_->frame();
    // Places the footer's top d points above the table's bottom edge, so it fills just the strip
    // that the overscroll uncovers.
    footer.origin.y = scrollView.frame().origin.y + scrollView.frame().size.height - d;
    collectionFooterView_->setFrame(footer);
}

// Reuses or makes the head cell. The delegate is set once at creation; the hidden state and face
// address are set each time because both can change between reloads.
std::shared_ptr<AssetsHeadTableViewCell> AssetsLayoutViewController::headCell(ui::TableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<AssetsHeadTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AssetsHeadTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = AssetsHeadTableViewCell::create();
        cell->setDelegate(std::static_pointer_cast<AssetsHeadTableViewCellDelegate>(self()));
    }
    cell->setHeadCellContent(AssetsService::isHidden(), faceUrl_);
    return cell;
}

std::shared_ptr<AssetsTotalTableViewCell> AssetsLayoutViewController::totalCell(ui::TableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<AssetsTotalTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AssetsTotalTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = AssetsTotalTableViewCell::create();
        cell->setDelegate(std::static_pointer_cast<AssetsTotalTableViewCellDelegate>(self()));
    }
    // The three records are dereferenced here, so none may be null when the table loads this row.
    cell->setCellTotalContent(
        AssetsService::isHidden(), *assetsDto_, *analysisAssetDTO_, *analysisShouYiDTO_);
    return cell;
}

std::shared_ptr<ui::TableViewCell> AssetsLayoutViewController::invitationCell(ui::TableView& tableView)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kInvitationIdentifier);
    // Text and look are the same each time, so they are set at creation and a reused cell needs no
    // update.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kInvitationIdentifier);
        cell->textLabel()->setText(kInvitationTitle);
        cell->textLabel()->setFont(gfx::Font::systemFontOfSize(16));
        cell->textLabel()->setTextColor(gfx::Color::fromHex(0x333333));
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setBackgroundColor(gfx::Color::whiteColor());
    }
    return cell;
}

// Builds the rows the layouts share. Null means the section belongs to the subclass, which then
// makes its own cell.
std::shared_ptr<ui::TableViewCell> AssetsLayoutViewController::fixedRowCell(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return headCell(tableView);
    if (indexPath.section == 1)
        return totalCell(tableView);
    if (indexPath.section == invitationSection_)
        return invitationCell(tableView);
    return nullptr;
}

std::shared_ptr<ui::View> AssetsLayoutViewController::clearFooter(ui::TableView&)
{
    auto footer = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 8 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    return footer;
}

std::optional<double> AssetsLayoutViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 0.0;
}

// The invitation section has its own footer height. Section 1 has none, so the total row joins the
// section below without a gap; the others leave 8 points.
std::optional<double> AssetsLayoutViewController::heightForFooterInSection(ui::TableView&, long section)
{
    if (section == invitationSection_)
        return kInvitationFooterHeight;
    return section == 1 ? 0.0 : 8.0;
}

std::shared_ptr<ui::View> AssetsLayoutViewController::viewForFooterInSection(
    ui::TableView& tableView, long section)
{
    // Must agree with heightForFooterInSection(): section 1 has height 0 and so no view.
    return section == 1 ? nullptr : clearFooter(tableView);
}
