#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQHalfScreenCashierPage.h"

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

// The transfer cashier's first page ("普路摩收银台"): the amount, the chosen pay method (tapping it opens
// the pay-method list), the pay method's agreement and the confirm button. An order that needs no
// password is submitted from here ("payPwd" "" and "simplePass" "2"); the others go to the password
// page with the submission prepared. Replies lead to the check mark, the SMS page, a toast or the
// transfer error alert, which this page answers.
class WQTransCashierController : public WQHalfScreenCashierPage {
public:
    static std::shared_ptr<WQTransCashierController> create();
    ~WQTransCashierController() override;

    const std::shared_ptr<WQTransCashierContentFrame>& contentFrame() const { return contentFrame_; }
    void setContentFrame(std::shared_ptr<WQTransCashierContentFrame> frame)
    {
        contentFrame_ = std::move(frame);
    }
    std::shared_ptr<WQTransSelectPayMethodController> selectPayMethodController();

    void changePayMethodWhenFirstIn();
    void changePayMethod() override;
    void setDefaultPayModeWith(long index, bool defaultModel);
    void showProtocalView();
    void submitToPayAction() override;
    platform::Value makePayDictionary();
    void navigatorToEnterPayPasswordViewController();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    const std::shared_ptr<WQMPayModeStamp>& payModeStamp() const { return payModeStamp_; }
    long selectPaymodeIndex() const { return selectPaymodeIndex_; }
    std::shared_ptr<WQPayAmountView> paymentAmountView();
    std::shared_ptr<WQCashierListView> payMethodView();
    std::shared_ptr<WQProtocalView> protocolView();
    std::shared_ptr<WQConfirmPayButton> confirmPaymentButton() override;

protected:
    WQTransCashierController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setUpViews();
    void layoutTopViews();
    void showSubmitRefusal(const std::optional<std::string>& message) override;
    std::shared_ptr<WQTransCashierController> self();

    std::shared_ptr<WQTransCashierContentFrame> contentFrame_;
    std::shared_ptr<WQTransSelectPayMethodController> selectPayMethodController_;
    std::shared_ptr<WQPayAmountView> paymentAmountView_;
    std::shared_ptr<WQCashierListView> payMethodView_;
    std::shared_ptr<WQProtocalView> protocolView_;
    std::shared_ptr<WQConfirmPayButton> confirmPaymentButton_;
    std::shared_ptr<WQMPayModeStamp> payModeStamp_;
    long selectPaymodeIndex_ = 0;
};
