#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The recharge red-packet prompt: type 1 a red-packet icon with "立即去抢红包", type 0 "充值抢红包啦";
// a tap runs the event.
class RedPacketConnectView : public platform::ui::View {
public:
    static std::shared_ptr<RedPacketConnectView> initWithFrame(
        const platform::gfx::Rect& frame, std::function<void()> event, long redpacketType);
    const std::shared_ptr<platform::ui::Button>& button() const { return button_; }

private:
    RedPacketConnectView()
        : View(platform::gfx::Rect {})
    {
    }
    std::shared_ptr<platform::ui::Button> button_;
};

// The result card of a draw, by card type ("01" won, with `moneyLabel` set by the caller; "02", "09"
// not won; "03" drawn today; "04" no information; "05" full; "06" none left; "08" quick pay only; "07"
// a network error with "立即刷新"). Its buttons run the owner's actions.
class RedPacketContentView : public platform::ui::View {
public:
    struct Actions {
        std::function<void()> finishAction;
        std::function<void()> shareToOthers;
        std::function<void()> refreshViewAction;
    };
    static std::shared_ptr<RedPacketContentView> initWithFrame(
        const platform::gfx::Rect& frame, Actions actions, const std::string& redpacketType);
    static std::string messageForType(const std::string& type);
    const std::string& redpacketType() const { return type_; }
    const std::shared_ptr<platform::ui::Label>& moneyLabel() const { return moneyLabel_; }

private:
    RedPacketContentView()
        : View(platform::gfx::Rect {})
    {
    }
    std::string type_;
    std::shared_ptr<platform::ui::Label> moneyLabel_;
};

// The share chooser. Sharing platforms are outside this system: the chooser keeps what it was asked
// to share (title, content, link) and which time it was shown, for the host and tests.
class ShareWayView {
public:
    static std::shared_ptr<ShareWayView> create() { return std::make_shared<ShareWayView>(); }
    void setShareContentDict(platform::Value content) { content_ = std::move(content); }
    const platform::Value& shareContentDict() const { return content_; }
    void showShareWayChooseView();
    // The contents of every chooser shown in this process, oldest first.
    static std::vector<platform::Value>& sharedContents();

private:
    platform::Value content_;
};
