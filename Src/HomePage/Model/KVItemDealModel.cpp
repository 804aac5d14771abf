/*
 * Carries out a tap on an item: reports the click, then opens a web address, a native page, a tab
 * or a kit. The entry methods store the source page and its tag first, because the operations take
 * no arguments and read both from the object. itemDealWithDto sends web items to openWebAddress or
 * the guide, and native ones through the network check and the code list to the name table. The
 * page is looked up afresh by each step that needs it, so once it has gone, nothing is pushed.
 */
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebViewController.h"

#include "Kits/OpenAccountKit/OpenAccountKit.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/URL.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/Routes/KVRoutes.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Controller/BazaroGuideViewController.h"
#include "Src/HomePage/Controller/KVAllAppItemViewController.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Src/UIWebView/KVCloudOpenAccountKit.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <array>
#include <map>
#include <string_view>

namespace {

// Callers pass these texts as vCType; touchH5IconSSI and reportEvent choose the event's key and
// value by comparing with them, so a changed text must change at the callers too.
constexpr const char* kHomePageTag = "homePageVC";
constexpr const char* kLifePageTag = "lifeHomePageVC";
constexpr const char* kAllAppsPageTag = "allApplicationVC";

// The other features' pages the items open by their class names; the shell registers them at launch.
constexpr const char* kCreditCardRepaymentPage = "KVCreditCardRootViewController";
constexpr const char* kMobileRechargePage = "PLMMobileRechargeViewController";
constexpr const char* kLifePayHistoryPage = "LifePayHistoryViewController";
constexpr const char* kCampusAreaPage = "CampusAreaViewController";
constexpr const char* kNewUserAreaPage = "KVNewUserAreaViewController";

// Starts as an empty function, which is why reportClick tests it before calling.
KVItemDealModel::EventRecorder& itemDealRecorder()
{
    static KVItemDealModel::EventRecorder recorder;
    return recorder;
}

// The native codes the dispatcher acts on.
constexpr std::array<std::string_view, 15> kHandledCodes = { "cyn", "shy", "sjcz", "zz", "xykhk", "lc",
    "shjf", "xyzq", "sjyl", "kvbz", "gp", "customerService", "hongbao", "more", "xrlq" };

// One of two gates for a native item: its code must be listed here and its function name must be
// in the table below. Adding a native item therefore means extending both.
bool itemDealIsHandled(const std::string& code)
{
    for (auto known : kHandledCodes) {
        if (known == code)
            return true;
    }
    return false;
}

using ItemOperation = void (KVItemDealModel::*)();

// The fixed name-to-member table: the only way a name reaches code.
const std::map<std::string, ItemOperation>& itemDealOperations()
{
    // The keys are plain strings matched exactly against the function names callers and items
    // bring. Renaming a method does not rename its key, and a name without a key runs nothing.
    static const std::map<std::string, ItemOperation> operations {
        { "creditCardRepaymentDeal", &KVItemDealModel::creditCardRepaymentDeal },
        { "fundDetail", &KVItemDealModel::fundDetail },
        { "fundLoanDetail", &KVItemDealModel::fundLoanDetail },
        { "mobileRechargeDeal", &KVItemDealModel::mobileRechargeDeal },
        { "licaiDeal", &KVItemDealModel::licaiDeal },
        { "moreDeal", &KVItemDealModel::moreDeal },
        { "lifePayDeal", &KVItemDealModel::lifePayDeal },
        { "transferAction", &KVItemDealModel::transferAction },
        { "campusAreaDeal", &KVItemDealModel::campusAreaDeal },
        { "hongbao", &KVItemDealModel::hongbao },
        { "bazaroGuideDeal", &KVItemDealModel::bazaroGuideDeal },
        { "onlineServiceAction", &KVItemDealModel::onlineServiceAction },
        { "newUserAreaAction", &KVItemDealModel::newUserAreaAction },
        { "stockDeal", &KVItemDealModel::stockDeal },
    };
    return operations;
}

// The click values of one item code, one for each page an item can be tapped on. The life page has
// a key of its own, while the home and all-apps pages share the key "clickno". For "cyn" that
// gives fundManager/110001 on the life page, clickno/080401 on the home page and clickno/500002 on
// the all-apps page.
struct KVWebClick {
    const char* code;
    const char* lifeKey;
    const char* lifeValue;
    const char* homeValue;
    const char* allValue;
};

// Read for web items alone. The native operations pass their own values to reportEvent, so a value
// changed here does not change there. The search stops at the first row with the code, so a second
// row for it would never be reached.
constexpr KVWebClick kWebClicks[] = {
    { "cyn", "fundManager", "110001", "080401", "500002" },
    { "shy", "changeCreditPay", "110002", "080409", "500003" },
    { "sjcz", "phoneCharge", "110003", "080404", "500006" },
    { "zz", "transfer", "110004", "080405", "500030" },
    { "xykhk", "repayment_creditcard", "110005", "080407", "500009" },
    { "qhe", "qhe", "110013", "080402", "500004" },
    { "lc", "conductFinancial", "110007", "080403", "500001" },
    { "bx", "insurance", "110015", "080417", "500023" },
    { "zc", "crowdfunding", "110018", "080420", "500012" },
    { "shjf", "lifePayment", "110006", "080410", "500005" },
    { "xyzq", "schoolService", "110016", "080418", "500008" },
    { "sjyl", "cloudToken", "110010", "080413", "500022" },
    { "kvbz", "tessaro", "110011", "080414", "500026" },
    { "mfsc", "eBook", "110012", "080415", "500025" },
    { "gp", "stock", "110019", "080421", "500014" },
    { "csykt", "cityCard", "110020", "080422", "500015" },
    { "kvk", "prepaidcard", "110021", "080423", "500016" },
    { "traintickets", "traintickets", "110023", "080424", "500017" },
    { "hongbao", "hongbao", "110022", "080406", "500010" },
    { "schoolflower", "clickno", "110025", "080426", "500019" },
    { "petrolcard", "clickno", "110026", "080427", "500027" },
    { "bustick", "clickno", "110027", "080428", "500028" },
    { "jijin", "clickno", "110028", "080429", "500020" },
    { "xinzhan", "clickno", "110029", "080430", "500029" },
    { "appointment", "clickno", "110030", "080431", "500031" },
    { "dqlc", "clickno", "110033", "080433", "500032" },
    { "cfzx", "clickno", "110032", "080434", "500033" },
    { "yydb", "clickno", "110031", "080435", "500034" },
};

} // namespace

