/*
 * Checks typed text, masks or regroups it for display, offsets dates and keeps one device
 * identifier. The insurance checks run in stages: the certificate's format, then the birthday cut
 * out of it, then the age limits of the insurance type. Grouping while typing applies the edit
 * first and then rebuilds all blanks from the bare digits. The only state that changes between
 * calls is the identifier waiting to be stored, which a mutex guards.
 */
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"

#include "KVCommonLibs/KVFoundation/Validate/KVValidateSupport.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/CharacterSet.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Regex.h"

#include <climits>
#include <mutex>

using platform::Range;
using platform::Text;

namespace {

bool matchesWhole(std::string_view text, const platform::Regex& pattern)
{
    // Patterns such as "[0-9]+" carry no anchors, so the checks rely on matches() testing the
    // whole text; a mere search would accept "a1".
    return pattern.matches(text);
}

// The characters trimmed from both ends of a pasted phone number.
const platform::CharacterSet& specialCharacters()
{
    static const platform::CharacterSet set = platform::CharacterSet::fromString(
        "@#$%^&*()-+=_[]{}\\|~'"
        "\"\u00A5\u20AC\u2022\u3001\u300C\u300D\uFF0F\uFF1A\uFF1B\uFF08\uFF09\uFF02\uFF1C\uFF1E");
    return set;
}

std::string withoutBlanks(std::string_view text)
{
    // Removes the plain space alone; tabs and other kinds of blank stay, unlike in
    // kvvalidate::withoutWhitespace.
    return Text::replacingOccurrences(text, " ", "");
}

// Cuts digits into groups (the first of `first` characters, the others of `later`), a blank after
// every complete group, then trims what is not allowed from both ends, which drops the blank after
// a last complete group.
std::string grouped(
    std::string_view digits, std::int32_t first, std::int32_t later, const platform::CharacterSet& kept)
{
    std::u16string units = Text::toUTF16(digits);
    std::u16string out;
    size_t position = 0;
    std::int32_t size = first;
    while (position < units.size()) {
        // A size of zero or less would never move the position forward, so the rest is taken in
        // one piece: "12345" with sizes 3 and 0 gives "123 45".
        if (size <= 0) {
            out.append(units, position, std::u16string::npos);
            break;
        }
        const size_t take = std::min(units.size() - position, static_cast<size_t>(size));
        out.append(units, position, take);
        position += take;
        // Only a full group earns a blank: "12345678" with sizes 3 and 4 becomes "123 4567 8",
        // while "1234567" ends in a blank that the trimming below removes.
        if (take == static_cast<size_t>(size))
            out.push_back(u' ');
        size = later;
    }
    return Text::trimming(Text::fromUTF16(out), kept.inverted());
}

// Only the typed part is checked against the allowed characters, and a deletion, which types
// nothing, passes that check. Typing "5" at the end of "1234" with groups of 4 gives "1234 5";
// deleting it again gives "1234".
std::optional<std::string> groupAsTyped(std::string_view current, std::string_view typed, Range range,
    std::int32_t first, std::int32_t later, std::string_view allowed)
{
    const platform::CharacterSet allowedSet = platform::CharacterSet::fromString(allowed);
    // Blanks are dropped before the check, so pasting a number that is already grouped is not
    // refused.
    for (char32_t c : Text::toUTF16(withoutBlanks(typed))) {
        if (!allowedSet.contains(c))
            return std::nullopt;
    }
    std::string replaced = Text::replacingCharacters(current, range, typed);
    // The range counts positions in the shown text, blanks included, so the edit must come before
    // the old blanks are removed.
    return grouped(withoutBlanks(replaced), first, later, allowedSet);
}

std::mutex& deviceIdMutex()
{
    static std::mutex mutex;
    return mutex;
}

// An identifier handed out while the keychain would not store it: the same one is answered (and
// stored again) until a store succeeds, so the device keeps one identifier for the process.
std::string& unstoredDeviceId()
{
    // Touched only by keychainDevice, which holds deviceIdMutex for its whole run; any new user
    // must take that lock too.
    static std::string identifier;
    return identifier;
}

} // namespace

bool InsureValidate::isValidateEmail(std::string_view text)
{
    static const platform::Regex pattern(kvvalidate::kEmailPattern);
    return !Text::contains(text, "..") && matchesWhole(text, pattern);
}

bool InsureValidate::isValidatePhoneNum(std::string_view text)
{
    static const platform::Regex pattern(kvvalidate::kPhonePattern);
    return matchesWhole(text, pattern);
}

bool InsureValidate::validateChinese(std::string_view text)
{
    static const platform::Regex pattern("[\\u4e00-\\u9fa5\\u2022]{2,32}");
    if (kvvalidate::isNullLikeText(text) || kvvalidate::isBlankText(text))
        return false;
    return matchesWhole(text, pattern);
}

