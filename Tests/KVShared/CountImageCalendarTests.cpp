#include "KVCommonLibs/KVShared/CountLabel/CXCountDownLabel.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageLoader.h"
#include "Platform/Graphics/ImageDecodeAhead.h"
#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/ImageView/KVGifView.h"
#include "KVCommonLibs/KVShared/KVCalender/CalendarViewController.h"
#include "KVCommonLibs/KVShared/KVCalender/TdCalendarView.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/DisplayLink.h"
#include "Platform/UI/KeyframeAnimation.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/SandboxServer.h"

#include "F2ViewsTest.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <webp/encode.h>

using namespace platform;

namespace {

class CountLabelTest : public F2ViewsTest {
protected:
    struct Run {
        std::vector<std::string> texts;
        std::vector<bool> stops;
        double last = 0;
    };
    std::shared_ptr<CXCountDownLabel> label(double start, double end, double interval, Run& run)
    {
        auto l = CXCountDownLabel::create({ 0, 0, 200, 40 });
        pageView()->addSubview(l);
        l->setCountInterval(interval);
        l->setStartNumber(start, end, [&run](CXCountDownLabel& label, bool stopped, double current) {
            run.stops.push_back(stopped);
            run.last = current;
            if (!stopped || label.countDownTimer())
                run.texts.push_back(label.text());
        });
        return l;
    }
};

TEST_F(CountLabelTest, CountsInSquareRootStepsOrFixedStepsAndStopsExactly)
{
    struct Case {
        double start, end, interval;
        std::vector<std::string> firstTexts;
        std::size_t ticks;
    };
    for (const Case& c : { Case { 0, 100, 0, { "20.00", "37.89", "53.65" }, 0 },
             Case { 0, 12, 5, { "5.00", "10.00", "12.00" }, 3 }, Case { 0, 12, 50, { "12.00" }, 1 },
             Case { 100, 0, -1, { "80.00", "62.11", "46.35" }, 0 },
             Case { 0, 1234.5, 1234.5, { "1,234.50" }, 1 } }) {
        Run run;
        auto l = label(c.start, c.end, c.interval, run);
        l->start();
        ASSERT_TRUE(l->countDownTimer());
        EXPECT_TRUE(l->countDownTimer()->isInCommonModes());
        ASSERT_TRUE(runMainUntil([&] { return !l->countDownTimer(); }, 30)) << c.end;
        ASSERT_GE(run.texts.size(), c.firstTexts.size());
        for (std::size_t i = 0; i < c.firstTexts.size(); ++i)
            EXPECT_EQ(run.texts[i], c.firstTexts[i]) << c.end << " step " << i;
        if (c.ticks) {
            EXPECT_EQ(run.texts.size(), c.ticks);
        }
        EXPECT_EQ(run.last, c.end);
        EXPECT_EQ(l->currentNumber(), c.end);
        // Only the last step reports the stop.
        EXPECT_TRUE(run.stops.back());
        EXPECT_EQ(std::count(run.stops.begin(), run.stops.end(), true), 1);
        l->removeFromSuperview();
    }
}

TEST_F(CountLabelTest, EqualValuesCallTheHandlerOnceAndMakeNoLink)
{
    Run run;
    auto l = label(42, 42, 0, run);
    l->start();
    EXPECT_FALSE(l->countDownTimer());
    EXPECT_EQ(run.stops, std::vector<bool> { true });
    EXPECT_EQ(run.last, 42);
    driver().advance(1);
    EXPECT_EQ(run.stops.size(), 1u);
}

TEST_F(CountLabelTest, PauseReportsAStopAndResumeGoesOnFromTheValueShown)
{
    Run run;
    auto l = label(0, 100, 0, run);
    l->resume(); // before any start: nothing
    EXPECT_FALSE(l->countDownTimer());
    l->start();
    driver().advance(ui::DisplayLink::refreshInterval * 2.5);
    l->pause();
    EXPECT_TRUE(run.stops.back());
    double paused = l->currentNumber();
    EXPECT_GT(paused, 0);
    EXPECT_LT(paused, 100);
    driver().advance(1);
    EXPECT_EQ(l->currentNumber(), paused);
    l->resume();
    ASSERT_TRUE(runMainUntil([&] { return !l->countDownTimer(); }, 30));
    EXPECT_EQ(l->text(), "100.00");
}

// The content host's pictures over verified HTTPS.
class RemoteImageTest : public F2ViewsTest {
protected:
    void SetUp() override
    {
        F2ViewsTest::SetUp();
        // Transfers finish in real time, on the transport's thread.
        Clock::install(nullptr);
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
        auto configuration = net::URLSessionConfiguration::defaultSessionConfiguration();
        configuration.addTrustedAuthority(server_.trustedAuthority());
        EGOImageLoader::sharedImageLoader().setSessionConfiguration(configuration);
    }
    void TearDown() override
    {
        EGOImageLoader::sharedImageLoader().reset();
        server_.stop();
        F2ViewsTest::TearDown();
    }
    // Runs the main loop in real time; a ticking timer looks at `done` again while a transfer runs.
    static bool runRealUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        auto& loop = RunLoop::main();
        auto tick = loop.addTimer(0.01, true, [] {});
        bool result = loop.runUntil(done, seconds);
        loop.cancelTimer(tick);
        return result;
    }
    std::string url(const char* path, bool secure = true)
    {
        return server_.baseURL(sandbox::HostRole::ContentHost, secure) + path;
    }