// Objects have to be owned by a shared_ptr from the start: stockAction and onlineServiceAction
// call shared_from_this, which throws on an object without such an owner.
std::shared_ptr<KVItemDealModel> KVItemDealModel::create()
{
    return std::shared_ptr<KVItemDealModel>(new KVItemDealModel());
}

// A set recorder gets the pair in addition to the data collection, not in its place. The
// collection takes keys and values as parallel arrays, here of one entry each.
void KVItemDealModel::reportClick(const std::string& key, const std::string& value)
{
    if (auto& recorder = itemDealRecorder())
        recorder(key, value);
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", platform::Value::array({ key }), platform::Value::array({ value }));
}

void KVItemDealModel::setEventRecorder(EventRecorder recorder)
{
    itemDealRecorder() = std::move(recorder);
}

bool KVItemDealModel::hasOperation(const std::string& name)
{
    return itemDealOperations().count(name) > 0;
}

// An unknown name is ignored without a sign to the caller; hasOperation tells beforehand whether a
// name would run.
void KVItemDealModel::runOperation(const std::string& name)
{
    auto found = itemDealOperations().find(name);
    if (found != itemDealOperations().end())
        (this->*(found->second))();
}

// Dispatching

void KVItemDealModel::itemDealWithDto(const KVHomeItemDTO& item,
    const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType)
{
    // Stored before anything else, because the reporting and opening methods below read the page
    // and the tag from these fields.
    viewController_ = viewController;
    vcType_ = vCType;
    lastSelectedHomeItemType_ = item.appFunctionCode;
    const std::string& code = item.appFunctionCode;
    // "lc" stays native even when the configuration marks it as a web item. With joinType "1" it
    // skips this branch and the network check, and then runs its function from the table, which
    // switches a tab.
    if (item.joinType == "1" && code != "lc") {
        touchH5IconSSI(code);
        // The guide has a native page, so a web item with exactly its address opens that page
        // instead of the web container.
        if (item.contentUrlStr == KVHomePageSettings::bazaroGuideURL())
            bazaroGuideDeal();
        else
            openWebAddress(item.contentUrlStr);
        return;
    }
    // "lc" and "more" lead to pages inside the app and so pass without a network. For other codes
    // the tap ends here, even when there is no tab bar whose view could show the message.
    if (!KVNetworkStatusManager::sharedInstance().isReachable() && code != "lc" && code != "more") {
        auto page = viewController_.lock();
        auto tabBar = page ? page->tabBarController() : nullptr;
        if (tabBar)
            presentSheet(tabBar->view(), kNoNetworkText);
        return;
    }
    if (itemDealIsHandled(code) && hasOperation(item.appFunction))
        runOperation(item.appFunction);
}

