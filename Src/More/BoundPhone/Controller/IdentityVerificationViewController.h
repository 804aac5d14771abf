#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class KVTransferCustomCell;

// "身份验证": proves the user by one of the account's quick-pay cards when the bound phone is lost.
// The typed card number and bank-reserved phone are compared with the chosen card's record on the
// phone only, to pick the next step; the SMS check that follows goes to the reserved phone and the
// server decides. Only bank, kind and tail of a card are shown. Main thread.
class IdentityVerificationViewController : public CommonViewController,
                                           public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "IdentityVerificationViewController";
    static constexpr const char* kNoReservedPhoneText = "该卡不支持修改，请选择其他银行卡";
    static constexpr const char* kOtherCardText = "您选择的银行卡和输入的卡号不一致";
    static constexpr const char* kPhoneMismatchText
        = "预留手机号与快捷签约手机不一致，您可重新绑定该卡后再尝试";
    static constexpr const char* kNoQuickPayText = "该卡暂未开通快捷支付，是否现在开通";
    static std::shared_ptr<IdentityVerificationViewController> create();

    enum class Step { NoReservedPhone, CheckReservedPhone, PhoneMismatch, OtherCard, NotQuickPay };
    // What "下一步" leads to for the typed card number and phone (blanks removed).
    static Step decide(const platform::Value& card, const platform::Value& cards,
        const std::string& typedCard, const std::string& typedPhone);
    // "请输入您<bank><kind>(尾号<tail>)的卡号".
    static std::string headerText(const platform::Value& card);
    // Whether "下一步" may be tapped for the two fields' texts.
    static bool canGoOn(const std::string& cardText, const std::string& phoneText);

    const platform::Value& bankCardDic() const { return bankCardDic_; }
    void setBankCardDic(platform::Value card) { bankCardDic_ = std::move(card); }
    const platform::Value& myCardArr() const { return myCardArr_; }
    void setMyCardArr(platform::Value cards) { myCardArr_ = std::move(cards); }
    const std::shared_ptr<KVTransferCustomCell>& inputBankCardCell();
    const std::shared_ptr<KVTransferCustomCell>& inputPhoneNumCell();
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }

    void nextBtnPressed();
    void bankNoSelectPressed();
    void backNavItemTapped() override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 40;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 38 : 1;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 30 : 40;
    }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;

protected:
    IdentityVerificationViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<IdentityVerificationViewController> self();
    void updateNextButton();

    platform::Value bankCardDic_ = platform::Value::dictionary();
    platform::Value myCardArr_ = platform::Value::array();
    std::shared_ptr<KVTransferCustomCell> inputBankCardCell_;
    std::shared_ptr<KVTransferCustomCell> inputPhoneNumCell_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
};
