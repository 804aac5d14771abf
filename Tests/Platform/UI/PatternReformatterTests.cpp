#include "Platform/UI/PatternReformatter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

constexpr const char* kReformatCard = R"(^(\d{4}(?: )){4}\d{3}$)";
constexpr const char* kReformatPhone = R"(^(\d{3}(?: ))(\d{4}(?: )){1}\d{4}$)";
constexpr const char* kReformatExpiry = R"(^(1[0-2]|(?:0)[1-9])(?:/)\d{2}$)";
constexpr const char* kReformatPassword = R"(^.{6,20}$)";
constexpr const char* kReformatId20 = R"(^(\d{14}|\d{17})(\d|[xX])$)";
constexpr const char* kReformatIdLegacy = R"(^(\d{1,17})(\d|[wWxX])$)";
constexpr const char* kReformatSms = R"(^[a-zA-Z0-9]{10}$)";

struct ReformatCase {
    const char* pattern;
    std::string input;
    std::optional<std::string> shown; // none: refused
};

TEST(PatternReformatterTest, TypedTextIsAcceptedGrownWithSeparatorsOrRefused)
{
    const ReformatCase cases[] = {
        { kReformatCard, "", std::string("") },
        { kReformatCard, "1234", std::string("1234") }, // no separator before the next digit
        { kReformatCard, "12345", std::string("1234 5") },
        { kReformatCard, "1234567890123456", std::string("1234 5678 9012 3456") },
        { kReformatCard, "1234567890123456789", std::string("1234 5678 9012 3456 789") },
        { kReformatCard, "12345678901234567890", std::nullopt }, // a twentieth digit
        { kReformatCard, "1234 5", std::string("1234 5") }, // a separator that is there is kept
        { kReformatCard, "12a", std::nullopt },
        { kReformatPhone, "13800138000", std::string("138 0013 8000") },
        { kReformatPhone, "138001380001", std::nullopt },
        { kReformatPhone, "1380", std::string("138 0") },
        { kReformatExpiry, "1234", std::string("12/34") },
        { kReformatExpiry, "13", std::string("01/3") }, // the second alternative, zero and slash inserted
        { kReformatExpiry, "12345", std::nullopt },
        { kReformatExpiry, "0", std::string("0") },
        { kReformatExpiry, "1", std::string("1") },
        { kReformatExpiry, "2", std::string("02") },
        { kReformatExpiry, "00", std::nullopt },
        { kReformatPassword, "abc", std::string("abc") }, // six is the minimum only for a whole match
        { kReformatPassword, std::string(20, 'a'), std::string(20, 'a') },
        { kReformatPassword, std::string(21, 'a'), std::nullopt },
        { kReformatId20, "12345678901234X", std::string("12345678901234X") },
        { kReformatId20, "12345678901234567x", std::string("12345678901234567x") },
        { kReformatId20, "1234567890123456", std::string("1234567890123456") },
        { kReformatId20, "1234W", std::nullopt },
        { kReformatIdLegacy, "1234W", std::string("1234W") },
        { kReformatSms, "aB3dE6gH9j", std::string("aB3dE6gH9j") },
        { kReformatSms, "aB3dE6gH9jK", std::nullopt },
        { kReformatSms, "短信", std::nullopt },
        { R"(^[^0-9]+$)", "支付", std::string("支付") },
    };
    for (const auto& c : cases) {
        PatternReformatter reformatter(c.pattern);
        ASSERT_TRUE(reformatter.isValid()) << c.pattern;
        EXPECT_EQ(reformatter.reformat(c.input), c.shown) << c.pattern << " <- " << c.input;
    }
}

TEST(PatternReformatterTest, PatternsOutsideTheSupportedFormAreInvalid)
{
    for (const char* bad : { "(", "a{3,1}", "[a-", "(?=x)", "a**", "a+?", "\\" }) {
        PatternReformatter reformatter(bad);
        EXPECT_FALSE(reformatter.isValid()) << bad;
        EXPECT_EQ(reformatter.reformat("a"), std::nullopt);
        EXPECT_EQ(reformatter.reformat(""), std::optional<std::string>("")) << "the empty text is kept";
    }
    EXPECT_TRUE(PatternReformatter("a|b*|(c)").isValid());
}

} // namespace
} // namespace platform::ui
