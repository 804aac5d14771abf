/*
 * Takes a six-digit password twice, with one class serving as both the first page and the
 * confirmation page. A filled passcode field calls samplePasscodeDidCompleteInput, which passes
 * the digits, the page's role and a set of callbacks to WQSixDigitTwiceEntry::handle. Those
 * callbacks create the confirmation page, send the password, show a message or empty the field.
 * The prompt in hintStr_ must be set before the view loads, because viewDidLoad reads it to choose
 * text and layout.
 */
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordSimpleKeyboardViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQNewPayPasswordRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSixDigitTwiceEntry.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQFindPasswordSimpleKeyboardViewController>
WQFindPasswordSimpleKeyboardViewController::create()
{
    return std::shared_ptr<WQFindPasswordSimpleKeyboardViewController>(
        new WQFindPasswordSimpleKeyboardViewController());
}

WQFindPasswordSimpleKeyboardViewController::WQFindPasswordSimpleKeyboardViewController()
{
    setTitle(kTitle);
}

WQFindPasswordSimpleKeyboardViewController::~WQFindPasswordSimpleKeyboardViewController()
{
    // On a confirmation page this string holds the digits of the first entry, so it is wiped
    // whether or not the view was ever loaded; the field needs the null check because viewDidLoad
    // creates it.
    WQSixDigitTwiceEntry::wipe(firstpassword_);
    if (simplePwdTextField_)
        simplePwdTextField_->clearTextfieldText();
}

std::shared_ptr<WQFindPasswordSimpleKeyboardViewController> WQFindPasswordSimpleKeyboardViewController::self()
{
    return std::static_pointer_cast<WQFindPasswordSimpleKeyboardViewController>(sharedController());
}

void WQFindPasswordSimpleKeyboardViewController::viewDidLoad()
{
    WQRefactorBaseTableViewController::viewDidLoad();
    inputCount_ = 0;
    createBackButton();
    auto content = contentBgView();

    tipFstLineLabel_ = ui::Label::create();
    tipFstLineLabel_->setBackgroundColor(gfx::Color::clearColor());
    tipFstLineLabel_->setText(kFirstPrompt);
    tipFstLineLabel_->setNumberOfLines(2);
    tipFstLineLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    tipFstLineLabel_->setTextAlignment(gfx::TextAlignment::Left);
    tipFstLineLabel_->setFont(gfx::Font::systemFontOfSize(14));
    tipFstLineLabel_->setTextColor(gfx::Color(102 / 255.0, 102 / 255.0, 102 / 255.0, 1));
    // An empty hint means the first page, which keeps the two-line kFirstPrompt; a hint replaces
    // it with a single line.
    const bool oneLine = !hintStr_.empty();
    if (oneLine) {
        tipFstLineLabel_->setNumberOfLines(1);
        tipFstLineLabel_->setText(hintStr_);
    }

    simplePwdTextField_ = WQPasscodeField::samplePasscodeField();
    simplePwdTextField_->passcodeTextField()->setPlaceholder("设置新的支付密码");
    simplePwdTextField_->setDelegate(std::static_pointer_cast<WQPasscodeFieldDelegate>(self()));
    simplePwdTextField_->setAccessibilityIdentifier("WQFindPasswordSimpleKeyboard.passcode");
    auto field = simplePwdTextField_->frame();
    field.origin = gfx::Point((content->bounds().size.width - field.size.width) / 2, 70);
    if (oneLine) {
        // With a hint the label covers y from 40 to 60, and the field then moves up from 70 to 60,
        // directly below it.
        tipFstLineLabel_->setFrame(gfx::Rect(field.origin.x, field.origin.y - 30, field.size.width, 20));
        field.origin.y -= 10;
    } else {
        // Both lines show whatever the font's line height.
        const double height
            = std::max(40.0, tipFstLineLabel_->sizeThatFits(gfx::Size(field.size.width, 1000)).height);
        // The label grows upwards so that its lower edge stays 10 above the field at 70: a height
        // of 40 puts it at y = 20, a height of 50 at y = 10.
        tipFstLineLabel_->setFrame(
            gfx::Rect(field.origin.x, field.origin.y - 10 - height, field.size.width, height));
    }
    simplePwdTextField_->setFrame(field);
    content->addSubview(tipFstLineLabel_);
    content->addSubview(simplePwdTextField_);
    view()->addSubview(content);
}

