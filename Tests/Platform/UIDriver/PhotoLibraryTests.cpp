/*
 * Exercises the photo library against real files: album folders under its root directory become
 * albums, and the files in them become assets. Authorization status and the simulated user's
 * answer are static settings, so each test sets them before it creates a library and reads or
 * writes. Writes and permission requests answer later on the main queue, which the tests run until
 * the answer arrives. Assets are then looked up by album order or by URL, and their pixels, sizes
 * and names compared.
 */
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <thread>

using platform::FileManager;
using platform::device::PhotoAlbum;
using platform::device::PhotoAsset;
using platform::device::PhotoAuthorization;
using platform::device::PhotoLibrary;
namespace gfx = platform::gfx;

namespace {

// The library's state is static and outlives a test, so it is reset both before and after each
// one. Tests start authorized, and those about permission change the status themselves.
class PhotoLibraryTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        PhotoLibrary::reset();
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::Authorized);
    }
    void TearDown() override
    {
        PhotoLibrary::reset();
        PlatformTest::TearDown();
    }

    static std::shared_ptr<gfx::Image> picture(int width, int height, gfx::Color color)
    {
        return gfx::Image::imageWithColor(color, { double(width), double(height) });
    }
    // Puts raw bytes into an album folder without going through addImage, which takes only
    // pictures; this is how a test gets a video or a text file into an album.
    static void writeFile(const std::string& album, const std::string& name, const std::string& contents)
    {
        const std::string folder = PhotoLibrary::rootDirectory() + "/" + album;
        ASSERT_TRUE(FileManager::createDirectory(folder).ok);
        ASSERT_TRUE(FileManager::writeAtomically(folder + "/" + name, contents).ok);
    }

    // The flag tells an answer that came from one still pending, since the url and the error both
    // start out empty.
    struct Written {
        std::string url;
        std::string error;
        bool answered = false;
    };
    // Turns the asynchronous write into a plain call: it starts the write, runs the main queue
    // until the callback has fired, and returns what it got. The callback shares ownership of the
    // result, so it can still store its answer if this function has given up waiting.
    Written write(std::shared_ptr<gfx::Image> image)
    {
        auto result = std::make_shared<Written>();
        PhotoLibrary::create()->writeImageToSavedPhotosAlbum(
            std::move(image), [result](const std::string& url, const std::string& error) {
                *result = { url, error, true };
            });
        EXPECT_FALSE(result->answered); // never inside the call
        EXPECT_TRUE(runMainUntil([result] { return result->answered; }));
        return *result;
    }
};

