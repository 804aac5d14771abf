#pragma once

#include "Platform/Graphics/AttributedString.h"

#include <optional>
#include <string>

// A robot answer styled for its row: lines that begin with "[", and every line from the first one that
// begins with "1" on, blue at 14 pt; other lines 15 pt; in each "$"-separated piece that begins with
// "url=http://", the address after "url=" blue at 14 pt. The text itself is unchanged. Nothing for an
// empty text.
std::optional<platform::gfx::AttributedString> mutableString(const std::string& text);

// Every "$"-separated piece of the text that begins with "url=http://": its address after "url=" blue
// at 14 pt; "url=" and the "$" signs keep what they have.
void styleAddressPieces(platform::gfx::AttributedString& styled);

// The robot's blue.
platform::gfx::Color onlineServiceQuestionColor();
