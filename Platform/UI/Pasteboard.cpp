/*
 * Holds one text for the whole process and counts every write, even of equal text.
 */
#include "Platform/UI/Pasteboard.h"

namespace platform::ui {

Pasteboard& Pasteboard::generalPasteboard()
{
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setString(std::optional<std::string> text)
{
    string_ = std::move(text);
    ++changeCount_;
}

} // namespace platform::ui
