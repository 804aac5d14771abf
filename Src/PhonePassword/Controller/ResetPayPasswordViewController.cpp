/*
 * Takes the new password in one masked field and sends it with the record found in the navigation
 * flow. The rule is applied in stages: each edit is put to a shared filter, the length alone
 * switches the button, and the full check runs on the press. Request closures and the closing
 * timer hold the page strongly, while control actions hold it weakly. The flow is closed only if
 * the page is still inside a KVProtocolNavigationController when the delay ends.
 */
#include "Src/PhonePassword/Controller/ResetPayPasswordViewController.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Util/PasswordChangeInput.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <mutex>

using namespace platform;

std::shared_ptr<ResetPayPasswordViewController> ResetPayPasswordViewController::create()
{
    // Registration happens with the first page created, and once only; the registered factory uses
    // create() as well.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ResetPayPasswordViewController>(
            kClassName, "", [] { return ResetPayPasswordViewController::create(); });
    });
    return std::shared_ptr<ResetPayPasswordViewController>(new ResetPayPasswordViewController());
}

void ResetPayPasswordViewController::viewDidLoad()
{
    setTitle("重置支付密码");
    CommonViewController::viewDidLoad();
    setPageTitle("账户-密码管理-重置支付密码（新支付密码）");
    view()->setBackgroundColor(gfx::Color::colorWithWhite(0.91));
    const auto screen = ui::Screen::mainScreen().bounds();
    // The table starts 64 down and loses the same amount in height, so it ends at the screen's
    // lower edge: a height of 568 leaves 504.
    myTableView_ = ui::TableView::create(
        { { 0, 64 }, { screen.size.width, screen.size.height - 64 } }, ui::TableViewStyle::Grouped);
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    auto self = std::static_pointer_cast<ResetPayPasswordViewController>(sharedController());
    // Both roles are set before reloadData, which needs them to obtain the row and the two notes.
    myTableView_->setDataSource(self);
    myTableView_->setDelegate(self);
    std::weak_ptr<ResetPayPasswordViewController> weak = self;
    // nextBtn_ is filled by this call, so the action can be added only after it.
    myTableView_->setTableFooterView(PayPasswordPages::footerWithButton(screen.size.width, "完成", nextBtn_));
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(myTableView_);
    myTableView_->reloadData();
}

// Makes the password row once and keeps it. The press handler and the reveal button reach the
// field through this method, so a second cell would separate them from the text on screen.
const std::shared_ptr<ModifyPasswordCell>& ResetPayPasswordViewController::inputPayPasswordCell()
{
    if (inputPayPasswordCell_)
        return inputPayPasswordCell_;
    auto self = std::static_pointer_cast<ResetPayPasswordViewController>(sharedController());
    std::weak_ptr<ResetPayPasswordViewController> weak = self;
    auto cell = ModifyPasswordCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel()->setText("新支付密码");
    auto field = cell->detailTextField();
    field->setPlaceholder("请输入新支付密码");
    field->setDelegate(self);
    field->addAction(
        [weak](ui::Control& sender) {
            // The cast holds because this action is added to the text field alone, so the sender
            // can be nothing else.
            if (auto page = weak.lock())
                page->evaluateButton(static_cast<ui::TextField&>(sender).text());
        },
        ui::ControlEventEditingChanged);
    auto button = cell->rightButton();
    button->setTag(102);
    // Masked at first: the button (not selected) shows the text on demand.
    button->setSelected(false);
    // Selected means readable, so secure entry is the opposite of the button's state, here and in
    // the tap action below.
    field->setSecureTextEntry(!button->isSelected());
    button->setTitle(std::string("显示"));
    button->setTitle(std::string("隐藏"), ui::ControlStateSelected);
    button->setTitleColor(gfx::Color::fromHex(0x228FFF));
    button->setTitleColor(gfx::Color::fromHex(0x228FFF), ui::ControlStateSelected);
    cell->rightButtonWidth = 40;
    cell->updaterightButton();
    button->addAction(
        [weak](ui::Control& sender) {
            auto page = weak.lock();
            if (!page)
                return;
            // The field is fetched through the page instead of being captured, so the action keeps
            // neither the page nor the cell alive.
            auto field = page->inputPayPasswordCell()->detailTextField();
            // Editing is ended first, so that secure entry does not switch under a field that is
            // being typed in.
            if (field->isFirstResponder())
                field->resignFirstResponder();
            // The state is flipped before it is read: on the first tap selected goes from false to
            // true, secure entry becomes false and the title changes to the one for the selected
            // state.
            sender.setSelected(!sender.isSelected());
            field->setSecureTextEntry(!sender.isSelected());
        },
        ui::ControlEventTouchUpInside);
    inputPayPasswordCell_ = cell;
    return inputPayPasswordCell_;
}

