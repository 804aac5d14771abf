#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Coupon/Model/RedPacketService.h"

#include <memory>
#include <optional>
#include <string>

class KWPopoverView;
class RedPacketConnectView;
class RedPacketContentView;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "转入成功" after a paid purchase: the amount, today, the day earnings start (the calendar day before
// the arrival) and the arrival day, the FAQ and "完成" (the only way on: back to the wealth purchase
// page, the fund or loan home, else the root). When the reward activity applies to the order, one
// prompt offers the draw, made 2 s after its button.
class FundPurchaseSuccessViewController : public CommonViewController, public RedPacketServiceDelegate {
public:
    static constexpr const char* kClassName = "FundPurchaseSuccessViewController";
    static constexpr double kDrawDelay = 2.0;
    static std::shared_ptr<FundPurchaseSuccessViewController> initWithProfitTime(
        const std::string& profitTime, const std::string& purchaseMoney);

    const std::string& profitTime() const { return profitTime_; }
    const std::string& purchaseMoney() const { return purchaseMoney_; }
    const std::string& orderNo() const { return orderNo_; }
    void setOrderNo(std::string orderNo) { orderNo_ = std::move(orderNo); }
    bool isFromLicai() const { return isFromLicai_; }
    void setIsFromLicai(bool fromLicai) { isFromLicai_ = fromLicai; }
    const std::string& activeCode() const { return activeCode_; }

    // The three rows' texts: the amount line, today, start and arrival ("MM-dd(周X)"); the dates are
    // empty when no arrival date is known.
    struct Rows {
        std::string amount;
        std::string today;
        std::string start;
        std::string arrival;
    };
    static Rows rows(
        const std::string& profitTime, const std::string& purchaseMoney, const std::string& today);
    // "%@(%@)": the month and day and the weekday of the date's own day.
    static std::string dayText(const std::string& date);
    // The result card's type for a draw's result code, and its money line (fen text).
    static std::string contentTypeForResultCode(const std::optional<std::string>& code);
    static std::string moneyText(const std::string& ticketAmount);

    void helpButtonPressed();
    void completeButtonPressed();
    void beginGetRedPacketCYNResultRequestAfterDelay();
    void beginGetRedPacketCYNResultRequest();
    void finishAction();
    void shareToOthers();
    void refreshViewAction();

    const std::shared_ptr<RedPacketConnectView>& redPacketConnectView() const
    {
        return redPacketConnectView_;
    }
    const std::shared_ptr<RedPacketContentView>& redPacketContentView() const
    {
        return redPacketContentView_;
    }

    void getShowCYNRedPacketConnectViewInfoResult(
        bool result, bool showCYNRedPacketConnectView, const std::optional<std::string>& activeCode) override;
    void getCYNRedPacketResultInfoResult(bool result, const std::optional<std::string>& ticketCode,
        const std::optional<std::string>& ticketAmount, const std::optional<std::string>& errorMsg) override;

protected:
    FundPurchaseSuccessViewController(std::string profitTime, std::string purchaseMoney);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<FundPurchaseSuccessViewController> self();
    void popToFirst(const std::vector<std::string>& classNames);
    void dismissPopover();

    std::string profitTime_;
    std::string purchaseMoney_;
    std::string orderNo_;
    bool isFromLicai_ = false;
    std::string activeCode_;
    RedPacketService redPacketService_;
    std::shared_ptr<platform::ui::View> purchaseBackView_;
    std::shared_ptr<platform::ui::Button> helpButton_;
    std::shared_ptr<platform::ui::Button> completeButton_;
    std::shared_ptr<RedPacketConnectView> redPacketConnectView_;
    std::shared_ptr<RedPacketContentView> redPacketContentView_;
    std::shared_ptr<KWPopoverView> popView_;
};
