#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"

#include "KVCommonLibs/KVFoundation/Pinyin/PLMPhonenumberToleranceDTO.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPinyinTables.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/TextEncoding.h"
#include "Platform/Foundation/ValueText.h"

#include <algorithm>
#include <future>
#include <mutex>

using platform::Text;

namespace {

constexpr std::size_t kMobileNumberLength = 11;

bool isNullLikeName(std::string_view text)
{
    return text.empty() || platform::isNullWord(text);
}

// Blocks until the book answers its access request (on another thread).
bool waitForAccess(platform::device::AddressBook& book)
{
    auto answer = std::make_shared<std::promise<bool>>();
    auto granted = answer->get_future();
    book.requestAccess([answer](bool isGranted) { answer->set_value(isGranted); });
    return granted.get();
}

struct PLMContactRecordMakerSlot {
    std::mutex mutex;
    PLMChineseToPinyin::ContactRecordMaker maker;
};

PLMContactRecordMakerSlot& contactRecordMakerSlot()
{
    static PLMContactRecordMakerSlot slot;
    return slot;
}

} // namespace

PLMChineseToPinyin::ContactRecordMaker PLMChineseToPinyin::contactRecordMaker()
{
    auto& slot = contactRecordMakerSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.maker;
}

void PLMChineseToPinyin::setContactRecordMaker(ContactRecordMaker maker)
{
    auto& slot = contactRecordMakerSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.maker = std::move(maker);
}

std::optional<std::string> PLMChineseToPinyin::pinyinFromChineseString(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto encoded = platform::TextEncoding::encode(text, platform::TextEncoding::GB18030);
    if (!encoded)
        return std::string();
    const auto& bytes = *encoded;
    std::string result;
    result.reserve(bytes.size() * 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            result.push_back(
                byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : static_cast<char>(byte));
            ++i;
        } else if (byte >= 0xA1 && i + 1 < bytes.size() && bytes[i + 1] >= 0xA1) {
            appendPinyinOfZonePositionCode(result, byte * 100u + bytes[i + 1] - 16160u);
            i += 2;
        } else {
            ++i;
        }
    }
    return result;
}

std::string PLMChineseToPinyin::sortSectionTitle(std::string_view text)
{
    if (text.empty())
        return "#";
    std::u16string title;
    for (char16_t unit : Text::toUTF16(text)) {
        if ((unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'))
            title.push_back(unit);
        else if (unit >= 0x4E00 && unit <= 0x9FA5) {
            const char letter = pinyinFirstLetter(unit);
            title.push_back(letter ? static_cast<char16_t>(letter) : u'#');
        } else if (unit < 0x00FF)
            title.push_back(unit);
        else
            title.push_back(u'#');
    }
    for (char16_t& unit : title) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    return Text::fromUTF16(title);
}

std::vector<PLMMobileInfoSection> PLMChineseToPinyin::getMobileInfoArr()
{
    std::vector<PLMMobileInfoSection> sections;
    if (Text::doubleValue(platform::device::Device::current().systemVersion()) < 6.0)
        return sections;
    const auto makeRecord = contactRecordMaker();
    if (!makeRecord)
        return sections;
    auto book = platform::device::AddressBook::create();
    if (!book || !waitForAccess(*book))
        return sections;

    for (const auto& person : book->allPeople()) {
        const std::string name = person.lastName.value_or("") + person.firstName.value_or("");
        const std::string title = sortSectionTitle(isNullLikeName(name) ? std::string() : name);
        const std::string key = sortSectionTitle(Text::substringTo(title, 1));
        for (const auto& phone : person.phones) {
            auto number = InsureValidate::checkMobilePhoneWithStr(phone);
            if (!number || isNullLikeName(*number))
                continue;
            auto record = makeRecord(name, *number);
            if (!record)
                continue;
            auto section = std::find_if(sections.begin(), sections.end(),
                [&](const PLMMobileInfoSection& s) { return s.key == key; });
            if (section != sections.end())
                section->records.push_back(std::move(record));
            else if (!number->empty())
                sections.push_back({ key, { std::move(record) } });
        }
    }
    std::stable_sort(
        sections.begin(), sections.end(), [](const PLMMobileInfoSection& a, const PLMMobileInfoSection& b) {
            return Text::compare(a.key, b.key) == platform::ComparisonResult::Ascending;
        });
    return sections;
}

void PLMChineseToPinyin::fuzzyMatchPhonenumber(std::string_view typed, KnownNumbers known,
    unsigned long tolerance, unsigned long resultCount, FuzzyMatchResult result)
{
    if (!result)
        return;
    std::u16string number = Text::toUTF16(typed);
    if (number.empty() || number[0] != u'1' || number.size() != kMobileNumberLength) {
        result(false, kInvalidNumberMessage, {});
        return;
    }
    if (tolerance > 10) {
        result(false, kInvalidToleranceMessage, {});
        return;
    }
    platform::DispatchQueue::global().async([number = std::move(number), known = std::move(known), tolerance,
                                                resultCount, result = std::move(result)]() mutable {
        std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> matches;
        for (const auto& [key, name] : known) {
            auto match = std::make_shared<PLMPhonenumberToleranceDTO>();
            const std::u16string units = Text::toUTF16(key);
            unsigned long differences = 0;
            bool accepted = true;
            for (std::size_t position = 0; position < units.size(); ++position) {
                // Past the typed number's last digit every character is a difference.
                if (position < number.size() && units[position] == number[position])
                    continue;
                if (++differences > tolerance) {
                    accepted = false;
                    break;
                }
                match->mutableToleranceLocations().push_back(position);
            }
            if (accepted) {
                match->setMobileNum(key);
                match->setName(name);
                matches.push_back(std::move(match));
            }
            if (matches.size() >= resultCount)
                break;
        }
        platform::DispatchQueue::main().async(
            [result = std::move(result), matches = std::move(matches)]() mutable {
                result(true, std::string(), std::move(matches));
            });
    });
}
