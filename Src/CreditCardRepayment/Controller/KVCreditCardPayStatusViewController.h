/*
 * Declares the status view and the page that owns it. The page's creator sets the order number and
 * the card before the view loads; the order number feeds the query, the card is only kept for the
 * management page. The view knows nothing of the query or of navigation: it exposes its done
 * button, and the page attaches the action.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"

#include <memory>
#include <string>

class KVMyCreditCardQueryDTO;
class KVTransferOverInfoDTO;

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The two progress rows of a paid repayment: the payment, and where the money stands with the bank.
class KVCreditCardPayStatusView : public platform::ui::View {
public:
    // Sets the frame and builds the children, so the label, icon and button getters below return
    // non-null pointers from then on.
    static std::shared_ptr<KVCreditCardPayStatusView> create(const platform::gfx::Rect& frame);
    // With a record both rows; without one (the query failed) row 1 alone.
    void updateViewDataWithDTO(const std::shared_ptr<KVTransferOverInfoDTO>& record);

    const std::shared_ptr<platform::ui::Label>& firstTitleLabel() const { return firstTitle_; }
    const std::shared_ptr<platform::ui::Label>& firstTimeLabel() const { return firstTime_; }
    // After an update without a record this view still exists but no longer has a superview; the
    // same holds for the second title, the second time and the line.
    const std::shared_ptr<platform::ui::ImageView>& secondIcon() const { return secondIcon_; }
    const std::shared_ptr<platform::ui::Label>& secondTitleLabel() const { return secondTitle_; }
    const std::shared_ptr<platform::ui::Label>& secondTimeLabel() const { return secondTime_; }
    const std::shared_ptr<platform::ui::ImageView>& lineView() const { return line_; }
    // Has no action of its own; whoever creates the view must add one.
    const std::shared_ptr<platform::ui::Button>& doneBtn() const { return doneBtn_; }
    // Empty until an update with a record has chosen an icon.
    std::string secondIconName() const { return secondIconName_; }

private:
    // Starts with an empty rectangle; create() supplies the real frame before anything is laid
    // out.
    KVCreditCardPayStatusView()
        : View({})
    {
    }
    // Meant to run once per view, from create(): a second run would add a second set of children.
    void build();

    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<platform::ui::Label> firstTitle_;
    std::shared_ptr<platform::ui::Label> firstTime_;
    std::shared_ptr<platform::ui::ImageView> line_;
    std::shared_ptr<platform::ui::ImageView> secondIcon_;
    std::shared_ptr<platform::ui::Label> secondTitle_;
    std::shared_ptr<platform::ui::Label> secondTime_;
    std::shared_ptr<platform::ui::Button> doneBtn_;
    std::string secondIconName_;
};

// The page after a paid repayment: asks the order once and shows its progress; no back button.
class KVCreditCardPayStatusViewController : public CommonViewController,
                                            public KVRepayQueryOrderBySingleServiceDelegate {
public:
    static constexpr const char* kTitle = "付款成功";
    static constexpr const char* kPageName = "信用卡还款-卡详情-还款结果";

    static std::shared_ptr<KVCreditCardPayStatusViewController> create();

    const std::string& orderNo() const { return orderNo_; }
    // Has an effect only before viewDidLoad, which sends the number once.
    void setOrderNo(std::string orderNo) { orderNo_ = std::move(orderNo); }
    const std::shared_ptr<KVMyCreditCardQueryDTO>& repaymentDTO() const { return repaymentDTO_; }
    void setRepaymentDTO(std::shared_ptr<KVMyCreditCardQueryDTO> card) { repaymentDTO_ = std::move(card); }
    // Null until the query has been answered, whether it succeeded or failed.
    const std::shared_ptr<KVCreditCardPayStatusView>& statusView() const { return statusView_; }

    // The error text is ignored: a failure shows as the missing second row, not as a message.
    void repayQueryOrderBySingleWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO) override;
    void manageBtn();
    void doneBtnAction();
    // Any sender leads to the management page; the page sets up just one bar button.
    void submitEvent(platform::ui::Button& sender) override { (void)sender, manageBtn(); }

protected:
    KVCreditCardPayStatusViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::string orderNo_;
    std::shared_ptr<KVMyCreditCardQueryDTO> repaymentDTO_;
    // Created in viewDidLoad and kept as long as the page, so the pending query keeps its service.
    std::unique_ptr<KVRepayQueryOrderBySingleService> statusService_;
    std::shared_ptr<KVCreditCardPayStatusView> statusView_;
};
