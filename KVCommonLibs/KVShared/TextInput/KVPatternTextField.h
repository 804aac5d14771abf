#pragma once

#include "Platform/UI/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A text field that keeps its text in the shape of a regular expression (ICU syntax) whose literal
// blanks group the characters, as the card (4-4-4-4-3), phone (3-4-4) and ID (6-8-4) numbers are
// shown. Typing asks the delegate first, then accepts a character only while the text can still grow
// into a match; the blanks come and go with typing and deleting, and the caret stays after the
// character it followed. Without a pattern it is a plain text field. Main thread.
class KVPatternTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<KVPatternTextField> create(const platform::gfx::Rect& frame = {});

    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string pattern) { pattern_ = std::move(pattern); }

    void insertText(const std::string& text) override;
    void deleteBackward() override;

    // The pattern parser: the characters of `text` (its blanks ignored) laid out with the pattern's
    // blanks, or nothing when they cannot begin a match. An empty pattern gives the text unchanged.
    static std::optional<std::string> formattedText(std::string_view pattern, std::string_view text);
    // The text matches the pattern or can still become a match by more characters.
    static bool canStillMatch(std::string_view pattern, std::string_view text);

protected:
    explicit KVPatternTextField(const platform::gfx::Rect& frame)
        : TextField(frame)
    {
    }

private:
    // Puts the laid-out text in place of the edited one, the caret after `charactersBefore`
    // non-blank characters, and tells the targets.
    void applyEdit(const std::string& edited, long charactersBefore);

    std::string pattern_;
};
