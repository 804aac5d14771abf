/*
 * Holds the input rules for adding a card, as functions of their arguments without stored state.
 * Some judge a field while it is being typed, others return the message for a final check, where
 * an empty optional means valid. Card number lengths are counted without blanks, so grouped digits
 * count the same as plain ones.
 */
#include "Src/CreditCardRepayment/Model/KVCCRAddCardRules.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/Text.h"

namespace {

constexpr const char* kKVCCRDot = "\u2022";

} // namespace

std::string KVCCRAddCardRules::withoutBlanks(const std::string& text)
{
    std::string out;
    // Works on bytes, which is fine for UTF-8: these four values never occur inside a multi-byte
    // character.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out.push_back(c);
    return out;
}

bool KVCCRAddCardRules::cardNumberComplete(const std::string& fieldText)
{
    // From 14 characters on, the same limit below which validCardNumText complains.
    return platform::Text::length(withoutBlanks(fieldText)) > 13;
}

bool KVCCRAddCardRules::cardNumberChangeAllowed(const std::string& resultText)
{
    // Judges the text as it would be after the edit: 19 characters are accepted, the 20th is
    // refused.
    return platform::Text::length(withoutBlanks(resultText)) < 20;
}

std::optional<std::string> KVCCRAddCardRules::validCardNumText(const std::string& fieldText)
{
    if (fieldText.empty())
        return std::string("请输入银行卡号");
    // A field of blanks only is not empty, so it lands here with length 0 and gets the "check"
    // message.
    if (platform::Text::length(withoutBlanks(fieldText)) < 14)
        return std::string("请核对银行卡号");
    return std::nullopt;
}

long KVCCRAddCardRules::nameMeasure(const std::string& name)
{
    long sum = 0;
    // ASCII counts half a character and the rest a whole one, rounded down: "张三" gives 4 / 2 = 2,
    // "A三" gives 3 / 2 = 1.
    for (char16_t unit : platform::Text::toUTF16(name))
        sum += unit < 0x80 ? 1 : 2;
    return sum / 2;
}

std::optional<bool> KVCCRAddCardRules::nameEnablesConfirm(const std::string& name)
{
    const std::u16string units = platform::Text::toUTF16(name);
    if (units.empty())
        return false;
    for (char16_t unit : units)
        if (unit < 0x80)
            return false;
    if (units.size() >= 2)
        return true;
    // A single non-ASCII character gives no verdict, which callers must tell apart from false.
    return std::nullopt;
}

std::optional<std::string> KVCCRAddCardRules::validCardHolderNameText(const std::optional<std::string>& name)
{
    // The literal words "null" and "(null)" count as a missing name.
    if (!name || *name == "null" || *name == "(null)")
        return std::string("请输入持卡人姓名");
    if (platform::Text::trimmed(*name).empty())
        return std::string("请输入持卡人姓名");
    const long measure = nameMeasure(*name);
    if (measure <= 1)
        return std::string("姓名最少为2个汉字");
    // Measures 2 to 16 pass on to the character check.
    if (measure >= 17)
        return std::string("姓名最多支持16个汉字");
    if (ValueStringUnit::validateChinese(*name) != ValueStringUnit::kSuccess)
        return std::string("姓名只能是2—16个汉字或”·“");
    return std::nullopt;
}

bool KVCCRAddCardRules::nameChangeAllowed(
    const std::string& text, long location, const std::string& replacement)
{
    if (replacement != kKVCCRDot)
        return true;
    if (text.empty() || location <= 0)
        return false;
    // Refuses a dot directly after another: in "张•" a dot at location 2 is rejected, while in "张三"
    // it is allowed.
    return platform::Text::characterAt(text, location - 1) != u'\u2022';
}

std::string KVCCRAddCardRules::sentName(const std::string& name)
{
    // The typed bullet U+2022 becomes the middle dot U+00B7.
    return platform::Text::replacingOccurrences(name, kKVCCRDot, "\u00b7");
}

std::string KVCCRAddCardRules::reminderDayOf(int dayOfMonth)
{
    // Every month has a day 28, so 31 becomes "28" while 5 stays "5".
    return std::to_string(dayOfMonth > 28 ? 28 : dayOfMonth);
}