bool InsureValidate::isAllNum(std::string_view text)
{
    static const platform::Regex pattern("^\\d+$");
    return matchesWhole(text, pattern);
}

bool InsureValidate::validateUnsignInterger(std::string_view text)
{
    static const platform::Regex pattern("[0-9]+");
    return matchesWhole(text, pattern);
}

bool InsureValidate::validateNumber(std::string_view text)
{
    // "0" and "12.5" pass; ".5" and "12." fail, because a point needs digits on both sides.
    static const platform::Regex pattern("^\\d+(\\.\\d+)?$");
    return matchesWhole(text, pattern);
}

bool InsureValidate::validateCard(std::string_view text)
{
    static const platform::Regex pattern("[0-9]{12,12}");
    return matchesWhole(text, pattern);
}

bool InsureValidate::validateTourLine(std::string_view text)
{
    // "A B" is three characters long but counts as two here, so it fails.
    return !text.empty() && Text::length(withoutBlanks(text)) > 2;
}

std::optional<std::string> InsureValidate::validateCertificate(std::string_view text)
{
    static const platform::Regex pattern(kvvalidate::kCertificatePattern);
    if (matchesWhole(text, pattern))
        return std::nullopt;
    return std::string(kvvalidate::kCertificateMessage);
}

std::optional<std::string> InsureValidate::validateAge(
    std::string_view birthday, long long minAge, long long maxAge)
{
    if (kvvalidate::agePasses(birthday, minAge, maxAge))
        return std::nullopt;
    return std::string(kvvalidate::kAgeMessage);
}

std::optional<std::string> InsureValidate::validateCertificate(std::string_view text, long insuranceType)
{
    // The format comes first, so a malformed number gets the certificate message and no birthday
    // is cut from it.
    if (auto message = validateCertificate(text))
        return message;
    long long minAge = 0;
    long long maxAge = 0;
    kvvalidate::insuranceAgeBounds(insuranceType, minAge, maxAge);
    return validateAge(getBirthdayFromCertificate(text), minAge, maxAge);
}

std::optional<std::string> InsureValidate::validateBirthday(std::string_view birthday, long insuranceType)
{
    long long minAge = 0;
    long long maxAge = 0;
    kvvalidate::insuranceAgeBounds(insuranceType, minAge, maxAge);
    return validateAge(birthday, minAge, maxAge);
}

std::string InsureValidate::getBirthdayFromCertificate(std::string_view certificate)
{
    // Positions count from 0: the digits 19900307 at positions 6 to 13 give "1990-03-07". The
    // format matters because agePasses reads the birthday as "yyyy-MM-dd".
    return Text::substring(certificate, { 6, 4 }) + "-" + Text::substring(certificate, { 10, 2 }) + "-"
        + Text::substring(certificate, { 12, 2 });
}

std::string InsureValidate::phonenum(std::string_view text)
{
    if (Text::length(text) != 11)
        return std::string(text);
    // The range is a start and a length, so positions 3 to 8 are covered and the result keeps its
    // 11 characters.
    return Text::replacingCharacters(text, { 3, 6 }, "******");
}

std::string InsureValidate::idCard(std::string_view text)
{
    static constexpr const char* kStars = "****************";
    const long length = Text::length(text);
    // Too short to show both ends: show nothing of it.
    if (length < 2)
        return kStars;
    // The number of asterisks is fixed, so the mask does not tell the length of the text; only an
    // 18-character number keeps its own length.
    return Text::substring(text, { 0, 1 }) + kStars + Text::substring(text, { length - 1, 1 });
}

std::string InsureValidate::name(std::string_view text)
{
    const long length = Text::length(text);
    // Without this return, length - 1 would turn into a huge count when converted to size_t.
    if (length == 0)
        return {};
    return Text::substring(text, { 0, 1 }) + std::string(static_cast<size_t>(length - 1), '*');
}

std::string InsureValidate::email(std::string_view address)
{
    const Range at = Text::rangeOf(address, "@");
    // Without an "@" the whole text counts as the local part, so "abcdef" becomes "ab***f".
    const long localLength = at.found() ? at.location : Text::length(address);
    const std::string local = Text::substring(address, { 0, localLength });
    const std::string rest = Text::substringFrom(address, localLength);
    if (localLength == 1)
        return local + local + "***" + std::string(address);
    if (localLength == 2)
        return local + "***" + Text::substringFrom(address, 1);
    if (localLength == 0)
        return "***" + std::string(address);
    return Text::substring(local, { 0, 2 }) + "***" + Text::substring(local, { localLength - 1, 1 }) + rest;
}

std::string InsureValidate::addWhiteSpaceInStrForPhoneNumber(std::string_view text)
{
    if (Text::length(text) != 11)
        return std::string(text);
    return Text::substring(text, { 0, 3 }) + " " + Text::substring(text, { 3, 4 }) + " "
        + Text::substring(text, { 7, 4 });
}

