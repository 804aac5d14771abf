// The bill-number reader on the bill form, signed in against the sandbox: no reader on a simulator or
// without a camera; the reader's scan window and bar; a bar-code picture fed to the camera fills the
// account number; "Cancel" is silent and "Manual_Input" hands the cursor to the field; leaving stops the
// camera and brings the status bar back.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Kits/ZBarSDK/ZBarReaderView.h"
#include "Platform/Device/Camera.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/WaterEletGas/Controller/KVReaderViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include <cstring>

namespace {

using sandbox::LifePayRole;

// A camera frame (1280 by 720, grey) with the Code 128 bars of the text in its middle; no text, no code.
platform::device::VideoFrame readerTestFrame(const std::string& text)
{
    // Starts as a blank white picture: luma 255 at full size, and a chroma plane of half the
    // height whose 128 means no colour. Bars can then be drawn by writing luma alone.
    platform::device::VideoFrame frame;
    frame.width = 1280;
    frame.height = 720;
    frame.luma.assign(1280u * 720u, 255);
    frame.chroma.assign(1280u * 360u, 128);
    if (text.empty())
        return frame;
    auto code = platform::gfx::Codes::code128Image(text, 3, 160, 10);
    // The expectation records a failure but doesn't stop the function, because gtest's ASSERT
    // macros can't be used where a value is returned. The check after it keeps a null picture from
    // being dereferenced.
    EXPECT_TRUE(code);
    if (!code)
        return frame;
    // Centres the bars: a picture 300 pixels wide would start at column (1280 - 300) / 2 = 490.
    // The picture must be no larger than the frame, since a negative offset would put the writes
    // below outside the buffer.
    const int x0 = (frame.width - code->pixelWidth()) / 2;
    const int y0 = (frame.height - code->pixelHeight()) / 2;
    for (int y = 0; y < code->pixelHeight(); ++y)
        for (int x = 0; x < code->pixelWidth(); ++x) {
            const auto colour = code->colorAtPixel(x, y);
            // Luma is stored row by row, so a pixel sits at row * width + column. Bars are black
            // and white, so one colour channel is enough: green 0 becomes 0 and green 1 becomes
            // 255.
            frame.luma.data()[static_cast<std::size_t>(y0 + y) * frame.width + x0 + x]
                = static_cast<std::uint8_t>(colour.green() * 255);
        }
    return frame;
}

// Signs in and walks to the water form and its reader for the tests below. The tests change the
// device's machine name and the camera's availability, which are shared by the process, so this
// class puts both back after each test.
class LifePayReaderTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        machine_ = platform::device::Device::current().machine();
    }
    void TearDown() override
    {
        // Both settings are restored before the base class tears down, whatever the test did and
        // even when an ASSERT ended it early. Otherwise a test run later would inherit a false
        // phone or a missing camera.
        platform::device::Device::current().setMachine(machine_);
        platform::device::Camera::setSourceAvailable(true);
        RepaymentAppTest::TearDown();
    }
    // The water form of 南京 (mode "4"), reached from the home grid.
    std::shared_ptr<PayServiceNewViewController> openWaterForm()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("生活缴费"));
        signInThroughLoginPage();
        // The tile's text alone isn't enough to go on: the city set must also have arrived with
        // its three cities before a city is chosen below.
        EXPECT_TRUE(runMainUntil(
            [&] {
                auto cities = Config::currentConfig().citySet();
                return driver().findByText("水费") && cities && cities->size() == 3;
            },
            60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        // The located city is set before the tile is tapped, so that the form finds 南京 when it
        // opens.
        Config::currentConfig().setLocationCityName(std::string("南京市"));
        EXPECT_TRUE(driver().tapText("水费"));
        std::shared_ptr<PayServiceNewViewController> form;
        // Each poll assigns the form again, so after a timeout it may be null or a form in another
        // mode. The failed expectation reports that, while a caller's ASSERT_TRUE(form) stops only
        // on null.
        EXPECT_TRUE(runMainUntil(
            [&] {
                form = std::dynamic_pointer_cast<PayServiceNewViewController>(home()->topViewController());
                return form && form->lifePayServiceDTO()->modeCode == "4";
            },
            60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return form;
    }
    // Taps the form's read button and waits for the reader to be presented on the tab bar
    // controller, not pushed on the home stack. Needs a machine name that isn't a simulator's and
    // an available camera; otherwise no reader comes and null is returned after the wait.
    std::shared_ptr<KVReaderViewController> openReader(
        const std::shared_ptr<PayServiceNewViewController>& form)
    {
        EXPECT_TRUE(driver().tap(form->goReadBtn()));
        std::shared_ptr<KVReaderViewController> reader;
        EXPECT_TRUE(runMainUntil(
            [&] {
                reader = std::dynamic_pointer_cast<KVReaderViewController>(
                    delegate_->tabBarVC()->presentedViewController());
                return static_cast<bool>(reader);
            },
            10))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return reader;
    }
    // Run after the reader was told to leave and before asking what is presented, whether the
    // camera runs or who has the cursor, so that the dismissal and its follow-up work are through.
    void closed()
    {
        advance(1);
        runMainUntilIdle();
    }

    // The machine name found before the test changed it, for TearDown to put back.
    std::string machine_;
};

TEST_F(LifePayReaderTest, ASimulatorOrADeviceWithoutCameraOnlyGetsTheTip)
{
    auto form = openWaterForm();
    ASSERT_TRUE(form);
    ASSERT_FALSE(form->goReadBtn()->isHidden());
    struct Case {
        const char* machine;
        bool camera;
    };
    // Each case fails just one of the two conditions: a simulator with a camera, then a phone
    // without one. A form that tested only one of them would open the reader in the other case.
    for (const Case& c : { Case { "x86_64", true }, Case { "iPhone8,1", false } }) {
        platform::device::Device::current().setMachine(c.machine);
        platform::device::Camera::setSourceAvailable(c.camera);
        ASSERT_TRUE(driver().tap(form->goReadBtn()));
        runMainUntilIdle();
        EXPECT_TRUE(driver().findByText(PayServiceNewViewController::kNoReaderText)) << c.machine;
        EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << c.machine;
        // Lets the tip run out before the next case, which could otherwise find the text left by
        // the previous one.
        advance(4);
        runMainUntilIdle();
    }
}

TEST_F(LifePayReaderTest, ABarCodePictureFillsTheAccountAndTheBillGoesOn)
{
    platform::device::Device::current().setMachine("iPhone8,1");
    auto form = openWaterForm();
    ASSERT_TRUE(form);
    auto reader = openReader(form);
    ASSERT_TRUE(reader);
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    // The window keeps 20 points free at each side and 90 above and below. On a 375 by 667 screen
    // it is 335 by 487 at (20, 90).
    const auto window = reader->scanWindow();
    EXPECT_EQ(window.size.width, screen.width - 40);
    EXPECT_EQ(window.size.height, screen.height - 180);
    EXPECT_EQ(window.origin.x, 20);
    EXPECT_EQ(window.origin.y, 90);
    EXPECT_TRUE(driver().findByText(platform::Bundle::main().localizedString("Manual_Input", "", "")));
    EXPECT_TRUE(driver().findByText(platform::Bundle::main().localizedString("ZBar_Reader_Mention", "", "")));
    EXPECT_TRUE(platform::ui::Application::shared().isStatusBarHidden());
    // Held separately so that it can still be asked whether it runs after the reader has been
    // dismissed.
    auto camera = reader->readerView();
    ASSERT_TRUE(camera->isRunning());

    // A picture without a code changes nothing; the bill's bar code fills the number.
    ASSERT_TRUE(camera->captureSession()->feedFrame(readerTestFrame("")));
    camera->videoDataOutputQueue()->drain();
    runMainUntilIdle();
    EXPECT_EQ(delegate_->tabBarVC()->presentedViewController(), reader);
    EXPECT_EQ(form->payAccountTextField()->text(), "");
    driver().saveScreenshot(outputPath("lifepay-reader.png"));
    ASSERT_TRUE(camera->captureSession()->feedFrame(readerTestFrame("1234567890")));
    camera->videoDataOutputQueue()->drain();
    ASSERT_TRUE(runMainUntil([&] { return form->payAccountTextField()->text() == "1234567890"; }, 10))
        << driver().describeScreen();
    closed();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_FALSE(camera->isRunning()) << "the camera stops on leaving";
    EXPECT_FALSE(platform::ui::Application::shared().isStatusBarHidden());
    // The number set by the reader must enable the next step just as the form needs it; the tap
    // below depends on that.
    EXPECT_TRUE(form->nextStepBtn()->isEnabled());

    ASSERT_TRUE(driver().tap(form->nextStepBtn()));
    std::shared_ptr<PaymentInformationViewController> info;
    ASSERT_TRUE(runMainUntil(
        [&] {
            info = std::dynamic_pointer_cast<PaymentInformationViewController>(home()->topViewController());
            return static_cast<bool>(info);
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(info->payDataSource()->chargeAccount, "1234567890");
    advance(1);
    runMainUntilIdle();

    // Paid through the cashier: the bill is settled and the home tab takes over.
    ASSERT_TRUE(driver().tapText("立即缴费")) << driver().describeScreen();
    // The order appears in the sandbox's store some time after the tap, so the wait must come
    // before its first entry is read for the id.
    ASSERT_TRUE(runMainUntil([&] { return !LifePayRole::orders(store(), demo().loginName).empty(); }, 30));
    const std::string payOrderId = LifePayRole::orders(store(), demo().loginName)[0]["pay_order_id"].string();
    payInCashier([&] { return sandbox::PaymentCashier::orderStatus(store(), payOrderId) == "paid"; });
    // The stack shrinking to at most two controllers shows that the payment pages have been left;
    // only then is the bill's settled mark read.
    ASSERT_TRUE(runMainUntil([&] { return home()->viewControllers().size() <= 2; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(LifePayRole::bills(store(), "NJSW")[0]["settled"].integerValue(), 1);
}

TEST_F(LifePayReaderTest, CancelIsSilentAndManualInputHandsTheCursorToTheField)
{
    platform::device::Device::current().setMachine("iPhone8,1");
    auto form = openWaterForm();
    ASSERT_TRUE(form);
    auto reader = openReader(form);
    ASSERT_TRUE(reader);
    auto camera = reader->readerView();
    ASSERT_TRUE(driver().tapText(platform::Bundle::main().localizedString("Cancel", "", "")));
    closed();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_FALSE(camera->isRunning());
    EXPECT_EQ(form->payAccountTextField()->text(), "");
    // The missing cursor is what tells "Cancel" from "Manual_Input": both close the reader and
    // stop the camera, but only the second makes the field first responder.
    EXPECT_FALSE(form->payAccountTextField()->isFirstResponder());

    reader = openReader(form);
    ASSERT_TRUE(reader);
    ASSERT_TRUE(driver().tapText(platform::Bundle::main().localizedString("Manual_Input", "", "")));
    closed();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    // Asked through the reader in hand, because the local camera variable still holds the view
    // from the first opening.
    EXPECT_FALSE(reader->readerView()->isRunning());
    EXPECT_TRUE(form->payAccountTextField()->isFirstResponder());
}

} // namespace
