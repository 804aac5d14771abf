#include "ChineseLocaleTest.h"

#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPhonenumberToleranceDTO.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMPinyinTables.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Device/Device.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

#include <gtest/gtest.h>

#include <thread>

using platform::device::AddressBook;
using platform::device::AddressBookPerson;

namespace {

class PinyinTest : public ChineseLocaleTest { };

TEST_F(PinyinTest, TellingRowsOfTheSyllableTable)
{
    struct Row {
        std::uint32_t first;
        std::uint32_t last;
        const char* syllable;
    } runs[] = {
        { 1601, 1602, "A" },
        { 1603, 1615, "AI" },
        { 1616, 1624, "AN" },
        { 1625, 1627, "ANG" },
        { 1628, 1636, "AO" },
        { 1637, 1654, "BA" },
        { 1690, 1712, "BAO" },
        { 3411, 3444, "LU" },
        { 3451, 3452, "LUE" },
        { 5540, 5554, "ZI" },
        { 5582, 5589, "ZUO" },
    };
    for (const auto& run : runs) {
        for (std::uint32_t code = run.first; code <= run.last; ++code)
            EXPECT_EQ(pinyinFromZonePositionCode(code), run.syllable) << code;
        // Each run is the whole run of its syllable.
        EXPECT_NE(pinyinFromZonePositionCode(run.first - 1), run.syllable) << run.first;
        EXPECT_NE(pinyinFromZonePositionCode(run.last + 1), run.syllable) << run.last;
    }
    EXPECT_EQ(pinyinFromZonePositionCode(5448), "ZHONG");
    EXPECT_EQ(pinyinFromZonePositionCode(5601), "CHU");
    EXPECT_EQ(pinyinFromZonePositionCode(5602), "");
    EXPECT_EQ(pinyinFromZonePositionCode(5603), "WU");
    EXPECT_EQ(pinyinFromZonePositionCode(5604), "GAI");
    EXPECT_EQ(pinyinFromZonePositionCode(5605), "NIAN");
    for (std::uint32_t code : { 0u, 312u, 1600u, 5590u, 5600u, 8795u, 9494u })
        EXPECT_EQ(pinyinFromZonePositionCode(code), "") << code;
}

TEST_F(PinyinTest, EverySyllableHasTheTableForm)
{
    for (std::uint32_t code = 1601; code <= 8794; ++code) {
        const std::string syllable = pinyinFromZonePositionCode(code);
        EXPECT_LE(syllable.size(), 6u) << code;
        for (char c : syllable)
            EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
        // Level 1 is complete.
        if (code % 100 >= 1 && code % 100 <= 94 && code <= 5589) {
            EXPECT_FALSE(syllable.empty()) << code;
        }
    }
}

TEST_F(PinyinTest, InitialLetterTable)
{
    const std::string_view letters = pinyinFirstLetters();
    ASSERT_EQ(letters.size(), 20902u);
    for (char c : letters) {
        EXPECT_TRUE(c >= 'a' && c <= 'z' && c != 'i' && c != 'u' && c != 'v') << int(c);
        if (!(c >= 'a' && c <= 'z'))
            break;
    }
    EXPECT_EQ(pinyinFirstLetter(u'一'), 'y');
    EXPECT_EQ(pinyinFirstLetter(u'丁'), 'd');
    EXPECT_EQ(pinyinFirstLetter(u'中'), 'z');
    EXPECT_EQ(pinyinFirstLetter(u'国'), 'g');
    EXPECT_EQ(pinyinFirstLetter(u'号'), 'h');
    EXPECT_EQ(pinyinFirstLetter(0x9FA6), 0);
    EXPECT_EQ(pinyinFirstLetter(u'a'), 0);
}

TEST_F(PinyinTest, PinyinOfTexts)
{
    struct Case {
        const char* text;
        const char* pinyin;
    } cases[] = {
        { "中国abc", "ZHONGGUOABC" },
        { "xy7", "XY7" },
        { "Tom 李", "TOM LI" },
        { "重庆", "ZHONGQING" }, // one reading per character, the table's
        { "李，雷", "LILEI" }, // a full-width comma has no entry
        { "，", "" },
        { "亍兀", "CHUWU" }, // level 2
        { "丌", "" }, // a level-2 character without an entry
        { "a獉b", "AB" }, // outside GB 2312, second byte 0x80: nothing
        { "a\xF0\xA0\x80\x80"
          "b",
            "A26B" }, // a four-byte form gives its second and fourth bytes
        { "é", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PLMChineseToPinyin::pinyinFromChineseString(c.text), c.pinyin) << c.text;
    EXPECT_EQ(PLMChineseToPinyin::pinyinFromChineseString(""), std::nullopt);
}

TEST_F(PinyinTest, SectionTitles)
{
    struct Case {
        const char* text;
        const char* title;
    } cases[] = {
        { "中国", "ZG" },
        { "tom", "TOM" },
        { "1号", "1H" },
        { "", "#" },
        { "\xF0\xA0\x80\x80", "##" }, // one character outside the BMP: two units
        { "é", "é" },
        { "ÿ", "#" },
        { "李 雷!", "L L!" },
        { "한", "#" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PLMChineseToPinyin::sortSectionTitle(c.text), c.title) << c.text;
}

class MobileInfoTest : public ChineseLocaleTest {
protected:
    void SetUp() override
    {
        ChineseLocaleTest::SetUp();
        AddressBook::reset();
    }
    void TearDown() override
    {
        AddressBook::reset();
        platform::device::Device::current().setSystemVersion("9.3");
        ChineseLocaleTest::TearDown();
    }

    static AddressBookPerson person(
        std::optional<std::string> last, std::optional<std::string> first, std::vector<std::string> phones)
    {
        AddressBookPerson p;
        p.lastName = std::move(last);
        p.firstName = std::move(first);
        p.phones = std::move(phones);
        return p;
    }

    // "KEY: name number, name number | KEY: ..."
    static std::string describe(const std::vector<PLMMobileInfoSection>& sections)
    {
        std::string out;
        for (const auto& section : sections) {
            if (!out.empty())
                out += " | ";
            out += section.key + ":";
            for (const auto& record : section.records)
                out += " " + record->remark() + " " + record->mobileNum() + ",";
        }
        return out;
    }
};

TEST_F(MobileInfoTest, SectionsByIndexLetter)
{
    AddressBook::setPeople({
        person("张", "三", { "+86 138-1234-5678" }),
        person(std::nullopt, std::nullopt, { "13900000001" }),
        person(std::nullopt, "123", { "13900000002" }),
        person("王", "五", { "010-12345678" }), // a landline only: not listed
        person("李", "雷", { "13700000001", "0755 1234", "137 0000 0002" }),
        person("Zhou", "", { "15800000000" }),
        person("赵", "六", {}),
        person("é", "", { "18800000000" }),
    });
    EXPECT_EQ(describe(PLMChineseToPinyin::getMobileInfoArr()),
        "#:  13900000001, | 1: 123 13900000002, | L: 李雷 13700000001, 李雷 13700000002, | "
        "Z: 张三 13812345678, Zhou 15800000000, | é: é 18800000000,");
}

TEST_F(MobileInfoTest, ContactsFileAfterAccess)
{
    const std::string path = home() + "/contacts.json";
    ASSERT_TRUE(AddressBook::writeContactsFile(path, { person("韩", "梅梅", { "13600000000" }) }));
    AddressBook::setContactsFile(path);
    auto sections = PLMChineseToPinyin::getMobileInfoArr();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].key, "H");
    ASSERT_EQ(sections[0].records.size(), 1u);
    EXPECT_EQ(sections[0].records[0]->remark(), "韩梅梅");
    EXPECT_TRUE(sections[0].records[0]->goodsListBill().empty());
    EXPECT_TRUE(sections[0].records[0]->goodsListFlow().empty());
}

// The records are the top-up feature's, made by the maker it installs when it loads: this library
// hands on what the maker gives, skips an entry it refuses, and lists nothing without one.
TEST_F(MobileInfoTest, RecordsComeFromTheInstalledMaker)
{
    const auto installed = PLMChineseToPinyin::contactRecordMaker();
    ASSERT_TRUE(installed);
    struct Restore {
        PLMChineseToPinyin::ContactRecordMaker maker;
        ~Restore() { PLMChineseToPinyin::setContactRecordMaker(maker); }
    } restore { installed };
    AddressBook::setPeople({ person("张", "三", { "13812345678" }), person("李", "四", { "13900000009" }) });

    std::vector<std::string> asked;
    PLMChineseToPinyin::setContactRecordMaker([&](const std::string& remark, const std::string& number) {
        asked.push_back(remark + " " + number);
        auto record = number == "13900000009" ? nullptr : std::make_shared<PLMMobilQueryNumPriceInfoDTO>();
        if (record)
            record->setRemark("made " + remark);
        return record;
    });
    const auto sections = PLMChineseToPinyin::getMobileInfoArr();
    EXPECT_EQ(asked, (std::vector<std::string> { "张三 13812345678", "李四 13900000009" }));
    EXPECT_EQ(describe(sections), "Z: made 张三 ,");

    PLMChineseToPinyin::setContactRecordMaker(nullptr);
    EXPECT_TRUE(PLMChineseToPinyin::getMobileInfoArr().empty());

    PLMChineseToPinyin::setContactRecordMaker(installed);
    EXPECT_EQ(
        describe(PLMChineseToPinyin::getMobileInfoArr()), "L: 李四 13900000009, | Z: 张三 13812345678,");
}

TEST_F(MobileInfoTest, NothingWithoutAccessOrBeforeSystemSix)
{
    AddressBook::setPeople({ person("张", "三", { "13812345678" }) });
    ASSERT_EQ(PLMChineseToPinyin::getMobileInfoArr().size(), 1u);

    AddressBook::setAccessGranted(false);
    EXPECT_TRUE(PLMChineseToPinyin::getMobileInfoArr().empty());

    AddressBook::setAccessGranted(true);
    AddressBook::setAvailable(false);
    EXPECT_TRUE(PLMChineseToPinyin::getMobileInfoArr().empty());

    AddressBook::setAvailable(true);
    platform::device::Device::current().setSystemVersion("5.1.1");
    EXPECT_TRUE(PLMChineseToPinyin::getMobileInfoArr().empty());
}

class FuzzyMatchTest : public ChineseLocaleTest {
protected:
    struct Outcome {
        bool called = false;
        bool success = false;
        std::string message;
        std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> matches;
        std::thread::id thread;
    };

