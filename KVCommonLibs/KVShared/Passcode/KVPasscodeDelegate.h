#pragma once

#include <string>

namespace platform::ui {
class Button;
}

// What the pay-password sheet and the verify pop-up tell their owner. Every operation is optional: a
// delegate says which ones it answers through the `respondsTo...` companions (all NO by default), and
// the sheet asks before it calls, so a delegate without closeBtnClicked lets the sheet close itself.
// The texts are the typed characters as they are; the delegate verifies and transforms them.
class KVPasscodeDelegate {
public:
    virtual ~KVPasscodeDelegate() = default;

    virtual bool respondsToSimplePasscodeDidEndInput() const { return false; }
    virtual void simplePasscodeDidEndInput(const std::string& passcode) { (void)passcode; }
    virtual bool respondsToComplexPasscodeDidEndInput() const { return false; }
    virtual void complexPasscodeDidEndInput(const std::string& passcode) { (void)passcode; }
    virtual bool respondsToCloseBtnClicked() const { return false; }
    virtual void closeBtnClicked(platform::ui::Button& button) { (void)button; }
    virtual bool respondsToFindPwdBtnClicked() const { return false; }
    virtual void findPwdBtnClicked(platform::ui::Button& button) { (void)button; }
};
