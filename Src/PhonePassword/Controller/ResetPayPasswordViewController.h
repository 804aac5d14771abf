#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <string>

class ModifyPasswordCell;

// The last step of a recovery of the 6-20 character pay password: takes the new password (letters
// and digits or symbols, never all of one kind), sends the reset with the flow's proofs, shows
// "新支付密码设置成功" and 3 s later closes the flow and tells its complex-password delegate. The
// field starts masked; its button reveals the text.
class ResetPayPasswordViewController : public CommonViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ResetPayPasswordViewController";
    static constexpr const char* kRuleText = "新密码为6-20位字母＋数字或符号";
    static constexpr const char* kSuccessText = "新支付密码设置成功";
    static std::shared_ptr<ResetPayPasswordViewController> create();

    const std::shared_ptr<ModifyPasswordCell>& inputPayPasswordCell();
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    const std::string& newPassword() const { return newPassword_; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 40; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 40; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

protected:
    ResetPayPasswordViewController() = default;
    void viewDidLoad() override;

private:
    void evaluateButton(const std::string& text);
    void nextBtnPressed();

    std::shared_ptr<ModifyPasswordCell> inputPayPasswordCell_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
    std::string newPassword_;
};
