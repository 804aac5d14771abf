#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"
#include "Src/More/BoundPhone/Model/SetBoundPhoneService.h"
#include "Src/RegisterAndRealName/Service/RegisterServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
}
class SmsCountDown;

// "绑定手机" right after the login of an e-mail account without a bound phone: the number (shown
// 3-4-4 as it is typed), its accounts-per-phone limit, a binding code, then "立即绑定" validates the
// code and binds the number. Its block hears "1" once the number is bound (the opener closes the page)
// and "0" when the user goes Back (the page closes itself). Openers that make it by its class name
// hear the same text as a value through KVObjectReceiver. Main thread.
class ForcedBoundPhoneViewController : public CommonViewController,
                                       public KVObjectReceiver,
                                       public platform::ui::TextFieldDelegate,
                                       public SendSmsServiceDelegate,
                                       public checkValidateVerifyDelegete,
                                       public SetBoundPhoneServiceDelegate {
public:
    static constexpr const char* kClassName = "ForcedBoundPhoneViewController";
    static constexpr long kFieldTag = 1000;
    static constexpr long kCodeButtonTag = 2000;
    using Result = std::function<void(const std::string& result)>;
    static std::shared_ptr<ForcedBoundPhoneViewController> create();
    // The login opens this page by its class name.
    static void registerClass();
    ~ForcedBoundPhoneViewController() override;

    void receiveObject(Result block);
    void sendObject(const std::string& result);

    // One edit of the number field: the grouped text and where the caret goes, or nothing when the
    // edit would make more than eleven digits. The edited range is replaced.
    struct NumberEdit {
        std::string text;
        long caret = 0;
    };
    static std::optional<NumberEdit> editNumber(
        const std::string& current, platform::Range range, const std::string& inserted);
    // 3-4-4 grouping of up to eleven characters.
    static std::string groupNumber(const std::string& raw);

    const std::shared_ptr<platform::ui::TextField>& usernameTextField();
    const std::shared_ptr<platform::ui::TextField>& verifyTextField();
    const std::shared_ptr<platform::ui::Button>& getVerifyCodeBtn();
    const std::shared_ptr<platform::ui::Button>& gotoNextActionBtn();

    void getVerifyCode();
    void bindNow();
    void backNavItemTapped() override;
    void sendSmsWithResult(bool result, const std::optional<std::string>& message) override;
    void userCheckVerifyValidateWithResult(bool result, const std::optional<std::string>& code,
        const std::optional<std::string>& message) override;
    void setBoundPhoneWithResult(bool result, const std::optional<std::string>& message) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 52;
    }

protected:
    ForcedBoundPhoneViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<ForcedBoundPhoneViewController> self();
    void setCodeButtonEnabled(bool enabled);
    void setNextEnabled(bool enabled);
    void countDown(int remaining);

    std::shared_ptr<platform::ui::TableViewCell> numberCell_;
    std::shared_ptr<platform::ui::TableViewCell> codeCell_;
    std::shared_ptr<platform::ui::TextField> usernameTextField_;
    std::shared_ptr<platform::ui::TextField> verifyTextField_;
    std::shared_ptr<platform::ui::Button> getVerifyCodeBtn_;
    std::shared_ptr<platform::ui::Button> gotoNextActionBtn_;
    std::unique_ptr<SmsCountDown> codeTimer_;
    std::shared_ptr<SendSmsService> sendSmsService_;
    std::shared_ptr<ValidateVerifyService> verifyService_;
    std::shared_ptr<SetBoundPhoneService> setBoundPhoneService_;
};