    std::shared_ptr<Outcome> match(std::string_view typed, PLMChineseToPinyin::KnownNumbers known,
        unsigned long tolerance, unsigned long count)
    {
        auto outcome = std::make_shared<Outcome>();
        PLMChineseToPinyin::fuzzyMatchPhonenumber(typed, std::move(known), tolerance, count,
            [outcome](bool success, const std::string& message, auto matches) {
                outcome->called = true;
                outcome->success = success;
                outcome->message = message;
                outcome->matches = std::move(matches);
                outcome->thread = std::this_thread::get_id();
            });
        return outcome;
    }

    std::shared_ptr<Outcome> matchAndWait(std::string_view typed, PLMChineseToPinyin::KnownNumbers known,
        unsigned long tolerance, unsigned long count)
    {
        auto outcome = match(typed, std::move(known), tolerance, count);
        EXPECT_FALSE(outcome->called); // never inside the call
        EXPECT_TRUE(runMainUntil([&] { return outcome->called; }));
        return outcome;
    }

    static std::string describe(const Outcome& outcome)
    {
        std::string out;
        for (const auto& m : outcome.matches) {
            out += m->mobileNum() + "/" + m->name() + "[";
            for (size_t i = 0; i < m->toleranceLocations().size(); ++i)
                out += (i ? "," : "") + std::to_string(m->toleranceLocations()[i]);
            out += "] ";
        }
        return out;
    }
};

TEST_F(FuzzyMatchTest, DifferencesUpToTheTolerance)
{
    auto outcome = matchAndWait("13812345678",
        {
            { "13812345679", "last" },
            { "13212345670", "third and last" },
            { "13212345000", "three" },
            { "13812345678", "same" },
            { "138", "short" },
            { "", "empty" },
        },
        2, 10);
    EXPECT_TRUE(outcome->success);
    EXPECT_EQ(outcome->message, "");
    EXPECT_EQ(describe(*outcome),
        "13812345679/last[10] 13212345670/third and last[2,10] 13812345678/same[] "
        "138/short[] /empty[] ");
    EXPECT_EQ(outcome->thread, std::this_thread::get_id()); // on the main queue
}

TEST_F(FuzzyMatchTest, ExtraCharactersOfALongerKeyAreDifferences)
{
    auto outcome = matchAndWait(
        "13812345678", { { "138123456789", "one extra" }, { "1381234567899", "two extra" } }, 1, 10);
    EXPECT_EQ(describe(*outcome), "138123456789/one extra[11] ");
}

TEST_F(FuzzyMatchTest, BadInputIsAnsweredAtOnce)
{
    struct Case {
        const char* typed;
        unsigned long tolerance;
        const char* message;
    } cases[] = {
        { "23812345678", 2, "手机号码不合法" },
        { "1381234567", 2, "手机号码不合法" },
        { "138123456789", 2, "手机号码不合法" },
        { "", 2, "手机号码不合法" },
        { "13812345678", 11, "纠错位数不合法" },
        { "23812345678", 11, "手机号码不合法" },
    };
    for (const auto& c : cases) {
        auto outcome = match(c.typed, { { "13812345678", "x" } }, c.tolerance, 3);
        EXPECT_TRUE(outcome->called) << c.typed;
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->message, c.message) << c.typed;
        EXPECT_TRUE(outcome->matches.empty());
    }
    auto ten
        = matchAndWait("13812345678", { { "10000000000", "all but one" }, { "00000000000", "all" } }, 10, 3);
    EXPECT_TRUE(ten->success);
    EXPECT_EQ(describe(*ten), "10000000000/all but one[1,2,3,4,5,6,7,8,9,10] ");
}

TEST_F(FuzzyMatchTest, StopsOnceEnoughAreFound)
{
    PLMChineseToPinyin::KnownNumbers five = {
        { "13812345670", "a" },
        { "13812345671", "b" },
        { "13812345672", "c" },
        { "13812345673", "d" },
        { "13812345674", "e" },
    };
    EXPECT_EQ(matchAndWait("13812345678", five, 1, 3)->matches.size(), 3u);
    EXPECT_EQ(describe(*matchAndWait("13812345678", five, 1, 0)), "13812345670/a[10] ");
    // With 0 the scan stops after the first key even when that one was refused.
    EXPECT_EQ(matchAndWait("13812345678", { { "99999999999", "no" }, { "13812345678", "yes" } }, 1, 0)
                  ->matches.size(),
        0u);
    EXPECT_EQ(matchAndWait("13812345678", {}, 1, 3)->matches.size(), 0u);
}

} // namespace
