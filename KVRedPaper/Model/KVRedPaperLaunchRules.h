#pragma once

#include "Platform/Foundation/Text.h"

#include <optional>
#include <string>
#include <vector>

// The launch form's rules that need no screen: which keystrokes each field takes, where a theme is
// cut, when a typed number or amount is valid, and how the opening times read. Lengths and ranges
// count UTF-16 units, as the fields do.
class KVRedPaperLaunchRules {
public:
    // The fields by tag.
    static constexpr long kPersonTheme = 100;
    static constexpr long kPersonNum = 101;
    static constexpr long kPersonAmount = 102;
    static constexpr long kTimeTheme = 200;
    static constexpr long kTimeAmount = 201;
    static constexpr long kTimePackets = 203;

    struct Keystroke {
        bool accepted = false;
        // Set when the field's whole text is to become this instead (a lone "0" replaced by the
        // typed digit, or emptied by a deletion): the keystroke itself is then refused.
        std::optional<std::string> replacedText;
    };
    // The field `tag` holding `text` with `selection`, asked to change `range` to `typed`.
    static Keystroke keystroke(long tag, const std::string& text, platform::Range range,
        platform::Range selection, const std::string& typed);

    // The theme as stored: the longest prefix of at most 10 units that ends between composed
    // characters, so an emoji or a combined letter is never split; uncut while an input method
    // still composes Chinese ("zh-Hans" with marked text).
    static std::string cutTheme(const std::string& text, const std::string& inputLanguage, bool composing);

    static bool isValidPersonNum(const std::string& text, long maxPeople);
    static bool isValidAmount(const std::string& text, long maxYuan);
    static bool isValidPacketCount(const std::string& text);

    // "%d分钟后" below 60 minutes, else "%d小时后" with whole hours.
    static std::string timeLabel(int minutes);
    // The comma-separated options in order, and their labels.
    static std::vector<std::string> timeMinutes(const std::string& options);
    static std::vector<std::string> timeLabels(const std::vector<std::string>& minutes);

    // The amount in fen as sent: the typed yuan in single precision times 100, to the nearest fen.
    static std::string fenText(const std::string& yuan);
};
