#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Src/LoginAndUserInfo/Model/UserNameMatcher.h"
#include "Src/LoginAndUserInfo/Model/VerifyCodeDTO.h"
#include "Src/SlideSDK/NSString+ThreeDES.h"
#include "Src/SlideSDK/NSString+slidemd5.h"
#include "Src/SlideSDK/SlideSDKVIew.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> slideTestSamples(int count)
{
    std::vector<std::string> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(SlideSDKVIew::sample(22 + i * 15.5, 21.75, 1765000000000.0 + i * 16, 930.25));
    return samples;
}

TEST(SlideRecordTest, DigestAndCipherRoutines)
{
    EXPECT_EQ(slidemd5_md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(slidemd5_md5(std::string("abc\0def", 7)), slidemd5_md5("abc")) << "a C string ends at NUL";
    const std::string key = "0123456789ABCDEF01234567";
    const std::string sealed = ThreeDES_encryptOrDecrypt("12345678abcdefgh", 0, key);
    EXPECT_EQ(sealed.size(), 32u);
    EXPECT_EQ(ThreeDES_encryptOrDecrypt(sealed, 1, key), "12345678abcdefgh");
    EXPECT_EQ(ThreeDES_encryptOrDecrypt("1234567", 0, key), "") << "no padding of its own";
    EXPECT_EQ(ThreeDES_encryptOrDecrypt("12345678", 0, "short"), "");
}

TEST(SlideRecordTest, TheVerificationServiceOpensTheBarsRecord)
{
    const std::string header = "1^123^640,1136^2147483648^1073741824^1765000000000^5123.250000^_^9.300000^_";
    const auto samples = slideTestSamples(17);
    const std::string record = SlideSDKVIew::slideRecord(header, samples, "qavsd");
    ASSERT_NE(record.find("^IAR^"), std::string::npos);
    std::string opened;
    auto back = sandbox::LoginVerification::openSlideRecord(record, "qavsd", &opened);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, samples);
    EXPECT_EQ(opened, header);
    EXPECT_FALSE(sandbox::LoginVerification::openSlideRecord(record, "other", nullptr)) << "signature";
    std::string altered = record;
    altered[altered.size() - 3] = altered[altered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(sandbox::LoginVerification::openSlideRecord(altered, "qavsd", nullptr)) << "cipher";
    EXPECT_FALSE(sandbox::LoginVerification::openSlideRecord(
        SlideSDKVIew::slideRecord(header, slideTestSamples(6), "qavsd"), "qavsd", nullptr))
        << "fewer than 7 samples";
}

TEST(SlideRecordTest, TheTrajectoryIsPaddedWithZerosToWholeBlocks)
{
    // Each sample is 40 characters; seven joined with "^" are 286, padded with two "0" to 288.
    const auto samples = slideTestSamples(7);
    std::string joined;
    for (const auto& sample : samples)
        joined += (joined.empty() ? "" : "^") + sample;
    const std::string record = SlideSDKVIew::slideRecord("1^123^_", samples, "qavsd");
    const std::string first = record.substr(0, record.find("^IAR^"));
    const std::string key = slidemd5_md5(first).substr(0, 24);
    const std::string plain = ThreeDES_encryptOrDecrypt(record.substr(record.find("^IAR^") + 5), 1, key);
    ASSERT_EQ(plain.size() % 8, 0u);
    ASSERT_GE(plain.size(), joined.size());
    EXPECT_EQ(plain.substr(0, joined.size()), joined);
    EXPECT_EQ(plain.substr(joined.size()), std::string(plain.size() - joined.size(), '0'));
    EXPECT_LT(plain.size() - joined.size(), 8u);
}

TEST(VerifyCodeRecordTest, EveryAnswerReplacesAllFields)
{
    VerifyCodeDTO record;
    EXPECT_FALSE(record.needVerifyCode);
    record.getResponseVerifyCodeData(
        platform::Value::dictionary({ { "needVerifyCode", "true" }, { "verifyCodeType", "siller" },
            { "verifyCodeUuid", "u1" }, { "verifyCodeServiceUrl", "https://x" } }));
    EXPECT_TRUE(record.needsSlide());
    EXPECT_EQ(record.verifyCodeUuid, "u1");
    record.getResponseVerifyCodeData(platform::Value::dictionary(
        { { "needVerifyCode", "true" }, { "verifyCodeType", platform::Value() } }));
    EXPECT_EQ(record.verifyCodeType, "");
    EXPECT_EQ(record.verifyCodeUuid, "") << "a missing key clears the earlier value";
    EXPECT_FALSE(record.needsImageCode());
    EXPECT_FALSE(record.needsSlide());
}

TEST(UserNameMatcherTest, PrefixIgnoringCaseAndDiacritics)
{
    UserNameMatcher matcher;
    matcher.setNames({ "Alice@Mail.cn", "13812345678", "Émile@x.fr", "xalice@b.cn" });
    struct Case {
        const char* typed;
        std::vector<std::string> listed;
    } cases[] = {
        { "al", { "Alice@Mail.cn" } },
        { "ALICE@m", { "Alice@Mail.cn" } },
        { "emi", { "Émile@x.fr" } },
        { "138", { "13812345678" } },
        { "lice", {} },
        { "13812345678999", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(matcher.match(c.typed), c.listed) << c.typed;
}

} // namespace
