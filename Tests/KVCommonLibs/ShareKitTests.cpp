// The share manager over the two platforms' kits: what each way hands the chat or micro-blog kit, what
// a missing or too old platform app gets, and the platforms' answers coming back through their URLs.

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"
#include "Kits/WXApiKit/WXApi.h"
#include "Kits/WeiboSDKKit/WeiboSDK.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

class OutcomeRecorder : public ShareKitDelegate {
public:
    void shareKitResponseMessage(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

class ShareKitTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        reset();
    }
    void TearDown() override
    {
        reset();
        PlatformTest::TearDown();
    }
    static void reset()
    {
        auto& kit = ShareKit::sharedInstance();
        kit.setInstalled(true, true);
        WXApi::setSupportsApi(true);
        kit.setMissingAppAlert(nullptr);
        kit.setDelegate({});
        kit.clearShares();
        WXApi::clearSentRequests();
        WeiboSDK::clearSentRequests();
    }
    static void fill(const std::string& imageName)
    {
        auto& kit = ShareKit::sharedInstance();
        kit.setTitle("标题");
        kit.setContent("快来一起用");
        kit.setImageName(imageName);
        kit.setUrl("https://static.plumora.test/a.html");
        kit.setLinkThumb(120, 90);
    }
};

TEST_F(ShareKitTest, EachWayHandsItsPlatformsKitTheRequestItTakes)
{
    const struct {
        int way;
        const char* picture;
        bool text;
        const char* description;
    } cases[] = {
        { 0, "redpacket_share", false, "快来一起用" },
        { 1, "redpacket_share", false, "" }, // the timeline carries no description
        { 0, "", true, "" }, // no thumbnail: the text alone
        { 1, "null", true, "" },
        { 0, "(null)", true, "" },
    };
    for (const auto& c : cases) {
        reset();
        fill(c.picture);
        ShareKit::sharedInstance().chooseShareWay(c.way);
        ASSERT_EQ(WXApi::sentRequests().size(), 1u) << c.way << c.picture;
        const auto& sent = WXApi::sentRequests()[0];
        EXPECT_EQ(sent.scene, c.way);
        EXPECT_EQ(sent.bText, c.text) << c.picture;
        if (c.text) {
            EXPECT_EQ(sent.text, "快来一起用");
            EXPECT_TRUE(sent.message.webpageUrl.empty());
        } else {
            EXPECT_EQ(sent.message.title, "标题");
            EXPECT_EQ(sent.message.description, c.description) << c.way;
            EXPECT_EQ(sent.message.thumbImageName, c.picture);
            EXPECT_EQ(sent.message.thumbWidth, 120);
            EXPECT_EQ(sent.message.thumbHeight, 90);
            EXPECT_EQ(sent.message.webpageUrl, "https://static.plumora.test/a.html");
        }
        EXPECT_TRUE(WeiboSDK::sentRequests().empty());
        ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u);
        EXPECT_EQ(ShareKit::sharedInstance().shares()[0].way, c.way);
    }

    // The micro-blog: the text and the picture, nothing to the chat platform.
    reset();
    fill("redpacket_share");
    ShareKit::sharedInstance().chooseShareWay(2);
    ASSERT_EQ(WeiboSDK::sentRequests().size(), 1u);
    EXPECT_EQ(WeiboSDK::sentRequests()[0].message.text, "快来一起用");
    EXPECT_EQ(WeiboSDK::sentRequests()[0].message.imageName, "redpacket_share");
    EXPECT_TRUE(WXApi::sentRequests().empty());

    // A picture to the timeline is titled with the text; a contact's picture has both.
    reset();
    fill("redpacket_share");
    auto& kit = ShareKit::sharedInstance();
    kit.setThumb(100, 100);
    kit.setImageDataSize(4096);
    kit.chooseShareImageWay(1);
    kit.chooseShareImageWay(0);
    ASSERT_EQ(WXApi::sentRequests().size(), 2u);
    const auto& timeline = WXApi::sentRequests()[0];
    EXPECT_TRUE(timeline.message.isImage);
    EXPECT_EQ(timeline.scene, WXSceneTimeline);
    EXPECT_EQ(timeline.message.title, "快来一起用");
    EXPECT_TRUE(timeline.message.description.empty());
    EXPECT_EQ(timeline.message.imageDataSize, 4096u);
    EXPECT_EQ(WXApi::sentRequests()[1].message.title, "标题");
    EXPECT_EQ(WXApi::sentRequests()[1].message.description, "快来一起用");

    // Ways that do not exist send nothing and tell nothing.
    reset();
    std::vector<std::string> alerts;
    kit.setMissingAppAlert([&](const std::string& message) { alerts.push_back(message); });
    kit.chooseShareWay(3);
    kit.chooseShareWay(-1);
    kit.chooseShareImageWay(2);
    EXPECT_TRUE(WXApi::sentRequests().empty());
    EXPECT_TRUE(WeiboSDK::sentRequests().empty());
    EXPECT_TRUE(kit.shares().empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ShareKitTest, AMissingOrTooOldPlatformAppGetsItsAlertAndNothingIsSent)
{
    auto& kit = ShareKit::sharedInstance();
    std::vector<std::string> alerts;
    kit.setMissingAppAlert([&](const std::string& message) { alerts.push_back(message); });
    fill("redpacket_share");
    // Installed but unable to take shares counts as missing.
    WXApi::setSupportsApi(false);
    EXPECT_FALSE(kit.isInstalled(0));
    kit.chooseShareWay(0);
    kit.chooseShareImageWay(1);
    WXApi::setSupportsApi(true);
    kit.setInstalled(true, false);
    EXPECT_TRUE(kit.isInstalled(1));
    EXPECT_FALSE(kit.isInstalled(2));
    kit.chooseShareWay(2);
    EXPECT_EQ(alerts,
        (std::vector<std::string> {
            ShareKit::kNoWeixinText, ShareKit::kNoWeixinText, ShareKit::kNoWeiboText }));
    EXPECT_TRUE(WXApi::sentRequests().empty());
    EXPECT_TRUE(WeiboSDK::sentRequests().empty());
    EXPECT_TRUE(kit.shares().empty());
}

