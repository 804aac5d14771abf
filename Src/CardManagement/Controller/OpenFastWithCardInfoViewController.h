#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/OpenFastSendMessageService.h"

#include <memory>
#include <optional>
#include <string>

class CardSignRequireInfoBackDTO;
class KVOCRNewGuideView;
class OpenFastCardInfoView;
struct OpenFastSendMessageDTO;
namespace platform::ui {
class ScrollView;
}

// The holder-data step of adding a quick-pay card: the form of the card's sign requirements, the
// "下一步" rule kept in step with the typing, the checks of name, identity number and reserved phone,
// the real-name check of a user not yet verified, then the signing SMS request and the SMS code page.
class OpenFastWithCardInfoViewController : public CommonViewController,
                                           public platform::ui::TextFieldDelegate,
                                           public SendMessageDelegate {
public:
    static constexpr const char* kClassName = "OpenFastWithCardInfoViewController";
    static constexpr const char* kFirstKey = "OpenFastWithCardInfoIsFirst";
    static constexpr const char* kNameRefusal = "姓名只能是2-32位的汉字或\"•\"";
    static constexpr const char* kIdRefusal = "身份证号只能是18位的数字或字母";
    static constexpr const char* kPhoneRefusal = "请重新输入正确的手机号";
    static std::shared_ptr<OpenFastWithCardInfoViewController> create();
    static void registerClass();

    const std::shared_ptr<CardSignRequireInfoBackDTO>& cardRequireInfo() const { return cardRequireInfo_; }
    void setCardRequireInfo(std::shared_ptr<CardSignRequireInfoBackDTO> record)
    {
        cardRequireInfo_ = std::move(record);
    }
    const std::shared_ptr<OpenFastCardInfoView>& cardInfoView() const { return cardInfoView_; }
    const std::shared_ptr<OpenFastSendMessageDTO>& sendDTO() const { return sendDTO_; }
    const std::shared_ptr<KVOCRNewGuideView>& ocrnewGuideView() const { return ocrnewGuideView_; }

    void setUpNextButtonWithTextFieldType(long tag, const std::string& text);
    void nextButtonClick();
    void protocolButtonClick();
    void doneButtonPressed();
    void tableReturnOrigin();
    void openFastBtnIndentityCamera();
    void beginSendMessge();

    // The name rule: not blank; the masked name on file passes; else 2 to 32 of U+4E00-U+9FA5 or "•".
    static bool validateChineseName(const std::string& name);

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;

    void relativeAuthServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override;
    void sendMessageServiceCompleteResult(bool result,
        const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;

protected:
    OpenFastWithCardInfoViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<OpenFastWithCardInfoViewController> self();
    bool unverified() const;
    std::string textOf(long tag) const;
    // The holder's number and name to send: the field's, or the one on file while the field holds the
    // masked pre-fill.
    std::string holderIdNo() const;
    std::string holderName() const;
    void closeKeypads();

    std::shared_ptr<CardSignRequireInfoBackDTO> cardRequireInfo_;
    std::shared_ptr<OpenFastCardInfoView> cardInfoView_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    OpenFastSendMessageService sendMessageService_;
    std::shared_ptr<OpenFastSendMessageDTO> sendDTO_;
    std::optional<std::string> identityNo_;
    std::optional<std::string> identityName_;
    std::string maskedNamePrefill_;
    std::string maskedIdPrefill_;
    std::shared_ptr<KVOCRNewGuideView> ocrnewGuideView_;
};
