#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CreditCardRepayment/Model/KVCCRCardbinService.h"

#include <memory>
#include <string>

class KVCCRAddView;

// Adding a card, step one: the card number, matched against the user's saved cards and the card-BIN
// table. A saved number offers "立即还款" (the repayment form); another credit card goes on to step two
// with its bank. The supported banks open from the link.
class KVCCRAddViewController : public CommonViewController,
                               public KVCCRCardbinServiceDelegate,
                               public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "KVCCRAddViewController";
    static constexpr const char* kPageName = "信用卡还款-添加信用卡-卡号";
    static constexpr const char* kSavedCardText = "此卡已存在，是否立即还款？";
    static std::shared_ptr<KVCCRAddViewController> create();

    const std::shared_ptr<KVCCRAddView>& addView();
    const std::string& cardNo() const { return cardNo_; }
    const std::shared_ptr<KVCCRCardbinDTO>& cardbinDTO() const { return cardbinDTO_; }

    void validNextButtonEnable();
    void bankListBtnClick();
    void nextBtnClick();

    void repaymentCardbinWithResult(bool result, const std::optional<std::string>& errorCode,
        const std::shared_ptr<KVCCRCardbinDTO>& dto) override;
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    KVCCRAddViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    KVCCRCardbinService& cardBinService();

    std::shared_ptr<KVCCRAddView> addView_;
    std::shared_ptr<platform::ui::TableView> addTableView_;
    std::unique_ptr<KVCCRCardbinService> cardBinService_;
    std::string cardNo_;
    std::shared_ptr<KVCCRCardbinDTO> cardbinDTO_;
};
