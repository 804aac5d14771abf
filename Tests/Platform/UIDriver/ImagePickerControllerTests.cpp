/*
 * Runs the image picker against a photo library and camera that the tests fill and authorize
 * themselves. The fixture presents the picker from a page, the driver taps albums, photos, the
 * shutter or cancel, and the recording delegate keeps what it was handed and closes the picker.
 * Two kinds of waiting are used: driver->advance moves the clock through transitions, and
 * runMainUntil keeps the main loop going until albums or photos have turned up. Library, camera
 * access and camera picture are shared static state, so the fixture sets them up and puts them
 * back around each test.
 */
#include "DriverTestSupport.h"

#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImagePickerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

using device::PhotoAuthorization;
using device::PhotoLibrary;
using testsupport::DriverTest;

// Closing the picker is done here, by the delegate. Without a delegate the picker closes itself on
// cancel, which a test below checks.
class RecordingPickerDelegate : public ImagePickerControllerDelegate {
public:
    std::vector<ImagePickerMediaInfo> picked;
    int cancelled = 0;
    void imagePickerController(ImagePickerController& picker, const ImagePickerMediaInfo& info) override
    {
        // The info is copied into the list, so the tests can read it after the picker has gone.
        picked.push_back(info);
        picker.dismissViewControllerAnimated(true);
    }
    void imagePickerControllerDidCancel(ImagePickerController& picker) override
    {
        ++cancelled;
        picker.dismissViewControllerAnimated(true);
    }
};

class ImagePickerTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        // Starts from a reset library, then grants photo and camera access. Tests about refusal
        // have to take the grant back before they present the picker.
        PhotoLibrary::reset();
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::Authorized);
        device::Camera::setAuthorizationStatus(device::CameraAuthorization::Authorized);
        page = ViewController::create();
        window = showWindow(page);
        delegate = std::make_shared<RecordingPickerDelegate>();
    }
    void TearDown() override
    {
        // These settings are static and would outlast the test, so they are put back here, before
        // the base class takes the UI down.
        ImagePickerController::setCameraPicture(nullptr);
        device::Camera::setAuthorizationStatus(device::CameraAuthorization::NotDetermined);
        PhotoLibrary::reset();
        DriverTest::TearDown();
    }

    std::shared_ptr<ImagePickerController> present(
        ImagePickerControllerSourceType source, bool withDelegate = true)
    {
        // The source and the delegate are set before presenting, and the clock then moves on a
        // second so that the picker is in place when this returns.
        auto picker = ImagePickerController::create();
        picker->setSourceType(source);
        if (withDelegate)
            picker->setDelegate(delegate);
        page->presentViewController(picker, true);
        driver->advance(1);
        return picker;
    }
    std::shared_ptr<View> waitFor(const std::string& accessibilityId)
    {
        std::shared_ptr<View> found;
        // The condition stores each lookup in found, so the view that ends the wait is the one
        // returned. If the wait gives up, the result is null, and callers assert on it.
        runMainUntil([&] { return (found = driver->findByAccessibilityId(accessibilityId)) != nullptr; });
        return found;
    }
    static std::shared_ptr<gfx::Image> picture(int width, int height, gfx::Color color)
    {
        // One unit of size is one pixel here: a 12 by 6 picture is later expected to be 12 pixels
        // wide.
        return gfx::Image::imageWithColor(color, { double(width), double(height) });
    }

    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<RecordingPickerDelegate> delegate;
};

TEST_F(ImagePickerTest, AnAlbumPhotoTappedInTheGridIsHandedOverWithItsAddress)
{
    ASSERT_TRUE(PhotoLibrary::addImage(
        PhotoLibrary::kSavedPhotosAlbumName, *picture(8, 8, gfx::Color::greenColor())));
    ASSERT_TRUE(PhotoLibrary::addImage("Trip", *picture(8, 8, gfx::Color::redColor()), "a.png"));
    // The address of the stored photo, kept to compare with the referenceURL the picker hands
    // over.
    auto blue = PhotoLibrary::addImage("Trip", *picture(12, 6, gfx::Color::blueColor()), "b.png");
    ASSERT_TRUE(blue);
    auto picker = present(ImagePickerControllerSourceType::PhotoLibrary);

    // Album rows read as the name, two spaces and the photo count in brackets.
    ASSERT_TRUE(runMainUntil([&] { return driver->findByText("Trip  (2)") != nullptr; }));
    EXPECT_TRUE(driver->findByText(std::string(PhotoLibrary::kSavedPhotosAlbumName) + "  (1)"));
    ASSERT_TRUE(driver->tapText("Trip  (2)"));
    driver->advance(1);
    // The number in the identifier counts from 0, so this is the second photo, "b.png".
    auto second = waitFor("ImagePickerPhoto1");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->accessibilityLabel(), "b.png");
    ASSERT_TRUE(driver->tap(second));

    // The photo is handed over during the tap. Only the closing of the picker needs the clock,
    // which is why the check on presentedViewController follows an advance.
    ASSERT_EQ(delegate->picked.size(), 1u);
    const ImagePickerMediaInfo& info = delegate->picked[0];
    EXPECT_EQ(info.mediaType, ImagePickerMediaInfo::kMediaTypeImage);
    EXPECT_EQ(info.referenceURL, *blue);
    ASSERT_TRUE(info.originalImage);
    // The other pictures are 8 pixels wide and not blue, so width and colour together show that
    // the right photo came through.
    EXPECT_EQ(info.originalImage->pixelWidth(), 12);
    EXPECT_EQ(info.originalImage->colorAtPixel(3, 3), gfx::Color::blueColor());
    EXPECT_FALSE(info.editedImage); // editing not allowed
    driver->advance(1);
    EXPECT_FALSE(page->presentedViewController());
}

