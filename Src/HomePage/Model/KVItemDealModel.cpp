#include "Src/HomePage/Model/KVItemDealModel.h"

#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"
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
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/Neighbours/OnlineServiceIntelligentService.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <array>
#include <map>
#include <string_view>

namespace {

constexpr const char* kHomePageTag = "homePageVC";
constexpr const char* kLifePageTag = "lifeHomePageVC";
constexpr const char* kAllAppsPageTag = "allApplicationVC";

KVItemDealModel::EventRecorder& itemDealRecorder()
{
    static KVItemDealModel::EventRecorder recorder;
    return recorder;
}

// The native codes the dispatcher acts on.
constexpr std::array<std::string_view, 14> kHandledCodes = { "shy", "sjcz", "zz", "xykhk", "lc", "shjf",
    "xyzq", "sjyl", "kvbz", "gp", "customerService", "hongbao", "more", "xrlq" };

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
    static const std::map<std::string, ItemOperation> operations {
        { "creditCardRepaymentDeal", &KVItemDealModel::creditCardRepaymentDeal },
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

struct KVWebClick {
    const char* code;
    const char* lifeKey;
    const char* lifeValue;
    const char* homeValue;
    const char* allValue;
};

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

std::shared_ptr<KVItemDealModel> KVItemDealModel::create()
{
    return std::shared_ptr<KVItemDealModel>(new KVItemDealModel());
}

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
    viewController_ = viewController;
    vcType_ = vCType;
    lastSelectedHomeItemType_ = item.appFunctionCode;
    const std::string& code = item.appFunctionCode;
    if (item.joinType == "1" && code != "lc") {
        touchH5IconSSI(code);
        if (item.contentUrlStr == KVHomePageSettings::bazaroGuideURL())
            bazaroGuideDeal();
        else
            openWebAddress(item.contentUrlStr);
        return;
    }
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
    viewController_ = viewController;
    vcType_ = vCType;
    runOperation(appFunction);
}

void KVItemDealModel::itemDealWithDtoJS(const std::vector<std::shared_ptr<KVHomeItemDTO>>& items,
    long indexPath, const std::shared_ptr<platform::ui::ViewController>& viewController,
    const std::string& vCType)
{
    if (indexPath < 0 || indexPath >= static_cast<long>(items.size()) || !items[indexPath])
        return;
    itemDealWithDto(*items[static_cast<std::size_t>(indexPath)], viewController, vCType);
}

void KVItemDealModel::updateFuctionItemDAOWithDTO(const KVHomeItemDTO& item)
{
    if (item.cornerImageUrlStr.empty())
        return;
    auto& corners = KVItemCornerDTOManager::shareInstance();
    if (!corners.queryDataWithFunctionCode(item.appFunctionCode, item.cornerImageUrlStr))
        corners.insertDataWithFunctionCode(item.appFunctionCode, item.cornerImageUrlStr);
}

void KVItemDealModel::touchH5IconSSI(const std::string& code)
{
    const bool life = vcType_ == kLifePageTag;
    if (!life && vcType_ != kHomePageTag && vcType_ != kAllAppsPageTag)
        return;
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
    auto source = viewController_.lock();
    auto navigation = source ? source->navigationController() : nullptr;
    if (!page || !navigation)
        return;
    navigation->pushViewController(page, true);
}

void KVItemDealModel::pushNamedPage(const std::string& className) const
{
    KVNeighbourPages::registerAll();
    pushPage(KVPageClassRegistry::makePage(className));
}

void KVItemDealModel::openWebAddress(const std::string& address) const
{
    const std::string trimmed = platform::Text::trimmed(address);
    // A server's address opens in the web container only over https or http; an address of the app's
    // own routes goes to the route registry; anything else opens nothing.
    if (trimmed.rfind("https://", 0) == 0 || trimmed.rfind("http://", 0) == 0) {
        auto page = KVNeighbourPages::page("KVWebViewController");
        if (page)
            page->setAddress(trimmed);
        pushPage(page);
        return;
    }
    auto url = platform::net::URL::parse(trimmed);
    auto source = viewController_.lock();
    if (!url || !source || !ZtRoutes::canRouteURL(url))
        return;
    ZtRouteParameters parameters;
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
    reportEvent({ "repayment_creditcard", "110005", "080407", "500009" });
    pushPage(KVCreditCardRootViewController::create());
}

void KVItemDealModel::fundLoanDetail()
{
    reportEvent({ "changeCreditPay", "110002", "080409", "500003" });
    pushNamedPage("KVFundLoanRootViewController");
}

void KVItemDealModel::mobileRechargeDeal()
{
    reportEvent({ "phoneCharge", "110003", "080404", "500006" });
    pushNamedPage("PLMMobileRechargeViewController");
}

void KVItemDealModel::licaiDeal()
{
    reportEvent({ "conductFinancial", "110007", "080403", "500001" });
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
    reportClick("clickno", "080432");
    pushPage(KVAllAppItemViewController::create());
}

void KVItemDealModel::lifePayDeal()
{
    reportEvent({ "lifePayment", "110006", "080410", "500005" });
    pushPage(LifePayHistoryViewController::create());
}

void KVItemDealModel::transferAction()
{
    reportEvent({ "transfer", "110004", "080405", "500030" });
    pushNamedPage("TransferAccountsHomepageViewController");
}

void KVItemDealModel::campusAreaDeal()
{
    reportEvent({ "schoolService", "110016", "080418", "500008" });
    pushNamedPage("CampusAreaViewController");
}

void KVItemDealModel::hongbao()
{
    reportEvent({ "clickno", "110022", "080406", "500010" });
    auto source = viewController_.lock();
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
    pushNamedPage("KVNewUserAreaViewController");
}

void KVItemDealModel::stockDeal()
{
    auto source = viewController_.lock();
    if (!source)
        return;
    if (UserCenter::defaultCenter().isLogined()) {
        stockAction();
        return;
    }
    auto self = shared_from_this();
    loginWithFinishBlock(
        source,
        [self](bool signedIn) {
            if (signedIn)
                self->stockAction();
        },
        nullptr);
}

void KVItemDealModel::stockAction()
{
    // The securities kit is an outside firm's; its stand-in page receives the hand-over.
    reportEvent({ "stock", "110019", "080421", "500014" });
    pushNamedPage("KVStockKitViewController");
}

void KVItemDealModel::onlineServiceAction()
{
    reportEvent({ "CustomerService", "110024", "080425", "500011" });
    if (!isBetweenFromHour(9, 22)) {
        showSheet(kServiceHoursText);
        return;
    }
    auto source = viewController_.lock();
    if (!source)
        return;
    displayOverFlowActivityView(source->view());
    std::weak_ptr<platform::ui::ViewController> weakPage = source;
    auto self = shared_from_this();
    OnlineServiceIntelligentService::getB2CStatusWithSuccess(
        [self, weakPage](const platform::Value& reply) {
            auto page = weakPage.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page->view());
            const std::string code = reply["code"].isNull() ? std::string() : reply["code"].description();
            if (code == "1")
                self->pushNamedPage("KVArtificialServiceViewController");
            else if (code == "0")
                self->showSheet(kNoAgentText);
            else
                self->showSheet(kNoChannelText);
        },
        [self, weakPage](long, const std::string&) {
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
    return date ? date->timeIntervalSince1970() : 0;
}

bool KVItemDealModel::isBetweenFromHour(long fromHour, long toHour) const
{
    const double now = platform::Date::now().timeIntervalSince1970();
    const bool between = now > getCustomDateWithHour(fromHour) && now < getCustomDateWithHour(toHour);
    if (between)
        PLATFORM_LOG_DEBUG("该时间在 %ld:00-%ld:00 之间！", fromHour, toHour);
    return between;
}

void KVItemDealModel::callback(const platform::Value&, const platform::Value& params)
{
    if (!params.isDictionary())
        return;
    for (const auto& [key, value] : params.dictionaryItems()) {
        const std::string lowered = platform::Text::lowercase(key);
        if (lowered == platform::Text::lowercase(kStockLeaveKey)) {
            auto source = viewController_.lock();
            auto tabBar = source ? source->tabBarController() : nullptr;
            if (!tabBar)
                return;
            auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                tabBar->selectedViewController());
            if (navigation)
                navigation->popToRootViewControllerAnimated(false);
            tabBar->setSelectedIndex(1);
            if (auto delegate = tabBar->delegate(); delegate && tabBar->selectedViewController())
                delegate->didSelectViewController(*tabBar, *tabBar->selectedViewController());
            return;
        }
        if (lowered == platform::Text::lowercase(kStockTradeLoginKey) && value.isDictionary()) {
            // The trade login carries account data: its keys only go to the log.
            for (const auto& entry : value.dictionaryItems())
                PLATFORM_LOG_DEBUG("===============%s:<%zu characters>", entry.first.c_str(),
                    static_cast<std::size_t>(platform::Text::length(entry.second.description())));
        }
    }
}
