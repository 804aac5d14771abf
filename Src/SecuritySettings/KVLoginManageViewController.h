#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/GesturePassword/Model/GestureLockPages.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Switch;
}
class BBAlertView;
class GesturePasswordService;

// "安全设置": the bound phone, the gesture lock (switch 1; "修改手势密码" and the trace switch 3 while
// it is on) and fingerprint unlock (switch 4, where the device has a sensor). Turning the gesture lock
// on or off asks the login password first; the two locks exclude each other. Main thread.
class KVLoginManageViewController : public CommonViewController,
                                    public platform::ui::TextFieldDelegate,
                                    public KVSecuritySettingsPage {
public:
    static std::shared_ptr<KVLoginManageViewController> create();

    const std::vector<std::vector<std::string>>& cellInfoArray() const { return cellInfoArray_; }
    bool isOpenGesturePhonePassword() const { return isOpenGesturePhonePassword_; }
    const std::shared_ptr<BBAlertView>& alertview() const { return alertview_; }
    const std::shared_ptr<platform::ui::TextField>& passwordField() const { return passwordField_; }

    void reloadSecurityTable() override;
    void switchChangeAction(platform::ui::Switch& sender);
    void gotoSetGestureView();
    // The switch of a tag in the table, if shown.
    std::shared_ptr<platform::ui::Switch> switchWithTag(long tag) const;

    // Table.
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Password field.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    static constexpr const char* kGestureFooter = "手势密码有助于提升账户安全，建议开启";

protected:
    KVLoginManageViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVLoginManageViewController> self();
    void showPasswordPrompt(long tag, bool turnOn);
    void checkPassword(const std::string& password, long tag, bool turnOn);
    void restoreSwitch(long tag, bool on);
    void fingerprintCheck(bool turnOn);
    void twoButtonAlert(const std::string& message, const std::string& cancel, const std::string& other,
        std::function<void()> onCancel, std::function<void()> onOther);
    std::string boundPhoneText() const;

    std::vector<std::vector<std::string>> cellInfoArray_;
    bool isOpenGesturePhonePassword_ = false;
    bool touchSupportedAtLoad_ = false;
    std::shared_ptr<BBAlertView> alertview_;
    std::shared_ptr<platform::ui::TextField> passwordField_;
    std::shared_ptr<GesturePasswordService> gestureService_;
    std::vector<std::shared_ptr<platform::ui::Switch>> switches_;
};

// Registers "KVLoginManageViewController" and the "我的" tab's page with its "安全设置" row; idempotent.
void registerSecuritySettingsPages();
