/*
 * Registers the functions a web page may call on the app and carries them out: navigation bar
 * buttons, app units, sharing, device data, identity checks. jsBridgeEngineStart sets the device
 * kind and, given a bridge, registers the handlers; from then on calls arrive with their data and
 * act on the page object. Guarded handlers first check the sending frame and its host. Answers go
 * back by calling named functions in the page, not through the bridge's response callback. Bar
 * buttons rely on callBackStr_ and moreView_, written when a page sends its buttons and read at a
 * tap.
 */
#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"
#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Encryption.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Fund/Model/FundEntries.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Src/UIWebView/KVCloudOpenAccountKit.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVJSButtonsDTO.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/UIWebView/KVWebViewProvider.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "Platform/Foundation/ValueText.h"

using namespace platform;

namespace {

std::string kvBridgeText(const Value& value)
{
    return platform::textOrNonBoolNumber(value);
}

// The route keys of the units a page opens through the router.
const char* kvBridgeRouteKey(const std::string& unit)
{
    // Names are compared whole and case counts. A unit added here is opened by the router alone,
    // since openUnit returns after a match.
    static const std::pair<const char*, const char*> table[] = {
        { "ShuoYue", "shy" },
        { "MobileRecharge", "sjcz" },
        { "LifePayment", "shjf" },
        { "TransferAccounts", "zz" },
        { "CreditCardPayment", "xykhk" },
        { "CampusOneCard", "xyzq" },
        { "OnlineService", "customerService" },
    };
    for (const auto& [name, key] : table)
        if (unit == name)
            return key;
    return nullptr;
}

// Units that open cards, accounts or the account-opening kit: only for allow-listed pages.
bool kvBridgeIsSensitiveUnit(const std::string& unit)
{
    // Exact names, so "PlumoraAccount" does not cover "PlumoraAccount.Recharge"; each guarded unit
    // needs its own entry. "TransferAccounts" is a router unit yet is listed too, as the openUnit
    // handler checks the name before either way of opening.
    return unit == "BindCard" || unit == "PlumoraAccount" || unit == "PlumoraAccount.Recharge"
        || unit == "TransferAccounts.Plumora" || unit == "TransferAccounts.BankCard"
        || unit == "TransferAccounts";
}

} // namespace

bool KVWebViewController::pageHostIsTrusted(const net::URL& senderDocument)
{
    // The whole address is passed, not the host alone, because the scheme decides too: a listed
    // host over plain HTTP is refused.
    return KVWebSettings::isTrustedPageAddress(senderDocument.absoluteString());
}

// The device id is encrypted under the device info key and sent as "uuid"; "imei" is a fixed empty
// text. If encryption gives no value the record is still built, with an empty "uuid".
std::string KVWebViewController::deviceInfoJSON()
{
    std::string deviceId = InsureValidate::keychainDevice();
    Value record = Value::dictionary({
        { "vendor", Value("iPhone") },
        { "imei", Value("") },
        { "model", Value(KVSystemInfo::platform()) },
        { "uuid", Value(AES128Encrypt(deviceId, KVWebSettings::deviceInfoKey()).value_or("")) },
    });
    return record.toJSON();
}

// Encrypts twice. The device id is first encrypted with the licence password and the salt, then
// placed in a query-like text with version, channel and a 14-digit time stamp, and that whole text
// is encrypted with the licence key. A failed first step leaves "mobileLicense=" without a value;
// a failed second step gives the empty text.
std::string KVWebViewController::encryptedDeviceLicence()
{
    std::string licence = CryptoUtil::encryptString(
        InsureValidate::keychainDevice(), KVWebSettings::deviceLicencePassword(), KVCryptoSettings::pbeSalt())
                              .value_or("");
    std::string stamp = DateFormatter::string(Date::now(), "yyyyMMddHHmmss");
    std::string text = "appVersion=" + KVSystemInfo::appVersion() + "&channel=1&mobileLicense=" + licence
        + "&timstamp=" + stamp;
    return AES128Encrypt(text, KVWebSettings::deviceLicenceKey()).value_or("");
}