TEST_F(ShareKitTest, ThePlatformsAnswersBecomeOutcomeTextsAndOtherAddressesAreLeftAlone)
{
    auto& kit = ShareKit::sharedInstance();
    kit.registerAppWithWeiXinAppID("wx123", "456");
    EXPECT_TRUE(kit.isRegistered());
    EXPECT_EQ(WXApi::registeredAppId(), "wx123");
    EXPECT_EQ(WeiboSDK::registeredAppKey(), "456");
    // Without a delegate an answer is dropped.
    EXPECT_TRUE(kit.handOpenURL("wx123://platformId=wechat?errCode=0"));
    auto recorder = std::make_shared<OutcomeRecorder>();
    kit.setDelegate(recorder);
    const struct {
        const char* url;
        bool handled;
        const char* outcome;
    } cases[] = {
        { "wx123://platformId=wechat?errCode=0", true, "分享成功" },
        { "wx123://platformId=wechat?lang=zh&errCode=-2", true, "取消分享" },
        { "wx123://platformId=wechat?errCode=-1", true, "分享失败" },
        { "wb456://response?statusCode=0", true, "分享成功" },
        { "wb456://response?statusCode=-1", true, "取消分享" },
        { "wb456://response?statusCode=-3", true, "分享失败" },
        { "wx123://oauth?code=1", false, nullptr },
        { "wx123://platformId=wechat?errCode=", false, nullptr },
        { "wb456://response?statusCode=1x", false, nullptr },
        { "wb456://response", false, nullptr },
        { "https://example.com/?errCode=0", false, nullptr },
        { "alipay://x?statusCode=0", false, nullptr },
    };
    for (const auto& c : cases) {
        recorder->messages.clear();
        EXPECT_EQ(kit.handOpenURL(c.url), c.handled) << c.url;
        if (c.outcome)
            EXPECT_EQ(recorder->messages, std::vector<std::string> { c.outcome }) << c.url;
        else
            EXPECT_TRUE(recorder->messages.empty()) << c.url;
    }
}