// The expected order is the saved photos, then Art, Empty and Trip by name, although Trip was
// filled first and the saved photos last.
TEST_F(PhotoLibraryTest, AlbumsAreFoldersWithTheSavedPhotosFirstAndFilesInNameOrder)
{
    // The file "b.png" is added before "a.png", so the order checked below can only come from the
    // names, not from the order of adding.
    ASSERT_TRUE(PhotoLibrary::addImage("Trip", *picture(4, 4, gfx::Color::redColor()), "b.png"));
    ASSERT_TRUE(PhotoLibrary::addImage("Trip", *picture(4, 4, gfx::Color::blueColor()), "a.png"));
    ASSERT_TRUE(PhotoLibrary::addImage("Art", *picture(4, 4, gfx::Color::blueColor()), "x.png"));
    ASSERT_TRUE(PhotoLibrary::addImage(
        PhotoLibrary::kSavedPhotosAlbumName, *picture(4, 4, gfx::Color::greenColor())));
    writeFile("Trip", "clip.mov", "not really a film");
    writeFile("Trip", "notes.txt", "not a picture");
    // A folder without files still counts as an album, with an empty asset list.
    ASSERT_TRUE(FileManager::createDirectory(PhotoLibrary::rootDirectory() + "/Empty").ok);

    std::string error;
    const auto albums = PhotoLibrary::create()->albums(&error);
    ASSERT_TRUE(albums) << error;
    ASSERT_EQ(albums->size(), 4u);
    EXPECT_EQ((*albums)[0].name, PhotoLibrary::kSavedPhotosAlbumName);
    EXPECT_TRUE((*albums)[0].savedPhotos);
    EXPECT_EQ((*albums)[1].name, "Art");
    EXPECT_EQ((*albums)[2].name, "Empty");
    EXPECT_TRUE((*albums)[2].assets.empty());
    const PhotoAlbum& trip = (*albums)[3];
    EXPECT_FALSE(trip.savedPhotos);
    ASSERT_EQ(trip.assets.size(), 3u); // the text file is no asset
    EXPECT_EQ(trip.assets[0]->fileName(), "a.png");
    EXPECT_EQ(trip.assets[1]->fileName(), "b.png");
    EXPECT_EQ(trip.assets[2]->fileName(), "clip.mov");
    EXPECT_EQ(trip.assets[2]->type(), PhotoAsset::Type::Video);
    // The size is that of the file in bytes, so it holds even for contents that are no real film.
    EXPECT_EQ(trip.assets[2]->size(), std::string("not really a film").size());
    EXPECT_FALSE(trip.assets[2]->fullResolutionImage());
    ASSERT_TRUE(trip.assets[2]->thumbnail()); // a video still has a thumbnail
    // Index 1 is "b.png", the red one; its colour shows that sorting kept each name with its own
    // picture.
    auto red = trip.assets[1]->fullResolutionImage();
    ASSERT_TRUE(red);
    EXPECT_EQ(red->colorAtPixel(1, 1), gfx::Color::redColor());
}

TEST_F(PhotoLibraryTest, NothingIsReadWithoutTheUsersLeave)
{
    // Here `answer` is what the user would say if asked, `reads` whether albums and assets come
    // back, and `after` the status left behind.
    struct Case {
        PhotoAuthorization status;
        bool answer;
        bool reads;
        PhotoAuthorization after;
    };
    // The answer counts only while the status is NotDetermined, and it then becomes the new
    // status. The last three rows give an answer that contradicts the status, to show that a
    // settled status is not asked about again.
    const Case cases[] = {
        { PhotoAuthorization::NotDetermined, true, true, PhotoAuthorization::Authorized },
        { PhotoAuthorization::NotDetermined, false, false, PhotoAuthorization::Denied },
        { PhotoAuthorization::Authorized, false, true, PhotoAuthorization::Authorized },
        { PhotoAuthorization::Denied, true, false, PhotoAuthorization::Denied },
        { PhotoAuthorization::Restricted, true, false, PhotoAuthorization::Restricted },
    };
    // Added while the fixture's authorization still holds, so there is a picture to find in each
    // case.
    auto url = PhotoLibrary::addImage("Trip", *picture(4, 4, gfx::Color::redColor()), "a.png");
    ASSERT_TRUE(url);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        PhotoLibrary::setAuthorizationStatus(c.status);
        PhotoLibrary::setRequestAnswer(c.answer);
        std::string error;
        const auto albums = PhotoLibrary::create()->albums(&error);
        EXPECT_EQ(albums.has_value(), c.reads);
        EXPECT_EQ(error, c.reads ? "" : PhotoLibrary::kAccessDeniedError);
        EXPECT_EQ(PhotoLibrary::authorizationStatus(), c.after);
        // The albums call above has already settled the status, so this lookup by URL runs under
        // the `after` status and must agree with it.
        EXPECT_EQ(PhotoLibrary::create()->assetForURL(*url) != nullptr, c.reads);
    }
}