    sandbox::SandboxServer server_;
};

TEST_F(RemoteImageTest, LoadsOncePerAddressIntoHashedCacheFilesAndShowsCachedPicturesAtOnce)
{
    auto placeholder = gfx::Image::imageWithColor(gfx::Color::grayColor(), { 10, 10 });
    auto first = EGOImageViewEx::create({ 0, 0, 60, 60 });
    auto second = EGOImageViewEx::create({ 0, 70, 60, 60 });
    for (auto& v : { first, second }) {
        v->setPlaceholderImage(placeholder);
        pageView()->addSubview(v);
    }
    std::string logo = url(sandbox::ContentImages::kLogoPath);
    first->setImageURL(logo);
    second->setImageURL(logo);
    EXPECT_EQ(first->image(), placeholder);
    EXPECT_TRUE(first->activityView()->isAnimating());
    ASSERT_TRUE(runRealUntil(
        [&] { return !first->activityView()->isAnimating() && !second->activityView()->isAnimating(); }));
    EXPECT_EQ(EGOImageLoader::sharedImageLoader().loadsStarted(), 1u);
    ASSERT_TRUE(first->image());
    EXPECT_EQ(first->image()->pixelWidth(), 60);
    // The two views share the one picture decoded when the data came.
    EXPECT_EQ(first->image(), second->image());
    EXPECT_EQ(
        server_.receivedRequests(sandbox::HostRole::ContentHost, sandbox::ContentImages::kLogoPath).size(),
        1u);

    // The disk file is named by the MD5 of the address, in Caches, and keeps no part of the address.
    std::string path = EGOImageLoader::cachePathForURL(logo);
    EXPECT_EQ(path, Home::caches() + "/EGOCache/" + md5HexDigest(logo));
    EXPECT_TRUE(FileManager::fileExists(path));

    // From the memory cache, and after it is forgotten, from the disk: at once, no spinner running.
    for (bool dropMemory : { false, true }) {
        if (dropMemory)
            EGOImageLoader::sharedImageLoader().clearCache(false);
        auto third = EGOImageViewEx::create({ 0, 140, 60, 60 });
        third->setPlaceholderImage(placeholder);
        third->setImageURL(logo);
        ASSERT_TRUE(third->image());
        EXPECT_NE(third->image(), placeholder);
        EXPECT_FALSE(third->activityView()->isAnimating());
        // The memory cache's picture is the one already decoded; the disk's is decoded anew.
        EXPECT_EQ(third->image() == first->image(), !dropMemory);
    }
    EXPECT_EQ(EGOImageLoader::sharedImageLoader().loadsStarted(), 1u);

    // Other data than the cache holds for the address is decoded as what it is, never taken for the
    // cached picture.
    const auto gif = sandbox::ContentImages::animatedGif(20, 20, { 0x1E6FD9, 0xE8503C }, { 10, 10 });
    auto other = EGOImageLoader::sharedImageLoader().imageForURL(logo, gif);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->images().size(), 2u);
    EXPECT_EQ(other->pixelWidth(), 20);
}

