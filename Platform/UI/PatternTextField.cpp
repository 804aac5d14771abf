#include "Platform/UI/PatternTextField.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/PatternReformatter.h"

#include <cctype>

namespace platform::ui {

std::shared_ptr<PatternTextField> PatternTextField::create(const gfx::Rect& frame)
{
    auto field = std::shared_ptr<PatternTextField>(new PatternTextField(frame));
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

void PatternTextField::finishFormatting(const std::string& input)
{
    if (!reformatter_)
        return;
    const auto formatted = reformatter_->reformat(input);
    const std::string shown = formatted ? *formatted : lastAcceptedValue_.value_or("");
    const long shownLength = Text::length(shown);
    lastRange_ = selectedRange();
    if (text() != shown) {
        nLast_ = selectedRange().location;
        setText(shown);
        const long caretAfter = selectedRange().location;
        const long acceptedLength = lastAcceptedValue_ ? Text::length(*lastAcceptedValue_) : 0;
        if (lastRange_.location >= shownLength || acceptedLength < shownLength)
            lastRange_.location = shownLength;
        if (nLast_ < caretAfter && nLastStrNumber_ < Text::length(input)) {
            lastRange_.location = nLast_ + 1;
            if (!isNeedSpace_) {
                const std::u16string units = Text::toUTF16(shown);
                const bool spaceBefore = nLast_ >= 1 && static_cast<std::size_t>(nLast_ - 1) < units.size()
                    && units[static_cast<std::size_t>(nLast_ - 1)] == u' ';
                lastRange_.location = spaceBefore ? nLast_ + 1 : nLast_;
            }
        }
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
