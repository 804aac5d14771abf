/*
 * Declares the page that follows a successful recharge, which is also the delegate of its own
 * red-packet service. The caller creates it with create(), sets the amount and the payment order
 * id, and then shows it, because the view and the first request read those values. The red-packet
 * methods form a chain from the question, through the prompt and the delayed draw, to the result
 * card, with the service's two override callbacks linking the steps.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Coupon/Model/RedPacketService.h"

#include <memory>
#include <string>

// Forward declarations are enough for members held by shared_ptr; RedPacketService is held by
// value and its delegate is a base class, so that header has to be included.
class KWPopoverView;
class RedPacketConnectView;
class RedPacketContentView;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "充值成功": the recharged amount, "完成" (back to the balance page, else the root), and, when the
// recharge red-packet activity applies to the payment, the prompt whose draw shows the result card.
class KVRechargeSuccessViewController : public CommonViewController, public RedPacketServiceDelegate {
public:
    static constexpr const char* kClassName = "KVRechargeSuccessViewController";
    // Time between the tap on the prompt and the draw request, handed to DispatchQueue::after.
    static constexpr double kDrawDelay = 2.0;
    static std::shared_ptr<KVRechargeSuccessViewController> create();

    long rechargeAmount() const { return rechargeAmount_; }
    // Takes whole fen, not yuan: 1205 stands for 12.05 yuan.
    void setRechargeAmount(long fen) { rechargeAmount_ = fen; }
    const std::string& payorderID() const { return payorderID_; }
    // Both red-packet requests send this id, so set it before the page first appears.
    void setPayorderID(std::string id) { payorderID_ = std::move(id); }

    void beginGetShowPLMRedPacketConnectViewRequest();
    void addRedPacketConnectView();
    void beginGetPLMRedPacketResultRequestAfterDelay();
    void beginGetPLMRedPacketResultRequest();
    void showRedpacktView(const RedPacketDTO& record);
    void finishAction();
    void shareToOthers();
    void refreshViewAction();
    void dissmissBackgroundView();

    // The card type of a draw's ticket code, and the money label of a won packet (fen text).
    static std::string cardTypeForTicketCode(const std::optional<std::string>& code)
    {
        return RedPacketService::cardTypeForResultCode(code, false);
    }
    static std::string moneyText(const std::string& ticketMoney)
    {
        return RedPacketService::moneyText(ticketMoney);
    }

    bool isNeedAddRedPacketConnectView() const { return isNeedAddRedPacketConnectView_; }
    const std::shared_ptr<RedPacketConnectView>& redPacketConnectView() const
    {
        return redPacketConnectView_;
    }
    const std::shared_ptr<RedPacketContentView>& redPacketContentView() const
    {
        return redPacketContentView_;
    }
    const std::shared_ptr<platform::ui::Label>& noticeLabel() const { return noticeLabel_; }

    void getShowRedPacketConnectViewInfoResult(
        bool result, bool showRedPacketConnectView, const std::optional<std::string>& errorMsg) override;
    void getRedPacketResultInfoResult(bool result, const std::shared_ptr<RedPacketDTO>& redPacketDto,
        const std::optional<std::string>& errorMsg) override;

protected:
    // Protected, so that pages are made through create() and are owned by a shared_ptr, which
    // sharedController() and the weak captures rely on.
    KVRechargeSuccessViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    long rechargeAmount_ = 0;
    std::string payorderID_;
    RedPacketService redPacketService_;
    // Starts as an empty record instead of null, because the result callback dereferences it even
    // when no draw has succeeded.
    std::shared_ptr<RedPacketDTO> redPacketDto_ = std::make_shared<RedPacketDTO>();
    // Turns true when addRedPacketConnectView has placed the prompt.
    bool isNeedAddRedPacketConnectView_ = false;
    std::shared_ptr<RedPacketConnectView> redPacketConnectView_;
    std::shared_ptr<RedPacketContentView> redPacketContentView_;
    // Null while the page has no result card up; dissmissBackgroundView resets it.
    std::shared_ptr<KWPopoverView> popView_;
    std::shared_ptr<platform::ui::View> rootView_;
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};
