/*
 * Loads images over HTTPS from a local sandbox server and checks how the image view helpers and
 * their shared cache behave on a first load, a repeat, a failure and a view that has gone. Each
 * test starts with an empty cache and a session that trusts the server's authority. Since answers
 * arrive through the main run loop, the tests turn that loop until a condition holds or time runs
 * out.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/WQImageCache.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"

#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/SandboxServer.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Bank logos from the sandbox's content host over verified HTTPS, in real time.
class WQRemoteImageTest : public WQKitTest {
protected:
    void SetUp() override
    {
        WQKitTest::SetUp();
        // Follows the base set-up, so that real time applies from here on; the server and the
        // request timeout do not run on driven time.
        Clock::install(nullptr);
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
        auto configuration = net::URLSessionConfiguration::defaultSessionConfiguration();
        // Without this the server's certificate would not verify and the loads would fail.
        configuration.addTrustedAuthority(server_.trustedAuthority());
        configuration.setTimeoutIntervalForRequest(30);
        wq_setImageSessionConfiguration(configuration);
        removeImageCache();
    }
    void TearDown() override
    {
        // Pending work is run off before the cache is emptied, so that a late answer cannot fill
        // it again for the next test.
        runMainUntilIdle();
        removeImageCache();
        wq_setImageSessionConfiguration(std::nullopt);
        server_.stop();
        WQKitTest::TearDown();
    }
    static bool runRealUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        auto& loop = RunLoop::main();
        // The timer does nothing itself. It wakes the loop every hundredth of a second, so that
        // done is checked even when no other event comes in.
        auto tick = loop.addTimer(0.01, true, [] {});
        bool result = loop.runUntil(done, seconds);
        loop.cancelTimer(tick);
        return result;
    }
    net::URL url(const char* path)
    {
        return *net::URL::parse(server_.baseURL(sandbox::HostRole::ContentHost, true) + path);
    }

    sandbox::SandboxServer server_;
};

TEST_F(WQRemoteImageTest, LoadsOnceShowsThePlaceholderMeanwhileAndAnswersLaterViewsFromTheCache)
{
    auto placeholder = gfx::Image::imageWithColor(gfx::Color::grayColor(), { 10, 10 });
    auto logo = ui::ImageView::create(gfx::Rect { 0, 0, 40, 40 });
    setWQImageWithURL(logo, url(sandbox::ContentImages::kLogoPath), placeholder);
    EXPECT_EQ(logo->image(), placeholder);
    ASSERT_TRUE(runRealUntil([&] { return logo->image() != placeholder && logo->image(); }));
    auto loaded = logo->image();
    EXPECT_EQ(loaded->scale(), 2);
    EXPECT_EQ(wq_sharedImageCache().count(), 1u);

    // A second view of the same address gets the cached image at once.
    auto again = ui::ImageView::create(gfx::Rect { 0, 0, 40, 40 });
    setWQImageWithURL(again, url(sandbox::ContentImages::kLogoPath));
    EXPECT_EQ(again->image(), loaded);

    // A success block hears the cached image instead of the view.
    std::shared_ptr<gfx::Image> heard;
    auto third = ui::ImageView::create();
    setWQImageWithURLRequest(
        third, net::URLRequest(url(sandbox::ContentImages::kLogoPath)), nullptr,
        [&heard](const net::URLRequest* request, const std::shared_ptr<const net::URLResponse>& response,
            const std::shared_ptr<gfx::Image>& image) {
            // A null request and response tell the block that the image came from the cache and
            // not from the network.
            EXPECT_FALSE(request);
            EXPECT_FALSE(response);
            heard = image;
        },
        nullptr);
    EXPECT_EQ(heard, loaded);
    EXPECT_FALSE(third->image());

    // A memory warning, and a cashier's clean-up, empty the cache.
    NotificationCenter::defaultCenter().post(ui::ApplicationDidReceiveMemoryWarningNotification);
    EXPECT_EQ(wq_sharedImageCache().count(), 0u);
    // Without a request there is nothing to file the image under, so the call must leave the cache
    // empty.
    wq_sharedImageCache().cacheImage(loaded, nullptr);
    EXPECT_EQ(wq_sharedImageCache().count(), 0u);
}

TEST_F(WQRemoteImageTest, AFailedLoadTellsTheFailureBlockAndAGoneViewCachesNothing)
{
    bool failed = false;
    auto view = ui::ImageView::create();
    auto closed = *net::URL::parse("https://127.0.0.1:9/images/logo.png");
    setWQImageWithURLRequest(view, net::URLRequest(closed), nullptr, nullptr,
        [&failed](const net::URLRequest*, const std::shared_ptr<const net::URLResponse>&,
            const net::URLError& error) {
            EXPECT_NE(error.code(), 0);
            failed = true;
        });
    ASSERT_TRUE(runRealUntil([&] { return failed; }));
    EXPECT_FALSE(view->image());

    // The view dies at the closing brace, while its load is under way. The success block still
    // hears the image, but the cache must stay at zero.
    std::shared_ptr<gfx::Image> heard;
    {
        auto gone = ui::ImageView::create();
        setWQImageWithURLRequest(
            gone, net::URLRequest(url(sandbox::ContentImages::kBannerPath)), nullptr,
            [&heard](const net::URLRequest*, const std::shared_ptr<const net::URLResponse>&,
                const std::shared_ptr<gfx::Image>& image) { heard = image; },
            nullptr);
    }
    ASSERT_TRUE(runRealUntil([&] { return heard != nullptr; }));
    EXPECT_EQ(wq_sharedImageCache().count(), 0u);
}

} // namespace