void KVItemDealModel::itemDealWithAppFunction(const std::string& appFunction,
    const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType)
{
    // Runs by name alone: the web branch, the network check and the code list of itemDealWithDto
    // do not apply, and lastSelectedHomeItemType_ keeps the value of the tap before.
    viewController_ = viewController;
    vcType_ = vCType;
    runOperation(appFunction);
}

void KVItemDealModel::itemDealWithDtoJS(const std::vector<std::shared_ptr<KVHomeItemDTO>>& items,
    long indexPath, const std::shared_ptr<platform::ui::ViewController>& viewController,
    const std::string& vCType)
{
    // Tested left to right, so the list is not read at a bad index: with 3 items, -1 and 3 stop at
    // the range tests, and an empty pointer at 0 to 2 stops at the last one.
    if (indexPath < 0 || indexPath >= static_cast<long>(items.size()) || !items[indexPath])
        return;
    itemDealWithDto(*items[static_cast<std::size_t>(indexPath)], viewController, vCType);
}

void KVItemDealModel::updateFuctionItemDAOWithDTO(const KVHomeItemDTO& item)
{
    if (item.cornerImageUrlStr.empty())
        return;
    auto& corners = KVItemCornerDTOManager::shareInstance();
    // A picture already remembered causes no write. A new picture under the same code fails the
    // query, and the insert then replaces the code's old digest.
    if (!corners.queryDataWithFunctionCode(item.appFunctionCode, item.cornerImageUrlStr))
        corners.insertDataWithFunctionCode(item.appFunctionCode, item.cornerImageUrlStr);
}

void KVItemDealModel::touchH5IconSSI(const std::string& code)
{
    // Web clicks are reported for the three known pages only; reportEvent, in contrast, also
    // accepts other tags.
    const bool life = vcType_ == kLifePageTag;
    if (!life && vcType_ != kHomePageTag && vcType_ != kAllAppsPageTag)
        return;
    // A code without a row falls out of the loop and reports nothing.
    for (const auto& click : kWebClicks) {
        if (code != click.code)
            continue;
        if (life)
            reportClick(click.lifeKey, click.lifeValue);
        else
            reportClick("clickno", vcType_ == kHomePageTag ? click.homeValue : click.allValue);
        return;
    }
}

// Picks the value that belongs to the page the tap came from. A tag that is none of the three
// pages is taken as the value itself: with "123456" as the tag, clickno/123456 is sent. An empty
// or null-like tag sends nothing.
void KVItemDealModel::reportEvent(const Event& event) const
{
    if (vcType_ == kLifePageTag)
        reportClick(event.lifeKey, event.lifeValue);
    else if (vcType_ == kHomePageTag)
        reportClick("clickno", event.homeValue);
    else if (vcType_ == kAllAppsPageTag)
        reportClick("clickno", event.allValue);
    else if (!vcType_.empty() && vcType_ != "null" && vcType_ != "(null)")
        reportClick("clickno", vcType_);
}

// Opening pages

void KVItemDealModel::pushPage(const std::shared_ptr<platform::ui::ViewController>& page) const
{
    // A page that has gone, one outside a navigation controller and an empty new page all end the
    // same way: nothing is pushed and no message is shown.
    auto source = viewController_.lock();
    auto navigation = source ? source->navigationController() : nullptr;
    if (!page || !navigation)
        return;
    navigation->pushViewController(page, true);
}

void KVItemDealModel::pushNamedPage(const std::string& className) const
{
    // The names must be registered before makePage can look one up.
    KVNeighbourPages::registerAll();
    pushPage(KVPageClassRegistry::makePage(className));
}

void KVItemDealModel::openWebAddress(const std::string& address) const
{
    // The scheme tests match at the very start, so a leading blank would otherwise send a web
    // address down the route branch.
    const std::string trimmed = platform::Text::trimmed(address);
    // A server's address opens in the web container only over https or http; an address of the app's
    // own routes goes to the route registry; anything else opens nothing.
    if (trimmed.rfind("https://", 0) == 0 || trimmed.rfind("http://", 0) == 0) {
        KVFeatureWebPages::registerAll();
        pushPage(KVWebViewController::initWithUrl(trimmed));
        return;
    }
    auto url = platform::net::URL::parse(trimmed);
    auto source = viewController_.lock();
    // All three are needed: an address that parses, a page to start from and a route that takes
    // the address. Otherwise the tap has no effect.
    if (!url || !source || !ZtRoutes::canRouteURL(url))
        return;
    ZtRouteParameters parameters;
    // The route handler gets no page from the address itself, so the page of the tap travels along
    // as a parameter.
    parameters.setController("sourceViewController", source);
    ZtRoutes::routeURL(url, parameters);
}

