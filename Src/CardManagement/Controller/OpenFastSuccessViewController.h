#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Fund/Model/FundHomeService.h"
#include "Src/Fund/Model/OpenFundFromQpayService.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "添加成功", the last page of every add-card flow. For a quick-pay card it shows the card and, while the
// user holds no open fund account, offers to open one from the card. "完 成" reports to a web page that
// started the flow, or opens the fund account, or pops back to the page the flow started from.
class OpenFastSuccessViewController : public CommonViewController,
                                      public FundHomeServiceDelegate,
                                      public OpenFundFromQpayServiceDelegate {
public:
    static constexpr const char* kClassName = "OpenFastSuccessViewController";
    // The page the fund agreement opens in, made by its class name (the shell registers it).
    static constexpr const char* kAgreementPageClass = "KVTransferServiceProtocolViewController";
    static std::shared_ptr<OpenFastSuccessViewController> create();
    static void registerClass();

    long type() const { return type_; }
    void setType(long type) { type_ = type; }
    void setBankCardName(std::string name) { bankCardName_ = std::move(name); }
    void setCardNumber(std::string number) { cardNumber_ = std::move(number); }
    bool isFundAccountOpen() const { return isFundAccountOpen_; }
    const std::shared_ptr<platform::ui::Label>& successLabel();
    const std::shared_ptr<platform::ui::Label>& cardNoLabel() const { return cardNoLabel_; }
    const std::shared_ptr<platform::ui::Label>& fundOfferLabel() const { return fundOfferLabel_; }
    const std::shared_ptr<platform::ui::Button>& finishButton() const { return finishButton_; }

    void queryFundOpen();
    void fihishButtonClick();
    void fundProtocolBtnAction();
    void popToDmEvent();

    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails) override;
    void openFundFromQpayServiceCompleteResult(
        bool result, const std::optional<std::string>& errorMsg) override;

protected:
    OpenFastSuccessViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<OpenFastSuccessViewController> self();
    void buildRow();

    long type_ = 0;
    std::string bankCardName_;
    std::string cardNumber_;
    bool isFundAccountOpen_ = true;
    bool finishing_ = false;
    std::shared_ptr<FundHomeService> fundHomeService_;
    std::shared_ptr<OpenFundFromQpayService> openFundService_;
    std::shared_ptr<platform::ui::View> row_;
    std::shared_ptr<platform::ui::Label> successLabel_;
    std::shared_ptr<platform::ui::Label> cardNoLabel_;
    std::shared_ptr<platform::ui::Label> fundOfferLabel_;
    std::shared_ptr<platform::ui::Button> finishButton_;
};
