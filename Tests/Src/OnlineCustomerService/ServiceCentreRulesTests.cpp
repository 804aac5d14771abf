// The rules behind the service centre's pages, without the screen: the feedback text's cut and the
// number check, the request's fields as the back end opens them, the share page's button places and
// thumbnail rule, and the share kit's reading of the platforms' answers.

#include "Tests/Src/OnlineCustomerService/ServiceCentreDriving.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Image.h"
#include "Src/More/ServiceCenter/KVUserFeedbackService.h"
#include "Src/More/ServiceCenter/ShareViewController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::Text;
using platform::Value;

// Repeats the bytes of the piece, so the UTF-16 length of the result is the piece's own length
// times the count. A count of zero or less gives an empty string.
std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The limit is counted in UTF-16 units, not bytes: 600 copies of 意 are 1800 bytes and are cut to
// 500 units. With 499 letters before the face the pair would take units 500 and 501, so the cut
// has to fall back to 499. With 498 letters the pair ends exactly at 500 and only the "b" goes.
TEST(FeedbackRules, TheCutKeepsFiveHundredUnitsAndNeverHalfACharacter)
{
    const std::string face = "\xF0\x9F\x98\x80"; // one character, two UTF-16 units
    struct Case {
        std::string text;
        long expectedLength;
        const char* why;
    };
    const Case cases[] = {
        { repeated("a", 500), 500, "exactly the limit stays" },
        { repeated("a", 501), 500, "one over is cut" },
        { repeated("意", 600), 500, "a paste of 600" },
        { repeated("a", 499) + face, 499, "a pair across the limit goes whole" },
        { repeated("a", 498) + face + "b", 500, "a pair just inside stays" },
        { "", 0, "empty" },
    };
    // The three checks cover different mistakes. The length alone would accept a replaced
    // character, the validity check catches a broken sequence, and the comparison with substringTo
    // proves the result is an untouched prefix of the input.
    for (const auto& c : cases) {
        const std::string cut = KVUserFeedbackService::cutToLength(c.text);
        EXPECT_EQ(Text::length(cut), c.expectedLength) << c.why;
        EXPECT_TRUE(Text::isValidUTF8(cut)) << c.why;
        EXPECT_EQ(cut, Text::substringTo(c.text, c.expectedLength)) << c.why;
    }
    EXPECT_EQ(KVUserFeedbackService::counterText(repeated("a", 500)), "500/500");
    EXPECT_EQ(KVUserFeedbackService::counterText(""), "0/500");
}

// The check expects the number in its grouped form, three, four and four digits with spaces
// between. The last case holds the same eleven digits as an accepted one but without the spaces,
// and is refused, so callers must pass the grouped text.
TEST(FeedbackRules, OnlyAnEmptyNumberOrElevenDigitsFromOneAreSent)
{
    struct Case {
        const char* number;
        bool accepted;
    };
    for (Case c : { Case { "", true }, Case { "138 1234 5678", true }, Case { "138 1234 567", false },
             Case { "238 1234 5678", false }, Case { "138 1234 56789", false },
             Case { "13812345678", false } })
        EXPECT_EQ(KVUserFeedbackService::isAcceptablePhone(c.number), c.accepted) << "'" << c.number << "'";
}

// The first button stays at 28 and the others follow in equal steps that grow with the width: 107
// at 320, 135 at 375 and 154 at 414. The values are compared exactly, so a step left at a fraction
// would fail.
TEST(ShareAppPage, ButtonsSitWhereTheScreenWidthPutsThem)
{
    struct Case {
        double width;
        double x0, x1, x2;
    };
    for (Case c : { Case { 320, 28, 135, 242 }, Case { 375, 28, 163, 298 }, Case { 414, 28, 182, 336 } }) {
        EXPECT_EQ(ShareViewController::shareButtonX(c.width, 0), c.x0) << c.width;
        EXPECT_EQ(ShareViewController::shareButtonX(c.width, 1), c.x1) << c.width;
        EXPECT_EQ(ShareViewController::shareButtonX(c.width, 2), c.x2) << c.width;
    }
}