// A picture read back from the disk cache is listed for the next launch to decode ahead, and that
// launch's read of the same file takes the picture made ahead, the same pixels as decoded at once.
TEST_F(RemoteImageTest, APictureReadFromTheDiskCacheIsListedAndTakenWhenDecodedAhead)
{
    std::string logo = url(sandbox::ContentImages::kLogoPath);
    auto first = EGOImageViewEx::create({ 0, 0, 60, 60 });
    pageView()->addSubview(first);
    first->setImageURL(logo);
    ASSERT_TRUE(runRealUntil([&] { return !first->activityView()->isAnimating(); }));
    ASSERT_TRUE(first->image());
    const std::string path = EGOImageLoader::cachePathForURL(logo);

    gfx::ImageDecodeAhead::start({});
    EGOImageLoader::sharedImageLoader().clearCache(false);
    auto fromDisk = EGOImageViewEx::create({ 0, 70, 60, 60 });
    fromDisk->setImageURL(logo);
    ASSERT_TRUE(fromDisk->image());
    EXPECT_EQ(gfx::ImageDecodeAhead::finish(), std::vector<std::string> { path });

    gfx::ImageDecodeAhead::start({ path });
    gfx::ImageDecodeAhead::waitUntilDecoded();
    EGOImageLoader::sharedImageLoader().clearCache(false);
    const long before = gfx::ImageDecodeAhead::takenCount();
    auto ahead = EGOImageViewEx::create({ 0, 140, 60, 60 });
    ahead->setImageURL(logo);
    (void)gfx::ImageDecodeAhead::finish();
    ASSERT_TRUE(ahead->image());
    EXPECT_EQ(gfx::ImageDecodeAhead::takenCount() - before, 1);
    EXPECT_NE(ahead->image(), first->image());
    ASSERT_EQ(ahead->image()->pixelWidth(), first->image()->pixelWidth());
    ASSERT_EQ(ahead->image()->pixelHeight(), first->image()->pixelHeight());
    for (int y = 0; y < first->image()->pixelHeight(); y += 7)
        for (int x = 0; x < first->image()->pixelWidth(); x += 7)
            EXPECT_EQ(ahead->image()->colorAtPixel(x, y), first->image()->colorAtPixel(x, y));
}

// A downloaded picture is listed with the cache file it was written to, and the next launch's download
// of the same bytes (from another address: the back end's port changes between launches) takes the
// picture decoded ahead from that file.
TEST_F(RemoteImageTest, ADownloadedPictureIsListedWithItsCacheFileAndTheNextDownloadTakesIt)
{
    std::string logo = url(sandbox::ContentImages::kLogoPath);
    const std::string path = EGOImageLoader::cachePathForURL(logo);
    (void)FileManager::removeItem(path);
    EGOImageLoader::sharedImageLoader().clearCache(false);
    gfx::ImageDecodeAhead::start({});
    auto first = EGOImageViewEx::create({ 0, 0, 60, 60 });
    pageView()->addSubview(first);
    first->setImageURL(logo);
    ASSERT_TRUE(runRealUntil([&] { return !first->activityView()->isAnimating(); }));
    ASSERT_TRUE(first->image());
    EXPECT_EQ(gfx::ImageDecodeAhead::finish(), std::vector<std::string> { path });

    gfx::ImageDecodeAhead::start({ path });
    gfx::ImageDecodeAhead::waitUntilDecoded();
    // Downloaded again, not read from the disk.
    ASSERT_TRUE(FileManager::removeItem(path));
    EGOImageLoader::sharedImageLoader().clearCache(false);
    const std::size_t loads = EGOImageLoader::sharedImageLoader().loadsStarted();
    const long before = gfx::ImageDecodeAhead::takenCount();
    auto again = EGOImageViewEx::create({ 0, 70, 60, 60 });
    pageView()->addSubview(again);
    again->setImageURL(logo);
    ASSERT_TRUE(runRealUntil([&] { return !again->activityView()->isAnimating(); }));
    (void)gfx::ImageDecodeAhead::finish();
    EXPECT_EQ(EGOImageLoader::sharedImageLoader().loadsStarted(), loads + 1);
    ASSERT_TRUE(again->image());
    EXPECT_EQ(gfx::ImageDecodeAhead::takenCount() - before, 1);
    EXPECT_EQ(again->image()->pixelWidth(), first->image()->pixelWidth());
}

