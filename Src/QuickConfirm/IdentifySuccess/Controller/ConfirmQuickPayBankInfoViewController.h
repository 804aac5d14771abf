#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/RealName/Model/IdentityInformationDTO.h"
#include "Src/RealName/Model/RealNameIdentityStep.h"

#include <memory>
#include <string>

class IdentityInformationRqestBackDTO;
namespace platform::ui {
class Button;
}

// The confirm step for an identity already held by a quick-pay card: it shows that card and its
// "确定" verifies the account with it, with no request of its own (the back end matched the card).
class ConfirmQuickPayBankInfoViewController : public CommonViewController, public RealNameIdentityStep {
public:
    static constexpr const char* kClassName = "ConfirmQuickPayBankInfoViewController";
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

protected:
    ConfirmQuickPayBankInfoViewController() = default;
    void viewDidLoad() override;

private:
    IdentityInformationDTO identity_;
    std::shared_ptr<IdentityInformationRqestBackDTO> confirm_;
    int gotoVerifyMode_ = 0;
    std::shared_ptr<platform::ui::Button> confirmButton_;
};
