#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <string>

class ModifyPasswordCell;

// Old and new pay password (fields 103 and 104, show buttons 101 and 102); "完成" once both hold at
// least 6 characters. The old field takes only password characters. Both start masked: the eye shows
// a password on demand. The change goes out with the SMS step's one-time key; on success the password
// hub shows "修改支付密码成功". Pushed by the SMS page in its change mode. Main thread.
class ModifyPayPasswordViewController : public CommonViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ModifyPayPasswordViewController";
    static constexpr const char* kRuleMessage = "新密码为6-20位字母＋数字或符号，不要与登录密码相同";
    static constexpr const char* kDoneMessage = "修改支付密码成功";
    static std::shared_ptr<ModifyPayPasswordViewController> create();

    const std::shared_ptr<ModifyPasswordCell>& inputOldPasswordCell();
    const std::shared_ptr<ModifyPasswordCell>& inputNewPasswordCell();
    const std::shared_ptr<platform::ui::Button>& submitBtn() const { return submitBtn_; }
    void submitBtnPressed();
    void passwordIsDisplayBtnPressed(long tag);
    void isButtonCanPressed();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 8 : 1;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 7 : 40;
    }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    ModifyPayPasswordViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<ModifyPasswordCell> makeCell(
        const char* title, const char* placeholder, long fieldTag, long buttonTag);
    std::shared_ptr<ModifyPasswordCell> oldCell_;
    std::shared_ptr<ModifyPasswordCell> newCell_;
    std::shared_ptr<platform::ui::Button> submitBtn_;
};