// The disk cache is written without syncs, so a crash of the system may leave a file empty or cut short
// (its start, or its start and then zeros up to its length): such a file, of any picture format, is a
// miss; a whole one is a hit.
TEST_F(RemoteImageTest, ACacheFileThatACrashLeftEmptyOrCutShortIsAMiss)
{
    auto& loader = EGOImageLoader::sharedImageLoader();
    const Data png = sandbox::ContentImages::png(40, 30, 0x1E6FD9);
    const Data jpeg = gfx::Image::imageWithData(png)->jpegData(0.9);
    const Data gif = sandbox::ContentImages::animatedGif(20, 20, { 0x1E6FD9, 0xE8503C }, { 10, 10 });
    std::uint8_t* encoded = nullptr;
    const std::vector<std::uint8_t> rgba(16 * 16 * 4, 0x80);
    const std::size_t webpSize = WebPEncodeLosslessRGBA(rgba.data(), 16, 16, 16 * 4, &encoded);
    ASSERT_GT(webpSize, 0u);
    const Data webp(encoded, encoded + webpSize);
    WebPFree(encoded);
    struct Picture {
        const char* name;
        const Data& data;
        gfx::ImageFormat format;
    };
    const Picture pictures[] = {
        { "PNG", png, gfx::ImageFormat::PNG },
        { "JPEG", jpeg, gfx::ImageFormat::JPEG },
        { "GIF", gif, gfx::ImageFormat::GIF },
        { "WebP", webp, gfx::ImageFormat::WebP },
    };
    struct Damage {
        const char* name;
        std::function<Data(const Data&)> apply;
        bool hit;
    };
    const Damage damages[] = {
        { "whole", [](const Data& d) { return d; }, true },
        { "empty", [](const Data&) { return Data(); }, false },
        { "its first half", [](const Data& d) { return Data(d.begin(), d.begin() + d.size() / 2); }, false },
        { "all but its last byte", [](const Data& d) { return Data(d.begin(), d.end() - 1); }, false },
        { "its first half and zeros",
            [](const Data& d) {
                Data cut(d.begin(), d.begin() + d.size() / 2);
                cut.resize(d.size(), 0);
                return cut;
            },
            false },
    };
    ASSERT_TRUE(FileManager::createDirectory(Home::caches() + "/EGOCache"));
    for (const Picture& picture : pictures) {
        ASSERT_EQ(gfx::Image::formatOfData(picture.data), picture.format) << picture.name;
        for (const Damage& damage : damages) {
            const std::string address
                = std::string("https://pictures.example/") + picture.name + "/" + damage.name;
            ASSERT_TRUE(FileManager::writeAtomically(
                EGOImageLoader::cachePathForURL(address), damage.apply(picture.data)));
            loader.clearCache(false);
            const auto cached = loader.cachedDataForURL(address);
            EXPECT_EQ(cached.has_value(), damage.hit) << picture.name << ", " << damage.name;
            if (cached) {
                EXPECT_EQ(*cached, picture.data) << picture.name;
            }
        }
    }
    EXPECT_EQ(loader.loadsStarted(), 0u);
}

