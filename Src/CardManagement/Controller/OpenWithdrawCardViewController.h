#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/CardWithdrawService.h"

#include <memory>
#include <optional>
#include <string>

class KVOCRNewGuideView;
class OpenWithdrawInputNumView;

// "添加提现卡", the first step of adding a withdrawal card: the card number, typed or recognised by the
// camera, goes to the withdrawal card-BIN query and, once accepted, the confirm page opens with the
// card. "下一步" needs 14 digits (19 at most); a recognised number enables it at any length. The holder is
// the signed-in user. A guide to the camera button shows once per installation.
class OpenWithdrawCardViewController : public CommonViewController,
                                       public platform::ui::TextFieldDelegate,
                                       public CardWithdrawServiceDelegate {
public:
    static constexpr const char* kClassName = "OpenWithdrawCardViewController";
    static constexpr const char* kFirstKey = "OpenWithdrawCardIsFirst";
    static std::shared_ptr<OpenWithdrawCardViewController> create();
    static void registerClass();

    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    const std::optional<std::string>& strNo() const { return strNo_; }
    void setStrNo(std::optional<std::string> number) { strNo_ = std::move(number); }
    const std::shared_ptr<OpenWithdrawInputNumView>& withdrawInputView() const { return withdrawInputView_; }
    const std::shared_ptr<KVOCRNewGuideView>& ocrnewGuideView() const { return ocrnewGuideView_; }

    void drawInputBtnCamera();
    void nextButtonClick();
    void doneButtonPressed();

    // Whether "下一步" is on and the edit allowed for a would-be text (blanks not counted).
    struct InputRule {
        bool nextEnabled;
        bool allowed;
    };
    static InputRule cardNumberRule(const std::string& wouldBeText);

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void checkCardBinServiceCompleteResult(bool result, const std::shared_ptr<WithdrawDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;

protected:
    OpenWithdrawCardViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<OpenWithdrawCardViewController> self();

    int type_ = 0;
    std::optional<std::string> strNo_;
    std::shared_ptr<OpenWithdrawInputNumView> withdrawInputView_;
    std::shared_ptr<CardWithdrawService> withdrawService_;
    std::shared_ptr<KVOCRNewGuideView> ocrnewGuideView_;
};
