#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

class WQPasscodeField;

class WQPasscodeFieldDelegate {
public:
    virtual ~WQPasscodeFieldDelegate() = default;
    // All places of a simple field are filled: the digits as they stand.
    virtual void samplePasscodeDidCompleteInput(const std::string& passcode) { (void)passcode; }
};

// The component's pay-password control, in two forms chosen when it is made:
// - simple: six places drawn as dots over the "sample_passcode_bg" image; the text field that really
//   takes the keys is hidden behind it. 0.15 s after the last place is filled the delegate hears the
//   digits, once. Any change of the text in that time (a deletion, a tap that clears) cancels that call; the
//   next full entry schedules a new one, so the delegate only ever hears the digits that are there.
//   A seventh digit and the return key are refused; a tap clears the field and starts again.
// - complex: a visible bordered secure field of free length; the owning page watches it.
// The password is secret: the text field has secure entry, the field never logs it, and its copies
// (ours and the text field's) are overwritten when the field is cleared or released. The field
// neither hashes nor encrypts it; the page that sends it does. Main thread only.
class WQPasscodeField : public platform::ui::View,
                        public platform::ui::TextFieldDelegate,
                        public WQIdentificationCardViewDelegate {
public:
    static constexpr double CompletionDelay = 0.15;

    static std::shared_ptr<WQPasscodeField> samplePasscodeField();
    static std::shared_ptr<WQPasscodeField> complexPasscodeField();
    // 270 x 44 points, whatever frame is given; owners set the real frame afterwards.
    static std::shared_ptr<WQPasscodeField> create();
    static std::shared_ptr<WQPasscodeField> initWithFrame(const platform::gfx::Rect& frame);
    // Overwrites the characters before the text lets go of its buffer, so a secret does not linger in
    // freed memory; for the field's own copies and the ones its pages make.
    static void wipeSecret(std::string& text);
    ~WQPasscodeField() override;

    bool isSample() const { return isSample_; }
    void setIsSample(bool sample);
    void setDelegate(std::weak_ptr<WQPasscodeFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<WQPasscodeFieldDelegate> delegate() const { return delegate_.lock(); }
    const std::string& passcode() const { return passcode_; }
    const std::shared_ptr<platform::ui::TextField>& passcodeTextField() const { return passcodeTextField_; }
    unsigned long maximumLength() const { return maximumLength_; }
    void setMaximumLength(unsigned long length);
    double dotSpacing() const { return dotSpacing_; }
    void setDotSpacing(double spacing);
    platform::gfx::Color dotColor() const { return dotColor_; }
    void setDotColor(platform::gfx::Color color);
    double leftGap() const { return leftGap_; }
    void setLeftGap(double gap) { leftGap_ = gap; }
    platform::gfx::Size dotSize() const { return dotSize_; }
    void setDotSize(platform::gfx::Size size);

    // Empties the field (and overwrites what it held); a simple field shows no dots.
    void clearTextfieldText();
    // Width of the dot row: places x dot width + gaps; height: one dot (240 x 15 by default).
    platform::gfx::Size samplePasscodeContentSize() const;
    // Whether the delegate's call is waiting for its 0.15 s.
    bool hasPendingCompletion() const { return completionTimer_ != 0; }
    // The dots a draw fills now, in the field's coordinates.
    std::vector<platform::gfx::Rect> filledDotRects() const;

    void setFrame(const platform::gfx::Rect& frame) override;
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

    // The input filter of the text field.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    // The digit keypad (on an iPad).
    void identificationCardInputView(
        WQIdentificationCardInputView& inputView, const std::string& key) override;
    void identificationCardInputViewDidTapBackspace(WQIdentificationCardInputView& inputView) override;
    // Editing changed (on an iPad): the dots follow the text field.
    void upadateFieldStatus();
    // A tap: empty again, with the focus in the text field.
    void handleSingleFingerEvent();

protected:
    WQPasscodeField();
    void layoutSubviews() override;

private:
    void loadDefaults();
    void setPasscode(std::string passcode);
    void scheduleValidation();
    void cancelValidation();
    void validatePasscode();
    std::shared_ptr<WQPasscodeField> sharedField()
    {
        return std::static_pointer_cast<WQPasscodeField>(sharedView());
    }

    bool isSample_ = false;
    std::weak_ptr<WQPasscodeFieldDelegate> delegate_;
    std::string passcode_;
    std::shared_ptr<platform::ui::TextField> passcodeTextField_;
    unsigned long maximumLength_ = 6;
    double dotSpacing_ = 30;
    platform::gfx::Color dotColor_ = platform::gfx::Color::blackColor();
    double leftGap_ = 10;
    platform::gfx::Size dotSize_ { 15, 15 };
    platform::TimerId completionTimer_ = 0;
};
