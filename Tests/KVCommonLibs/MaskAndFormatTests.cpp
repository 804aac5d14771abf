#include "ChineseLocaleTest.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Keychain.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::Range;

namespace {

TEST(MaskTest, PhoneNumbers)
{
    EXPECT_EQ(InsureValidate::phonenum("13812345678"), "138******78");
    EXPECT_EQ(ValueStringUnit::phonenum("13812345678"), "138******78");
    EXPECT_EQ(InsureValidate::phonenum("1381234567"), "1381234567");
    EXPECT_EQ(InsureValidate::phonenum(""), "");
}

TEST(MaskTest, IdentityCardsAlwaysShowSixteenAsterisks)
{
    EXPECT_EQ(InsureValidate::idCard("110105198001010016"), "1****************6");
    EXPECT_EQ(InsureValidate::idCard("110105800101001"), "1****************1");
    EXPECT_EQ(ValueStringUnit::idCard("12"), "1****************2");
    // Too short to show both ends: nothing of it is shown.
    EXPECT_EQ(InsureValidate::idCard("7"), "****************");
    EXPECT_EQ(InsureValidate::idCard(""), "****************");
}

TEST(MaskTest, NamesAndEmails)
{
    EXPECT_EQ(InsureValidate::name("李"), "李");
    EXPECT_EQ(InsureValidate::name("欧阳娜"), "欧**");
    EXPECT_EQ(ValueStringUnit::name("Tom"), "T**");
    EXPECT_EQ(InsureValidate::name(""), "");

    struct Case {
        const char* address;
        const char* masked;
    } cases[] = {
        { "abcdef@x.cn", "ab***f@x.cn" },
        { "abc@x.cn", "ab***c@x.cn" },
        { "ab@x.cn", "ab***b@x.cn" },
        { "a@x.cn", "aa***a@x.cn" },
        { "李雷韩梅梅@x.cn", "李雷***梅@x.cn" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InsureValidate::email(c.address), c.masked) << c.address;
        EXPECT_EQ(ValueStringUnit::email(c.address), c.masked) << c.address;
    }
}

TEST(FormatTest, BlanksForReading)
{
    EXPECT_EQ(InsureValidate::addWhiteSpaceInStrForPhoneNumber("13812345678"), "138 1234 5678");
    EXPECT_EQ(ValueStringUnit::addWhiteSpaceInStrForPhoneNumber("1381234567"), "1381234567");
    EXPECT_EQ(InsureValidate::addWhiteSpaceForBarCode("123456789012345678"), "1234 5678 9012 345678");
    EXPECT_EQ(InsureValidate::addWhiteSpaceForBarCode("12345678901234"), "1234 5678 9012 34");
    EXPECT_EQ(InsureValidate::addWhiteSpaceForBarCode("1234567890123"), "1234567890123");
}

TEST(FormatTest, GroupingAsTyped)
{
    struct Case {
        const char* current;
        Range range;
        const char* typed;
        std::optional<std::string> expected;
    } cases[] = {
        { "1234 567", { 8, 0 }, "8", "1234 5678" },
        { "1234 567", { 8, 0 }, "a", std::nullopt },
        { "1234 5", { 5, 1 }, "", "1234" },
        { "1234", { 4, 0 }, "5", "1234 5" },
        { "123", { 3, 0 }, "4", "1234" },
        { "", { 0, 0 }, "12345678 9", "1234 5678 9" }, // a paste: its blanks do not count
        { "1234 5678", { 2, 0 }, "0", "1203 4567 8" },
        { "1234", { 4, 0 }, "\b", "1234 \b" },
        { "1234", { 4, 0 }, "１", std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InsureValidate::addWhiteSpaceInStr(c.current, c.typed, c.range, 4), c.expected)
            << c.current << " + " << c.typed;
        EXPECT_EQ(ValueStringUnit::addWhiteSpaceInStr(c.current, c.typed, c.range, 4), c.expected);
    }
}

TEST(FormatTest, GroupingWithAFirstGroupOfItsOwnKeepsTheCheckCharacter)
{
    // An identity-card number as 6 8 4.
    EXPECT_EQ(InsureValidate::addWhiteSpaceInStr("110105 1980010", "1", { 14, 0 }, 6, 8), "110105 19800101");
    EXPECT_EQ(InsureValidate::addWhiteSpaceInStr("110105 19800101 002", "X", { 19, 0 }, 6, 8),
        "110105 19800101 002X");
    EXPECT_EQ(InsureValidate::addWhiteSpaceInStr("110105", "x", { 6, 0 }, 6, 8), "110105 x");
    EXPECT_EQ(InsureValidate::addWhiteSpaceInStr("110105", "y", { 6, 0 }, 6, 8), std::nullopt);
    EXPECT_EQ(InsureValidate::addWhiteSpaceInStr("110105 1", "", { 7, 1 }, 6, 8), "110105");
}

// Both cleaners take out the same blanks and line breaks; only InsureValidate's drops the null texts.
TEST(FormatTest, WhitespaceCleanersAgreeButOnTheNullTexts)
{
    struct Case {
        const char* input;
        const char* insure;
        const char* value;
    };
    const Case cases[] = {
        { " 138\t1234\n5678 ", "13812345678", "13812345678" },
        { "6222\u30000202\r\n1234", "622202021234", "622202021234" },
        { "张 三", "张三", "张三" },
        { "", "", "" },
        { " \t\n", "", "" },
        { "(null)", "", "(null)" },
        { "null", "", "null" },
        { "( null )", "(null)", "(null)" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InsureValidate::deleteWhiteSpaceInStr(c.input), c.insure) << c.input;
        EXPECT_EQ(ValueStringUnit::deleteWhiteSpaceInStr(c.input), c.value) << c.input;
    }
}

TEST(FormatTest, CleaningPastedPhoneNumbers)
{
    EXPECT_EQ(InsureValidate::deleteWhiteSpaceInStr(" 138\t1234\n5678 "), "13812345678");
    EXPECT_EQ(InsureValidate::deleteWhiteSpaceInStr("(null)"), "");
    EXPECT_EQ(ValueStringUnit::deleteWhiteSpaceInStr("(null)"), "(null)");
    EXPECT_EQ(InsureValidate::deleteSpecialStr("（+86）138-1234-5678＞"), "86）138-1234-5678");
    EXPECT_EQ(InsureValidate::deleteSpecialStr1("138-1234-5678"), "13812345678");

    struct Case {
        const char* input;
        std::optional<std::string> expected;
    } cases[] = {
        { "+86 138-1234-5678", "13812345678" },
        { "+86 138 1234 5678", "13812345678" },
        { "8613812345678", "13812345678" },
        { "(138)1234-5678", std::nullopt }, // the ")" inside stays
        { " 138 1234 5678 ", "13812345678" },
        { "010-12345678", std::nullopt },
        { "0755 8888 6666", std::nullopt },
        { "1381234567", std::nullopt },
        { "", std::nullopt },
        { "null", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsureValidate::checkMobilePhoneWithStr(c.input), c.expected) << c.input;
}

TEST(FormatTest, CuttingAndCompactDates)
{
    EXPECT_EQ(ValueStringUnit::formatString("abcdefghijkl", 10), "abcdefghij...");
    EXPECT_EQ(ValueStringUnit::formatString("abcdefghij", 10), "abcdefghij");
    EXPECT_EQ(ValueStringUnit::formatString("一二三四", 2), "一二...");

    EXPECT_EQ(ValueStringUnit::formatDateString("20170102153045", 14), "2017-01-02 15:30:45");
    EXPECT_EQ(ValueStringUnit::formatDateString("20170102153045", 8), "2017-01-02");
    EXPECT_EQ(ValueStringUnit::formatDateString("20170102153045", 6), "2017-01");
    EXPECT_EQ(ValueStringUnit::formatDateString("2017", 6), std::nullopt);
    EXPECT_EQ(ValueStringUnit::formatDateString("2017010215304", 14), std::nullopt);
    EXPECT_EQ(ValueStringUnit::formatDateString("20170102", 10), std::nullopt);
}

class DateOffsetTest : public ChineseLocaleTest { };

TEST_F(DateOffsetTest, OffsetsKeepTheTimeOfDay)
{
    const platform::Date now = platform::Date::now();
    EXPECT_EQ(InsureValidate::todayAfterSeveralDays(0), now);
    EXPECT_EQ(InsureValidate::todayAfterSeveralDays(3).timeIntervalSince(now), 3 * 86400.0);
    EXPECT_EQ(ValueStringUnit::todayAfterSeveralDays(-1).timeIntervalSince(now), -86400.0);
    // Months and one day more than asked: 0 and 0 give this time tomorrow.
    EXPECT_EQ(InsureValidate::todayAfterSeveralMonths(0, 0).timeIntervalSince(now), 86400.0);
    platform::DateComponents twoMonths;
    twoMonths.month = 2;
    twoMonths.day = 6;
    EXPECT_EQ(
        ValueStringUnit::todayAfterSeveralMonths(2, 5), *platform::Calendar().dateByAdding(twoMonths, now));
}

class KeychainDeviceTest : public ChineseLocaleTest {
protected:
    void TearDown() override
    {
        platform::device::Device::current().setIdentifierForVendor("");
        ChineseLocaleTest::TearDown();
    }
    static std::string stored()
    {
        auto item = platform::Keychain::standard().read("SERVICE_DeviceId", "KVDeviceId");
        return item.ok() ? platform::stringFromData(item.data) : std::string();
    }
};

TEST_F(KeychainDeviceTest, SameTextTwiceAndStoredAgainAfterDeletion)
{
    const std::string vendor = platform::device::Device::current().identifierForVendor();
    const std::string first = InsureValidate::keychainDevice();
    EXPECT_EQ(first, vendor);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(InsureValidate::keychainDevice(), first);
    EXPECT_EQ(stored(), first);

    ASSERT_TRUE(platform::Keychain::standard().remove("SERVICE_DeviceId", "KVDeviceId").ok());
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(InsureValidate::keychainDevice(), vendor);
    EXPECT_EQ(stored(), vendor);
}

TEST_F(KeychainDeviceTest, AStoredItemWinsOverThePerVendorIdentifier)
{
    ASSERT_TRUE(platform::Keychain::standard()
                    .addOrUpdate(
                        "SERVICE_DeviceId", "KVDeviceId", platform::dataFromString("FROM-AN-EARLIER-INSTALL"))
                    .ok());
    EXPECT_EQ(InsureValidate::keychainDevice(), "FROM-AN-EARLIER-INSTALL");

    // An empty item counts as none.
    ASSERT_TRUE(platform::Keychain::standard().addOrUpdate("SERVICE_DeviceId", "KVDeviceId", {}).ok());
    platform::device::Device::current().setIdentifierForVendor("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(InsureValidate::keychainDevice(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(stored(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

TEST_F(KeychainDeviceTest, KeepsTheIdentifierWhenStoringFailsAndStoresItLater)
{
    const std::string keychainFolder = platform::Keychain::standard().folder();
    std::filesystem::remove_all(keychainFolder);
    // A file where the keychain's folder belongs: nothing can be stored.
    ASSERT_TRUE(platform::FileManager::writeAtomically(keychainFolder, std::string_view("x")).ok);

    auto& device = platform::device::Device::current();
    device.setIdentifierForVendor("11111111-1111-4111-8111-111111111111");
    EXPECT_EQ(InsureValidate::keychainDevice(), "11111111-1111-4111-8111-111111111111");
    // The per-vendor answer changes, but the device keeps the identifier it has handed out.
    device.setIdentifierForVendor("22222222-2222-4222-8222-222222222222");
    EXPECT_EQ(InsureValidate::keychainDevice(), "11111111-1111-4111-8111-111111111111");

    ASSERT_TRUE(platform::FileManager::removeItem(keychainFolder).ok);
    EXPECT_EQ(InsureValidate::keychainDevice(), "11111111-1111-4111-8111-111111111111");
    EXPECT_EQ(stored(), "11111111-1111-4111-8111-111111111111");
    // Stored now: from here on the keychain answers.
    EXPECT_EQ(InsureValidate::keychainDevice(), "11111111-1111-4111-8111-111111111111");
}

} // namespace
