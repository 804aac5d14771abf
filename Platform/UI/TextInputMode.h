#pragma once

#include <string>

namespace platform::ui {

// The keyboard's current input mode, of which pages read the primary language (for example
// "zh-Hans" while a Chinese keyboard is active, when they must allow for composing text).
// The host and tests choose it; "en-US" until then. Main thread only.
class TextInputMode {
public:
    static TextInputMode& currentInputMode();

    const std::string& primaryLanguage() const { return primaryLanguage_; }
    void setPrimaryLanguage(std::string language) { primaryLanguage_ = std::move(language); }

private:
    TextInputMode() = default;

    std::string primaryLanguage_ = "en-US";
};

} // namespace platform::ui
