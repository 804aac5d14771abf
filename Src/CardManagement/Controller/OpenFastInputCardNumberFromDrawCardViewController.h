#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CardManagement/Module/OpenFastCheckCardNumService.h"

#include <memory>
#include <optional>
#include <string>

class OpenFastInputNumFromDrawCardView;
class WithdrawCashDTO;

// Opening quick pay on a card the user already holds as a withdrawal card: the card is known, so the
// page shows its bank, holder and number, and "下一步" sends that number to the card check; once the
// back end accepts it, the holder-data page for a withdrawal card opens with the same card.
class OpenFastInputCardNumberFromDrawCardViewController : public CommonViewController,
                                                          public OpenFastCheckCardNumServiceDelegate {
public:
    static constexpr const char* kClassName = "OpenFastInputCardNumberFromDrawCardViewController";
    static std::shared_ptr<OpenFastInputCardNumberFromDrawCardViewController> create();
    static void registerClass();

    const std::shared_ptr<WithdrawCashDTO>& withdrawDTO() const { return withdrawDTO_; }
    void setWithdrawDTO(std::shared_ptr<WithdrawCashDTO> card) { withdrawDTO_ = std::move(card); }
    const std::optional<std::string>& businessType() const { return businessType_; }
    void setBusinessType(std::optional<std::string> type) { businessType_ = std::move(type); }
    const std::optional<std::string>& cardNo() const { return cardNo_; }
    void setCardNo(std::optional<std::string> number) { cardNo_ = std::move(number); }
    const std::optional<std::string>& cardName() const { return cardName_; }
    void setCardName(std::optional<std::string> name) { cardName_ = std::move(name); }

    const std::shared_ptr<OpenFastInputNumFromDrawCardView>& openFastView();
    void nextButtonClick();
    void backNavItemTapped() override;

    void checkCardRequireInfoCompleteResult(bool result,
        const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;

protected:
    OpenFastInputCardNumberFromDrawCardViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void readyTest();

    std::shared_ptr<WithdrawCashDTO> withdrawDTO_;
    std::optional<std::string> businessType_;
    std::optional<std::string> cardNo_;
    std::optional<std::string> cardName_;
    OpenFastCheckCardNumService checkCardNumService_;
    std::shared_ptr<OpenFastInputNumFromDrawCardView> openFastView_;
};
