#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

// The pay-password input of the sheet and the verify pop-up: a 270 x 44 field over a hidden or secure
// text field. The simple kind takes at most six characters from the number pad and draws one dot per
// character in six fixed places; the complex kind shows the masked text, of any length. It is the
// delegate of its own text field and keeps `passcode` in step with it. Main thread.
class KVPasscodeField : public platform::ui::View, public platform::ui::TextFieldDelegate {
public:
    static constexpr std::size_t kMaximumLength = 6;
    static constexpr double kDotSize = 19;
    static constexpr double kDotSpacing = 26;
    static constexpr double kWidth = 270;
    static constexpr double kHeight = 44;

    static std::shared_ptr<KVPasscodeField> simplePasscodeField();
    static std::shared_ptr<KVPasscodeField> complexPasscodeField();
    // 0 simple; any other value complex.
    static std::shared_ptr<KVPasscodeField> initWithType(long type);

    const std::shared_ptr<platform::ui::TextField>& passcodeTextField() const { return passcodeTextField_; }
    const std::string& passcode() const { return passcode_; }
    bool isSimple() const { return simple_; }
    platform::gfx::Color dotColor() const { return dotColor_; }
    void setDotColor(platform::gfx::Color color);

    // The action goes to the inner text field, whose events it is (the sender is the text field).
    void addTarget(platform::ui::Control::Action action, unsigned events);
    void clearPasscode();
    void passcodeFieldWillShow();
    void passcodeFieldDidShow() { }
    void passcodeFieldWillDismiss();
    void passcodeFieldDidDismiss();

    // Where the dots of `count` characters are drawn, in the field's coordinates.
    std::vector<platform::gfx::Rect> dotRects(std::size_t count) const;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit KVPasscodeField(bool simple);

private:
    void setup();

    bool simple_ = false;
    std::shared_ptr<platform::ui::TextField> passcodeTextField_;
    std::string passcode_;
    platform::gfx::Color dotColor_ = platform::gfx::Color::blackColor();
};
