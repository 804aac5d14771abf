/*
 * Forwards encryption, key and hexadecimal work to CryptoUtil, and does the password checks and
 * the masking itself. encryptData and decryptData add the component salt to the password-based
 * pair, and a missing argument or a failure comes back as nothing. The checks build on one
 * another: verifyLoginPassword combines the three "all of one kind" tests with the search for
 * invalid characters, and hideAccount picks between the e-mail and the phone mask.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"

#include "Platform/Foundation/CharacterSet.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <vector>

namespace {

// Turns UTF-8 text into whole code points by way of UTF-16, so that a character outside the basic
// plane is looked up once and not as two surrogate halves. A half without its partner is passed on
// as it is.
std::vector<char32_t> wqCodePoints(std::string_view text)
{
    std::u16string units = platform::Text::toUTF16(text);
    std::vector<char32_t> points;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] <= 0xDFFF) {
            // For the pair D83D DE00: 0x3D shifted by 10 is 0xF400, the low half adds 0x200, and
            // with 0x10000 the result is 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            // Skips the low half, which has just been used.
            ++i;
        }
        points.push_back(c);
    }
    return points;
}

} // namespace

std::optional<std::string> WQPasswdUtil::encryptData(
    const std::optional<platform::Data>& plain, const std::optional<std::string>& password)
{
    if (!plain || !password)
        return std::nullopt;
    auto cipher = encryptPBEData(*plain, *password, VAZUdoVADSettings::shared().payloadSalt());
    if (!cipher)
        return std::nullopt;
    return hexStringForData(*cipher);
}

// Takes raw cipher bytes, whereas encryptData returns hexadecimal text; its result has to go
// through dataForHexString before it can be read back here.
std::optional<std::string> WQPasswdUtil::decryptData(
    const std::optional<platform::Data>& cipher, const std::optional<std::string>& password)
{
    if (!cipher || !password)
        return std::nullopt;
    auto plain = decryptPBEData(*cipher, *password, VAZUdoVADSettings::shared().payloadSalt());
    if (!plain)
        return std::nullopt;
    // The bytes are copied unchanged, with no check that they form valid UTF-8.
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> WQPasswdUtil::encryptString(const std::optional<std::string>& plain,
    const std::optional<std::string>& password, const std::optional<std::string>& salt)
{
    return CryptoUtil::encryptString(plain, password, salt);
}

std::optional<std::string> WQPasswdUtil::decryptString(const std::optional<std::string>& hexCipher,
    const std::optional<std::string>& password, const std::optional<std::string>& salt)
{
    return CryptoUtil::decryptString(hexCipher, password, salt);
}

std::optional<platform::Data> WQPasswdUtil::encryptPBEData(
    const platform::Data& plain, const std::string& password, const std::string& salt)
{
    return CryptoUtil::encryptPBEData(plain, password, salt);
}

std::optional<platform::Data> WQPasswdUtil::decryptPBEData(
    const platform::Data& cipher, const std::string& password, const std::string& salt)
{
    return CryptoUtil::decryptPBEData(cipher, password, salt);
}

std::optional<platform::Data> WQPasswdUtil::encryptedUsingAlgorithm(std::uint32_t algorithm,
    const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
    std::uint32_t options)
{
    return CryptoUtil::encryptedUsingAlgorithm(algorithm, data, key, initializationVector, options);
}

std::optional<platform::Data> WQPasswdUtil::decryptedDataUsingAlgorithm(std::uint32_t algorithm,
    const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
    std::uint32_t options)
{
    return CryptoUtil::decryptedDataUsingAlgorithm(algorithm, data, key, initializationVector, options);
}

std::optional<std::string> WQPasswdUtil::hexStringForData(const std::optional<platform::Data>& data)
{
    if (!data)
        return std::nullopt;
    // Data that is present always gives a text, empty if the conversion yields nothing; nullopt is
    // kept for missing data.
    return CryptoUtil::hexStringForData(*data).value_or("");
}

std::optional<platform::Data> WQPasswdUtil::dataForHexString(const std::optional<std::string>& text)
{
    return CryptoUtil::dataForHexString(text);
}

std::string WQPasswdUtil::generateRandomKey()
{
    return CryptoUtil::generateRandomKey();
}

bool WQPasswdUtil::verifyLoginPassword(std::string_view text)
{
    const long length = platform::Text::length(text);
    if (length < 6 || length > 20)
        return false;
    // At least two kinds must be mixed: "123456" and "abcdef" are refused, "abc123" goes on to the
    // character check.
    if (isAllNum(text) || isAllLetter(text) || isAllFitSymbol(text))
        return false;
    return !stringContainsInvalidCharacter(text);
}

bool WQPasswdUtil::stringContainsInvalidCharacter(std::string_view text)
{
    // Built once, at the first call, and shared by later ones; the language makes this first
    // construction thread-safe.
    static const platform::CharacterSet lower = platform::CharacterSet::lowercaseLetters();
    static const platform::CharacterSet upper = platform::CharacterSet::uppercaseLetters();
    static const platform::CharacterSet digits = platform::CharacterSet::decimalDigits();
    static const platform::CharacterSet symbols = platform::CharacterSet::symbols();
    static const platform::CharacterSet punctuation = platform::CharacterSet::punctuation();
    for (char32_t c : wqCodePoints(text)) {
        // Letters are looked up by case, so a letter of a script without upper and lower case is
        // in neither set and makes the text invalid.
        if (!lower.contains(c) && !upper.contains(c) && !digits.contains(c) && !symbols.contains(c)
            && !punctuation.contains(c))
            return true;
    }
    return false;
}

// The pattern needs at least one digit, so an empty text is not "all digits"; the two tests below
// treat it alike.
bool WQPasswdUtil::isAllNum(std::string_view text)
{
    return platform::Regex::matches(text, "^\\d+$");
}

bool WQPasswdUtil::isAllLetter(std::string_view text)
{
    return platform::Regex::matches(text, "^[a-zA-Z]+$");
}

// White space belongs to this list, while quotes and slashes do not, so a text containing one of
// those does not match.
bool WQPasswdUtil::isAllFitSymbol(std::string_view text)
{
    return platform::Regex::matches(text, "^([\\^\\(\\)\\{\\}\\[\\]<>%&+,;=?:.$|@!`~\\-_#*\\s])+$");
}

bool WQPasswdUtil::isEmail(std::string_view text)
{
    return !text.empty()
        && platform::Regex::matches(text, "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
}

std::string WQPasswdUtil::hidePhone(std::string_view text)
{
    // The length test comes first and guarantees that both cuts lie inside the text. Six stars
    // replace six digits, so the mask is as long as the number.
    if (text.size() != 11 || !isAllNum(text))
        return "";
    return std::string(text.substr(0, 3)) + "******" + std::string(text.substr(9));
}

std::string WQPasswdUtil::hideEmail(std::string_view text)
{
    if (!isEmail(text))
        return "";
    const auto at = platform::Text::rangeOf(text, "@");
    const long localLength = at.location;
    const std::string local = platform::Text::substringTo(text, localLength);
    if (localLength == 1)
        return local + local + "***" + std::string(text);
    if (localLength == 2)
        return local + "***" + platform::Text::substringFrom(text, 1);
    // From the third character up to the one before the last of the local part.
    return platform::Text::substringTo(text, 2) + "***"
        + platform::Text::substringFrom(text, localLength - 1);
}

std::string WQPasswdUtil::hideAccount(const std::optional<std::string>& account)
{
    if (!account || account->empty())
        return "";
    // The e-mail test goes first; what fails it is tried as a phone number, and a text that is
    // neither ends up empty.
    if (isEmail(*account))
        return hideEmail(*account);
    return hidePhone(*account);
}