void KVItemDealModel::showSheet(const std::string& text) const
{
    if (auto page = viewController_.lock())
        presentSheet(page->view(), text);
}

// The operations

void KVItemDealModel::creditCardRepaymentDeal()
{
    // The four texts are the life key, then the life, home and all-apps values, in the order of a
    // KVWebClick row. Reporting comes first here and in the operations like it, so the click
    // counts even when no page can be pushed.
    reportEvent({ "repayment_creditcard", "110005", "080407", "500009" });
    pushNamedPage(kCreditCardRepaymentPage);
}

void KVItemDealModel::fundDetail()
{
    reportEvent({ "fundManager", "110001", "080401", "500002" });
    pushNamedPage("KVFundHomeViewController");
}

void KVItemDealModel::fundLoanDetail()
{
    reportEvent({ "changeCreditPay", "110002", "080409", "500003" });
    pushNamedPage("KVFundLoanRootViewController");
}

void KVItemDealModel::mobileRechargeDeal()
{
    reportEvent({ "phoneCharge", "110003", "080404", "500006" });
    pushNamedPage(kMobileRechargePage);
}

void KVItemDealModel::licaiDeal()
{
    reportEvent({ "conductFinancial", "110007", "080403", "500001" });
    // Nothing is pushed here: the page is used to reach its tab bar, and the selection moves to
    // index 1.
    auto source = viewController_.lock();
    auto tabBar = source ? source->tabBarController() : nullptr;
    if (!tabBar)
        return;
    tabBar->setSelectedIndex(1);
    // The shell's custom bar follows the selection through its delegate call.
    if (auto delegate = tabBar->delegate(); delegate && tabBar->selectedViewController())
        delegate->didSelectViewController(*tabBar, *tabBar->selectedViewController());
}

void KVItemDealModel::moreDeal()
{
    // Sent with one fixed value and without looking at the tag, so the event is the same from
    // whichever page it starts.
    reportClick("clickno", "080432");
    pushPage(KVAllAppItemViewController::create());
}

void KVItemDealModel::lifePayDeal()
{
    reportEvent({ "lifePayment", "110006", "080410", "500005" });
    pushNamedPage(kLifePayHistoryPage);
}

void KVItemDealModel::transferAction()
{
    reportEvent({ "transfer", "110004", "080405", "500030" });
    pushNamedPage("TransferAccountsHomepageViewController");
}

void KVItemDealModel::campusAreaDeal()
{
    reportEvent({ "schoolService", "110016", "080418", "500008" });
    pushNamedPage(kCampusAreaPage);
}

void KVItemDealModel::hongbao()
{
    reportEvent({ "clickno", "110022", "080406", "500010" });
    auto source = viewController_.lock();
    // This page is opened through its route instead of a class name, so the checks that pushPage
    // makes for the others are made here.
    if (source && source->navigationController())
        KVRoutes::pushViewControllerWithRoutesUrl(kRedPaperHomeURL, {}, source->navigationController(), true);
}

void KVItemDealModel::bazaroGuideDeal()
{
    reportEvent({ "tessaro", "110011", "080414", "500026" });
    pushPage(BazaroGuideViewController::initWithUrl(KVHomePageSettings::bazaroGuideURL()));
}

void KVItemDealModel::newUserAreaAction()
{
    // No click event is sent on this path.
    pushNamedPage(kNewUserAreaPage);
}

// Signed-in users go straight to stockAction; others are sent through the login first. The click
// is reported inside stockAction, so a login that is given up counts no click.
void KVItemDealModel::stockDeal()
{
    auto source = viewController_.lock();
    if (!source)
        return;
    if (UserCenter::defaultCenter().isLogined()) {
        stockAction();
        return;
    }
    // A cancelled login starts nothing.
    std::weak_ptr<KVItemDealModel> weak = weak_from_this();
    // The block holds the dispatcher weakly, so a waiting login does not keep it alive. If it has
    // been released by then, lock() gives null and the kit is not started.
    loginWithFinishBlock(
        source,
        [weak](bool signedIn) {
            auto self = weak.lock();
            if (self && signedIn)
                self->stockAction();
        },
        nullptr);
}