TEST_F(PhotoLibraryTest, RequestAnswersOnTheMainQueueAfterTheCall)
{
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::NotDetermined);
    PhotoLibrary::setRequestAnswer(false);
    // Left unset until the callback runs, so the check right after the request can tell whether it
    // was called too early.
    std::optional<PhotoAuthorization> answer;
    std::thread::id thread;
    PhotoLibrary::requestAuthorization([&](PhotoAuthorization status) {
        answer = status;
        thread = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer);
    ASSERT_TRUE(runMainUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, PhotoAuthorization::Denied);
    // The test body runs the main queue itself, so the callback must have run on this same thread.
    EXPECT_EQ(thread, std::this_thread::get_id());
    // Once answered, a later request reports the answer without asking again.
    PhotoLibrary::setRequestAnswer(true);
    // Cleared so that the wait below ends on the second callback and not on the value left by the
    // first. The new answer would be yes, so a result of Denied proves it was not used.
    answer.reset();
    PhotoLibrary::requestAuthorization([&](PhotoAuthorization status) { answer = status; });
    ASSERT_TRUE(runMainUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, PhotoAuthorization::Denied);
}

TEST_F(PhotoLibraryTest, EachWriteAddsAnUprightPictureToTheSavedPhotos)
{
    // A 2 × 1 picture whose left pixel is red, stored turned: upright it is 1 wide and 2 high.
    const std::uint32_t pixels[] = { 0xffff0000u, 0xff0000ffu };
    // Only the orientation is changed here; the picture is still stored as 2 × 1, and the write
    // has to turn the pixels themselves.
    auto turned = gfx::Image::fromPixels(2, 1, pixels)->imageWithOrientation(gfx::ImageOrientation::Right);

    // The same picture is written twice to show that equal contents are not merged: each write
    // gets its own file and URL.
    const Written first = write(turned);
    const Written second = write(turned);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(second.error, "");
    EXPECT_NE(first.url, second.url);

    auto albums = PhotoLibrary::create()->albums();
    ASSERT_TRUE(albums);
    ASSERT_EQ(albums->size(), 1u);
    ASSERT_EQ((*albums)[0].assets.size(), 2u);
    EXPECT_EQ((*albums)[0].assets[0]->fileName(), "IMG_0001.PNG");
    EXPECT_EQ((*albums)[0].assets[1]->fileName(), "IMG_0002.PNG");
    auto asset = PhotoLibrary::create()->assetForURL(second.url);
    ASSERT_TRUE(asset);
    auto image = asset->fullResolutionImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 1);
    EXPECT_EQ(image->pixelHeight(), 2);
    EXPECT_EQ(image->imageOrientation(), gfx::ImageOrientation::Up);
    // The expected colours come from the normalized source, so the test need not spell out which
    // end is red. Checking both pixels would catch a picture turned the wrong way.
    EXPECT_EQ(image->colorAtPixel(0, 0), turned->normalized()->colorAtPixel(0, 0));
    EXPECT_EQ(image->colorAtPixel(0, 1), turned->normalized()->colorAtPixel(0, 1));
}

TEST_F(PhotoLibraryTest, RefusedWritesReportAnErrorAndWriteNothing)
{
    // The status is still open, so the write itself has to ask, gets a no, and passes the refusal
    // to its callback.
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::NotDetermined);
    PhotoLibrary::setRequestAnswer(false);
    const Written refused = write(picture(4, 4, gfx::Color::redColor()));
    EXPECT_EQ(refused.url, "");
    EXPECT_EQ(refused.error, PhotoLibrary::kAccessDeniedError);
    // Even the album's folder must be absent, so a refused write leaves no trace on disk.
    EXPECT_FALSE(
        FileManager::fileExists(PhotoLibrary::rootDirectory() + "/" + PhotoLibrary::kSavedPhotosAlbumName));

    PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::Authorized);
    // Access is granted again, so the error can only come from the missing picture. It too arrives
    // through the callback.
    const Written empty = write(nullptr);
    EXPECT_EQ(empty.url, "");
    EXPECT_NE(empty.error, "");
}

