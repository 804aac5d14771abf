#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/RealName/Model/IdentityInformationDTO.h"
#include "Src/RealName/Model/RealNameIdentityStep.h"

#include <memory>
#include <string>

class EGOImageViewEx;
class IdentityInformationRqestBackDTO;
namespace platform::ui {
class Button;
class Label;
class TableViewCell;
class View;
} // namespace platform::ui

// The confirm step for an identity already held by a quick-pay card: it shows that card and its
// "确定" verifies the account with it, with no request of its own (the back end matched the card).
class ConfirmQuickPayBankInfoViewController : public CommonViewController, public RealNameIdentityStep {
public:
    static constexpr const char* kClassName = "ConfirmQuickPayBankInfoViewController";
    static constexpr const char* kNote = "您的身份信息已绑定快捷支付,请核对并确认银行信息之后完成实名认证。";
    static constexpr const char* kKindTitle = "卡  类  型:";
    static constexpr const char* kNumberTitle = "银行卡号:";
    static constexpr const char* kCellIdentifier = "confirmBankInfoCellIdentifier";
    static constexpr double kRowHeight = 195;
    // "-储蓄卡" for a card type of 1, else "-信用卡".
    static std::string cardKindSuffix(const std::string& bankcardType);
    static std::shared_ptr<ConfirmQuickPayBankInfoViewController> create();
    // The identity page opens this page by its class name when a quick-pay card holds the identity.
    static void registerClass();

    void setIdentityInformationDTO(const IdentityInformationDTO& dto) { identity_ = dto; }
    const IdentityInformationDTO& identityInformationDTO() const { return identity_; }
    void setConfirmQuickDto(std::shared_ptr<IdentityInformationRqestBackDTO> dto)
    {
        confirm_ = std::move(dto);
    }
    const std::shared_ptr<IdentityInformationRqestBackDTO>& confirmQuickDto() const { return confirm_; }
    int gotoVerifyMode() const { return gotoVerifyMode_; }
    void setGotoVerifyMode(int mode) { gotoVerifyMode_ = mode; }
    void takeIdentity(const IdentityInformationDTO& identity,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& reply, int gotoVerifyMode) override;
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }

    void confirm();

    // One row: the card panel.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return kRowHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardNumLabel() const { return cardNumLabel_; }
    const std::shared_ptr<EGOImageViewEx>& bankIconImageView() const { return bankIconImageView_; }

protected:
    ConfirmQuickPayBankInfoViewController();
    void viewDidLoad() override;
    const std::shared_ptr<platform::ui::View>& footerView();

private:
    IdentityInformationDTO identity_;
    std::shared_ptr<IdentityInformationRqestBackDTO> confirm_;
    int gotoVerifyMode_ = 0;
    std::shared_ptr<platform::ui::Button> confirmButton_;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<platform::ui::TableViewCell> cell_;
    std::shared_ptr<platform::ui::Label> leftLabel_;
    std::shared_ptr<platform::ui::Label> downLabel_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> cardNumLabel_;
    std::shared_ptr<EGOImageViewEx> bankIconImageView_;
};
