#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CardManagement/Module/CardWithdrawService.h"

#include <memory>

class EGOImageViewEx;
class WithdrawDTO;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The confirm page of adding a withdrawal card: the holder's name, the card number, the bank and kind
// of the accepted card; "下一步" binds it. A binding shows "添加提现卡成功" and tells the balance and
// fund pages ("Add_WithdrawBankSuccess"); a refusal shows its message and the page stays.
class OpenWithdrawCommitBindViewController : public CommonViewController, public CardWithdrawServiceDelegate {
public:
    static constexpr const char* kClassName = "OpenWithdrawCommitBindViewController";
    static std::shared_ptr<OpenWithdrawCommitBindViewController> create();
    static void registerClass();
    ~OpenWithdrawCommitBindViewController() override;

    const std::shared_ptr<WithdrawDTO>& withdrawDTO() const { return withdrawDTO_; }
    void setWithdrawDTO(std::shared_ptr<WithdrawDTO> card) { withdrawDTO_ = std::move(card); }
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<platform::ui::Label>& cardBankNaleLabel() const { return cardBankNaleLabel_; }
    const std::shared_ptr<EGOImageViewEx>& cardBankLogoImage() const { return cardBankLogoImage_; }

    void confirmButtonClick();
    void withdrawBindServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override;

    // "%@-%@": the bank and "储蓄卡"/"信用卡" (nothing for another kind).
    static std::string bankAndKindText(const WithdrawDTO& card);

protected:
    OpenWithdrawCommitBindViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<WithdrawDTO> withdrawDTO_;
    std::shared_ptr<CardWithdrawService> withdrawService_;
    int type_ = 0;
    std::shared_ptr<platform::ui::Button> confirmButton_;
    std::shared_ptr<EGOImageViewEx> cardBankLogoImage_;
    std::shared_ptr<platform::ui::Label> cardBankNaleLabel_;
};