TEST(ShareAppPage, ABigThumbnailIsScaledToOneHundredFiftyAndASmallOneKept)
{
    const auto small = platform::gfx::Image::imageWithColor(platform::gfx::Color::whiteColor(), { 60, 60 });
    ASSERT_TRUE(small);
    // A precondition of the next check: the image must be under the limit, or it would exercise
    // the scaling branch instead.
    ASSERT_LT(small->pngData().size(), ShareViewController::kThumbnailBytesLimit);
    // The handles are compared, not the pixels: a small image must come back as the same object,
    // without a copy.
    EXPECT_EQ(ShareViewController::thumbnailFor(small), small);

    // Noise does not compress: well over the limit.
    const int side = 300;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    // A fixed seed makes the noise the same in every run. The unsigned multiplication below wraps
    // modulo 2^32, which is well defined.
    std::uint32_t seed = 12345;
    for (auto& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        // The shift leaves 24 bits of noise and frees the top byte, which the OR sets to FF in
        // every pixel. It also drops the low bits, which vary least in this kind of generator.
        pixel = 0xFF000000u | (seed >> 8);
    }
    const auto noisy = platform::gfx::Image::fromPixels(side, side, pixels.data());
    ASSERT_TRUE(noisy);
    // If the noise ever compressed below the limit, the checks after this would fail for the wrong
    // reason, so the test stops here first.
    ASSERT_GE(noisy->pngData().size(), ShareViewController::kThumbnailBytesLimit);
    const auto thumbnail = ShareViewController::thumbnailFor(noisy);
    ASSERT_TRUE(thumbnail);
    EXPECT_NE(thumbnail, noisy);
    EXPECT_EQ(thumbnail->pixelWidth(), 150);
    EXPECT_EQ(thumbnail->pixelHeight(), 150);
    EXPECT_FALSE(ShareViewController::thumbnailFor(nullptr));
}

// The fixture is its own delegate: what the kit reports lands in heard_, where the test body can
// read it.
class ShareKitAnswers : public ::testing::Test, public ShareKitDelegate {
protected:
    void shareKitResponseMessage(const std::string& message) override { heard_.push_back(message); }
    std::vector<std::string> heard_;
};

TEST_F(ShareKitAnswers, EachPlatformsCodeBecomesItsTextAndOtherURLsAreLeftAlone)
{
    // The test framework owns the fixture and deletes it, so this pointer gets a deleter that does
    // nothing. With the default deleter the object would be destroyed twice.
    auto listener = std::shared_ptr<ShareKitAnswers>(this, [](ShareKitAnswers*) {});
    auto& kit = ShareKit::sharedInstance();
    kit.setDelegate(listener);
    struct Case {
        const char* url;
        bool handled;
        const char* heard; // "" for nothing
    };
    // The two platforms number their outcomes differently: -2 is a cancel for errCode but a
    // failure for statusCode, and -1 is the reverse. The unhandled cases show that a known scheme
    // without a readable code is not enough, nor is a readable code under another scheme.
    for (Case c : { Case { "wx123://platformId=wechat?errCode=0", true, "分享成功" },
             Case { "wx123://platformId=wechat?errCode=-2", true, "取消分享" },
             Case { "wx123://platformId=wechat?errCode=-1", true, "分享失败" },
             Case { "wb456://response?statusCode=0", true, "分享成功" },
             Case { "wb456://response?statusCode=-1", true, "取消分享" },
             Case { "wb456://response?statusCode=-2", true, "分享失败" },
             Case { "wx123://oauth?code=1", false, "" }, Case { "wb456://response?statusCode=x", false, "" },
             Case { "https://example.com/?errCode=0", false, "" },
             Case { "alipay://x?statusCode=0", false, "" } }) {
        heard_.clear();
        EXPECT_EQ(kit.handOpenURL(c.url), c.handled) << c.url;
        // An empty expected text turns into an empty list, so an unhandled URL must send no
        // message at all, not an empty one.
        EXPECT_EQ(heard_, *c.heard ? std::vector<std::string> { c.heard } : std::vector<std::string> {})
            << c.url;
    }
    // Without a delegate the outcome is dropped.
    kit.setDelegate({});
    heard_.clear();
    // The result tells whether the URL was a share answer, not whether anyone was listening, so it
    // stays true.
    EXPECT_TRUE(kit.handOpenURL("wx123://platformId=wechat?errCode=0"));
    EXPECT_TRUE(heard_.empty());
}

