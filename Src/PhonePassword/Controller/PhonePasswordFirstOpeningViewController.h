#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"

#include <memory>
#include <string>

class BBAlertView;
class PhonePasswordFisrtOpeningView;

// The first opening of the six-digit password: an explanation and "确认开通", then the complex pay
// password in an alert, checked at the back end (RSA, escaped) before the six-digit set page takes the
// digits twice with the password as typed. A lock offers the recovery, which returns to the hub.
// An account not yet active meets the real-name gate instead. Main thread.
class PhonePasswordFirstOpeningViewController : public CommonViewController,
                                                public platform::ui::TextFieldDelegate,
                                                public CompleteInfoDelegate,
                                                public FindComplexPayPasswordDelegate {
public:
    static constexpr const char* kClassName = "PhonePasswordFirstOpeningViewController";
    static constexpr const char* kAlertTitle = "请输入支付密码以验证身份";
    static constexpr const char* kEmptyText = "密码不能为空";
    static constexpr const char* kLockedText = "密码已被锁，请找回密码或明日重试";
    static constexpr const char* kLockedCode = "error.user.payment.passwordvalidetimes";
    static std::shared_ptr<PhonePasswordFirstOpeningViewController> create();
    ~PhonePasswordFirstOpeningViewController() override;

    const std::shared_ptr<PhonePasswordFisrtOpeningView>& fistOpeningView();
    std::shared_ptr<BBAlertView> iputAlsertviewTmp() const { return iputAlsertviewTmp_.lock(); }
    std::shared_ptr<platform::ui::TextField> passwordField() const { return passwordField_.lock(); }

    void openedImmediatelyAction();
    void inputPasswordAlert();
    void checkPaymentPassword(const std::string& password);
    void isForgetPasswordAction();
    void beginFindPayPwd();
    // The check's reply, read as the page does (tests call it directly).
    void applyCheckReply(const platform::Value& reply, const std::string& typed);
    // The plain text of the check, before the RSA.
    static std::string checkText(const std::string& logonId, const std::string& password);

    void findComplexPaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;

protected:
    PhonePasswordFirstOpeningViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<PhonePasswordFirstOpeningViewController> self();
    void moveAlert(double dy);

    std::shared_ptr<PhonePasswordFisrtOpeningView> fistOpeningView_;
    std::weak_ptr<BBAlertView> iputAlsertviewTmp_;
    std::weak_ptr<platform::ui::TextField> passwordField_;
};
