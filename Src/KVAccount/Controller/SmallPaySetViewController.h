#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
}
class BBAlertView;
class KVPasscodeView;
class SmallPaySetView;

// "小额免密支付": the switch and the per-payment limit under which the phone pays without the pay
// password. Switching off saves at once; switching on or choosing a limit waits for "保存", confirmed
// with the six-digit sheet when that password is on, else with the complex password in an alert. The
// limits are the server's (one button each, at most four); a reply without limits is refused. Main
// thread.
class SmallPaySetViewController : public CommonViewController,
                                  public KVPasscodeDelegate,
                                  public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "SmallPaySetViewController";
    static constexpr const char* kOpenedText = "恭喜你，小额免密开启成功";
    static constexpr const char* kChangedText = "恭喜你，小额免密修改成功";
    static constexpr const char* kPlaceholder = "请输入普路摩支付密码";
    static std::shared_ptr<SmallPaySetViewController> create();

    // The limit prepared when the switch goes on: the second limit when there are two or more, else
    // the first; -1 for none.
    static long defaultIndex(std::size_t count);
    // "支付密码错误," and the server's message up to its first "，".
    static std::string wrongPasswordPlaceholder(const std::string& message);

    bool isSimplePwdReachable() const { return isSimplePwdReachable_; }
    const std::string& smallPayAcount() const { return smallPayAcount_; }
    const std::string& smallPayStatus() const { return smallPayStatus_; }
    const std::string& smallOldPayStatus() const { return smallOldPayStatus_; }
    const std::vector<std::string>& acuontmainList() const { return acuontmainList_; }
    const std::shared_ptr<SmallPaySetView>& smallPaySetView() const { return smallPaySetView_; }
    const std::shared_ptr<KVPasscodeView>& simplepwdView() const { return simplepwdView_; }
    std::shared_ptr<platform::ui::TextField> passwordTextField() const { return passwordTextField_; }
    std::shared_ptr<BBAlertView> alertview() const { return alertview_.lock(); }

    void switchChanged();
    void buttonPressed(long tag);
    void querySmallPayStatus();

    bool respondsToSimplePasscodeDidEndInput() const override { return true; }
    void simplePasscodeDidEndInput(const std::string& passcode) override;
    bool respondsToCloseBtnClicked() const override { return true; }
    void closeBtnClicked(platform::ui::Button& button) override;
    bool respondsToFindPwdBtnClicked() const override { return true; }
    void findPwdBtnClicked(platform::ui::Button& button) override;

    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 65;
    }

protected:
    SmallPaySetViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<SmallPaySetViewController> self();
    void reloadChooser();
    void openComplexAlert();
    void saveWithComplexPassword(
        const std::string& password, const std::string& amount, const std::string& status);
    void onSaved();
    void moveAlert(double dy);

    bool isSimplePwdReachable_ = false;
    std::shared_ptr<KVPasscodeView> simplepwdView_;
    std::weak_ptr<BBAlertView> alertview_;
    std::string smallPayAcount_;
    std::string smallOldPayStatus_ = "0";
    std::string smallPayStatus_ = "0";
    std::shared_ptr<SmallPaySetView> smallPaySetView_;
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    std::shared_ptr<platform::ui::ImageView> customView_;
    std::shared_ptr<platform::ui::ImageView> erroImage_;
    std::vector<std::string> acuontmainList_;
};