// A share from the sheet's content keys: the scene picks the chat way, the picture's PNG size the link
// thumbnail (its own size below the limit, 150 x 150 from it on, none without a picture); the
// micro-blog gets one text of content and link.
TEST_F(ShareKitTest, AContentShareTakesItsWayAndThumbnailFromTheSceneAndThePicture)
{
    // A plain picture compresses to a few bytes, noise does not.
    const auto small = platform::gfx::Image::imageWithColor(platform::gfx::Color::whiteColor(), { 40, 30 });
    const int side = 300;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    std::uint32_t seed = 4711;
    for (auto& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = 0xFF000000u | (seed >> 8);
    }
    const auto noisy = platform::gfx::Image::fromPixels(side, side, pixels.data());
    ASSERT_TRUE(small && noisy);
    ASSERT_LT(small->pngData().size(), ShareKitContent::kThumbnailBytesLimit);
    ASSERT_GE(noisy->pngData().size(), ShareKitContent::kThumbnailBytesLimit);
    for (const auto& [name, image] :
        { std::pair { "share-content-small.png", small }, std::pair { "share-content-noisy.png", noisy } }) {
        const auto bytes = image->pngData();
        std::ofstream(home() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    platform::Bundle::setMainPath(home());
    struct Restore {
        ~Restore() { platform::Bundle::setMainPath(""); }
    } restore;

    const struct {
        const char* scene;
        const char* picture;
        int way; // -1: nothing sent
        int thumbWidth;
        int thumbHeight;
    } cases[] = {
        { ShareKitContent::kSessionScene, "share-content-small.png", 0, 40, 30 },
        { ShareKitContent::kTimelineScene, "share-content-noisy.png", 1, 150, 150 },
        { ShareKitContent::kSessionScene, "", 0, 0, 0 },
        { "WXShareFavorite", "share-content-small.png", -1, 0, 0 },
    };
    for (const auto& c : cases) {
        reset();
        ShareKitContent::weixinShare(c.scene,
            platform::Value::dictionary({ { "shareTitleKey", "标题" }, { "shareContentKey", "快来" },
                { "shareImageKey", c.picture }, { "shareURLKey", "https://static.plumora.test/a.html" } }));
        const auto& shares = ShareKit::sharedInstance().shares();
        if (c.way < 0) {
            EXPECT_TRUE(shares.empty()) << c.scene;
            continue;
        }
        ASSERT_EQ(shares.size(), 1u) << c.scene << " " << c.picture;
        EXPECT_EQ(shares[0].way, c.way);
        EXPECT_EQ(shares[0].title, "标题");
        EXPECT_EQ(shares[0].content, "快来");
        EXPECT_EQ(shares[0].imageName, c.picture);
        EXPECT_EQ(shares[0].url, "https://static.plumora.test/a.html");
        EXPECT_EQ(shares[0].thumbWidth, c.thumbWidth) << c.picture;
        EXPECT_EQ(shares[0].thumbHeight, c.thumbHeight) << c.picture;
    }

    // A text that is not a text counts as none.
    reset();
    ShareKitContent::sinaWeiboShare(platform::Value::dictionary({ { "shareContentKey", "快来" },
        { "shareURLKey", "https://static.plumora.test/a.html" }, { "shareImageKey", 7 } }));
    const auto& shares = ShareKit::sharedInstance().shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].way, 2);
    EXPECT_EQ(shares[0].content, "快来https://static.plumora.test/a.html");
    EXPECT_EQ(shares[0].imageName, "");
}

} // namespace

namespace {

// Whoever plays a platform's app hears each request that went out, and only those: a refused one
// (the app missing) reaches nobody.
TEST_F(ShareKitTest, ThePlatformsAppIsHandedEachSentRequestOnly)
{
    std::vector<std::string> chat;
    std::vector<std::string> blog;
    WXApi::setPlatformApp([&](const SendMessageToWXReq& request) {
        chat.push_back(std::to_string(request.scene) + ":" + request.message.title);
    });
    WeiboSDK::setPlatformApp(
        [&](const WBSendMessageToWeiboRequest& request) { blog.push_back(request.message.text); });
    auto& kit = ShareKit::sharedInstance();
    fill("redpacket_share");
    kit.chooseShareWay(0);
    kit.chooseShareWay(1);
    kit.chooseShareWay(2);
    EXPECT_EQ(chat, (std::vector<std::string> { "0:标题", "1:标题" }));
    EXPECT_EQ(blog, std::vector<std::string> { "快来一起用" });

    kit.setInstalled(false, false);
    kit.chooseShareWay(0);
    kit.chooseShareWay(2);
    EXPECT_EQ(chat.size(), 2u) << "a missing app is handed nothing";
    EXPECT_EQ(blog.size(), 1u);
    WXApi::setPlatformApp(nullptr);
    WeiboSDK::setPlatformApp(nullptr);
}

} // namespace