void KVItemDealModel::stockAction()
{
    // Looked up again instead of being handed over, because the page may have gone while the login
    // was open.
    auto source = viewController_.lock();
    if (!source)
        return;
    // Covers the page while the kit is prepared; the matching removal at the end must name the
    // same view.
    displayImageGifOverFlowView(source->view());
    auto& kit = StockKitEntry::sharedEntry();
    kit.initAppSide();
    StockKitEntry::setLogMask(1);
    reportEvent({ "stock", "110019", "080421", "500014" });

    StockKitStartRequest request;
    request.keyWindow = platform::ui::Application::shared().keyWindow();
    request.navigationController = source->navigationController();
    // The kit holds the dispatcher while it runs: its hooks call back into it at any time.
    request.hook = shared_from_this();
    request.appCode = "3400";
    // The record may be missing, in which case the three account fields below are sent as empty
    // texts.
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // The first StockInfo text names the columns (code, name, market), and the bar-separated texts
    // after it follow that order.
    request.info = platform::Value::dictionary({
        { "BlackTitle", platform::Value::array({ "1" }) },
        { "StockInfo",
            platform::Value::array({ "代码|名称|市场", "600600|青岛啤酒|4353", "600601|青岛啤酒|4353" }) },
        { "PluMoraAccount", record ? record->qavAccoutNO() : std::string() },
        { "PluMoraName", record ? record->logonId() : std::string() },
        { "PhoneNum", record ? record->isBindMobile() : std::string() },
    });
    kit.start(std::move(request));
    // Keeps the device from dimming and locking through inactivity from here on.
    platform::ui::Application::shared().setIdleTimerDisabled(true);
    removeImageGifOverFlowView(source->view());
}

void KVItemDealModel::callNativeShare(
    const platform::Value& items, const std::shared_ptr<platform::ui::ViewController>&)
{
    // Reads one argument leniently: no array, too short an array or an entry that is no text gives
    // an empty text. An array of two texts thus yields title and content, with link and type
    // empty, and ends in the last branch below.
    auto text = [&](std::size_t index) {
        if (!items.isArray() || index >= items.arrayItems().size())
            return std::string();
        const auto& value = items.arrayItems()[index];
        return value.isString() ? value.string() : std::string();
    };
    const std::string title = text(0);
    const std::string content = text(1);
    const std::string link = text(2);
    const std::string type = text(3);
    auto& share = ShareKit::sharedInstance();
    // The share object is a single shared one, so title, content, image and link are set anew for
    // each call, empty ones included, before a way is chosen.
    share.setTitle(title);
    share.setContent(content);
    share.setImageName(kShareImageName);
    share.setUrl(link);
    if (type == "0") {
        share.chooseShareWay(0);
    } else if (type == "1") {
        share.chooseShareWay(1);
    } else {
        // Taken for any type other than "0" and "1", an absent one too. This way carries the link
        // inside the content, joined without a separator: "abc" and "xyz" become "abcxyz".
        share.setContent(content + link);
        share.setImageName(kShareImageName);
        share.chooseShareWay(2);
    }
}

void KVItemDealModel::callCloudOpenAccount(
    const platform::Value& items, const std::shared_ptr<platform::ui::ViewController>& page)
{
    // The page handed in is the one used, not the stored one, so this works without an earlier
    // tap. Without a page there is nothing to present on, and the engine is not started.
    if (!page)
        return;
    OpenAccountEngine::sharedEngine().start();
    std::string firm;
    // Anything but a text in first place leaves the firm empty, and the parameters are then built
    // for an empty name.
    if (items.isArray() && !items.arrayItems().empty() && items.arrayItems()[0].isString())
        firm = items.arrayItems()[0].string();
    // The channel address, key and user id are the same settings the web pages' account opening uses.
    auto request = KVCloudOpenAccountKit::parametersForSecName(firm);
    auto entry = OpenAccountEntryViewController::create(std::move(request));
    entry->setStatusBarBackgroundColor(platform::gfx::Color::whiteColor());
    entry->setStatusBarStyle(0);
    page->presentViewController(entry, true);
}