TEST_F(PhotoLibraryTest, AddressesNeverLeaveTheAlbumFolders)
{
    const std::string outside = PhotoLibrary::rootDirectory() + "/../secret.png";
    // The path above goes through the root directory, so that folder has to exist before the file
    // beside it can be written.
    ASSERT_TRUE(FileManager::createDirectory(PhotoLibrary::rootDirectory()).ok);
    // A real picture is stored there, so the lookups that point to it cannot fail merely because
    // the file is absent.
    ASSERT_TRUE(picture(4, 4, gfx::Color::redColor())->writePNG(outside));
    auto inside = PhotoLibrary::addImage("Trip", *picture(4, 4, gfx::Color::redColor()), "a.png");
    ASSERT_TRUE(inside);
    auto library = PhotoLibrary::create();
    // A proper address works, so the refusals below are due to the addresses and not to the
    // library's state.
    EXPECT_TRUE(library->assetForURL(*inside));

    // In these ids %2F stands for a slash. They cover climbing out directly, through an album and
    // through a dot folder, then a missing file, an album without a file, a leading slash, a
    // broken percent escape and a different scheme.
    const char* refused[] = {
        "assets-library://asset/asset.PNG?id=..%2Fsecret.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=Trip%2F..%2F..%2Fsecret.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=.%2F..%2Fsecret.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=Trip%2Fmissing.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=Trip&ext=PNG",
        "assets-library://asset/asset.PNG?id=%2FTrip%2Fa.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=Trip%2Fa.pn%G&ext=PNG",
        "file:///etc/passwd",
        "",
    };
    for (const char* url : refused)
        EXPECT_FALSE(library->assetForURL(url)) << url;
    // Adding follows the same rule as reading: neither the album name nor the file name may lead
    // out of the album.
    EXPECT_FALSE(PhotoLibrary::addImage("..", *picture(4, 4, gfx::Color::redColor()), "x.png"));
    EXPECT_FALSE(PhotoLibrary::addImage("Trip", *picture(4, 4, gfx::Color::redColor()), "../x.png"));
}

TEST_F(PhotoLibraryTest, ThumbnailIsTheMiddleSquareAndFullScreenFitsTheScreen)
{
    // Left third blue, middle red, right third blue: the middle square is all red.
    std::vector<std::uint32_t> pixels(300 * 100, 0xff0000ffu);
    // Columns 100 to 199 turn red in every row, which is exactly the centred 100 × 100 square of
    // the 300 × 100 picture.
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            pixels[y * 300 + x] = 0xffff0000u;
    auto url = PhotoLibrary::addImage("Trip", *gfx::Image::fromPixels(300, 100, pixels.data()), "wide.png");
    ASSERT_TRUE(PhotoLibrary::addImage("Trip", *picture(1280, 1000, gfx::Color::greenColor()), "big.png"));
    auto albums = PhotoLibrary::create()->albums();
    ASSERT_TRUE(albums && albums->size() == 1 && (*albums)[0].assets.size() == 2);
    // Assets come in name order, so "big.png" is first although it was added second.
    const auto& big = (*albums)[0].assets[0];
    const auto& wide = (*albums)[0].assets[1];
    EXPECT_EQ(wide->url(), *url);

    auto thumbnail = wide->thumbnail();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->pixelWidth(), PhotoAsset::kThumbnailPixels);
    EXPECT_EQ(thumbnail->pixelHeight(), PhotoAsset::kThumbnailPixels);
    // Sampled near the left and right sides: squeezing the whole picture into the square would
    // leave blue there, cropping to the middle leaves red.
    EXPECT_EQ(thumbnail->colorAtPixel(2, 75), gfx::Color::redColor());
    EXPECT_EQ(thumbnail->colorAtPixel(147, 75), gfx::Color::redColor());

    auto screen = big->fullScreenImage();
    ASSERT_TRUE(screen);
    // Halving 1280 × 1000 gives 640 × 500, so the width sets the scale and the proportions are
    // kept.
    EXPECT_EQ(screen->pixelWidth(), 640);
    EXPECT_EQ(screen->pixelHeight(), 500);
    auto small = wide->fullScreenImage();
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 300); // never enlarged
}

} // namespace
