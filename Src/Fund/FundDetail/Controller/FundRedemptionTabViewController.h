#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/Fund/FundDetail/Model/FundRedempionService.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

struct FundRedemptionDTO;

// What both tabs of the transfer-out page share: the owner page their outcome pages are pushed onto,
// the amount and pay-password fields, the request and the reading of its answer.
class FundRedemptionTabViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public FundRedempionServiceDelegate {
public:
    // What an answer asks of the tab: its success page, a tip (at the default place or raised), the
    // password lock's alert, the failure page, or the busy tip.
    enum class Outcome { Succeeded, Tip, PasswordLocked, Failed, RaisedTip, ServerBusy };
    // `succeeded` is the tab's own reading of a success; the return code decides the rest.
    static Outcome outcome(bool succeeded, const std::string& returnCode);

    std::weak_ptr<platform::ui::ViewController> owner;
    std::string pocketMoney;
    std::string productId;

    virtual void gotoSuccessController() = 0;
    void gotoFailController(const std::string& message);

protected:
    FundRedemptionTabViewController();

    std::shared_ptr<platform::ui::TextField> makeAmountField(
        const platform::gfx::Rect& frame, long tag, const char* identifier);
    std::shared_ptr<platform::ui::TextField> makePasswordField(
        const platform::gfx::Rect& frame, long tag, const char* identifier);
    // The "完成" item ends editing; each change runs `fieldEdited` with the field's tag.
    void addEditingActions(std::initializer_list<std::shared_ptr<platform::ui::TextField>> fields);
    void pushOnOwner(const std::shared_ptr<platform::ui::ViewController>& page);
    // Sends the filled-in redemption (the service is made on first use).
    void sendRedemption();
    // Forgets the typed password and shows the answer.
    void answerRedemption(
        bool succeeded, const std::string& returnCode, const std::optional<std::string>& errorMsg);

    virtual void endEditing() = 0;
    virtual void fieldEdited(long tag) = 0;
    virtual void refreshConfirmButton() = 0;

    std::shared_ptr<FundRedemptionDTO> redemption_;
    std::shared_ptr<platform::ui::TextField> passwordField_;

private:
    std::shared_ptr<FundRedemptionTabViewController> self();

    std::shared_ptr<FundRedempionService> service_;
};