// A miss of a damaged file loads the picture again and writes the file whole, without waiting for the
// disk.
TEST_F(RemoteImageTest, ADamagedCacheFileIsLoadedAgainAndWrittenWhole)
{
    auto& loader = EGOImageLoader::sharedImageLoader();
    const std::string logo = url(sandbox::ContentImages::kLogoPath);
    const std::string file = EGOImageLoader::cachePathForURL(logo);
    auto first = EGOImageViewEx::create({ 0, 0, 60, 60 });
    pageView()->addSubview(first);
    first->setImageURL(logo);
    ASSERT_TRUE(runRealUntil([&] { return !first->activityView()->isAnimating(); }));
    const auto whole = FileManager::contentsAtPath(file);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(FileManager::writeAtomically(file, Data(whole->begin(), whole->begin() + whole->size() / 2)));
    loader.clearCache(false);

    auto again = EGOImageViewEx::create({ 0, 70, 60, 60 });
    pageView()->addSubview(again);
    const std::uint64_t syncs = FileManager::syncsMade();
    again->setImageURL(logo);
    EXPECT_TRUE(again->activityView()->isAnimating()) << "a damaged file is no picture to show at once";
    ASSERT_TRUE(runRealUntil([&] { return !again->activityView()->isAnimating(); }));
    EXPECT_EQ(FileManager::syncsMade(), syncs) << "a cache file needs no sync";
    ASSERT_TRUE(again->image());
    EXPECT_EQ(again->image()->pixelWidth(), 60);
    EXPECT_EQ(loader.loadsStarted(), 2u);
    EXPECT_EQ(FileManager::contentsAtPath(file), whole);
    EXPECT_EQ(
        server_.receivedRequests(sandbox::HostRole::ContentHost, sandbox::ContentImages::kLogoPath).size(),
        2u);
}

TEST_F(RemoteImageTest, AForgottenAddressDoesNotChangeTheViewWhenItsLoadArrives)
{
    auto placeholder = gfx::Image::imageWithColor(gfx::Color::grayColor(), { 10, 10 });
    auto view = EGOImageViewEx::create({ 0, 0, 60, 60 });
    view->setPlaceholderImage(placeholder);
    pageView()->addSubview(view);
    std::string banner = url(sandbox::ContentImages::kBannerPath);
    view->setImageURL(banner);
    view->setImageURL(std::nullopt);
    EXPECT_FALSE(view->imageURL());
    ASSERT_TRUE(runRealUntil([&] { return EGOImageLoader::sharedImageLoader().hasLoadedImageURL(banner); }));
    runRealUntil([] { return false; }, 0.2);
    EXPECT_EQ(view->image(), placeholder);

    // A second URL replaces the first: only the second one's picture shows.
    auto other = EGOImageViewEx::create({ 0, 0, 60, 60 });
    pageView()->addSubview(other);
    std::string gif = url(sandbox::ContentImages::kReloadGifPath);
    other->setImageURL(url(sandbox::ContentImages::kLogoPath));
    other->setImageURL(gif);
    ASSERT_TRUE(runRealUntil([&] { return !other->activityView()->isAnimating(); }));
    ASSERT_TRUE(other->image());
    EXPECT_EQ(other->image()->images().size(), 3u);
    EXPECT_EQ(other->imageURL(), gif);
}

TEST_F(RemoteImageTest, PlainHttpIsNotLoadedAndTapsReachOnlyAnExDelegate)
{
    struct Delegate : EGOImageViewExDelegate {
        int taps = 0;
        void imageExViewDidOk(EGOImageViewEx&) override { ++taps; }
    };
    struct Failures : EGOImageViewDelegate {
        std::vector<std::string> messages;
        void imageViewFailedToLoadImage(EGOImageView&, const std::string& message) override
        {
            messages.push_back(message);
        }
    };
    auto failures = std::make_shared<Failures>();
    auto view = EGOImageViewEx::create({ 0, 0, 60, 60 });
    view->setDelegate(failures);
    pageView()->addSubview(view);
    view->setImageURL(url(sandbox::ContentImages::kLogoPath, false));
    ASSERT_TRUE(runRealUntil([&] { return !view->activityView()->isAnimating(); }));
    EXPECT_EQ(failures->messages.size(), 1u);
    EXPECT_FALSE(view->image());
    EXPECT_EQ(
        server_.receivedRequests(sandbox::HostRole::ContentHost, sandbox::ContentImages::kLogoPath).size(),
        0u);

    auto delegate = std::make_shared<Delegate>();
    ASSERT_TRUE(driver().tap(view));
    view->setExDelegate(delegate);
    ASSERT_TRUE(driver().tap(view));
    EXPECT_EQ(delegate->taps, 1);
}

class GifViewTest : public F2ViewsTest {
protected:
    std::string writeGif(const std::vector<int>& delays)
    {
        std::vector<std::uint32_t> colours { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF };
        colours.resize(delays.size());
        std::string path = home() + "/gif" + std::to_string(counter_++) + ".gif";
        EXPECT_TRUE(FileManager::writeAtomically(
            path, sandbox::ContentImages::animatedGif(100, 20, colours, delays)));
        return path;
    }
    int counter_ = 0;
};

