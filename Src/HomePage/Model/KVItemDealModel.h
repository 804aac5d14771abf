#pragma once

#include "Kits/StockKit/StockKit.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ViewController;
}
class KVHomeItemDTO;

// Turns a tapped app item into the page it stands for and reports the tap. A web item (kind "1", not
// "lc") opens its https address in the web container, or its app route when the address is one the
// route registry knows; nothing else a server sends is opened. A native item needs the network (but
// "lc" and "more") and runs the operation of its code, looked up in a fixed table of this class's own
// members: server text never names what runs. The operations report their click event by the page tag
// (`vcType`) before they open their page on the stored page's navigation controller. Main thread.
class KVItemDealModel : public StockKitDelegate, public std::enable_shared_from_this<KVItemDealModel> {
public:
    static std::shared_ptr<KVItemDealModel> create();

    // The main entry: stores the page, the tag and the code, then dispatches.
    void itemDealWithDto(const KVHomeItemDTO& item,
        const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType);
    // Runs one operation by name (floor links: `vCType` is the element's click code); no network check.
    void itemDealWithAppFunction(const std::string& appFunction,
        const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType);
    // The record at the index, when the list has one there.
    void itemDealWithDtoJS(const std::vector<std::shared_ptr<KVHomeItemDTO>>& items, long indexPath,
        const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType);
    // Remembers the item's corner picture as seen (grid taps only).
    void updateFuctionItemDAOWithDTO(const KVHomeItemDTO& item);
    // The web click of a code, by the three page tags.
    void touchH5IconSSI(const std::string& code);

    // The operations.
    void creditCardRepaymentDeal();
    void fundDetail();
    void fundLoanDetail();
    void mobileRechargeDeal();
    void licaiDeal();
    void moreDeal();
    void lifePayDeal();
    void transferAction();
    void campusAreaDeal();
    void hongbao();
    void bazaroGuideDeal();
    void onlineServiceAction();
    void newUserAreaAction();
    // The securities kit: after a login when nobody is signed in.
    void stockDeal();
    void stockAction();
    // Whether this dispatcher has an operation of that name.
    static bool hasOperation(const std::string& name);

    // Now lies strictly between today at the first hour and today at the second (device time zone).
    bool isBetweenFromHour(long fromHour, long toHour) const;
    static double getCustomDateWithHour(long hour);
    // The securities kit's call-back: its leave key (any case) returns to the wealth tab; the
    // trade-login entries are logged by key only, never their values; other keys are ignored.
    void callback(const platform::Value& sender, const platform::Value& params) override;
    // The kit's share request [title, content, link, type]: type "0" a chat contact, "1" the chat
    // timeline, else the micro-blog with the link after the content.
    void callNativeShare(
        const platform::Value& items, const std::shared_ptr<platform::ui::ViewController>& page) override;
    // Starts the account-opening kit for the firm named first and presents its entry page from the page.
    void callCloudOpenAccount(
        const platform::Value& items, const std::shared_ptr<platform::ui::ViewController>& page) override;
    static constexpr const char* kStockLeaveKey = StockKitEntry::kLeaveKey;
    static constexpr const char* kStockTradeLoginKey = StockKitEntry::kTradeLoginKey;
    static constexpr const char* kShareImageName = "iconShare.png";

    std::shared_ptr<platform::ui::ViewController> viewController() const { return viewController_.lock(); }
    const std::string& vcType() const { return vcType_; }
    const std::string& lastSelectedHomeItemType() const { return lastSelectedHomeItemType_; }

    static constexpr const char* kRedPaperHomeURL = "Plumora://KVRedPaper/HomePage";
    static constexpr const char* kNoNetworkText = "网络未连接";
    static constexpr const char* kServiceHoursText = "客服MM的工作时间是每日\n9:00至22:00,sorry~";
    static constexpr const char* kNoAgentText = "当前无客服在线";
    static constexpr const char* kNoChannelText = "在线客服中无此通道或三级目录";
    static constexpr const char* kServiceFailedText = "在线客服功能不可用";

    // Every click event of the item feature goes through here ("click", one key, one value); tests may
    // watch them.
    using EventRecorder = std::function<void(const std::string& key, const std::string& value)>;
    static void reportClick(const std::string& key, const std::string& value);
    static void setEventRecorder(EventRecorder recorder);

protected:
    KVItemDealModel() = default;

private:
    struct Event {
        const char* lifeKey;
        const char* lifeValue;
        const char* homeValue;
        const char* allValue;
    };
    void reportEvent(const Event& event) const;
    void runOperation(const std::string& name);
    void pushPage(const std::shared_ptr<platform::ui::ViewController>& page) const;
    void pushNamedPage(const std::string& className) const;
    void openWebAddress(const std::string& address) const;
    void showSheet(const std::string& text) const;

    std::weak_ptr<platform::ui::ViewController> viewController_;
    std::string vcType_;
    std::string lastSelectedHomeItemType_;
};