void WQFindPasswordSimpleKeyboardViewController::viewDidAppear(bool animated)
{
    WQRefactorBaseTableViewController::viewDidAppear(animated);
    // Runs on every appearance, so a first page uncovered again after its confirmation page is
    // popped starts empty and with the keyboard up.
    restartEntry();
    WQStaticalTool::beginLogPage(kPageName);
}

void WQFindPasswordSimpleKeyboardViewController::viewDidDisappear(bool animated)
{
    WQRefactorBaseTableViewController::viewDidDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

// Empties the field and asks for the keyboard. It leaves inputCount_ and firstpassword_ alone, so
// another try on a confirmation page is still compared with the same first entry.
void WQFindPasswordSimpleKeyboardViewController::restartEntry()
{
    if (!simplePwdTextField_)
        return;
    simplePwdTextField_->clearTextfieldText();
    auto field = simplePwdTextField_->passcodeTextField();
    if (field && field->canBecomeFirstResponder())
        field->becomeFirstResponder();
}

void WQFindPasswordSimpleKeyboardViewController::samplePasscodeDidCompleteInput(const std::string& passcode)
{
    if (auto field = simplePwdTextField_ ? simplePwdTextField_->passcodeTextField() : nullptr;
        field && field->isFirstResponder())
        field->resignFirstResponder();
    std::weak_ptr<WQFindPasswordSimpleKeyboardViewController> weak = self();
    WQSixDigitTwiceEntry::Actions actions;
    // Captures nothing, as the new page gets all it needs here: the prompt that marks it as a
    // confirmation and the digits to compare with. Both are in place before its view loads.
    actions.makeConfirmation = [](const std::string& digits) {
        auto confirm = create();
        confirm->setHintStr(kConfirmPrompt);
        confirm->setFirstpassword(digits);
        return std::static_pointer_cast<ui::ViewController>(confirm);
    };
    actions.matched = [weak] {
        if (auto page = weak.lock())
            page->sendReset();
    };
    actions.toast = [weak](const std::string& text) {
        if (auto page = weak.lock())
            page->presentSheet(Value(text));
    };
    actions.restart = [weak] {
        if (auto page = weak.lock())
            page->restartEntry();
    };
    // The role is read from the label's text: a page showing kFirstPrompt is the first page, and
    // one with a different text is a confirmation. Changing the label after loading would
    // therefore change how the digits are treated.
    WQSixDigitTwiceEntry::handle(self(), tipFstLineLabel_ && tipFstLineLabel_->text() == kFirstPrompt,
        firstpassword_, passcode, inputCount_, actions);
}

void WQFindPasswordSimpleKeyboardViewController::sendReset()
{
    std::weak_ptr<WQFindPasswordSimpleKeyboardViewController> weak = self();
    // Sends firstpassword_ rather than the latest entry; this runs from the matched callback,
    // where both are the same. On a first page that string is empty, so sendReset belongs to the
    // confirmation page alone.
    wqSendNewPayPassword(self(), std::static_pointer_cast<ui::AlertViewDelegate>(self()),
        wqMD5Hash(firstpassword_), "1", kSuccessMessage, [weak] {
            // Waits kToastPause before emptying the field. The page is held weakly during the wait
            // too, so if it closes in the meantime the restart is skipped.
            DispatchQueue::main().after(kToastPause, [weak] {
                if (auto page = weak.lock())
                    page->restartEntry();
            });
        });
}

void WQFindPasswordSimpleKeyboardViewController::clickedButtonAtIndex(ui::AlertView&, long)
{
    // Whichever button is pressed, the navigation controller itself is dismissed, which takes the
    // first page and the confirmation page away together. Outside a navigation controller nothing
    // happens.
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
}
