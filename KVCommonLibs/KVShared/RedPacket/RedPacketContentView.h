#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The card that shows a reward draw's outcome, as large as the page's view: "01" and "14" a won red
// packet with its amount, "02"-"06", "08"-"13" the ways of winning nothing, "07" a network error with
// "立即刷新". Types "01"-"09" come from the recharge and fund draws, "10"-"14" from the scan reward (with
// the share switch); a type outside the initialiser's set gives an empty card. The buttons run the
// owner's actions.
class RedPacketContentView : public CommonView {
public:
    struct Actions {
        std::function<void()> finishAction; // "完成" and recharge again
        std::function<void()> shareToOthers;
        std::function<void()> refreshViewAction;
        std::function<void()> showOrderAction;
    };
    // The actions of a reward page with finishAction, shareToOthers and refreshViewAction; each runs
    // only while the page is alive.
    template <class Page> static Actions pageActions(const std::weak_ptr<Page>& page)
    {
        Actions actions;
        actions.finishAction = [page] {
            if (auto strong = page.lock())
                strong->finishAction();
        };
        actions.shareToOthers = [page] {
            if (auto strong = page.lock())
                strong->shareToOthers();
        };
        actions.refreshViewAction = [page] {
            if (auto strong = page.lock())
                strong->refreshViewAction();
        };
        return actions;
    }
    // Offers the share of the recharge draw (its title, text, picture and the static share page).
    static void shareRechargeDraw();

    static std::shared_ptr<RedPacketContentView> initWithFrame(
        const platform::gfx::Rect& frame, Actions actions, const std::string& redpacketType);
    static std::shared_ptr<RedPacketContentView> initWithFrame(const platform::gfx::Rect& frame,
        Actions actions, const std::string& redpacketType, bool withShareBtn);

    const std::string& redpacketType() const { return type_; }
    bool isShowShareBtn() const { return isShowShareBtn_; }
    int winRedPacketImageViewTop() const { return top_; }
    // The amount in yuan (text or number): "%d元" for whole yuan, else "%.2f元".
    void setMoneyValue(const platform::Value& yuan);
    static std::string moneyValueText(const platform::Value& yuan);

    const std::shared_ptr<platform::ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<platform::ui::Label>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<platform::ui::Label>& failNoticeLabel() const { return failNoticeLabel_; }
    const std::shared_ptr<platform::ui::Label>& failRedPacketLabel() const { return failRedPacketLabel_; }
    const std::shared_ptr<platform::ui::Label>& useLabel() const { return useLabel_; }
    const std::shared_ptr<platform::ui::Button>& finishedBtn() const { return finishedBtn_; }
    const std::shared_ptr<platform::ui::Button>& rechargeBtn() const { return rechargeBtn_; }
    const std::shared_ptr<platform::ui::Button>& shareBtn() const { return shareBtn_; }
    const std::shared_ptr<platform::ui::Button>& refreshBtn() const { return refreshBtn_; }
    const std::shared_ptr<platform::ui::Button>& showOrderBtn() const { return showOrderBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& winRedPacketImageView() const
    {
        return winRedPacketImageView_;
    }
    const std::shared_ptr<platform::ui::ImageView>& animatedBackground() const { return animatedBackground_; }

    // s(x) = W·x/320 of the screen's width, in single precision.
    static double scaled(double x);

private:
    explicit RedPacketContentView(const platform::gfx::Rect& frame);
    void initWinRP(bool qrScan);
    void initWithFailedType(const std::string& type);
    void initNetworkError();
    void initSelfWhenQRScanByRPType(const std::string& type);
    void setInfomationForView(const std::string& type, const std::string& message);
    void addRechargeButtons();
    void addHint(bool shown);
    void placeOrderButtons(bool underHint);
    std::shared_ptr<platform::ui::Button> makeButton(const platform::gfx::Rect& frame, const char* image,
        const char* identifier, std::function<void()> action);

    std::string type_;
    Actions actions_;
    bool isShowShareBtn_ = false;
    int top_ = 0;
    std::shared_ptr<platform::ui::Button> finishedBtn_;
    std::shared_ptr<platform::ui::ImageView> winRedPacketImageView_;
    std::shared_ptr<platform::ui::ImageView> animatedBackground_;
    std::shared_ptr<platform::ui::Button> rechargeBtn_;
    std::shared_ptr<platform::ui::Button> shareBtn_;
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    std::shared_ptr<platform::ui::Label> moneyLabel_;
    std::shared_ptr<platform::ui::Label> redpacketLabel_;
    std::shared_ptr<platform::ui::ImageView> redpacketLeftLineImageView_;
    std::shared_ptr<platform::ui::ImageView> redpacketRightLineImageView_;
    std::shared_ptr<platform::ui::Label> useLabel_;
    std::shared_ptr<platform::ui::Button> showOrderBtn_;
    std::shared_ptr<platform::ui::Label> failNoticeLabel_;
    std::shared_ptr<platform::ui::Label> failRedPacketLabel_;
    std::shared_ptr<platform::ui::ImageView> internetErrorImageView_;
    std::shared_ptr<platform::ui::Label> internetErrorLabel_;
    std::shared_ptr<platform::ui::Button> refreshBtn_;
};