void KVWebViewController::jsBridgeEngineStart()
{
    // Set before the bridge test, so deviceKind_ has a value even for a page without a bridge.
    // Whatever is neither iPad nor iPod counts as an iPhone.
    if (KVSystemInfo::checkDevice("iPad"))
        deviceKind_ = "iPad";
    else if (KVSystemInfo::checkDevice("iPod"))
        deviceKind_ = "iPod";
    else
        deviceKind_ = "iPhone";
    if (!jsBridge())
        return;
    registerPageHandlers();
}

// The handlers registered here reach the page through a weak pointer, so a call arriving after the
// page is gone does nothing and the handlers do not keep the page alive. The last argument given
// to handler() says whether the call is guarded.
void KVWebViewController::registerPageHandlers()
{
    using Respond = ui::WebViewJavascriptBridge::ResponseCallback;
    auto bridge = jsBridge();
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    auto handler = [weakSelf](std::function<void(KVWebViewController&, const Value&)> body, bool sensitive) {
        return [weakSelf, body = std::move(body), sensitive](
                   const Value& data, Respond, const ui::WebView::ScriptMessageSender& sender) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Checked at every call against the document that sent it, so a page that has moved on
            // to another host is judged anew. A frame inside an allowed page is refused too, even
            // if its own host is listed.
            if (sensitive && (!sender.mainFrame || !pageHostIsTrusted(sender.documentURL))) {
                PLATFORM_LOG_TEXT(
                    LogFlag::Warning, "bridge call of a page outside the allowed hosts refused");
                return;
            }
            body(*self, data);
        };
    };

    // The payment component's handlers, on this page's bridge: the component checks the sender, and its
    // payments report to this page's result operations.
    KvpaySDK::attachSDKToWebView(webView(), std::static_pointer_cast<VAZUdoVADDelegate>(sharedWebPage()),
        std::static_pointer_cast<ui::WebViewDelegate>(sharedWebPage()));

    // "buttonItems" is JSON text inside the call's data, so it needs a parse of its own; text that
    // does not parse leaves the bar unchanged.
    bridge->registerHandler("showRightButtons",
        handler(
            [](KVWebViewController& page, const Value& data) {
                auto parsed = Value::fromJSON(kvBridgeText(data["buttonItems"]));
                if (parsed)
                    page.addNavRightButton(*parsed);
            },
            false));
    bridge->registerHandler(
        "callRealName", handler([](KVWebViewController& page, const Value&) { page.callRealName(); }, true));
    bridge->registerHandler(
        "closeWebView", handler([](KVWebViewController& page, const Value&) { page.closeWebView(); }, false));
    bridge->registerHandler("callNativeShare",
        handler(
            [](KVWebViewController& page, const Value& data) {
                PLATFORM_LOG_TEXT(LogFlag::Debug, "data = " + data.description());
                if (data.isDictionary())
                    page.webViewCallshare(data);
            },
            false));
    bridge->registerHandler("toHomeActivity",
        handler(
            [](KVWebViewController& page, const Value&) {
                if (auto navigation = page.navigationController())
                    navigation->popToRootViewControllerAnimated(true);
            },
            false));
    bridge->registerHandler("openLinkInSafari",
        handler(
            [](KVWebViewController&, const Value& data) {
                std::string address = kvBridgeText(data["url"]);
                auto url = net::URL::parse(address);
                // Only web addresses leave for the browser; other schemes could start anything.
                if (url && (url->scheme() == "http" || url->scheme() == "https"))
                    ui::Application::shared().openURL(address);
            },
            false));
    // Not built with handler(), because whether the call is guarded depends on the unit name in
    // the data. Refused calls return before the unit opens, and the click event is recorded after
    // it.
    bridge->registerHandler(
        "openUnit", [weakSelf](const Value& data, Respond, const ui::WebView::ScriptMessageSender& sender) {
            auto page = weakSelf.lock();
            if (!page)
                return;
            PLATFORM_LOG_TEXT(LogFlag::Debug, "openUnitData = " + data.description());
            if (!data.isDictionary())
                return;
            std::string unit = kvBridgeText(data["unitName"]);
            if (kvBridgeIsSensitiveUnit(unit)
                && (!sender.mainFrame || !pageHostIsTrusted(sender.documentURL)))
                return;
            page->openUnit(unit, kvBridgeText(data["data"]));
            if (unit == "OnlineService")
                VQXIOSKVDataCollection::CustomEventCollection(
                    "click", Value::array({ Value("clickno") }), Value::array({ Value("990000") }));
        });
    bridge->registerHandler("gotoPlumoraBalance",
        handler(
            [](KVWebViewController& page, const Value&) { page.pushNamedPage("KVBanlanceViewController"); },
            true));
    bridge->registerHandler("syncCookie",
        handler(
            [](KVWebViewController& page, const Value&) {
                // Each cookie goes back under its own domain only; none is copied onto the page's host.
                auto& storage = net::HTTPCookieStorage::shared();
                for (const auto& cookie : storage.cookiesForURL(page.webView()->request().url()))
                    storage.setCookie(cookie);
            },
            true));
    bridge->registerHandler("pushToNext",
        handler([](KVWebViewController& page,
                    const Value& data) { page.pushViewControllerNextUrl(kvBridgeText(data["nextUrl"])); },
            false));
    bridge->registerHandler("getIMEI",
        handler([](KVWebViewController& page,
                    const Value&) { page.callPageFunction("getDeviceId", InsureValidate::keychainDevice()); },
            true));
    bridge->registerHandler("getDeviceModel",
        handler([](KVWebViewController& page,
                    const Value&) { page.callPageFunction("getDeviceModelResult", page.deviceKind_); },
            false));
    bridge->registerHandler("getDeviceInfo",
        handler([](KVWebViewController& page,
                    const Value&) { page.callPageFunction("receiveDeviceInfo", deviceInfoJSON()); },
            true));
    // Calls the same page function as getIMEI, but with the encrypted licence in place of the
    // plain device id, so a page tells them apart by which handler it called.
    bridge->registerHandler("getIMEIByEncrypt",
        handler([](KVWebViewController& page,
                    const Value&) { page.callPageFunction("getDeviceId", encryptedDeviceLicence()); },
            true));
    // These two calls change nothing on screen yet: each registers one more handler, for
    // "updateTitle" and "showRightButtonMenu".
    updateTitle();
    showRightButtonMenu();
    bridge->registerHandler("callCloudOpenAccountService",
        handler(
            [](KVWebViewController& page, const Value& data) {
                page.callCloudOpenAccountServiceWithSecName(kvBridgeText(data["jsonString"]));
            },
            true));
}

