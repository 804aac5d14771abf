/*
 * Declares the two pages of the password change and the fixed shape of their tables. The choice
 * page leads either to the change page or into the reset flow; the change page keeps its two input
 * cells and its submit button as members, and its delegate methods read the cells' text to decide
 * whether the button is enabled. Both pages are made through create(), which also registers them
 * by class name.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/LoginAndUserInfo/View/ResetLoginPasswordCell.h"

#include <memory>
#include <string>

// The signed-in user's login-password change, pushed from the password hub: the choice between
// "我记得原登录密码" (the change page) and "我不记得原登录密码" (the bound phone, then the SMS step of
// the reset). Main thread.
class ModifyPasswordHomeViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "ModifyPasswordHomeViewController";
    static constexpr const char* kRemember = "我记得原登录密码";
    static constexpr const char* kForgot = "我不记得原登录密码";
    static std::shared_ptr<ModifyPasswordHomeViewController> create();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    // Row 0 shows kRemember and row 1 kForgot; drawing and selection both test for row 0.
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void backNavItemTapped() override;

protected:
    ModifyPasswordHomeViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};

// Old and new password (tags 103 and 104, show buttons 101 and 102); "完成" once both hold 6
// characters. The old field takes only password characters; the new one shows its text at first. On
// success the account's other sessions end and the hub shows "修改登录密码成功".
class ModifyPasswordViewController : public CommonViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ModifyPasswordViewController";
    static constexpr const char* kRuleMessage = "新密码为6-20位字母＋数字或符号";
    static constexpr const char* kDoneMessage = "修改登录密码成功";
    static std::shared_ptr<ModifyPasswordViewController> create();

    // Creates the cell on the first call, so it never returns null, and hands back the same cell
    // afterwards.
    const std::shared_ptr<ResetLoginPasswordCell>& inputOldPasswordCell();
    const std::shared_ptr<ResetLoginPasswordCell>& inputNewPasswordCell();
    // Null until viewDidLoad has built the table's footer.
    const std::shared_ptr<platform::ui::Button>& submitBtn() const { return submitBtn_; }
    void submitBtnPressed();
    // Takes the tag of a show button, 101 or 102, not that of a text field.
    void passwordIsDisplayBtnPressed(long tag);
    // Enables or disables the submit button from the current text of both fields; does nothing
    // before the button exists.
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
        // Together with the footer heights this keeps the rows evenly apart: the first row has 8
        // above it, and between the rows lie 7 of footer and 1 of header, again 8.
        return section == 0 ? 8 : 1;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        // The 40 under the second row makes room for the rule note from viewForFooterInSection,
        // whose view is 30 high.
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
    ModifyPasswordViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The parameter shown tells whether the password is readable at first.
    std::shared_ptr<ResetLoginPasswordCell> makeCell(
        const char* title, const char* placeholder, long fieldTag, long buttonTag, bool shown);
    // Kept for the life of the page, so the typed text does not depend on the table holding on to
    // its cells.
    std::shared_ptr<ResetLoginPasswordCell> oldCell_;
    std::shared_ptr<ResetLoginPasswordCell> newCell_;
    std::shared_ptr<platform::ui::Button> submitBtn_;
};
