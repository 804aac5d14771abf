#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// Styled chat text with the row's own named attributes beside the platform's: each suggested-question
// line of a robot answer carries its own text under "_question".
class OnlineServiceAttributedString {
public:
    static constexpr const char* kQuestionAttribute = "_question";
    struct NamedRun {
        platform::gfx::TextRange range;
        std::string name;
        std::string value;
        friend bool operator==(const NamedRun&, const NamedRun&) = default;
    };

    OnlineServiceAttributedString() = default;
    explicit OnlineServiceAttributedString(platform::gfx::AttributedString text)
        : text_(std::move(text))
    {
    }

    const platform::gfx::AttributedString& text() const { return text_; }
    platform::gfx::AttributedString& text() { return text_; }
    const std::string& string() const { return text_.string(); }
    long length() const { return text_.length(); }
    void addAttribute(const std::string& name, const std::string& value, platform::gfx::TextRange range);
    // The value of the named attribute at a UTF-16 index, when one covers it.
    std::optional<std::string> attribute(const std::string& name, long index) const;
    const std::vector<NamedRun>& namedRuns() const { return named_; }

private:
    platform::gfx::AttributedString text_;
    std::vector<NamedRun> named_;
};

// A robot answer styled for its row: the first line 15 pt; every later line (a suggested question)
// blue at 14 pt with "_question" holding that line, each line found after the one before it, so a
// repeated line gets its own place; the address of every "$"-separated "url=http://" piece blue at
// 14 pt. The text is not changed. Nothing for the empty text.
std::optional<OnlineServiceAttributedString> onlineServiceStyle(const std::string& text);
// The user's own text: all of it 15 pt. Nothing for the empty text.
std::optional<OnlineServiceAttributedString> simpleStyle(const std::string& text);
// The styled text's size within the limit, whole points: the own style for the user's text, the
// robot's otherwise. A line limit of 1 lifts the width limit; 2 or more measure up to that line;
// 0 has none. (0, 0) for the empty text.
platform::gfx::Size sizeThatFitsAttributedString(
    const std::string& text, platform::gfx::Size limit, bool isfromSelf, unsigned long numberOfLines);
// The same for text already styled.
platform::gfx::Size sizeThatFitsStyledString(const std::optional<OnlineServiceAttributedString>& styled,
    platform::gfx::Size limit, unsigned long numberOfLines);