void KVWebViewController::updateTitle()
{
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    jsBridge()->registerHandler("updateTitle", [weakSelf](const Value& data, auto) {
        auto self = weakSelf.lock();
        std::string title = kvBridgeText(data["jsonString"]);
        // An empty title is ignored, so a call without "jsonString" keeps the present one.
        if (self && !title.empty())
            self->navigationItem()->setTitle(title);
    });
}

void KVWebViewController::showRightButtonMenu()
{
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    jsBridge()->registerHandler("showRightButtonMenu", [weakSelf](const Value& data, auto) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto parsed = Value::fromJSON(kvBridgeText(data["buttonItems"]));
        if (!parsed || !parsed->isArray())
            return;
        // The number of buttons picks the form of the bar: two or more become a menu, one becomes
        // a plain button, and an empty array leaves the bar as it is.
        if (parsed->size() > 1) {
            self->navigationItem()->setRightBarButtonItem(nullptr);
            self->rightBtnMenuDeal(*parsed);
        } else if (parsed->size() == 1) {
            self->rightBtnDeal(*parsed);
        }
    });
}

// The parameter doubles as the button's look: "100" gives a text button sized from its title,
// "101" a 25 by 25 icon. Another value returns early and the bar keeps its present item.
void KVWebViewController::makeRightButton(const std::string& param, const std::string& title)
{
    std::shared_ptr<ui::Button> button;
    if (param == "100") {
        auto font = gfx::Font::systemFontOfSize(16);
        double width = gfx::TextLayout::sizeOfLine(title, font).width;
        button = ui::Button::create({ { 0, 0 }, { width, 30 } });
        button->setTitle(title);
        button->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
    } else if (param == "101") {
        button = ui::Button::create({ { 0, 0 }, { 25, 25 } });
        button->setBackgroundImage(gfx::Image::imageNamed("fund_help_icon"));
    } else {
        return;
    }
    // The action carries no script of its own; navBtnTapped reads callBackStr_ at the tap, so the
    // callers store the script before they make the button.
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    button->addAction(
        [weakSelf](ui::Control&) {
            if (auto self = weakSelf.lock())
                self->navBtnTapped();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

// Serves "showRightButtons", whose data holds parallel lists. Only the first entry of each is
// used: callBacks "goNext" and params "100" give the script goNext(100), and titles gives the
// label. Without a callback nothing is changed.
void KVWebViewController::addNavRightButton(const Value& dictionary)
{
    const Value& callBacks = dictionary["callBacks"];
    if (!callBacks.isArray() || callBacks.size() == 0)
        return;
    std::string callBack = kvBridgeText(callBacks[0]);
    std::string param = kvBridgeText(dictionary["params"][0]);
    callBackStr_ = callBack + "(" + param + ")";
    makeRightButton(param, kvBridgeText(dictionary["titles"][0]));
}

// Does for a single record what addNavRightButton does for lists; an element that gives no record
// leaves the stored script and the bar alone.
void KVWebViewController::rightBtnDeal(const Value& array)
{
    auto record = KVJSButtonsDTO::parserFromDictionary(array[0]);
    if (!record)
        return;
    callBackStr_ = record->callBack + "(" + record->params + ")";
    makeRightButton(record->params, record->title);
}

void KVWebViewController::navBtnTapped()
{
    // The button's script is the page's function name and its parameter text; anything else is dropped.
    std::size_t open = callBackStr_.find('(');
    // Without a bracket the whole text is the name, so a script not yet set gives an empty name,
    // dropped below.
    std::string name = callBackStr_.substr(0, open);
    // Two less for the brackets: in goNext(100), 11 characters with the opening bracket at 6, the
    // length is 11 - 6 - 2 = 3, which gives 100.
    std::string parameter
        = open == std::string::npos ? "" : callBackStr_.substr(open + 1, callBackStr_.size() - open - 2);
    // A name starts with a letter, underscore or dollar sign; dots are allowed later, so
    // app.goNext passes and 1go is dropped. The casts matter because the character tests are
    // undefined for negative char values, which bytes of non-ASCII text can be.
    bool plainName = !name.empty()
        && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_' || name[0] == '$');
    for (char c : name)
        plainName
            = plainName && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.');
    bool plainParameter = std::all_of(parameter.begin(), parameter.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
    if (!plainName)
        return;
    // A plain parameter, the empty one included, runs as stored. Other text goes to
    // callPageFunction apart from the name instead of being run here as part of the script.
    if (plainParameter)
        evaluatePageScript(callBackStr_);
    else
        callPageFunction(name, parameter);
}

void KVWebViewController::rightBtnMenuDeal(const Value& array)
{
    std::vector<std::shared_ptr<KVJSButtonsDTO>> records;
    // Elements that give no record are skipped, so the menu can have fewer rows than the array,
    // even none.
    for (const auto& element : array.arrayItems())
        if (auto record = KVJSButtonsDTO::parserFromDictionary(element))
            records.push_back(record);
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    setButtonItem(records, [weakSelf](const std::string& callBack) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Menu callbacks take no parameter: "refreshList" runs as refreshList(). Empty names and
        // names starting with a digit are dropped.
        bool plainName = !callBack.empty();
        for (char c : callBack)
            plainName = plainName
                && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.');
        if (plainName && !std::isdigit(static_cast<unsigned char>(callBack[0])))
            self->evaluatePageScript(callBack + "()");
    });
}

// Replaces the menu and puts the button that opens it on the bar. The menu is not shown yet;
// moreBarBtnClick shows the view kept in moreView_.
void KVWebViewController::setButtonItem(const std::vector<std::shared_ptr<KVJSButtonsDTO>>& records,
    std::function<void(const std::string&)> block)
{
    if (moreView_) {
        for (const auto& subview : moreView_->subviews())
            subview->removeFromSuperview();
        moreView_.reset();
    }
    auto items = std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>();
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    for (const auto& record : records) {
        auto item = std::make_shared<KVTopNavigationViewDTO>();
        // Here params chooses the kind of row: "102" reloads the page through the provider, with
        // the app's own picture, and ignores the callback, while other values are the address of
        // the row's image, not an argument for the script.
        if (record->params == "102") {
            item->image = gfx::Image::imageNamed("more_icon_refresh");
            item->blockForCell = [weakSelf] {
                if (auto self = weakSelf.lock())
                    self->webViewProvider()->reload();
            };
        } else {
            item->imageURL = record->params;
            item->blockString = record->callBack;
            item->customButtonsBlock = block;
        }
        item->title = record->title;
        items->push_back(item);
    }
    auto bounds = ui::Screen::mainScreen().bounds();
    moreView_ = KVTopNavigationView::initWithFrame({ { 0, 0 }, bounds.size }, items);
    moreView_->setArrayItem(items);
    moreView_->tableview()->reloadData();
    showRightBarButtonItem();
}

void KVWebViewController::showRightBarButtonItem()
{
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    // The factory hands over the buttons it made, and each gets the same action, so whichever is
    // tapped opens the menu.
    auto item = KVUIBarButtonItem::initWebRightItem(
        [weakSelf](const std::vector<std::shared_ptr<ui::Button>>& buttons) {
            for (const auto& button : buttons) {
                button->setAccessibilityIdentifier("webMore");
                button->addAction(
                    [weakSelf](ui::Control&) {
                        if (auto self = weakSelf.lock())
                            self->moreBarBtnClick();
                    },
                    ui::ControlEventTouchUpInside);
            }
        });
    navigationItem()->setRightBarButtonItem(item);
}

void KVWebViewController::hideRightBarButtonItem()
{
    navigationItem()->setRightBarButtonItem(nullptr);
}

void KVWebViewController::moreBarBtnClick()
{
    if (moreView_)
        moreView_->showOnWindow();
}

void KVWebViewController::pushNamedPage(const std::string& className)
{
    // A name that gives no page, or a web page outside a navigation controller, makes this do
    // nothing.
    auto page = KVNeighbourPages::page(className);
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}

// Router units are tried first, then the names kept here; an unknown name does nothing. Guarding
// is done by the bridge handler, so a new caller must make its own check. dataString is read for
// "ChengYuan.TransferInto" and "Finance" alone.
void KVWebViewController::openUnit(const std::string& unitName, const std::string& dataString)
{
    if (const char* key = kvBridgeRouteKey(unitName)) {
        ZtRouteParameters parameters;
        parameters.setController("sourceViewController", sharedController());
        ZtRoutes::routeURL(net::URL::parse(KVWebSettings::appURLScheme() + "://" + key), parameters);
        return;
    }
    if (unitName == "ChengYuan")
        fundDetail();
    else if (unitName == "ChengYuan.TransferInto")
        chengYuanTransferInto(dataString);
    else if (unitName == "PlumoraAccount")
        pushNamedPage("KVBanlanceViewController");
    else if (unitName == "PlumoraAccount.Recharge")
        pushNamedPage("RechargeViewController");
    else if (unitName == "TransferAccounts.Plumora")
        pushNamedPage("KVTransferToAccountWriteInfoViewController");
    else if (unitName == "TransferAccounts.BankCard")
        pushNamedPage("KVTransferWriteInfoViewController");
    else if (unitName == "BillCenter")
        pushNamedPage("KVBillManageRootViewController");
    else if (unitName == "Finance") {
        auto data = Value::fromJSON(dataString);
        // Data that is not JSON gives an empty address, and the purchase page is still opened with
        // it.
        std::string address = data ? kvBridgeText((*data)["financeUrl"]) : std::string();
        // The wealth purchase page: its buttons buy into a fund through "fundZhuanRu".
        if (navigationController())
            navigationController()->pushViewController(LicaiBuyWebViewController::create(address), true);
    } else if (unitName == "ScreenBrokenInsurance") {
        if (navigationController())
            navigationController()->pushViewController(
                KVWebViewController::initWithUrl(KVWebSettings::insuranceSiteURL() + "m/mobile/index.htm"),
                true);
    } else if (unitName == "BindCard") {
        auto card = KVNeighbourPages::page("OpenFastInputCardNumberViewController");
        if (!card)
            return;
        auto flow = KVProtocolNavigationController::initWithRootViewController(card);
        flow->setAddBankCardDelegate(std::static_pointer_cast<AddBankCardDelegate>(sharedWebPage()));
        presentViewController(flow, true);
    }
}

void KVWebViewController::fundDetail()
{
    pushNamedPage("KVFundHomeViewController");
}

void KVWebViewController::chengYuanTransferInto(const std::string& dataString)
{
    // Data that is no JSON dictionary is replaced by an empty one, so the fund entry is still
    // called, with no product or status from the page.
    auto data = Value::fromJSON(dataString);
    const Value record = data && data->isDictionary() ? *data : Value::dictionary();
    FundEntries::chengYuanTransferInto(
        sharedController(), kvBridgeText(record["productId"]), kvBridgeText(record["openStatus"]));
}

void KVWebViewController::pushViewControllerNextUrl(const std::string&) { }

void KVWebViewController::callCloudOpenAccountServiceWithSecName(const std::string& secNameEn)
{
    KVCloudOpenAccountKit::startEngine();
    auto entry
        = KVCloudOpenAccountViewController::create(KVCloudOpenAccountKit::parametersForSecName(secNameEn));
    entry->view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    presentViewController(entry, true);
}

// The kit is one shared object, so title, text, picture and address are all set again before a way
// is chosen; values of an earlier share could otherwise remain.
void KVWebViewController::webViewCallshare(const Value& dictionary)
{
    auto& kit = ShareKit::sharedInstance();
    std::string type = kvBridgeText(dictionary["type"]);
    kit.setTitle(kvBridgeText(dictionary["title"]));
    kit.setContent(kvBridgeText(dictionary["content"]));
    kit.setImageName("iconShare.png");
    kit.setUrl(kvBridgeText(dictionary["targetUrl"]));
    if (type == "0") {
        kit.chooseShareWay(0);
    } else if (type == "1") {
        kit.chooseShareWay(1);
    } else {
        // Any type but "0" and "1", a missing one too, lands here. The address is joined to the
        // end of the text with nothing between them.
        kit.setContent(kvBridgeText(dictionary["content"]) + kvBridgeText(dictionary["targetUrl"]));
        kit.setImageName("iconShare.png");
        kit.chooseShareWay(2);
    }
}

// Starts the identity flow that fits the user's state. An active user gets the type 2 flow if the
// identify flag is 1 and nothing otherwise. An inactive user whose information is complete gets a
// message sheet, and one whose information is not gets the type 1 flow. Without a user record
// nothing happens.
void KVWebViewController::callRealName()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!record)
        return;
    // Run only inside this call, so capturing the bare this is enough. No flow is presented when
    // there is no root page for the type.
    auto start = [this](unsigned long type, const char* realNameType, bool completeInfo) {
        auto root = KVRealNameEntries::rootViewControllerWithType(type);
        if (!root)
            return;
        auto flow = KVProtocolNavigationController::initWithRootViewController(root);
        flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey, Value(realNameType));
        if (completeInfo)
            flow->setCompleteInfoDelegate(std::static_pointer_cast<CompleteInfoDelegate>(sharedWebPage()));
        else
            flow->setRealNameDelegate(std::static_pointer_cast<RealNameDelegate>(sharedWebPage()));
        presentViewController(flow, true);
    };
    if (record->isActive()) {
        if (record->Export_User_IdentifyFlag() == 1)
            start(2, KVProtocolNavigationController::kPrimaryRealname, false);
        return;
    }
    if (record->isCompleteInfo()) {
        std::string site = KVLoginSettings::walletWebSiteAddress();
        // The first text says the identity documents are under review and where to follow it; the
        // second asks for the documents on the web site. The picture flag decides between them.
        presentSheet(sharedController(),
            record->isExsitRemainPIC()
                ? "您提交的身份证件正在审核中，请登录普路摩电脑端" + site + "查看审核进度。"
                : "您提交的身份信息暂无法核实，请登录普路摩电脑端" + site + "提交证件信息。");
        return;
    }
    start(1, KVProtocolNavigationController::kCompleteAndPrimaryRealname, true);
}
