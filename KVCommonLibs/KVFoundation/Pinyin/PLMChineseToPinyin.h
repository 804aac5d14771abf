#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PLMMobilQueryNumPriceInfoDTO;
class PLMPhonenumberToleranceDTO;

// One section of the contact pickers: the index key (an upper-case letter, a digit or another
// character below U+00FF, or "#") and its records in address-book order.
struct PLMMobileInfoSection {
    std::string key;
    std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>> records;
};

// Pinyin of contact names for the contact pickers' search and index, the pickers' section list read
// from the address book, and the fuzzy match of a typed mobile number against known numbers.
// No state; the text operations run on any thread.
class PLMChineseToPinyin {
public:
    // Known numbers with their names, in the order the match examines them.
    using KnownNumbers = std::vector<std::pair<std::string, std::string>>;
    // success, message (empty on success), the matches.
    using FuzzyMatchResult = std::function<void(bool success, const std::string& message,
        std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> matches)>;

    // Makes the record of one address-book entry from the contact's display name and validated
    // number. The records are the top-up feature's, which installs its maker when its records load;
    // this library only hands them on. Without a maker the section list is empty.
    using ContactRecordMaker = std::function<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>(
        const std::string& remark, const std::string& mobileNum)>;
    static void setContactRecordMaker(ContactRecordMaker maker);
    static ContactRecordMaker contactRecordMaker();

    static constexpr const char* kInvalidNumberMessage = "手机号码不合法";
    static constexpr const char* kInvalidToleranceMessage = "纠错位数不合法";

    // Upper-case toneless pinyin of the GB 2312 characters, other ASCII kept (letters raised):
    // "中国abc" gives "ZHONGGUOABC"; nothing for the empty text.
    static std::optional<std::string> pinyinFromChineseString(std::string_view text);
    // One character per UTF-16 unit: ASCII letters (raised), the initial of an ideograph, other
    // characters below U+00FF as they are, "#" for the rest: "中国" gives "ZG"; "#" for the empty text.
    static std::string sortSectionTitle(std::string_view text);
    // The address book's mobile numbers grouped by the index letter of the contact's name, sections
    // in ascending key order. Asks for access and blocks until the answer comes; empty without access.
    // The contacts are kept in the returned records only.
    static std::vector<PLMMobileInfoSection> getMobileInfoArr();
    // Finds known numbers that differ from the typed 11-digit mobile number in at most `tolerance`
    // positions, at most `resultCount` of them (the scan stops once that many are found, after the
    // first key when it is 0). A key longer than 11 counts each extra character as a difference.
    // Bad input is answered at once, on the calling thread; otherwise the scan runs on the global
    // queue and the result comes on the main queue.
    static void fuzzyMatchPhonenumber(std::string_view typed, KnownNumbers known, unsigned long tolerance,
        unsigned long resultCount, FuzzyMatchResult result);
};