TEST_F(GifViewTest, DelaysGiveKeyTimesOverTheirTotalAndThirtyPasses)
{
    auto gif = KVGifView::initWithCenter({ 160, 100 }, "file://" + writeGif({ 10, 20, 10 }));
    pageView()->addSubview(gif);
    EXPECT_EQ(gif->frame(), gfx::Rect(110, 90, 100, 20));
    EXPECT_EQ(gif->gif_size(), gfx::Size(100, 20));
    EXPECT_NEAR(gif->totalTime(), 0.4, 1e-9);
    gif->startGif();
    auto animation = gif->contentsAnimationForKey(KVGifView::animationKey);
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->keyTimes.size(), 3u);
    EXPECT_NEAR(animation->keyTimes[0], 0, 1e-6);
    EXPECT_NEAR(animation->keyTimes[1], 0.25, 1e-6);
    EXPECT_NEAR(animation->keyTimes[2], 0.75, 1e-6);
    EXPECT_NEAR(animation->duration, 0.4, 1e-9);
    EXPECT_EQ(animation->repeatCount, 30);
    EXPECT_EQ(animation->timingFunction, ui::AnimationTimingFunction::Linear);
    // The frames show in turn: the second from 0.1 s, the third from 0.3 s of each pass.
    driver().advance(0.05);
    EXPECT_EQ(gif->displayedImage(), gif->frames()[0]);
    driver().advance(0.1);
    EXPECT_EQ(gif->displayedImage(), gif->frames()[1]);
    driver().advance(0.2);
    EXPECT_EQ(gif->displayedImage(), gif->frames()[2]);
    driver().advance(0.4 * 30);
    EXPECT_FALSE(gif->contentsAnimationForKey(KVGifView::animationKey));
    EXPECT_FALSE(gif->displayedImage());

    // Stopping leaves the view blank, not on a frame; reading twice gives the same total.
    gif->startGif();
    driver().advance(0.15);
    gif->stopGif();
    EXPECT_FALSE(gif->displayedImage());
    gif->getGifInfo("file://" + writeGif({ 10, 20, 10 }));
    gif->getGifInfo("file://" + writeGif({ 10, 20, 10 }));
    EXPECT_NEAR(gif->totalTime(), 0.4, 1e-9);
    EXPECT_EQ(gif->frames().size(), 3u);
}

