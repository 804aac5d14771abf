#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/PickerView.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"
#include "Src/CreditCardRepayment/View/KVDatePickerView.h"

#include <memory>
#include <string>

class KVCreditCardManagementView;
class KVMyCreditCardQueryDTO;

// One saved repayment card: its monthly reminder (switch and day, sent at once), its deletion after two
// confirmations, its repayment history and "立即还款". Changes show on the page and in the shared card
// record before the back end answers; a failure only shows its tip.
class KVCreditCardManagementViewController : public CommonViewController,
                                             public KVCCRAddOrModifyServiceDelegate,
                                             public ToolBarViewDelegate,
                                             public platform::ui::PickerViewDataSource,
                                             public platform::ui::PickerViewDelegate,
                                             public platform::ui::ActionSheetDelegate,
                                             public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "KVCreditCardManagementViewController";
    static constexpr const char* kPageName = "应用-信用卡还款-卡详情";
    static std::shared_ptr<KVCreditCardManagementViewController> create();

    void setCardInfoDTO(std::shared_ptr<KVMyCreditCardQueryDTO> card) { cardInfoDTO_ = std::move(card); }
    const std::shared_ptr<KVMyCreditCardQueryDTO>& cardInfoDTO() const { return cardInfoDTO_; }
    const std::shared_ptr<KVCreditCardManagementView>& creditCardManagementView() const
    {
        return creditCardManagementView_;
    }
    const std::shared_ptr<KVDatePickerView>& dateChoose();

    void switchBtnClick();
    void alertBtn();
    void recordBtnClick();
    void repaymentBtn();
    void deleteBtnClick();
    void alertViewShow();

    void doneButtonClicked(KVDatePickerView& picker) override;
    void cancelButtonClicked(KVDatePickerView& picker) override;
    void repaymentAddOrModifyWithResult(bool result, const std::optional<std::string>& errorMsg) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    void submitEvent(platform::ui::Button& sender) override;

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(platform::ui::PickerView&, long) override { return 28; }
    std::optional<std::string> titleForRow(platform::ui::PickerView&, long row, long) override
    {
        return std::to_string(row + 1);
    }

protected:
    KVCreditCardManagementViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    KVCCRAddOrModifyService& modifyService();
    void sendChange(const char* isDelete);
    void lowerPicker();

    std::shared_ptr<KVMyCreditCardQueryDTO> cardInfoDTO_;
    std::unique_ptr<KVCCRAddOrModifyService> modifyService_;
    std::shared_ptr<platform::ui::TableView> creditCardTV_;
    std::shared_ptr<KVCreditCardManagementView> creditCardManagementView_;
    std::shared_ptr<KVDatePickerView> dateChoose_;
    std::string tempString_;
    bool isSwitchModify_ = false;
    bool isDelete_ = false;
};
