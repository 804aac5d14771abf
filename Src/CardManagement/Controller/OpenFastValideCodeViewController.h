/*
 * Takes the SMS code that completes a signing, and keeps the resend countdown. The page that
 * requested the SMS creates this one, hands over the service's reply, the form it sent and the
 * bank identifier through the setters, and then pushes it. From there two services do the work,
 * one for asking for another SMS and one for committing the contract, and both answer through the
 * delegate methods. The timer and the remaining seconds are the state that the countdown methods
 * share.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/OpenFastCommitContractService.h"
#include "Src/CardManagement/Module/OpenFastSendMessageService.h"

#include <memory>
#include <optional>
#include <string>

// Forward declarations are enough here because these types are held through shared_ptr only; the
// two services are members by value, so their headers have to be included above.
struct OpenFastSendMessageBackDTO;
struct OpenFastSendMessageDTO;
namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "验证手机号": the SMS code of a quick-pay signing, with a 60-second resend countdown on the clock;
// the code signs the contract, the user becomes real-named through the card, the card-added page
// opens and "Add_WithdrawBankSuccess" is posted once. The countdown stops when the page goes away.
class OpenFastValideCodeViewController : public CommonViewController,
                                         public platform::ui::TextFieldDelegate,
                                         public OpenFastCommitContractDelegate,
                                         public SendMessageDelegate {
public:
    static constexpr const char* kClassName = "OpenFastValideCodeViewController";
    static std::shared_ptr<OpenFastValideCodeViewController> create();
    static void registerClass();
    ~OpenFastValideCodeViewController() override;

    // The pages that open this one fill in the reply's phoneNumber first, then pass it here before
    // the push.
    void setSendMessageBackDTO(std::shared_ptr<OpenFastSendMessageBackDTO> dto)
    {
        sendMessageBackDTO_ = std::move(dto);
    }
    const std::shared_ptr<OpenFastSendMessageBackDTO>& sendMessageBackDTO() const
    {
        return sendMessageBackDTO_;
    }
    void setSendDTO(std::shared_ptr<OpenFastSendMessageDTO> dto) { sendDTO_ = std::move(dto); }
    void setBankIdentifier(std::string identifier) { bankIdentifier_ = std::move(identifier); }

    int second() const { return second_; }
    // The pointer itself is the running flag, so a timer that was stopped but not reset would
    // still read as counting down.
    bool isCountingDown() const { return buttonTimer_ != nullptr; }
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::ui::TextField>& codeField() const { return codeField_; }
    const std::shared_ptr<platform::ui::Button>& regetButton() const { return regetButton_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }

    // The tip over the field for a reserved phone (masked only when it has 11 characters).
    static std::string tipText(const std::string& phoneNumber);

    void getValideCode();
    void nextButtonClick();
    void regetButtonCountDown();
    void updateButton();

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void sendMessageServiceCompleteResult(bool result,
        const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;
    void commitContractServiceCompleteResult(
        bool result, const std::optional<std::string>& errorMsg, const std::string& bankCardName) override;

protected:
    // Protected, so outside code gets its page from create() and not from a constructor call.
    OpenFastValideCodeViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<OpenFastValideCodeViewController> self();
    void startCountdown();
    void stopCountdown();

    std::shared_ptr<OpenFastSendMessageBackDTO> sendMessageBackDTO_;
    // Shared with the page that built it. That page makes a new form for each request, so a later
    // request there does not alter this one.
    std::shared_ptr<OpenFastSendMessageDTO> sendDTO_;
    std::string bankIdentifier_;
    // Seconds left before another SMS may be asked for, starting from a full minute.
    int second_ = 60;
    std::shared_ptr<platform::Timer> buttonTimer_;
    OpenFastSendMessageService sendMessageService_;
    OpenFastCommitContractService commitContractService_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::TextField> codeField_;
    std::shared_ptr<platform::ui::Button> regetButton_;
    std::shared_ptr<platform::ui::Button> nextButton_;
};