TEST_F(GifViewTest, NothingToPlayDoesNotAnimate)
{
    auto none = KVGifView::initWithCenter({ 50, 50 }, home() + "/missing.gif");
    EXPECT_EQ(none->gif_size(), gfx::Size(0, 0));
    EXPECT_TRUE(none->frames().empty());
    EXPECT_FALSE(none->startGifWithRepeatCount(30));
    EXPECT_FALSE(KVGifView::getFirstImageInGif(home() + "/missing.gif"));

    auto still = KVGifView::initWithCenter({ 50, 50 }, writeGif({ 0, 0 }));
    EXPECT_EQ(still->frames().size(), 2u);
    EXPECT_EQ(still->totalTime(), 0);
    EXPECT_FALSE(still->startGifWithRepeatCount(30));
    EXPECT_TRUE(still->contentsAnimationKeys().empty());
    auto first = KVGifView::getFirstImageInGif(writeGif({ 5, 5 }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->scale(), 1);
    EXPECT_EQ(first->pixelWidth(), 100);
}

// The calendar, with the clock at 2026-12-12 10:00 in Beijing.
struct CalendarRecorder : CalendarViewDelegate, CalendarViewControllerDelegate {
    std::vector<std::string> calls;
    std::vector<GregorianDate> selected;
    std::vector<int> weekdays;
    std::vector<float> heights;
    void selectDateChanged(const GregorianDate& date) override
    {
        selected.push_back(date);
        calls.push_back("select");
    }
    void monthChanged(const GregorianDate& month, gfx::Point, float height) override
    {
        heights.push_back(height);
        calls.push_back("monthChanged " + std::to_string(month.year) + "-" + std::to_string(month.month));
    }
    void beforeMonthChange(TdCalendarView&, const GregorianDate& month) override
    {
        calls.push_back("before " + std::to_string(month.year) + "-" + std::to_string(month.month));
    }
    void returnCurrentYearAndMonth(const GregorianDate&) override { calls.push_back("current"); }
    void selectDateChanged(const GregorianDate& date, int weekday, CalendarViewController&) override
    {
        selected.push_back(date);
        weekdays.push_back(weekday);
    }
};

class CalendarTest : public F2ViewsTest {
protected:
    void SetUp() override
    {
        F2ViewsTest::SetUp();
        clock().setNow(kTenOClockBeijing);
    }
    // 2026-12-12 10:00 in Beijing, 02:00 UTC.
    static constexpr double kTenOClockBeijing = 1797040800;
    std::shared_ptr<TdCalendarView> calendar(std::shared_ptr<CalendarRecorder> recorder)
    {
        auto view = TdCalendarView::initWithFrame({ 6, 104, 308, 308 });
        view->setCalendarViewDelegate(recorder);
        pageView()->addSubview(view);
        runMainUntilIdle();
        return view;
    }
    // Taps the cell of a day of the shown month.
    void tapDay(TdCalendarView& view, int day)
    {
        gfx::Rect cell = view.cellOfDay(day);
        view.touchAtDate({ cell.midX(), cell.midY() });
    }
    static GregorianDate month(int year, int m) { return { year, static_cast<std::int8_t>(m), 1, 0, 0, 0 }; }
};

TEST_F(CalendarTest, DayCountsAndWeekdays)
{
    struct Case {
        int year, month, days, firstWeekday;
    };
    for (const Case& c :
        { Case { 2000, 2, 29, 2 }, Case { 2100, 2, 28, 1 }, Case { 2024, 2, 29, 4 }, Case { 2026, 12, 31, 2 },
            Case { 2027, 3, 31, 1 }, Case { 2026, 11, 30, 7 }, Case { 2026, 4, 30, 3 } }) {
        EXPECT_EQ(TdCalendarView::getDayCountOfaMonth(month(c.year, c.month)), c.days)
            << c.year << "-" << c.month;
        EXPECT_EQ(TdCalendarView::getMonthWeekday(month(c.year, c.month)), c.firstWeekday)
            << c.year << "-" << c.month;
    }
    // March 2027 starts on a Monday: the 7th, 14th, 21st and 28th are Sundays; November 2026 on a Sunday.
    for (int day : { 7, 14, 21, 28 })
        EXPECT_EQ(CalendarViewController::weekdayOf({ 2027, 3, static_cast<std::int8_t>(day), 0, 0, 1 }), 7)
            << day;
    EXPECT_EQ(CalendarViewController::weekdayOf({ 2026, 11, 1, 0, 0, 1 }), 7);
    EXPECT_EQ(CalendarViewController::weekdayOf({ 2026, 11, 2, 0, 0, 1 }), 1);
}

TEST_F(CalendarTest, PastDaysAreDeafTodayAndTheNextYearMayBeChosen)
{
    auto recorder = std::make_shared<CalendarRecorder>();
    auto view = calendar(recorder);
    ASSERT_EQ(view->currentMonthDate(), month(2026, 12));
    struct Case {
        int day;
        bool chosen;
    };
    for (const Case& c : { Case { 1, false }, Case { 11, false }, Case { 12, true }, Case { 31, true } }) {
        EXPECT_EQ(view->isActivity(c.day), c.chosen) << c.day;
        recorder->selected.clear();
        tapDay(*view, c.day);
        EXPECT_EQ(recorder->selected.size(), c.chosen ? 1u : 0u) << c.day;
    }
    // Touches in the header and in the blank cells around the month are ignored.
    recorder->selected.clear();
    view->touchAtDate({ 10, 60 }); // before the 1st (December 2026 starts on a Tuesday)
    view->touchAtDate({ 300, 300 }); // after the 31st
    EXPECT_TRUE(recorder->selected.empty());

    // 364 days ahead by its UTC date: 2027-12-11 may be chosen, the 12th may not.
    for (int i = 0; i < 12; ++i)
        view->moveNextMonth();
    ASSERT_EQ(view->currentMonthDate(), month(2027, 12));
    EXPECT_TRUE(view->isActivity(11));
    EXPECT_FALSE(view->isActivity(12));
    view->moveNextMonth();
    EXPECT_FALSE(view->isActivity(1));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("td_calendar_view.png")));
}

