/*
 * Drives the card scanning page inside a launched app by feeding it painted camera pictures, and
 * checks the rectangle arithmetic separately without an app. A flow test opens the page with a
 * kind, paints a QR code into a frame and hands the frame to the page's capture session. A result
 * comes back through the page's block into results_, and the page is then expected to close. The
 * default camera, its permission and the recognisers are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include "Tests/Src/Application/AppTestSupport.h"

#include "Kits/CardRecognitionKit/CardRecognitionKit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ShapeLayer.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/CardRecognition/KVQCRHeadView.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

namespace {

using platform::Value;
using platform::device::CameraAuthorization;
using platform::device::CaptureDevice;
using platform::device::VideoFrame;

constexpr const char* kCardNumberText = "6222021234567890123";

// A camera picture of the given size: white, with a QR code of the text centred at (cx, cy).
VideoFrame cardRecognitionPicture(
    const std::string& text, int width, int height, int cx, int cy, int moduleScale = 8)
{
    // The cast comes first so the whole product is computed in size_t; a 1920 x 1080 picture takes
    // 6,220,800 bytes. If no code image can be made below, the picture simply stays white.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 255);
    auto code
        = platform::gfx::Codes::qrCodeImage(text, platform::gfx::QRErrorCorrection::Medium, moduleScale, 4);
    if (code) {
        const int w = code->pixelWidth();
        const int h = code->pixelHeight();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Puts the middle of the code at (cx, cy): a code 200 pixels wide centred at 958
                // starts at column 858.
                const int px = cx - w / 2 + x;
                const int py = cy - h / 2 + y;
                // A code that reaches past an edge is cut off there; without this check the write
                // below would land in a neighbouring row or outside the buffer.
                if (px < 0 || py < 0 || px >= width || py >= height)
                    continue;
                const auto color = code->colorAtPixel(x, y);
                // One channel is enough to split the code into pure black and white, so no grey
                // pixels get into the frame.
                const std::uint8_t v = color.red() < 0.5 ? 0 : 255;
                // Rows are packed without padding: pixel (2, 1) of a 1920-wide picture starts at
                // byte (1920 + 2) * 3 = 5766. The row length of width * 3 passed to fromRGB has to
                // agree with this.
                std::uint8_t* out = rgb.data() + (static_cast<std::size_t>(py) * width + px) * 3;
                out[0] = out[1] = out[2] = v;
            }
        }
    }
    return VideoFrame::fromRGB(rgb.data(), width, height, width * 3, 3);
}

// Gives each test a launched app with camera access granted and recognisers without a script, and
// collects what the page's block receives.
class CardRecognitionFlowTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Granted before the launch as the normal case; the permission test overrides it before
        // opening its pages.
        platform::device::Camera::setAuthorizationStatus(CameraAuthorization::Authorized);
        CaptureDevice::defaultVideoDevice()->reset();
        CardRecognizer::bankCardRecognizer().clearScript();
        CardRecognizer::identityCardRecognizer().clearScript();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // delegate_ and home() without checking the launch again.
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        advance(3);
        runMainUntilIdle();
    }
    void TearDown() override
    {
        // The permission and the camera outlive the fixture, so leaving them changed would make a
        // later test depend on the order of the run.
        platform::device::Camera::setAuthorizationStatus(CameraAuthorization::NotDetermined);
        CaptureDevice::defaultVideoDevice()->reset();
        AppTest::TearDown();
    }
    std::shared_ptr<platform::ui::NavigationController> home() const
    {
        return delegate_->tabBarVC()->homeNavigationVC();
    }
    // A form's way in: the page by its class name, the kind set, the block given, pushed.
    std::shared_ptr<KVQCRViewController> open(int type)
    {
        auto page = std::dynamic_pointer_cast<KVQCRViewController>(
            KVPageClassRegistry::makePage("KVQCRViewController"));
        // ASSERT macros need a function returning void, so this helper records the failure and
        // returns null; callers assert on the page themselves.
        EXPECT_TRUE(page) << "the real page is registered under its class name";
        if (!page)
            return nullptr;
        page->setType(type);
        page->setStrType("快捷支付卡");
        // The block appends instead of overwriting, so a result delivered twice shows up as a
        // second entry. It captures the fixture, which therefore has to outlive any call of the
        // block.
        page->receiveObject([this](const Value& result) { results_.push_back(result); });
        home()->pushViewController(page, false);
        runMainUntilIdle();
        return page;
    }
    // Takes one frame through the whole path: into the session, through the page's video queue,
    // then through the main queue where the page's follow-up work runs. Draining in that order
    // lets a test check the outcome, or the lack of one, right after the call.
    void feed(const std::shared_ptr<KVQCRViewController>& page, VideoFrame frame)
    {
        // A failure here ends only this helper, not the test that called it.
        ASSERT_TRUE(page->captureSession());
        page->captureSession()->feedFrame(std::move(frame));
        page->videoDataOutputQueue()->drain();
        runMainUntilIdle();
    }
    // Read from the preset the page chose, so a painted picture has the same pixel size as the
    // frames the page expects.
    int frameWidth(const std::shared_ptr<KVQCRViewController>& page) const
    {
        return platform::device::CaptureSession::presetWidth(page->captureSession()->sessionPreset());
    }
    int frameHeight(const std::shared_ptr<KVQCRViewController>& page) const
    {
        return platform::device::CaptureSession::presetHeight(page->captureSession()->sessionPreset());
    }
    // The centre of the card rectangle the page reads in.
    platform::gfx::Point cardCentre() const
    {
        // Relies on a frame having been fed to the bank-card recogniser earlier in the test, since
        // the rectangle is the one it was last given. For the 320-wide page this gives (958.5,
        // 540).
        const auto rect = CardRecognizer::bankCardRecognizer().lastRect();
        return { rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2 };
    }
    std::vector<Value> results_;
};

TEST_F(CardRecognitionFlowTest, APictureOfABankCardGivesItsNumberToTheBlockAndClosesThePage)
{
    // Collects the log during the scan so the end of the test can prove that the card number was
    // not written to it.
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    auto page = open(1);
    ASSERT_TRUE(page);
    ASSERT_EQ(home()->topViewController(), page);
    EXPECT_EQ(page->pageTitle(), KVQCRViewController::kPageName);
    EXPECT_EQ(page->headView()->labTitle()->text(), "扫描银行卡");
    ASSERT_TRUE(page->captureSession()) << driver().describeScreen();
    EXPECT_TRUE(page->captureSession()->isRunning());
    // The guide frame is the 270 x 428 one and the preset the larger one; both depend on the view
    // height, with the switch just above 480.
    EXPECT_EQ(page->captureSession()->sessionPreset(), platform::device::CaptureSession::Preset::Hd1920x1080);
    EXPECT_EQ(page->cornerViews().size(), 4u);
    EXPECT_EQ(page->borderView()->frame(), (platform::gfx::Rect { { 25, 70 }, { 270, 428 } }));
    EXPECT_EQ(
        CaptureDevice::defaultVideoDevice()->focusMode(), CaptureDevice::FocusMode::ContinuousAutoFocus);

    // An empty picture: no card in view, the frame stays thin.
    feed(page, cardRecognitionPicture("", frameWidth(page), frameHeight(page), 0, 0));
    // This first frame also makes the recogniser remember its rectangle, which cardCentre() needs
    // further down.
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(page->borderView()->layer().borderWidth(), 1);
    const auto rect = CardRecognizer::bankCardRecognizer().lastRect();
    // Exact comparison works because the scale 1080 / 320 = 3.375 has an exact binary form: 70 *
    // 3.375 = 236.25 and 428 * 3.375 = 1444.5. The code fed next is centred at x = 110, left of
    // that 236.25 edge, and uses a smaller module scale to stay clear of it.
    EXPECT_EQ(rect, (platform::gfx::Rect { { 236.25, 84.375 }, { 1444.5, 911.25 } }));
    // A code outside the card rectangle is not read.
    feed(page,
        cardRecognitionPicture(
            std::string("CARD:") + kCardNumberText, frameWidth(page), frameHeight(page), 110, 540, 4));
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(home()->topViewController(), page);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/card-recognition-page.png"));

    // The card in the frame.
    const auto centre = cardCentre();
    feed(page,
        cardRecognitionPicture(std::string("CARD:") + kCardNumberText, frameWidth(page), frameHeight(page),
            static_cast<int>(centre.x), static_cast<int>(centre.y)));
    // Waits for the result instead of assuming that it arrived during feed().
    ASSERT_TRUE(runMainUntil([&] { return !results_.empty(); }, 5));
    // Exactly one entry: a card that stays in view must not be reported again.
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0],
        Value::dictionary({ { "InputType", "bankCard_Type" }, { "CardNumber", kCardNumberText } }));
    EXPECT_FALSE(page->captureSession()->isRunning());
    EXPECT_NE(home()->topViewController(), page) << "the page closed";
    // The border goes from 1 to 10 once a card is read, which is the visible sign of success.
    EXPECT_EQ(page->borderView()->layer().borderWidth(), 10);
    ASSERT_TRUE(page->cardBorderLayer());
    ASSERT_TRUE(page->cardNumberLayer());
    // The outline, from frame to preview coordinates: the rectangle's first corner (236.25, 84.375).
    const auto first = page->cardNumberLayer()->path().subpaths().at(0).points.at(0);
    EXPECT_NEAR(first.x, 320 - 84.375 * 320 / 1080, 1e-9);
    EXPECT_NEAR(first.y, 236.25 * page->previewLayer()->bounds().size.height / 1920, 1e-9);
    // Taken off before the lines are read, so the checks below work on a finished log.
    platform::Logger::removeSink(sink);
    for (const auto& line : sink->lines())
        EXPECT_EQ(line.find(kCardNumberText), std::string::npos) << line;
}

TEST_F(CardRecognitionFlowTest, TheFrontOfAnIdentityCardGivesNameAndNumberAndTheBackIsIgnored)
{
    auto page = open(2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->headView()->labTitle()->text(), "扫描身份证");
    // The rectangle is computed from the guide frame here because cardCentre() asks the bank-card
    // recogniser, which gets no frame in this test. The centre comes out as (958, 540) after the
    // casts.
    const auto rect = KVQCRViewController::cardRectInFrame({ { 25, 70 }, { 270, 428 } }, 320, 504, 320);
    const int cx = static_cast<int>(rect.origin.x + rect.size.width / 2);
    const int cy = static_cast<int>(rect.origin.y + rect.size.height / 2);
    feed(page, cardRecognitionPicture("ID:身份证背面|张三|110101199003071234", 1920, 1080, cx, cy));
    EXPECT_TRUE(results_.empty());
    // The back of the card must leave the session running, otherwise the front fed next could not
    // be read.
    EXPECT_TRUE(page->captureSession()->isRunning()) << "scanning goes on";
    EXPECT_EQ(home()->topViewController(), page);
    feed(page, cardRecognitionPicture("ID:身份证正面|张三|110101199003071234", 1920, 1080, cx, cy));
    ASSERT_TRUE(runMainUntil([&] { return !results_.empty(); }, 5));
    EXPECT_EQ(results_[0],
        Value::dictionary({ { "InputType", "identityCard_type" }, { "InputNameStr", "张三" },
            { "InputIdNoStr", "110101199003071234" } }));
    EXPECT_NE(home()->topViewController(), page);
    // A bank-card code means nothing to the identity-card recogniser.
    EXPECT_EQ(CardRecognizer::identityCardRecognizer().framesSeen(), 2);
}

TEST_F(CardRecognitionFlowTest, WithoutCameraPermissionTheTipPopsThePage)
{
    // Both refusals have to behave alike. Each round opens a new page, so the page of the first
    // round must be gone before the second begins.
    for (auto status : { CameraAuthorization::Denied, CameraAuthorization::Restricted }) {
        platform::device::Camera::setAuthorizationStatus(status);
        auto page = open(1);
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->captureSession()) << "nothing is scanned";
        ASSERT_TRUE(driver().findByText(KVQCRViewController::kNoPermissionTitle))
            << driver().describeScreen();
        auto alert = BBAlertView::getStackTopAlertView();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->contentAlignment(), 1);
        ASSERT_TRUE(driver().tapText("好"));
        runMainUntilIdle();
        // Lets the closing of the alert and the pop run to their end before the top page is
        // compared.
        advance(1);
        EXPECT_NE(home()->topViewController(), page);
    }
}

TEST_F(CardRecognitionFlowTest, AnotherKindShowsOnlyTheHeadBar)
{
    auto page = open(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->headView()->labTitle()->text(), "扫描");
    // Camera access is granted by SetUp, so the missing session comes from the kind 0 and not from
    // the permission.
    EXPECT_FALSE(page->captureSession());
    EXPECT_FALSE(page->previewLayer());
    ASSERT_TRUE(driver().tap(page->headView()->backButton()));
    runMainUntilIdle();
    advance(1);
    EXPECT_NE(home()->topViewController(), page);
}

TEST_F(CardRecognitionFlowTest, TheTorchNeedsTorchAndFlashAndShowsOffAfterTheBackground)
{
    auto device = CaptureDevice::defaultVideoDevice();
    auto page = open(1);
    ASSERT_TRUE(page);
    auto torch = page->headView()->rightBarBtn();
    // The button toggles: the first tap lights torch and flash together, the second puts the torch
    // out, and the third lights it again so the notification below has something to reset.
    ASSERT_TRUE(driver().tap(torch));
    EXPECT_TRUE(torch->isSelected());
    EXPECT_EQ(device->torchMode(), CaptureDevice::TorchMode::On);
    EXPECT_EQ(device->flashMode(), CaptureDevice::TorchMode::On);
    ASSERT_TRUE(driver().tap(torch));
    EXPECT_FALSE(torch->isSelected());
    EXPECT_EQ(device->torchMode(), CaptureDevice::TorchMode::Off);
    ASSERT_TRUE(driver().tap(torch));
    platform::NotificationCenter::defaultCenter().post(
        platform::ui::ApplicationWillEnterForegroundNotification);
    EXPECT_FALSE(torch->isSelected()) << "the system turned it off in the background";
    // Posting the notification alone does not switch the simulated camera off, so the test does it
    // by hand. The mode is set between lock and unlock, as a capture device requires for
    // configuration.
    ASSERT_TRUE(device->lockForConfiguration());
    device->setTorchMode(CaptureDevice::TorchMode::Off);
    device->unlockForConfiguration();
    // The last flag takes the flash away while the torch remains, which shows that the torch alone
    // is not enough for the button to work.
    device->setCapabilities(true, true, true, false);
    ASSERT_TRUE(driver().tap(torch));
    EXPECT_FALSE(torch->isSelected()) << "no flash: the button does nothing";
    EXPECT_EQ(device->torchMode(), CaptureDevice::TorchMode::Off);
}

// Needs no fixture because the functions under test are static and take their sizes as arguments.
TEST(CardRecognitionGeometryTest, TheCardRectangleScalesTheGuideFrameIntoTheLandscapeFrame)
{
    struct Case {
        platform::gfx::Rect guide;
        double previewWidth, viewHeight, screenWidth;
        platform::gfx::Rect expected;
    };
    // The short side of the frame, 720 or 1080, is divided by the preview width and the axes swap.
    // In the first row 720 / 320 = 2.25, so guide y 65 becomes x 146.25 and guide x 50 becomes y
    // 112.5; in the last row the factor is 1080 / 375 = 2.88.
    const Case cases[] = {
        { { { 50, 65 }, { 220, 350 } }, 320, 480, 320, { { 146.25, 112.5 }, { 787.5, 495 } } },
        { { { 25, 70 }, { 270, 428 } }, 320, 504, 320, { { 236.25, 84.375 }, { 1444.5, 911.25 } } },
        { { { 52.5, 119.5 }, { 270, 428 } }, 375, 667, 375, { { 344.16, 151.2 }, { 1232.64, 777.6 } } },
    };
    for (const auto& c : cases) {
        const auto rect
            = KVQCRViewController::cardRectInFrame(c.guide, c.previewWidth, c.viewHeight, c.screenWidth);
        // A factor such as 2.88 has no exact binary form, so these comparisons need a tolerance.
        EXPECT_NEAR(rect.origin.x, c.expected.origin.x, 1e-9);
        EXPECT_NEAR(rect.origin.y, c.expected.origin.y, 1e-9);
        EXPECT_NEAR(rect.size.width, c.expected.size.width, 1e-9);
        EXPECT_NEAR(rect.size.height, c.expected.size.height, 1e-9);
    }
    // The limit belongs to the small frame: a height of 480 still gives 220 x 350, and 481 already
    // gives 270 x 428.
    EXPECT_EQ(KVQCRViewController::guideFrameSize(480), (platform::gfx::Size { 220, 350 }));
    EXPECT_EQ(KVQCRViewController::guideFrameSize(481), (platform::gfx::Size { 270, 428 }));
    EXPECT_EQ(KVQCRViewController::presetFor(480), platform::device::CaptureSession::Preset::Hd1280x720);
}

} // namespace
