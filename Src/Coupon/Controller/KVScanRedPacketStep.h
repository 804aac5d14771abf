#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

class KWPopoverView;
class RedPacketContentView;
class ShareDTO;
namespace platform::ui {
class ViewController;
}

// The scan road's reward step after a scan payment: 2 s after the payment it asks the back end to work
// out and grant the payment's reward (RPNetWorkManager's check-and-grab) under the page's activity
// overlay, then shows the reward card in a pop-over (with the share button when the "Activity004" share
// settings came back), an alert for code 6007, or goes straight on to the order result. The card's order
// button, the alert and a network failure all go on to the order result. The step keeps itself alive
// until it has ended; a page that has gone ends it without side effects.
class KVScanRedPacketStep : public std::enable_shared_from_this<KVScanRedPacketStep> {
public:
    static constexpr double kDelay = 2;
    static constexpr const char* kShareKey = "Activity004";
    static constexpr const char* kShareFailed = "分享出错！";
    // Starts the step for the paid order; showOrder opens the order result.
    static std::shared_ptr<KVScanRedPacketStep> start(
        const std::shared_ptr<platform::ui::ViewController>& page, const std::string& payOrderId,
        std::function<void()> showOrder);

    // The card type of a reply's code: 0 "14", 7001-7003 "10"-"12", others "13".
    static std::string cardTypeForCode(long code);
    // The reply's "errorCode" as a number (absent reads 0).
    static long codeOf(const platform::Value& reply);
    // The step running now, if any (the app host and tests look at its card).
    static std::shared_ptr<KVScanRedPacketStep> current();
    const std::shared_ptr<RedPacketContentView>& contentView() const { return contentView_; }

private:
    KVScanRedPacketStep() = default;
    void run();
    void onReply(const platform::Value& reply);
    void showCard(long code, const platform::Value& reply, bool shareable);
    void finish();
    void share();

    std::weak_ptr<platform::ui::ViewController> page_;
    std::string payOrderId_;
    std::function<void()> showOrder_;
    std::shared_ptr<ShareDTO> share_;
    std::shared_ptr<KWPopoverView> popView_;
    std::shared_ptr<RedPacketContentView> contentView_;
    std::shared_ptr<KVScanRedPacketStep> keepAlive_;
};
