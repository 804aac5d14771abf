#pragma once

#include "Platform/UI/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class PatternReformatter;

// A text field bound to a pattern (see PatternReformatter): after each editing change it shows the
// reformatted text, puts the pattern's separators in as the user types, undoes a keystroke the pattern
// can no longer accept, and keeps the caret right behind the typed character. White space the user
// types is dropped before matching unless isNeedSpace. The reformatting runs on the next turn of the
// main loop, so the page's own editing-changed actions see the text as typed; a value-changed event
// follows when the text was changed. A caret inside the text stays behind the character typed, also
// when a separator other than a space ("/") went in front of it.
class PatternTextField : public TextField {
public:
    static std::shared_ptr<PatternTextField> create(const gfx::Rect& frame = {});
    ~PatternTextField() override;

    // Nil or empty removes the pattern (the field then takes any text).
    void setPattern(const std::optional<std::string>& pattern);
    std::optional<std::string> pattern() const;
    bool isNeedSpace() const { return isNeedSpace_; }
    void setIsNeedSpace(bool keep) { isNeedSpace_ = keep; }
    const std::optional<std::string>& lastAcceptedValue() const { return lastAcceptedValue_; }

    // One formatting pass, as run on every editing change.
    void formatInput();

protected:
    explicit PatternTextField(const gfx::Rect& frame);

private:
    void finishFormatting(const std::string& input);
    long caretBehindTyped(const std::string& typed, const std::string& input, const std::string& shown) const;

    std::unique_ptr<PatternReformatter> reformatter_;
    std::optional<std::string> lastAcceptedValue_;
    Range lastRange_;
    long nLast_ = 0;
    long nLastStrNumber_ = 0;
    bool isNeedSpace_ = false;
};

} // namespace platform::ui