TEST_F(ImagePickerTest, TheSavedPhotosSourceShowsOnlyPhotosAndEditingGivesTheMiddleSquare)
{
    ASSERT_TRUE(PhotoLibrary::addImage(
        PhotoLibrary::kSavedPhotosAlbumName, *picture(30, 10, gfx::Color::redColor())));
    const std::string folder = PhotoLibrary::rootDirectory() + "/" + PhotoLibrary::kSavedPhotosAlbumName;
    // Written straight into the album's folder beside the photo, so the picker meets a file there
    // that is not a picture.
    ASSERT_TRUE(platform::FileManager::writeAtomically(folder + "/IMG_0002.MOV", std::string("film")).ok);
    auto picker = ImagePickerController::create();
    // Set before presenting, which is why this test builds its picker by hand instead of calling
    // present().
    picker->setAllowsEditing(true);
    picker->setSourceType(ImagePickerControllerSourceType::SavedPhotosAlbum);
    picker->setDelegate(delegate);
    page->presentViewController(picker, true);
    driver->advance(1);

    auto only = waitFor("ImagePickerPhoto0");
    ASSERT_TRUE(only);
    EXPECT_FALSE(driver->findByAccessibilityId("ImagePickerPhoto1")); // the video is not offered
    ASSERT_TRUE(driver->tap(only));
    ASSERT_EQ(delegate->picked.size(), 1u);
    const auto& info = delegate->picked[0];
    ASSERT_TRUE(info.editedImage);
    EXPECT_EQ(info.editedImage->pixelWidth(), 10);
    EXPECT_EQ(info.editedImage->pixelHeight(), 10);
    ASSERT_TRUE(info.cropRect);
    // The square's side is the shorter edge, 10 of 30 by 10. It is centred along the longer one: x
    // = (30 - 10) / 2 = 10 and y = 0. The original keeps its full width.
    EXPECT_EQ(*info.cropRect, (gfx::Rect { 10, 0, 10, 10 }));
    EXPECT_EQ(info.originalImage->pixelWidth(), 30);
}

TEST_F(ImagePickerTest, CancelTellsTheDelegateAndWithoutOneThePickerCloses)
{
    present(ImagePickerControllerSourceType::PhotoLibrary);
    ASSERT_TRUE(driver->tapText(ImagePickerController::kCancelTitle));
    EXPECT_EQ(delegate->cancelled, 1);
    EXPECT_TRUE(delegate->picked.empty());
    driver->advance(1);
    EXPECT_FALSE(page->presentedViewController());

    // With no delegate to dismiss it, the picker has to close by itself, and the counter stays at
    // 1 from the first round.
    present(ImagePickerControllerSourceType::PhotoLibrary, false);
    ASSERT_TRUE(page->presentedViewController());
    ASSERT_TRUE(driver->tapText(ImagePickerController::kCancelTitle));
    driver->advance(1);
    EXPECT_FALSE(page->presentedViewController());
    EXPECT_EQ(delegate->cancelled, 1);
}

TEST_F(ImagePickerTest, ARefusedLibraryShowsTheNoticeAndNoPhotos)
{
    ASSERT_TRUE(
        PhotoLibrary::addImage(PhotoLibrary::kSavedPhotosAlbumName, *picture(8, 8, gfx::Color::redColor())));
    // Takes back the grant from SetUp, so that presenting the picker makes it ask, and the
    // prepared answer refuses. That turns NotDetermined into Denied. The photo added above makes
    // sure an empty grid comes from the refusal and not from an empty library.
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::NotDetermined);
    PhotoLibrary::setRequestAnswer(false);
    present(ImagePickerControllerSourceType::SavedPhotosAlbum);
    ASSERT_TRUE(
        runMainUntil([&] { return driver->findByText(ImagePickerController::kRefusedNotice) != nullptr; }));
    EXPECT_FALSE(driver->findByAccessibilityId("ImagePickerPhoto0"));
    EXPECT_EQ(PhotoLibrary::authorizationStatus(), PhotoAuthorization::Denied);
}

