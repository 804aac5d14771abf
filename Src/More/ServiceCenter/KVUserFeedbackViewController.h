/*
 * Declares a table-based form page that keeps its state (the typed comment, the phone number and a
 * finished flag) beside the views that show it. Edits come in through the three public change
 * methods, which the privately declared InputDelegate leaves open to be called from outside the
 * class. Other code can read the state through const accessors but has no setter for it. The page
 * is created as a shared_ptr, and the views and delegate it keeps are shared_ptr members too.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class TextView;
} // namespace platform::ui
class KVPatternTextField;

// The feedback form: up to 500 characters of text and an optional mobile number (3-4-4), sent with
// "提交". A successful send turns the page into a thank-you view whose "完成" leaves it, and remembers
// the number under "lastCommitPhone" for the next visit. Sending needs a signed-in user: the login page
// comes first when nobody is.
class KVUserFeedbackViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVUserFeedbackViewController";
    static constexpr const char* kLastCommitPhoneKey = "lastCommitPhone";
    // The anchors make the whole text count: three digits, a space, four digits, a space, four
    // digits, 13 characters in all. "138 0000 0000" matches, while the same eleven digits without
    // spaces do not, so the grouped form is the one to test.
    static constexpr const char* kPhonePattern = "^(\\d{3}(?: ))(\\d{4}(?: )){1}\\d{4}$";
    static constexpr const char* kWrongPhoneText = "请输入正确的11位手机号";
    static constexpr const char* kPlaceholderText = "请详细描述您遇到的问题或建议，我们将及时跟进与解决。";

    static std::shared_ptr<KVUserFeedbackViewController> create();
    static void registerClass();
    ~KVUserFeedbackViewController() override;

    bool isFinished() const { return isFinished_; }
    // Both text accessors return references to members: they follow later edits and end with the
    // page, so copy the string to keep a value.
    const std::string& comment() const { return comment_; }
    const std::string& phoneNumber() const { return phoneNumber_; }
    const std::shared_ptr<platform::ui::TextView>& inputView();
    const std::shared_ptr<platform::ui::Label>& placeHolder();
    const std::shared_ptr<platform::ui::Label>& infoLabel();
    const std::shared_ptr<KVPatternTextField>& phoneText();
    const std::shared_ptr<platform::ui::Button>& downButton();
    const std::shared_ptr<platform::ui::View>& commentSuccessView();

    void commitUsercomments();
    void validDownButtonEnable();
    void updateDownButton();
    void backNavItemTapped() override;
    void enterBackground();

    // The text area's and the number field's edits, as their delegates report them.
    void commentDidChange();
    void commentDidEndEditing();
    void phoneDidChange();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    // One row per section whatever the index, so the section count alone decides how many cells
    // the form has.
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    // No row accepts a highlight, so touching a part of the form does not flash it like a menu
    // entry.
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return false;
    }

protected:
    // Protected, so outside code cannot construct a page directly and goes through create().
    KVUserFeedbackViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // Only declared here: a shared_ptr member may point to an incomplete type, which keeps the
    // delegate's definition out of this header.
    class InputDelegate;
    void send();
    void onSent();
    void onFailed(const std::string& message);
    void gotoBack();
    std::shared_ptr<platform::ui::View> phoneNumberView();
    std::shared_ptr<platform::ui::View> footerView();

    // False from construction, so a new page starts out as unfinished.
    bool isFinished_ = false;
    std::string comment_;
    std::string phoneNumber_;
    std::shared_ptr<InputDelegate> inputDelegate_;
    std::shared_ptr<platform::ui::TextView> inputView_;
    std::shared_ptr<platform::ui::Label> placeHolder_;
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<platform::ui::View> phoneNumberView_;
    std::shared_ptr<KVPatternTextField> phoneText_;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<platform::ui::Button> downButton_;
    std::shared_ptr<platform::ui::View> commentSuccessView_;
    long cutGeneration_ = 0;
};