std::shared_ptr<ui::TableViewCell> ResetPayPasswordViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return inputPayPasswordCell();
}

// Makes the small grey line used both above and below the field. The holder is 40 high, as the
// header and footer heights are, and the label sits 14 in from each side: a width of 375 gives a
// label of 347.
static std::shared_ptr<ui::View> resetPasswordNote(const std::string& text)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto holder = ui::View::create({ { 0, 0 }, { width, 40 } });
    auto label = ui::Label::create({ { 14, 10 }, { width - 28, 20 } });
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::colorWithWhite(144 / 255.0));
    label->setBackgroundColor(gfx::Color::clearColor());
    holder->addSubview(label);
    return holder;
}

std::shared_ptr<ui::View> ResetPayPasswordViewController::viewForHeaderInSection(ui::TableView&, long)
{
    return resetPasswordNote("请设置您的新支付密码");
}

std::shared_ptr<ui::View> ResetPayPasswordViewController::viewForFooterInSection(ui::TableView&, long)
{
    return resetPasswordNote("密码为6-20位字母＋数字或符号，不要与登录密码相同");
}

void ResetPayPasswordViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void ResetPayPasswordViewController::evaluateButton(const std::string& text)
{
    // A length test only: 5 characters keep the button off and 6 turn it on, even if all are
    // digits. The mix of kinds is left to the check in nextBtnPressed. The button is null until
    // viewDidLoad has run.
    if (nextBtn_)
        PayPasswordPages::setButtonEnabled(*nextBtn_, Text::length(text) >= 6);
}

bool ResetPayPasswordViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The field still holds the text from before the edit, so the range and the replacement go
    // along for the filter to judge the result.
    return PasswordChangeInput::acceptsEdit(field.text(), range, replacement, false);
}

void ResetPayPasswordViewController::textFieldDidEndEditing(ui::TextField& field)
{
    evaluateButton(field.text());
}

bool ResetPayPasswordViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool ResetPayPasswordViewController::textFieldShouldClear(ui::TextField&)
{
    // The field is not yet cleared when this is asked, so its own text would leave the button on;
    // the text it is about to have is judged instead.
    evaluateButton("");
    return true;
}

// Checks the whole rule, then sends the reset. The press can fail in three ways: by the rule
// before anything is sent, by a reply that is not ok, or by a failed request; each shows a sheet
// and leaves the page open for another try.
void ResetPayPasswordViewController::nextBtnPressed()
{
    auto field = inputPayPasswordCell()->detailTextField();
    field->resignFirstResponder();
    const std::string typed = field->text();
    auto self = std::static_pointer_cast<ResetPayPasswordViewController>(sharedController());
    if (!PayPasswordRequest::verifyPassword(typed)) {
        presentSheet(self, kRuleText, 200);
        return;
    }
    // Set only after the rule has passed, so a refused entry does not replace the value that
    // newPassword() returns.
    newPassword_ = typed;
    auto record = FindPayPasswordDTO::inFlow(navigationController().get());
    displayImageGifOverFlowView(self);
    FindPayPasswordService::beginSetNewPayPasswordRequest(
        newPassword_, record,
        [self](bool ok, const std::optional<std::string>& message) {
            removeImageGifOverFlowView(self);
            // The request went through but the reset was not accepted. The reply's message is
            // optional here, with kServerBusy as the fallback; a failed request uses
            // kUnknownError.
            if (!ok) {
                presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
                return;
            }
            presentSheet(self, kSuccessText);
            // The page stays alive for the delay; it closes the flow it is in when the delay ends.
            RunLoop::main().addTimer(3.0, false, [self] {
                // The navigation controller is read when the timer fires, not when it is set. If
                // the page has left its flow by then, or sits in another kind of navigation
                // controller, nothing is closed or reported.
                auto flow
                    = std::dynamic_pointer_cast<KVProtocolNavigationController>(self->navigationController());
                if (!flow)
                    return;
                // The result is reported from the completion, after the dismissal. The closure
                // holds flow itself, since the dismissal may drop the other references to it.
                flow->dismissViewControllerAnimated(
                    true, [flow] { flow->reportFindComplexPayPasswordResult(true, Value()); });
            });
        },
        [self](long, const std::string& message) {
            removeImageGifOverFlowView(self);
            presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError));
        });
}
