#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQHalfScreenCashierPage.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/AlertView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WQCashierContentFrame;
class WQCashierListView;
class WQConfirmPayButton;
class WQDisCountHintView;
class WQMPayModeStamp;
class WQPayAmountView;
class WQProtocalView;
class WQProtocolModel;
class WQSelectPayMethodController;
namespace platform::ui {
class Button;
class Label;
class ScrollView;
} // namespace platform::ui

// The 2.0 half-screen cashier ("普路摩收银台"): it slides up inside the popup container and shows the
// amount (the undiscounted price struck through under a discount), the chosen pay method with its
// instalment hint and red dot, the discount row, the agreement links and the confirm button. Confirming
// opens the password page or, when no password is asked, submits at once; the replies lead to the
// success page, the SMS page, a toast or the coordinator's error alert.
class WQSampleCashierController : public WQHalfScreenCashierPage, public WQPasscodeFieldDelegate {
public:
    static constexpr const char* kSubmitPath = "pays/submitPays.do";

    static std::shared_ptr<WQSampleCashierController> create();
    ~WQSampleCashierController() override;

    const std::shared_ptr<WQCashierContentFrame>& contentFrame() const { return contentFrame_; }
    void setContentFrame(std::shared_ptr<WQCashierContentFrame> frame) { contentFrame_ = std::move(frame); }
    std::shared_ptr<WQSelectPayMethodController> selectPayMethodController();

    void changePayMethodWhenFirstIn();
    void changePayMethod() override;
    void setDefaultPayModeWith(long index, bool defaultModel);
    void showRedDotViewWith(long count);
    void showProtocolView();
    void updateContentViewFrames();
    static platform::gfx::AttributedString formatOriginalCost(const std::string& yuan);
    static platform::gfx::AttributedString makePayModeWithInstallmentHint(const std::string& hint);

    void submitToPayAction() override;
    void navigateToEnterInputPasswordVc();
    void navigateToPayCouponDetailViewController();
    platform::Value makeSubmitPayDictionary();
    void doSubmitPays();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    // State the tests read.
    const std::shared_ptr<WQMPayModeStamp>& payModeStamp() const { return payModeStamp_; }
    long selectPaymodeIndex() const { return selectPaymodeIndex_; }
    long currentSelectinstallments() const { return currentSelectinstallments_; }
    const std::shared_ptr<platform::ui::View>& cashierContentView() const { return cashierContentView_; }
    std::shared_ptr<WQPayAmountView> paymentAmountView();
    std::shared_ptr<WQCashierListView> payMethodView();
    std::shared_ptr<WQDisCountHintView> discountHintView();
    std::shared_ptr<WQProtocalView> protocolView();
    std::shared_ptr<WQConfirmPayButton> confirmPaymentButton() override;
    const std::vector<std::shared_ptr<WQProtocolModel>>& protocolList() const { return protocolList_; }

protected:
    WQSampleCashierController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void setUpViews();
    void layoutContent();
    void layoutTopViews();
    void layoutSubViewInScrollView();
    void resetUIValue();
    void showSubmitRefusal(const std::optional<std::string>& message) override;
    long smsInstallments() const override { return currentSelectinstallments_; }
    std::shared_ptr<WQSampleCashierController> self();

    std::shared_ptr<WQCashierContentFrame> contentFrame_;
    std::shared_ptr<WQSelectPayMethodController> selectPayMethodController_;
    std::shared_ptr<WQPayAmountView> paymentAmountView_;
    std::shared_ptr<WQCashierListView> payMethodView_;
    std::shared_ptr<platform::ui::ScrollView> payDetailScrollView_;
    std::shared_ptr<WQDisCountHintView> discountHintView_;
    std::shared_ptr<WQProtocalView> protocolView_;
    std::shared_ptr<WQConfirmPayButton> confirmPaymentButton_;
    std::shared_ptr<WQMPayModeStamp> payModeStamp_;
    std::vector<std::shared_ptr<WQProtocolModel>> protocolList_;
    double lineHeight_ = 0.5;
    long selectPaymodeIndex_ = 0;
    long currentSelectinstallments_ = 0;
};