std::string InsureValidate::addWhiteSpaceForBarCode(std::string_view text)
{
    if (Text::length(text) < 14)
        return std::string(text);
    // The last group takes everything left: 2 characters of a 14-character code, 7 of a
    // 19-character one.
    return Text::substring(text, { 0, 4 }) + " " + Text::substring(text, { 4, 4 }) + " "
        + Text::substring(text, { 8, 4 }) + " " + Text::substringFrom(text, 12);
}

std::optional<std::string> InsureValidate::addWhiteSpaceInStr(
    std::string_view current, std::string_view typed, Range range, std::int32_t index)
{
    // The backspace character is in the set so that a field reporting a deletion that way is not
    // refused. The same set decides what the final trimming keeps, so a blank must not be added to
    // it.
    return groupAsTyped(current, typed, range, index, index, "0123456789\b");
}

std::optional<std::string> InsureValidate::addWhiteSpaceInStr(
    std::string_view current, std::string_view typed, Range range, std::int32_t index, std::int32_t index1)
{
    return groupAsTyped(current, typed, range, index, index1, "0123456789xX\b");
}

std::string InsureValidate::deleteWhiteSpaceInStr(std::string_view text)
{
    if (kvvalidate::isNullLikeText(text))
        return {};
    return kvvalidate::withoutWhitespace(text);
}

std::string InsureValidate::deleteSpecialStr(std::string_view text)
{
    // Trimming stops at the first character outside the set, so symbols further in survive:
    // "(+86)138" becomes "86)138".
    return Text::trimming(text, specialCharacters());
}

std::string InsureValidate::deleteSpecialStr1(std::string_view text)
{
    return Text::replacingOccurrences(text, "-", "");
}

std::optional<std::string> InsureValidate::checkMobilePhoneWithStr(std::string_view text)
{
    // Whitespace goes first because it is not in the trimmed set and would shield the symbols
    // behind it. "+86 138-1234-5678" becomes "+86138-1234-5678", then "86138-1234-5678", then
    // "8613812345678".
    const std::string number = deleteSpecialStr1(deleteSpecialStr(deleteWhiteSpaceInStr(text)));
    const long length = Text::length(number);
    // The length is tested with the prefix so that "86" is cut only when 11 characters remain
    // after it.
    if (Text::hasPrefix(number, "86") && length == 13)
        return Text::substringFrom(number, 2);
    if (length == 11 && Text::hasPrefix(number, "1"))
        return number;
    return std::nullopt;
}

std::string InsureValidate::keychainDevice()
{
    // Held across the read and the write, so two first calls at once cannot hand out different
    // identifiers.
    std::lock_guard lock(deviceIdMutex());
    auto& keychain = platform::Keychain::standard();
    auto stored = keychain.read(kDeviceIdService, kDeviceIdAccount);
    if (stored.ok()) {
        std::string identifier = platform::stringFromData(stored.data);
        if (!identifier.empty() && !kvvalidate::isNullLikeText(identifier) && identifier != "<null>") {
            // A usable stored identifier takes precedence, so one still waiting from an earlier
            // failed store is dropped.
            unstoredDeviceId().clear();
            return identifier;
        }
    }
    // Reached when the read fails or the stored text is empty or a null marker; the write below
    // then replaces such a text.
    std::string identifier = unstoredDeviceId().empty()
        ? platform::device::Device::current().identifierForVendor()
        : unstoredDeviceId();
    auto written
        = keychain.addOrUpdate(kDeviceIdService, kDeviceIdAccount, platform::dataFromString(identifier));
    if (written.ok())
        unstoredDeviceId().clear();
    else
        unstoredDeviceId() = identifier;
    return identifier;
}

platform::Date InsureValidate::todayAfterSeveralDays(long long days)
{
    platform::DateComponents amount;
    // Clamped before the cast because a value beyond int would otherwise change to an unrelated
    // number. Negative days go back in time.
    amount.day = static_cast<int>(std::clamp<long long>(days, INT_MIN, INT_MAX));
    const platform::Date now = platform::Date::now();
    // When the calendar gives no date, the current moment is returned instead.
    return platform::Calendar().dateByAdding(amount, now).value_or(now);
}

platform::Date InsureValidate::todayAfterSeveralMonths(long long months, long long days)
{
    platform::DateComponents amount;
    // Months and days go into one calendar step: 1 and 0 give the moment one month and one day
    // from now.
    amount.month = static_cast<int>(std::clamp<long long>(months, INT_MIN, INT_MAX));
    amount.day = static_cast<int>(std::clamp<long long>(days + 1, INT_MIN, INT_MAX));
    const platform::Date now = platform::Date::now();
    return platform::Calendar().dateByAdding(amount, now).value_or(now);
}