TEST_F(CalendarTest, MonthChangeClearsTheSelectionAndReportsInOrder)
{
    auto recorder = std::make_shared<CalendarRecorder>();
    auto view = calendar(recorder);
    // The first drawing reports the month it starts on, then the month on show.
    EXPECT_EQ(
        recorder->calls, (std::vector<std::string> { "monthChanged 2026-12", "before 2026-12", "current" }));
    tapDay(*view, 20);
    EXPECT_EQ(view->currentSelectDate(), (GregorianDate { 2026, 12, 20, 0, 0, 1.0 }));
    recorder->calls.clear();
    recorder->heights.clear();
    view->moveNextMonth();
    EXPECT_EQ(view->currentSelectDate().year, 0);
    runMainUntilIdle();
    EXPECT_EQ(
        recorder->calls, (std::vector<std::string> { "before 2027-1", "monthChanged 2027-1", "current" }));
    // January 2027 starts on a Friday: 31 days take five week rows.
    EXPECT_EQ(recorder->heights, std::vector<float> { 264 });
    ASSERT_TRUE(view->viewImageView());
    EXPECT_EQ(view->transform(), gfx::AffineTransform::identity());
    EXPECT_EQ(view->viewImageView()->transform(), gfx::AffineTransform::makeTranslation(-320, 0));
    view->movePrevMonth();
    EXPECT_EQ(view->viewImageView()->transform(), gfx::AffineTransform::makeTranslation(320, 0));
    EXPECT_EQ(view->currentMonthDate(), month(2026, 12));

    // Heights of the examples: 28 days from a Monday, 31 from a Sunday.
    view->setCurrentMonthDate(month(2021, 2));
    EXPECT_EQ(view->monthHeight(), 220);
    view->setCurrentMonthDate(month(2026, 3));
    EXPECT_EQ(view->monthHeight(), 308);
}

TEST_F(CalendarTest, EachViewReportsItsOwnFirstDrawing)
{
    for (int i = 0; i < 2; ++i) {
        auto recorder = std::make_shared<CalendarRecorder>();
        auto view = calendar(recorder);
        ASSERT_GE(recorder->calls.size(), 2u) << i;
        EXPECT_EQ(recorder->calls[0], "monthChanged 2026-12") << i;
        EXPECT_EQ(recorder->calls[1], "before 2026-12") << i;
        // Later drawings send only the month on show.
        recorder->calls.clear();
        auto picture = ui::Renderer::snapshot(*view);
        ASSERT_TRUE(picture);
        view->setDayFlag(12, 1);
        runMainUntilIdle();
        EXPECT_EQ(recorder->calls, (std::vector<std::string> { "current" })) << i;
        view->removeFromSuperview();
    }
}

TEST_F(CalendarTest, DayFlagsKeepTheirSignOnly)
{
    auto view = TdCalendarView::initWithFrame({ 0, 0, 308, 308 });
    view->setDayFlag(3, 7);
    view->setDayFlag(4, -2);
    view->setDayFlag(5, 1);
    view->setDayFlag(5, 0);
    view->setDayFlag(0, 1);
    view->setDayFlag(32, 1);
    EXPECT_EQ(view->getDayFlag(3), 1);
    EXPECT_EQ(view->getDayFlag(4), -1);
    EXPECT_EQ(view->getDayFlag(5), 1);
    EXPECT_EQ(view->getDayFlag(0), 0);
    EXPECT_EQ(view->getDayFlag(32), 0);
    view->clearAllDayFlag();
    EXPECT_EQ(view->getDayFlag(3), 0);
    EXPECT_TRUE(TdCalendarView::dateFromString(std::string("2026-12-5")));
    for (const char* bad : { "null", "(null)", "2026/12/5", "2026-13-1", "abc" })
        EXPECT_FALSE(TdCalendarView::dateFromString(std::string(bad))) << bad;
    EXPECT_FALSE(TdCalendarView::dateFromString(std::nullopt));
}

} // namespace
