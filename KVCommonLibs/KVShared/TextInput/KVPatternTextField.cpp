#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

using platform::Range;
using platform::Text;

namespace {

std::string patternFieldWithoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ')
            out.push_back(c);
    }
    return out;
}

// The whole UTF-8 characters of a text, in order.
std::vector<std::string> patternFieldCharacters(std::string_view text)
{
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        length = std::min(length, text.size() - i);
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// One compiled pattern and one matcher reused for every test of a text. The last pattern of a thread
// is kept compiled, since a field asks with the same pattern at every keystroke.
class PatternFieldMatcher {
public:
    explicit PatternFieldMatcher(std::string_view pattern)
    {
        thread_local std::string cachedSource;
        thread_local std::shared_ptr<icu::RegexPattern> cached;
        if (!cached || cachedSource != pattern) {
            UErrorCode status = U_ZERO_ERROR;
            UParseError parseError {};
            std::shared_ptr<icu::RegexPattern> compiled(
                icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                               pattern.data(), static_cast<int32_t>(pattern.size()))),
                    parseError, status));
            if (U_FAILURE(status))
                compiled.reset();
            cached = compiled;
            cachedSource = std::string(pattern);
        }
        pattern_ = cached;
        if (!pattern_)
            return;
        UErrorCode status = U_ZERO_ERROR;
        matcher_.reset(pattern_->matcher(status));
        if (U_FAILURE(status))
            matcher_.reset();
    }
    bool canStillMatch(std::string_view text) const
    {
        if (!matcher_)
            return false;
        subject_
            = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        matcher_->reset(subject_);
        UErrorCode status = U_ZERO_ERROR;
        const bool whole = matcher_->matches(status);
        if (U_FAILURE(status))
            return false;
        // A failed match that ran into the end of the text may still succeed with more of it.
        return whole || matcher_->hitEnd();
    }

private:
    std::shared_ptr<icu::RegexPattern> pattern_;
    std::unique_ptr<icu::RegexMatcher> matcher_;
    // The matcher keeps a reference to its subject, which must outlive each test.
    mutable icu::UnicodeString subject_;
};

} // namespace

std::shared_ptr<KVPatternTextField> KVPatternTextField::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<KVPatternTextField>(new KVPatternTextField(frame));
}

bool KVPatternTextField::canStillMatch(std::string_view pattern, std::string_view text)
{
    return PatternFieldMatcher(pattern).canStillMatch(text);
}

std::optional<std::string> KVPatternTextField::formattedText(std::string_view pattern, std::string_view text)
{
    if (pattern.empty())
        return std::string(text);
    const PatternFieldMatcher matcher(pattern);
    std::string out;
    for (const auto& character : patternFieldCharacters(patternFieldWithoutBlanks(text))) {
        if (matcher.canStillMatch(out + character))
            out += character;
        else if (!out.empty() && matcher.canStillMatch(out + " " + character))
            out += " " + character;
        else
            return std::nullopt;
    }
    return out;
}

void KVPatternTextField::applyEdit(const std::string& edited, long charactersBefore)
{
    auto laidOut = formattedText(pattern_, edited);
    if (!laidOut)
        return;
    // The caret goes after the same number of non-blank characters as in the edited text.
    long caret = 0;
    long seen = 0;
    const auto characters = patternFieldCharacters(*laidOut);
    while (caret < static_cast<long>(characters.size()) && seen < charactersBefore) {
        if (characters[static_cast<std::size_t>(caret)] != " ")
            ++seen;
        ++caret;
    }
    std::string head;
    for (long i = 0; i < caret; ++i)
        head += characters[static_cast<std::size_t>(i)];
    setText(*laidOut);
    setSelectedRange({ Text::length(head), 0 });
    auto self = sharedView();
    sendActionsForControlEvents(platform::ui::ControlEventEditingChanged);
    platform::NotificationCenter::defaultCenter().post(
        platform::ui::TextFieldTextDidChangeNotification, self);
}

void KVPatternTextField::insertText(const std::string& text)
{
    if (pattern_.empty() || text == "\n" || !isEditing()) {
        TextField::insertText(text);
        return;
    }
    const Range range = selectedRange();
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, text))
        return;
    const std::string edited = Text::replacingCharacters(this->text(), range, text);
    const std::string before = Text::substringTo(edited, range.location + Text::length(text));
    if (!formattedText(pattern_, edited))
        return;
    applyEdit(edited, static_cast<long>(patternFieldCharacters(patternFieldWithoutBlanks(before)).size()));
}

void KVPatternTextField::deleteBackward()
{
    if (pattern_.empty() || !isEditing()) {
        TextField::deleteBackward();
        return;
    }
    Range range = selectedRange();
    const std::string current = text();
    if (range.length == 0) {
        if (range.location == 0)
            return;
        range = { range.location - 1, 1 };
        // A blank goes with the character before it.
        if (Text::substring(current, range) == " " && range.location > 0)
            range = { range.location - 1, 2 };
    }
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, ""))
        return;
    const std::string edited = Text::replacingCharacters(current, range, "");
    const std::string before = Text::substringTo(edited, range.location);
    applyEdit(edited, static_cast<long>(patternFieldCharacters(patternFieldWithoutBlanks(before)).size()));
}
