/*
 * On each editing change the field captures its text, strips white space from it unless told to
 * keep it, and posts the rest of the work to the main run loop. The posted pass matches the
 * captured text against the pattern and shows the result, or falls back to the last accepted text
 * when the pattern refuses it. The caret is then placed from its positions before and after the
 * text was replaced. Without a pattern both halves return at once and the text stays as typed.
 */
#include "Platform/UI/PatternTextField.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/PatternReformatter.h"

#include <cctype>

namespace platform::ui {

std::shared_ptr<PatternTextField> PatternTextField::create(const gfx::Rect& frame)
{
    auto field = std::shared_ptr<PatternTextField>(new PatternTextField(frame));
    // The field holds this action itself, so a strong capture would keep the field alive for good.
    std::weak_ptr<PatternTextField> weak = field;
    field->addAction(
        [weak](Control&) {
            if (auto self = weak.lock())
                self->formatInput();
        },
        ControlEventEditingChanged);
    return field;
}

PatternTextField::PatternTextField(const gfx::Rect& frame)
    : TextField(frame)
{
}

PatternTextField::~PatternTextField() = default;

void PatternTextField::setPattern(const std::optional<std::string>& pattern)
{
    if (!pattern || pattern->empty())
        reformatter_.reset();
    else
        reformatter_ = std::make_unique<PatternReformatter>(*pattern);
}

std::optional<std::string> PatternTextField::pattern() const
{
    if (!reformatter_)
        return std::nullopt;
    return reformatter_->pattern();
}

void PatternTextField::formatInput()
{
    if (!reformatter_)
        return;
    std::string input = text();
    if (!isNeedSpace_) {
        std::string squeezed;
        for (char c : input)
            if (!std::isspace(static_cast<unsigned char>(c)))
                squeezed.push_back(c);
        input = squeezed;
    }
    std::weak_ptr<PatternTextField> weak = std::static_pointer_cast<PatternTextField>(sharedView());
    RunLoop::main().post([weak, input] {
        if (auto self = weak.lock())
            self->finishFormatting(input);
    });
}

long PatternTextField::caretBehindTyped(
    const std::string& typed, const std::string& input, const std::string& shown) const
{
    // The caret goes right behind the character it followed when typed, whatever separators the
    // pattern put in front of it: count the input characters before it, then find as many in the
    // shown text, which is the input with separators inserted.
    const std::u16string before
        = Text::toUTF16(typed).substr(0, static_cast<std::size_t>(std::max(0L, nLast_)));
    long count = 0;
    for (char16_t c : before)
        if (isNeedSpace_ || !(c == u' ' || (c >= u'\t' && c <= u'\r')))
            ++count;
    const std::u16string in = Text::toUTF16(input);
    const std::u16string out = Text::toUTF16(shown);
    std::size_t j = 0;
    long location = 0;
    // With a space as separator, typing 5 after "1234" gives the input "12345", the shown text
    // "1234 5" and a count of 5. The space raises location but not j, so the caret ends at 6.
    for (std::size_t i = 0; i < out.size() && static_cast<long>(j) < count; ++i) {
        if (j < in.size() && out[i] == in[j])
            ++j;
        location = static_cast<long>(i) + 1;
    }
    return location;
}

void PatternTextField::finishFormatting(const std::string& input)
{
    // The pattern may have been removed between the post and this turn of the loop.
    if (!reformatter_)
        return;
    const auto formatted = reformatter_->reformat(input);
    const std::string shown = formatted ? *formatted : lastAcceptedValue_.value_or("");
    const long shownLength = Text::length(shown);
    lastRange_ = selectedRange();
    const std::string typed = text();
    if (text() != shown) {
        nLast_ = selectedRange().location;
        setText(shown);
        const long caretAfter = selectedRange().location;
        const long acceptedLength = lastAcceptedValue_ ? Text::length(*lastAcceptedValue_) : 0;
        // Text that grew sends the caret to the end unless the next test finds a better place;
        // text that shrank keeps the old caret where it still fits.
        if (lastRange_.location >= shownLength || acceptedLength < shownLength)
            lastRange_.location = shownLength;
        // Input longer than in the last pass means characters were added, and a caret short of
        // where setText left it means they went inside the text.
        if (nLast_ < caretAfter && nLastStrNumber_ < Text::length(input))
            lastRange_.location = caretBehindTyped(typed, input, shown);
        lastRange_.location = std::min(lastRange_.location, shownLength);
        lastRange_.length = 0;
        setSelectedRange(lastRange_);
        sendActionsForControlEvents(ControlEventValueChanged);
    }
    nLastStrNumber_ = Text::length(input);
    if (formatted)
        lastAcceptedValue_ = formatted;
}

} // namespace platform::ui
