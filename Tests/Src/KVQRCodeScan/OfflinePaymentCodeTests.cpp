// The offline payment code: the fields a moment and an authorisation number give, read back by the
// sandbox's decoder with the same made-up tables, and the inputs the code cannot carry.

#include "Tests/Src/KVQRCodeScan/QRCodeTestTables.h"

#include "Sandbox/Backend/QRCode/QRCodeRole.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using sandbox::QRCodeRole;

struct MomentCase {
    const char* moment;
    const char* authorisation;
    int counter;
    long long fieldA;
    int step;
    long long field;
};

// The Part's edge cases: leap-year day numbers, the half-year split of day index and counter, the
// last slot, the counters before 2015 and from 2050, and the steps of one four-minute slot.
const MomentCase kMoments[] = {
    { "20160101000000", "123456", 32, 1, 0, 123456 }, // leap year: day number 2
    { "20150101000000", "1", 30, 0, 0, 1 },
    { "20150702120000", "7", 31, 180 * 183 + 182, 0, 7 }, // day number 183, still the first half's index
    { "20150703120000", "7", 31, 180 * 183 + 0, 0, 7 }, // day number 184
    { "20160701000000", "99", 33, 182, 0, 99 }, // leap: day number 183
    { "20160702000000", "99", 33, 0, 0, 99 }, // leap: day number 184
    { "20161231000000", "5", 33, 182, 0, 5 }, // day number 366
    { "20151231000000", "5", 31, 181, 0, 5 }, // day number 365
    { "20161231235959", "1073741823", 33, 65879, 119, 1073741823 }, // the last slot, the largest number
    { "20170310100000", "42", 34, 150 * 183 + 68, 0, 42 },
    { "20170310100001", "42", 34, 150 * 183 + 68, 0, 42 },
    { "20170310100358", "42", 34, 150 * 183 + 68, 119, 42 },
    { "20170310100359", "42", 34, 150 * 183 + 68, 119, 42 },
    { "20141231120000", "3", 20, 180 * 183 + 181, 0, 3 }, // before 2015
    { "20490701000000", "3", 99, 181, 0, 3 },
    { "20500101000000", "3", 100, 0, 0, 3 }, // three counter digits from 2050
    { "20170310100000", "0", 34, 150 * 183 + 68, 0, 0 },
    { "20170310100000", "", 34, 150 * 183 + 68, 0, 0 },
    { "20170310100000", "  +17", 34, 150 * 183 + 68, 0, 17 },
};

TEST(OfflinePaymentCodeTest, EachMomentDecodesToItsFieldsWithTheSameTables)
{
    const auto tables = madeUpOfflineTables();
    const auto shared = tables.toValue();
    for (const auto& c : kMoments) {
        SCOPED_TRACE(std::string(c.moment) + " / " + c.authorisation);
        char output[24];
        std::memset(output, 'x', sizeof output);
        ASSERT_EQ(makeOfflinePaymentCode(c.moment, c.authorisation, output, tables), 0);
        const std::string code = output;
        EXPECT_EQ(code.size(), c.counter >= 100 ? 19u : 18u);
        EXPECT_EQ(code.substr(0, code.size() - 16), std::to_string(c.counter));
        const auto decoded = QRCodeRole::decodeOffline(code, shared);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->counter, c.counter);
        EXPECT_EQ(decoded->fieldA, c.fieldA);
        EXPECT_EQ(decoded->step, c.step);
        EXPECT_EQ(decoded->authorisation, c.field);
        // The sandbox's own reading of the moment agrees.
        const auto fields = QRCodeRole::fieldsOfMoment(c.moment);
        ASSERT_TRUE(fields);
        EXPECT_EQ(fields->fieldA, c.fieldA);
        EXPECT_EQ(fields->step, c.step);
        EXPECT_EQ(fields->counter, c.counter);
        // Same inputs, same code.
        char again[24];
        ASSERT_EQ(makeOfflinePaymentCode(c.moment, c.authorisation, again, tables), 0);
        EXPECT_STREQ(again, output);
    }
}

TEST(OfflinePaymentCodeTest, TheScramblingChangesTheDigitsAndDependsOnTheTables)
{
    auto tables = madeUpOfflineTables();
    char first[24];
    ASSERT_EQ(makeOfflinePaymentCode("20170310100000", "42", first, tables), 0);
    // Field A 150 × 183 + 68, B, C 42 laid out plainly would read as this number.
    const unsigned long long plain = (static_cast<unsigned long long>(150 * 183 + 68) << 37)
        | (static_cast<unsigned long long>(tables.stepPermutation[0]) << 30) | 42ULL;
    char plainDigits[24];
    std::snprintf(plainDigits, sizeof plainDigits, "%016llu", plain);
    EXPECT_NE(std::string(first).substr(2), plainDigits);
    tables.digitPairs[0] = { 0, 1 };
    tables.digitPairs[1] = { 9, 14 };
    char second[24];
    ASSERT_EQ(makeOfflinePaymentCode("20170310100000", "42", second, tables), 0);
    EXPECT_STRNE(first, second);
}

TEST(OfflinePaymentCodeTest, NumbersTheCodeCannotCarryWriteNothing)
{
    const auto tables = madeUpOfflineTables();
    const struct {
        const char* moment;
        const char* authorisation;
    } refused[] = {
        { "20170310100000", "-1" },
        { "20170310100000", "1073741824" },
        { "20170310100000", "99999999999999999999" },
        { "20170310100000", "12ab" },
        { "20170310100000", "abc" },
        { "2017031010000", "1" },
        { "20171310100000", "1" },
        { "2017031010000x", "1" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.moment) + " / " + c.authorisation);
        char output[24];
        std::memset(output, 'x', sizeof output);
        EXPECT_NE(makeOfflinePaymentCode(c.moment, c.authorisation, output, tables), 0);
        EXPECT_EQ(std::string(output, sizeof output), std::string(sizeof output, 'x'));
    }
}

TEST(OfflinePaymentCodeTest, WithoutTablesTheAppMakesNoCode)
{
    setOfflinePaymentCodeTables(std::nullopt);
    char output[24] = "untouched";
    EXPECT_NE(makeOfflinePaymentCode("20170310100000", "42", output), 0);
    EXPECT_STREQ(output, "untouched");
    setOfflinePaymentCodeTables(madeUpOfflineTables());
    EXPECT_EQ(makeOfflinePaymentCode("20170310100000", "42", output), 0);
    setOfflinePaymentCodeTables(std::nullopt);
}

TEST(OfflinePaymentCodeTest, TablesOfTheWrongShapeAreRefused)
{
    auto value = madeUpOfflineTables().toValue();
    ASSERT_TRUE(OfflinePaymentCodeTables::fromValue(value));
    auto repeatedStep = value;
    repeatedStep.mutableDictionary().find("stepPermutation")->mutableArray()[1] = platform::Value(3LL);
    EXPECT_FALSE(OfflinePaymentCodeTables::fromValue(repeatedStep));
    auto samePosition = value;
    samePosition.mutableDictionary().find("digitPairs")->mutableArray()[0]
        = platform::Value::array({ platform::Value(1LL), platform::Value(1LL) });
    EXPECT_FALSE(OfflinePaymentCodeTables::fromValue(samePosition));
    EXPECT_FALSE(OfflinePaymentCodeTables::fromValue(platform::Value("tables")));
}

} // namespace