TEST_F(ImagePickerTest, TheShutterTakesTheCameraPictureOnlyWithCameraAccess)
{
    ImagePickerController::setCameraPicture(picture(20, 10, gfx::Color::redColor()));
    device::Camera::setAuthorizationStatus(device::CameraAuthorization::Denied);
    auto picker = present(ImagePickerControllerSourceType::Camera);
    ASSERT_TRUE(driver->tapText(ImagePickerController::kShutterTitle));
    // The shutter can be found and tapped without access, but hands nothing over even though a
    // camera picture is set.
    EXPECT_TRUE(delegate->picked.empty());
    ASSERT_TRUE(driver->tapText(ImagePickerController::kCancelTitle));
    // Lets the first picker finish closing before the page presents another.
    driver->advance(1);
    EXPECT_EQ(delegate->cancelled, 1);

    device::Camera::setAuthorizationStatus(device::CameraAuthorization::Authorized);
    present(ImagePickerControllerSourceType::Camera);
    driver->saveScreenshot(outputPath("image-picker-camera.png"));
    ASSERT_TRUE(driver->tap(driver->findByAccessibilityId("ImagePickerShutter")));
    ASSERT_EQ(delegate->picked.size(), 1u);
    EXPECT_EQ(delegate->picked[0].referenceURL, "");
    ASSERT_TRUE(delegate->picked[0].originalImage);
    EXPECT_EQ(delegate->picked[0].originalImage->pixelWidth(), 20);
}

TEST_F(ImagePickerTest, TheGridIsReadAgainWhenItAppearsAgain)
{
    ASSERT_TRUE(PhotoLibrary::addImage("Trip", *picture(8, 8, gfx::Color::redColor()), "a.png"));
    present(ImagePickerControllerSourceType::PhotoLibrary);
    ASSERT_TRUE(runMainUntil([&] { return driver->findByText("Trip  (1)") != nullptr; }));
    ASSERT_TRUE(driver->tapText("Trip  (1)"));
    driver->advance(1);
    ASSERT_TRUE(waitFor("ImagePickerPhoto0"));
    driver->saveScreenshot(outputPath("image-picker-grid.png"));
    // Added while the grid is open, so the album list behind it still holds the old count of 1.
    ASSERT_TRUE(PhotoLibrary::addImage("Trip", *picture(8, 8, gfx::Color::blueColor()), "b.png"));
    auto picker = std::dynamic_pointer_cast<ImagePickerController>(page->presentedViewController());
    ASSERT_TRUE(picker);
    // Goes back from the grid to the album list, which must read the library again to show 2.
    picker->popViewControllerAnimated(true);
    driver->advance(1);
    EXPECT_TRUE(runMainUntil([&] { return driver->findByText("Trip  (2)") != nullptr; }));
}

// How far the status bar's marks stand out from what lies under them, on the screen as drawn: the
// largest difference in lightness between the strip's first column (no mark there) and any point
// of its middle, where the time is.
double statusBarContrast(const gfx::Image& screen)
{
    // The weights add up to 1, so black gives 0 and white gives 1, and the contrast lies between 0
    // and 1 too.
    auto lightness = [](gfx::Color c) { return 0.3 * c.red() + 0.59 * c.green() + 0.11 * c.blue(); };
    const double scale = screen.scale();
    // The column is pixel 1 whatever the scale; only the height, 10 points, is scaled.
    const double ground = lightness(screen.colorAtPixel(1, static_cast<int>(10 * scale)));
    double most = 0;
    for (double y = 3; y < 17; y += 0.5) {
        for (double x = 130; x < 190; x += 0.5) {
            const auto c = screen.colorAtPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            // The absolute difference counts dark marks on a light bar and light marks on a dark
            // one alike: lightness 0.1 on a ground of 0.9 gives 0.8.
            most = std::max(most, std::abs(lightness(c) - ground));
        }
    }
    return most;
}

// The app keeps light marks for its own blue bars; over the picker's light bar they turn dark, and
// the app's style is back once the picker has gone.
TEST_F(ImagePickerTest, TheStatusBarIsReadableOverThePickersBarAndComesBackAfterIt)
{
    ASSERT_TRUE(PhotoLibrary::addImage(
        PhotoLibrary::kSavedPhotosAlbumName, *picture(8, 8, gfx::Color::greenColor())));
    // Light marks would hardly show on the picker's light bar, so the contrast check passes only
    // if the picker changes the style while it is up.
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
    for (auto source : { ImagePickerControllerSourceType::PhotoLibrary,
             ImagePickerControllerSourceType::SavedPhotosAlbum }) {
        SCOPED_TRACE(source == ImagePickerControllerSourceType::PhotoLibrary ? "library" : "saved photos");
        auto picker = present(source);
        driver->advance(1);
        auto screen = driver->snapshotScreen();
        ASSERT_TRUE(screen);
        EXPECT_GT(statusBarContrast(*screen), 0.4) << "the time is hard to read over the picker's bar";
        ASSERT_TRUE(driver->tapText(ImagePickerController::kCancelTitle));
        driver->advance(1);
        // The delegate is shared by both rounds, so its count runs on: 1 after the library, 2
        // after the saved photos.
        EXPECT_EQ(delegate->cancelled, source == ImagePickerControllerSourceType::PhotoLibrary ? 1 : 2);
        // Checked in each round after the picker has closed, so the second round also starts from
        // the app's own style.
        EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    }
}

} // namespace
} // namespace platform::ui