TEST(ShareKitWays, WaysOutsideTheThreeSendNothing)
{
    auto& kit = ShareKit::sharedInstance();
    // The kit is one shared object that outlives each test, so shares and installed flags left by
    // earlier tests are reset before anything is counted.
    kit.clearShares();
    kit.setInstalled(true, true);
    // The nearest values on either side of the valid range 0 to 2.
    for (int way : { -1, 3 })
        kit.chooseShareWay(way);
    EXPECT_TRUE(kit.shares().empty());
    // A missing app: the alert's text, no share.
    std::vector<std::string> alerts;
    kit.setMissingAppAlert([&](const std::string& message) { alerts.push_back(message); });
    kit.setInstalled(false, false);
    kit.chooseShareWay(0);
    kit.chooseShareWay(2);
    EXPECT_EQ(alerts, (std::vector<std::string> { ShareKit::kNoWeixinText, ShareKit::kNoWeiboText }));
    EXPECT_TRUE(kit.shares().empty());
    // The alert callback holds a reference to the local list, so it must be removed before this
    // test returns. The installed flags are then put back for later tests.
    kit.setMissingAppAlert(nullptr);
    kit.setInstalled(true, true);
}

class FeedbackRequestTest : public servicecentretest::ServiceCentreAppTest { };

TEST_F(FeedbackRequestTest, TheSealedJSONReachesTheMembersRowAndTheServerRefusesAnOverlongText)
{
    launchSignedIn();
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::string message;
    };
    // Sends one feedback and waits for either callback. The counters are shared with the callbacks
    // by pointer, so an answer that arrives after the wait has run out still writes to live
    // memory. Both counts are kept so that a test can see that exactly one side was called, once.
    auto send = [&](const std::string& comment, const std::string& phone) {
        auto outcome = std::make_shared<Outcome>();
        KVUserFeedbackService::userFeedbackRequestWithSuccess(
            comment, phone, [outcome](const Value&) { outcome->successes++; },
            [outcome](const std::optional<std::string>&, const std::string& message) {
                outcome->failures++;
                outcome->message = message;
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome->successes + outcome->failures > 0; }, 30));
        return outcome;
    };

    auto first = send("页面打不开", "");
    EXPECT_EQ(first->successes, 1);
    EXPECT_EQ(first->failures, 0);
    auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, sandbox::FeedbackRole::kFeedbackPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("service"), "feedback");
    // The key is derived from the captured request itself, so the test opens the data field just
    // as it was sent.
    const auto plain = sandbox::BackendEnvelope::decrypt(
        request->field("data"), apptest::appEnvelope().envelopeKey(*request));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->find('{'), std::string::npos) << "the JSON travels percent-encoded";
    auto rows = sandbox::FeedbackRole::feedbackOf(store(), demo().loginName);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["content"], Value("页面打不开"));
    EXPECT_EQ(rows[0]["contact"], Value("")) << "no number, no contact field";
    EXPECT_EQ(rows[0]["customer_id"], Value(demo().custNo));

    // Nothing at all for an empty text: no request, no answer.
    const std::size_t before = requestsTo(sandbox::FeedbackRole::kFeedbackPath);
    bool answered = false;
    KVUserFeedbackService::userFeedbackRequestWithSuccess(
        std::string(), "", [&](const Value&) { answered = true; },
        [&](const std::optional<std::string>&, const std::string&) { answered = true; });
    // The expected outcome is that nothing happens, so there is no answer to wait for; the queue
    // is drained instead and then both the flag and the request count are checked.
    runMainUntilIdle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(requestsTo(sandbox::FeedbackRole::kFeedbackPath), before);

    // A client that skipped the cut is refused by the back end with its message.
    auto overlong = send(repeated("a", 501), "138 1234 5678");
    EXPECT_EQ(overlong->failures, 1);
    EXPECT_FALSE(overlong->message.empty());
    EXPECT_EQ(sandbox::FeedbackRole::feedbackOf(store(), demo().loginName).size(), 1u);
}

} // namespace