void KVItemDealModel::onlineServiceAction()
{
    // Reported before the hours are checked, so a tap outside them counts as well.
    reportEvent({ "CustomerService", "110024", "080425", "500011" });
    if (!isBetweenFromHour(9, 22)) {
        showSheet(kServiceHoursText);
        return;
    }
    auto source = viewController_.lock();
    if (!source)
        return;
    // Both reply blocks have to take this activity view off again, otherwise it would stay over
    // the page.
    displayOverFlowActivityView(source->view());
    // The page is held weakly and the dispatcher strongly: a page closed during the request can be
    // released, while the dispatcher lives until the reply. A reply for a page that has gone is
    // dropped.
    std::weak_ptr<platform::ui::ViewController> weakPage = source;
    auto self = shared_from_this();
    OnlineServiceIntelligentService::getB2CStatusWithSuccess(
        [self, weakPage](const platform::Value& reply) {
            auto page = weakPage.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page->view());
            // Compared as text, with a missing code turned into an empty one. An empty code, like
            // any code besides "1" and "0", ends with kNoChannelText.
            const std::string code = reply["code"].isNull() ? std::string() : reply["code"].description();
            if (code == "1")
                self->pushNamedPage("KVArtificialServiceViewController");
            else if (code == "0")
                self->showSheet(kNoAgentText);
            else
                self->showSheet(kNoChannelText);
        },
        [self, weakPage](const std::string&, const std::string&) {
            auto page = weakPage.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page->view());
            self->showSheet(kServiceFailedText);
        });
}

// Time and the securities kit

double KVItemDealModel::getCustomDateWithHour(long hour)
{
    // Gives the given hour of the current day in seconds since 1970. Year, month and day come from
    // now, and the rest is set: called at 14:37 with 9, it returns the time of today's 09:00:00.
    platform::Calendar calendar;
    auto today = calendar.components(platform::Date::now());
    platform::DateComponents at;
    at.year = today.year;
    at.month = today.month;
    at.day = today.day;
    at.hour = static_cast<int>(hour);
    at.minute = 0;
    at.second = 0;
    auto date = calendar.date(at);
    // A date the calendar cannot build counts as 0, a moment long past for the comparison in
    // isBetweenFromHour.
    return date ? date->timeIntervalSince1970() : 0;
}

bool KVItemDealModel::isBetweenFromHour(long fromHour, long toHour) const
{
    const double now = platform::Date::now().timeIntervalSince1970();
    // Both ends are excluded: for 9 to 22, 21:59:59 is inside and 22:00:00 is not. Both hours fall
    // on the same day, so a span over midnight such as 22 to 6 is never met.
    const bool between = now > getCustomDateWithHour(fromHour) && now < getCustomDateWithHour(toHour);
    if (between)
        PLATFORM_LOG_DEBUG("该时间在 %ld:00-%ld:00 之间！", fromHour, toHour);
    return between;
}

// Called by the securities kit through the hook set in stockAction. It acts on two keys of the
// parameters: leaving the kit, and the trade login. The first argument is not used.
void KVItemDealModel::callback(const platform::Value&, const platform::Value& params)
{
    if (!params.isDictionary())
        return;
    // The entries are walked instead of looked up because the leave key is matched without regard
    // to case, which a direct lookup by key could not do.
    for (const auto& [key, value] : params.dictionaryItems()) {
        const std::string lowered = platform::Text::lowercase(key);
        if (lowered == platform::Text::lowercase(kStockLeaveKey)) {
            // The tab bar's popToLicaiFromStock: the shown tab back to its root, then the wealth tab.
            auto source = viewController_.lock();
            auto tabBar = source ? source->tabBarController() : nullptr;
            if (!tabBar)
                return;
            // The shown tab need not be a navigation controller. If it is not, the cast gives
            // null, the pop is skipped and the tab still changes.
            auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                tabBar->selectedViewController());
            // Has to come before the selection moves, since afterwards selectedViewController
            // would name a different tab.
            if (navigation)
                navigation->popToRootViewControllerAnimated(false);
            tabBar->setSelectedIndex(1);
            if (auto delegate = tabBar->delegate(); delegate && tabBar->selectedViewController())
                delegate->didSelectViewController(*tabBar, *tabBar->selectedViewController());
            // Leaving ends the whole call, so entries after this key are not looked at.
            return;
        }
        // Unlike the leave key, this one must match in case, and its value must be a dictionary.
        if (key == kStockTradeLoginKey && value.isDictionary()) {
            // The trade login carries account data: its keys only go to the log.
            for (const auto& entry : value.dictionaryItems())
                PLATFORM_LOG_DEBUG("===============%s", entry.first.c_str());
        }
    }
}
