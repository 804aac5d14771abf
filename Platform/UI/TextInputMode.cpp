/*
 * Keeps one input mode for the process, built on first use.
 */
#include "Platform/UI/TextInputMode.h"

namespace platform::ui {

TextInputMode& TextInputMode::currentInputMode()
{
    static TextInputMode mode;
    return mode;
}

} // namespace platform::ui
