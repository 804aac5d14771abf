#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <functional>
#include <memory>
#include <string>

class WQCashierListView;
class WQConfirmPayButton;
class WQMPayModeStamp;
class WQPayAmountView;
class WQProtocalView;
class WQTransCashierContentFrame;
class WQTransSelectPayMethodController;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The transfer cashier's first page ("普路摩收银台"): the amount, the chosen pay method (tapping it opens
// the pay-method list), the pay method's agreement and the confirm button. An order that needs no
// password is submitted from here ("payPwd" "" and "simplePass" "2"); the others go to the password
// page with the submission prepared. Replies lead to the check mark, the SMS page, a toast or the
// transfer error alert, which this page answers.
class WQTransCashierController : public WQBaseViewController, public platform::ui::AlertViewDelegate {
public:
    static std::shared_ptr<WQTransCashierController> create();
    ~WQTransCashierController() override;

    const std::shared_ptr<WQTransCashierContentFrame>& contentFrame() const { return contentFrame_; }
    void setContentFrame(std::shared_ptr<WQTransCashierContentFrame> frame)
    {
        contentFrame_ = std::move(frame);
    }
    void setCloseCashierDeskHandle(std::function<void()> handle)
    {
        closeCashierDeskHandle_ = std::move(handle);
    }
    std::shared_ptr<WQTransSelectPayMethodController> selectPayMethodController();

    void changePayMethodWhenFirstIn();
    void changePayMethod();
    void setDefaultPayModeWith(long index, bool defaultModel);
    void showProtocalView();
    void submitToPayAction();
    platform::Value makePayDictionary();
    void navigatorToEnterPayPasswordViewController();
    void closeCashierDesk();
    void canclePayment();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    const std::shared_ptr<WQMPayModeStamp>& payModeStamp() const { return payModeStamp_; }
    long selectPaymodeIndex() const { return selectPaymodeIndex_; }
    bool isSubmitting() const { return submitting_; }
    std::shared_ptr<WQPayAmountView> paymentAmountView();
    std::shared_ptr<WQCashierListView> payMethodView();
    std::shared_ptr<WQProtocalView> protocolView();
    std::shared_ptr<WQConfirmPayButton> confirmPaymentButton();

protected:
    WQTransCashierController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setUpViews();
    void layoutTopViews();
    void onSubmitSuccess(const platform::Value& request, const platform::Value& reply);
    void onSubmitFailure(const std::string& code, const std::optional<std::string>& message);
    std::shared_ptr<WQTransCashierController> self();

    std::shared_ptr<WQTransCashierContentFrame> contentFrame_;
    std::function<void()> closeCashierDeskHandle_;
    std::shared_ptr<WQTransSelectPayMethodController> selectPayMethodController_;
    std::shared_ptr<platform::ui::View> cashierContentView_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::View> topLineView_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<WQPayAmountView> paymentAmountView_;
    std::shared_ptr<WQCashierListView> payMethodView_;
    std::shared_ptr<WQProtocalView> protocolView_;
    std::shared_ptr<WQConfirmPayButton> confirmPaymentButton_;
    std::shared_ptr<WQMPayModeStamp> payModeStamp_;
    long selectPaymodeIndex_ = 0;
    bool submitting_ = false;
};
