#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"
#include "Src/NavigationController/FindSimplePayPasswordDelegate.h"

#include "Platform/Foundation/RunLoop.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Switch;
}
class KVPasscodeUtility;

// "支付设置": small no-password payments (a row to their page), face-to-face no-password payment (a
// switch confirmed with the pay password in the verify pop-up, off at once) and the own order of pay
// methods (a row to the order page). The switch rests in the state the server last confirmed; a
// refused change goes back to it. The pop-up is made for the password kind the server asks for and
// made again when that kind changes. Main thread.
class KVPaymentManageViewController : public CommonViewController,
                                      public KVPasscodeDelegate,
                                      public FindSimplePayPasswordDelegate,
                                      public FindComplexPayPasswordDelegate {
public:
    static constexpr const char* kClassName = "KVPaymentManageViewController";
    static constexpr const char* kFooterText
        = "线下购物使用扫码支付、付款码支付，单日支付金额<=2000元/日，无需输入支付密码";
    static std::shared_ptr<KVPaymentManageViewController> create();

    const std::string& displayPasswordType() const { return displayPasswordType_; }
    const std::string& configureFileValue() const { return configureFileValue_; }
    const std::string& serverConfigureFileValue() const { return serverConfigureFileValue_; }
    const std::shared_ptr<platform::ui::Switch>& faceToFaceNoSecretUISwitch() const { return faceSwitch_; }
    const std::shared_ptr<KVPasscodeUtility>& passwordInputBox() const { return passwordInputBox_; }

    void faceSwitchChanged();
    void showPasswordInputBox();
    void sendFaceToFaceSetting();
    void beginFindPassword();
    void openPayTypeOrder();
    // The lower-case hex MD5 of the digits, percent-escaped as every password in a query text is.
    static std::string faceToFacePassword(const std::string& digits);

    bool respondsToSimplePasscodeDidEndInput() const override { return true; }
    void simplePasscodeDidEndInput(const std::string& passcode) override;
    bool respondsToComplexPasscodeDidEndInput() const override { return true; }
    void complexPasscodeDidEndInput(const std::string& passcode) override;
    bool respondsToCloseBtnClicked() const override { return true; }
    void closeBtnClicked(platform::ui::Button& button) override;
    void findSimplePaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;
    void findComplexPaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void backNavItemTapped() override;

protected:
    KVPaymentManageViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVPaymentManageViewController> self();
    void querySimplePasswordStatus();
    void queryFaceToFace();
    void applyServerSwitch();
    void onSettingFailed(const std::optional<std::string>& code, const std::string& message);

    std::string displayPasswordType_ = "10";
    std::string configureFileValue_ = "10";
    std::string serverConfigureFileValue_ = "10";
    std::string passwordContent_;
    std::shared_ptr<platform::ui::Switch> faceSwitch_;
    std::shared_ptr<KVPasscodeUtility> passwordInputBox_;
    // Shows the pop-up again once its going away has finished.
    std::shared_ptr<platform::Timer> reshowTimer_;
};
