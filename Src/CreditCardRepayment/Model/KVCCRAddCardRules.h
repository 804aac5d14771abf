#pragma once

#include <optional>
#include <string>

// The checks of the add-card pages, apart from the screen: the card number's length rules, the holder
// name's measure and messages, and the dot rules while typing a name.
class KVCCRAddCardRules {
public:
    static constexpr const char* kCardNumberPattern = "^(\\d{4}(?: )){4}(\\d{3}(?: ))$";

    static std::string withoutBlanks(const std::string& text);
    // "下一步" is pressable with more than 13 digits (14 to 19).
    static bool cardNumberComplete(const std::string& fieldText);
    // A change is taken only while the number stays shorter than 20 digits.
    static bool cardNumberChangeAllowed(const std::string& resultText);
    // The field's check after the match reply: none when it passes, else its message.
    static std::optional<std::string> validCardNumText(const std::string& fieldText);

    // Each UTF-16 unit below U+0080 counts 1, every other unit 2; the sum halved, rounded down.
    static long nameMeasure(const std::string& name);
    // What "确定" becomes after a text change: enabled, disabled, or none (unchanged).
    static std::optional<bool> nameEnablesConfirm(const std::string& name);
    // The name check: none when it passes, else the message to show.
    static std::optional<std::string> validCardHolderNameText(const std::optional<std::string>& name);
    // Whether typing `replacement` at `location` of `text` is taken (a lone dot and a dot behind a dot are
    // not; neither is a dot at the very start).
    static bool nameChangeAllowed(const std::string& text, long location, const std::string& replacement);
    // The name as sent: every "•" made "·".
    static std::string sentName(const std::string& name);
    // Today's day of the month, at most 28, as the reminder day.
    static std::string reminderDayOf(int dayOfMonth);
};
