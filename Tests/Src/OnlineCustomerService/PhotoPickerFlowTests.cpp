// Pictures as the chat's user sends them: the "more" panel's "图片" opens "相机胶卷" over the album
// folders, at most five marks in the order tapped, the browser from a thumbnail and the preview, "发送"
// uploading each picture and sending its address in that order; the camera without a camera or
// without access; a picture row opened full screen and closed with a tap.

#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"

#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Label.h"
#include "Src/OnlineCustomerService/Controller/DisplayPhotoListViewController.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Controller/RBPhotoBrowser.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::Value;
using platform::device::PhotoLibrary;
using sandbox::ChatRole;

// Drives the chat's picture sending through the running app. A test opens the chatting page,
// reaches the picker from its panel, marks rows by touch and then compares the page's message rows
// with what the sandbox store and its server received. The fixture feeds albums with pictures of
// known width, so a width read from a message row names the picture that was sent. Camera, photo
// library and alerts are static state shared by the tests, so they are put back around each one.
// The size limit is checked apart, without an app.
class PhotoPickerFlowTest : public chattest::ChatAppTest {
protected:
    // The library's root is set after the reset and lies under this test's home(), so fed pictures
    // are files there. The camera starts with access granted and no picture, and a test that needs
    // the shutter supplies its own.
    void SetUp() override
    {
        ChatAppTest::SetUp();
        PhotoLibrary::reset();
        PhotoLibrary::setRootDirectory(home() + "/Pictures");
        platform::ui::ImagePickerController::setCameraPicture(nullptr);
        platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    }
    // Restoring happens here and not at the end of a test body because a failed ASSERT leaves the
    // body at once. The camera test switches the source off, and an alert left standing would be
    // the one frontAlert() finds next.
    void TearDown() override
    {
        platform::ui::AlertView::removeAll();
        PhotoLibrary::reset();
        platform::ui::ImagePickerController::setCameraPicture(nullptr);
        platform::device::Camera::setSourceAvailable(true);
        ChatAppTest::TearDown();
    }
    // Pictures of distinct colours and widths, so each one sent can be told apart by its width.
    void feedAlbum(const std::string& album, int count, int firstWidth)
    {
        // feedAlbum(album, 6, 101) makes widths 101 to 106, stored as IMG_0101.png to
        // IMG_0106.png. Keep count at ten or less: at i = 10 the blue part would be 0.9 - 1.0,
        // below zero.
        for (int i = 0; i < count; ++i) {
            auto picture = platform::gfx::Image::imageWithColor(
                platform::gfx::Color(0.1 * i, 0.5, 0.9 - 0.1 * i), { double(firstWidth + i), 80 });
            char name[32];
            std::snprintf(name, sizeof name, "IMG_%04d.png", firstWidth + i);
            // A failed ASSERT leaves this helper but not the test that called it, which would go
            // on with fewer pictures. The later check of assetsArr().size() is what stops the
            // five-marks test then.
            ASSERT_TRUE(PhotoLibrary::addImage(album, *picture, name));
        }
    }
    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value, so the
    // result can be null and callers must test it. The wait asks for at least one asset, which is
    // why the test of an album without pictures taps the panel itself.
    std::shared_ptr<DisplayPhotoListViewController> openPicker()
    {
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("chat.moreButton")));
        runMainUntilIdle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("chat.attachment.photos")))
            << driver().describeScreen();
        std::shared_ptr<DisplayPhotoListViewController> picker;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // Looked up anew on each poll: while nothing is presented, or another page is on
                // top, picker goes back to null, so no earlier find is returned by mistake.
                auto shown = delegate_->tabBarVC()->presentedViewController();
                auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
                picker = navigation ? std::dynamic_pointer_cast<DisplayPhotoListViewController>(
                             navigation->topViewController())
                                    : nullptr;
                return picker && !picker->assetsArr().empty();
            },
            30))
            << driver().describeScreen();
        settle(2);
        return picker;
    }
    // A finger on the select mark of the grid's item.
    bool tapMark(DisplayPhotoListViewController& picker, long row)
    {
        // The row is brought to the middle without animation and the main loop runs before the
        // cell is asked for, because the touch needs a cell on screen. With no cell the helper
        // returns false.
        picker.myCollectionView()->scrollToItemAtIndexPath(platform::ui::IndexPath(row, 0),
            platform::ui::CollectionViewScrollPosition::CenteredVertically, false);
        runMainUntilIdle();
        auto cell = std::dynamic_pointer_cast<DisplayPhotoCollectionViewCell>(
            picker.myCollectionView()->cellForItemAtIndexPath(platform::ui::IndexPath(row, 0)));
        if (!cell)
            return false;
        const bool tapped = driver().tap(cell->myButton());
        runMainUntilIdle();
        return tapped;
    }
    // Keeps the order of selectIndexPathArr(), which is the order of marking. Sorting here would
    // hide the very thing the tests compare.
    std::vector<long> selectedRows(const DisplayPhotoListViewController& picker)
    {
        std::vector<long> rows;
        for (const auto& path : picker.selectIndexPathArr())
            rows.push_back(path.row);
        return rows;
    }
    // Takes the last of the visible alerts as the front one and gives null when there is none, so
    // callers assert it before reading its text.
    std::shared_ptr<platform::ui::AlertView> frontAlert()
    {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
};

// Follows one selection through picker, preview and chat: 7, 2, 5, 0, 3, then 7, 2, 5, then 7, 5,
// and at last 7, 5, 1. The rows are never in ascending order, so code that sorted them would fail
// here.
TEST_F(PhotoPickerFlowTest, FiveMarksInTheirOrderGoUpAndOutThroughTheChat)
{
    feedAlbum(PhotoLibrary::kSavedPhotosAlbumName, 6, 101);
    feedAlbum("旅行", 3, 201);
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    auto picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), DisplayPhotoListViewController::kTitle);
    // Six saved photos and three of the second album make nine. This is an ASSERT because rows up
    // to 8 are tapped below.
    ASSERT_EQ(picker->assetsArr().size(), 9u) << "every album's photos";
    EXPECT_FALSE(picker->sendBtn()->isEnabled());
    EXPECT_FALSE(picker->displayBtn()->isEnabled());
    EXPECT_TRUE(picker->coutLabel()->isHidden());

    // Marks in the order 7, 2, 5, 0, 3; a sixth is refused.
    for (long row : { 7L, 2L, 5L, 0L, 3L })
        ASSERT_TRUE(tapMark(*picker, row)) << row;
    EXPECT_EQ(selectedRows(*picker), (std::vector<long> { 7, 2, 5, 0, 3 }));
    EXPECT_FALSE(picker->coutLabel()->isHidden());
    EXPECT_EQ(picker->coutLabel()->text(), "5");
    EXPECT_TRUE(picker->sendBtn()->isEnabled());
    // The touch itself succeeds, so tapMark gives true even though the mark is refused. The
    // refusal shows in the alert and in the count, which is still five after it closes.
    ASSERT_TRUE(tapMark(*picker, 8));
    ASSERT_TRUE(frontAlert());
    EXPECT_EQ(frontAlert()->message(), DisplayPhotoListViewController::kLimitText);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("photo-picker-limit.png")));
    ASSERT_TRUE(driver().tapText("我知道了"));
    settle(1);
    EXPECT_EQ(picker->selectIndexPathArr().size(), 5u);
    // Unmarking one lets the sixth in, at the end.
    ASSERT_TRUE(tapMark(*picker, 0));
    ASSERT_TRUE(tapMark(*picker, 3));
    // A tap on a marked row takes that row out and leaves the others in place, so the label falls
    // from 5 to 3.
    EXPECT_EQ(selectedRows(*picker), (std::vector<long> { 7, 2, 5 }));
    EXPECT_EQ(picker->coutLabel()->text(), "3");

    // The preview: the second of three unmarked, back: the first and the third stay, in order.
    ASSERT_TRUE(driver().tap(picker->displayBtn()));
    settle(2);
    auto navigation = picker->navigationController();
    ASSERT_TRUE(navigation);
    auto preview = std::dynamic_pointer_cast<RBPhotoBrowser>(navigation->topViewController());
    ASSERT_TRUE(preview) << driver().describeScreen();
    EXPECT_EQ(preview->title(), "1/3");
    EXPECT_TRUE(preview->selectBtn()->isSelected());
    EXPECT_EQ(preview->toolbar()->countLabel()->text(), "3");
    // A swipe in two steps: the offset goes one page width along, which is the second page, and
    // the end of the scroll is then reported by a direct call. The title is read after both.
    preview->photoScrollView()->setContentOffset({ preview->photoScrollView()->bounds().size.width, 0 });
    preview->scrollViewDidEndDecelerating(*preview->photoScrollView());
    EXPECT_EQ(preview->title(), "2/3");
    ASSERT_TRUE(driver().tap(preview->selectBtn()));
    EXPECT_FALSE(preview->selectBtn()->isSelected());
    EXPECT_EQ(preview->toolbar()->countLabel()->text(), "2");
    preview->backNavItemTapped();
    settle(2);
    EXPECT_EQ(navigation->topViewController(), picker);
    // The preview's pages follow the marking order, so its second page was row 2 and not the
    // second photo of the album. That row is the one missing after going back.
    EXPECT_EQ(selectedRows(*picker), (std::vector<long> { 7, 5 }));

    // "发送": each picture uploaded, then its address sent, in the order marked.
    ASSERT_TRUE(tapMark(*picker, 1));
    const std::size_t rowsBefore = page->messageDataArr().size();
    // Read before sending, from the rows the picker holds now. The test so needs no assumption
    // about which album comes first in assetsArr().
    std::vector<double> widths;
    for (long row : selectedRows(*picker))
        widths.push_back(picker->assetsArr()[std::size_t(row)]->fullScreenImage()->size().width);
    ASSERT_TRUE(driver().tap(picker->sendBtn()));
    settle(2);
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << "the picker closed";
    // The three rows are expected as soon as the picker has closed, before the wait for the store
    // below. They carry the pictures themselves, so their order can be checked without the server.
    ASSERT_EQ(page->messageDataArr().size(), rowsBefore + 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& record = *page->messageDataArr()[rowsBefore + i];
        EXPECT_EQ(record.messageType, 0);
        ASSERT_TRUE(record.messageImage);
        EXPECT_EQ(record.messageImage->size().width, widths[i]) << i;
    }
    // Sending goes on after the rows appear, so the store is polled until all three messages are
    // there. The upload count is read after that and must be three, one for each picture.
    ASSERT_TRUE(runMainUntil(
        [&] { return ChatRole::visitorMessages(store(), ChatRole::latestChatId(store())).size() == 3; }, 60));
    for (const auto& sent : ChatRole::visitorMessages(store(), ChatRole::latestChatId(store())))
        EXPECT_EQ(sent["msgType"], Value("101"));
    EXPECT_EQ(
        apptest::appServer().receivedRequests(sandbox::HostRole::Chat, ChatRole::kUploadPath).size(), 3u);
    // The last row's status is polled too, since the page may learn of the success later than the
    // store holds the message.
    ASSERT_TRUE(runMainUntil([&] { return page->messageDataArr()[rowsBefore + 2]->messageStatus == 1; }, 30));

    // A picture row full screen, and back with a tap.
    page->imageButtonAction(static_cast<long>(rowsBefore));
    settle(2);
    // Held in a local across the closing, so that superview() can still be asked once the page has
    // given the view up.
    auto full = page->fullScreenPhoto();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->frame(), platform::ui::Application::shared().keyWindow()->bounds());
    EXPECT_EQ(full->myImage(), page->messageDataArr()[rowsBefore]->messageImage);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("chat-picture-full-screen.png")));
    full->handleSingleTap();
    settle(2);
    EXPECT_FALSE(page->fullScreenPhoto());
    EXPECT_FALSE(full->superview()) << "gone after its animation";
}

// Photo positions count from zero while the title counts from one: position 3 reads "4/10". Page
// views carry the tag 1000 plus the position, hence 1003.
TEST_F(PhotoPickerFlowTest, TheBrowserPagesRecycleViewsAndHandTheSelectionBack)
{
    feedAlbum(PhotoLibrary::kSavedPhotosAlbumName, 10, 101);
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    auto picker = openPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(tapMark(*picker, 3));
    // A tap on a thumbnail opens every photo there.
    picker->displayAllImageWithCurrentIdex(3);
    settle(2);
    auto browser
        = std::dynamic_pointer_cast<RBPhotoBrowser>(picker->navigationController()->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "4/10");
    ASSERT_EQ(browser->visiblePhotoViews().size(), 1u);
    EXPECT_EQ(browser->visiblePhotoViews()[0]->tag(), 1003);
    EXPECT_TRUE(browser->selectBtn()->isSelected());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("photo-browser.png")));
    const double width = browser->photoScrollView()->bounds().size.width;
    // Turning between two neighbouring pages must reuse views: the spare ones may not pass two and
    // one view stays visible. The last offset is 3 * width, so the test ends on the marked photo
    // again.
    for (double x : { 4 * width, 3 * width, 4 * width, 3 * width }) {
        browser->photoScrollView()->setContentOffset({ x, 0 });
        browser->scrollViewDidEndDecelerating(*browser->photoScrollView());
        EXPECT_LE(browser->reusableCount(), 2u);
        EXPECT_EQ(browser->visiblePhotoViews().size(), 1u);
    }
    EXPECT_EQ(browser->visiblePhotoViews()[0]->tag(), 1003);
    // The mark off here, another one on at position 5: back hands the new selection.
    ASSERT_TRUE(driver().tap(browser->selectBtn()));
    browser->photoScrollView()->setContentOffset({ 5 * width, 0 });
    browser->scrollViewDidEndDecelerating(*browser->photoScrollView());
    EXPECT_FALSE(browser->selectBtn()->isSelected());
    ASSERT_TRUE(driver().tap(browser->selectBtn()));
    // Position 3 was unmarked and 5 marked, so the browser's own list holds just 5. The picker is
    // compared with it after going back.
    EXPECT_EQ(browser->selectIndexs(), (std::vector<long> { 5 }));
    // A single tap toggles full screen.
    browser->visiblePhotoViews()[0]->handleSingleTap();
    // handleSingleTap() is called on the page view directly, and the browser must answer it: the
    // first call hides the toolbar by its alpha, the second ends full screen.
    EXPECT_TRUE(browser->isFullscreen());
    EXPECT_EQ(browser->toolbar()->alpha(), 0);
    browser->visiblePhotoViews()[0]->handleSingleTap();
    EXPECT_FALSE(browser->isFullscreen());
    browser->backNavItemTapped();
    settle(2);
    EXPECT_EQ(selectedRows(*picker), (std::vector<long> { 5 }));
    EXPECT_EQ(picker->coutLabel()->text(), "1");

    // "发送" in the browser goes straight to the chat and closes the picker.
    picker->displayAllImageWithCurrentIdex(0);
    settle(2);
    browser = std::dynamic_pointer_cast<RBPhotoBrowser>(picker->navigationController()->topViewController());
    ASSERT_TRUE(browser);
    const std::size_t rows = page->messageDataArr().size();
    ASSERT_TRUE(driver().tap(browser->toolbar()->sendButton()));
    settle(2);
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    ASSERT_EQ(page->messageDataArr().size(), rows + 1);
    // The browser was opened at position 0, but the marked photo goes out: position 5 has width
    // 101 + 5 = 106, while the one on screen has 101.
    EXPECT_EQ(page->messageDataArr()[rows]->messageImage->size().width, 106);
}

// Both cases end alike, with an alert whose button also closes the picker, and differ in the
// message. The folder stays the same, so the second message comes from the refused access alone.
TEST_F(PhotoPickerFlowTest, AnAlbumOfVideosOnlyOrARefusedLibraryCloseThePickerWithTheirAlert)
{
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    // Only a video, in the saved photos.
    const std::string saved = PhotoLibrary::rootDirectory() + "/" + PhotoLibrary::kSavedPhotosAlbumName;
    std::filesystem::create_directories(saved);
    std::ofstream(saved + "/clip.mov") << "not a picture";
    const struct {
        bool refused;
        const char* message;
    } cases[] = { { false, DisplayPhotoListViewController::kNoPhotoText },
        { true, DisplayPhotoListViewController::kRefusedText } };
    for (const auto& c : cases) {
        PhotoLibrary::setAuthorizationStatus(c.refused ? platform::device::PhotoAuthorization::Denied
                                                       : platform::device::PhotoAuthorization::Authorized);
        // The panel stays open after the first picker closed.
        if (!driver().tap(driver().findByAccessibilityId("chat.attachment.photos"))) {
            ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.moreButton")));
            runMainUntilIdle();
            ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.attachment.photos")));
        }
        ASSERT_TRUE(runMainUntil([&] { return frontAlert() != nullptr; }, 30)) << c.message;
        EXPECT_EQ(frontAlert()->message(), c.message);
        ASSERT_TRUE(driver().tapText("好的"));
        settle(2);
        EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << c.message << ": the picker closed";
    }
}

// Three states in turn: no source gives a tip, refused access an alert, and granted access a
// photo. The source is switched before the access so that each failure has one cause.
TEST_F(PhotoPickerFlowTest, TheCameraNeedsACameraAndItsAccessAndATakenPhotoIsSentAndKept)
{
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    // No camera on the device.
    platform::device::Camera::setSourceAvailable(false);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.moreButton")));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.attachment.camera")));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(KVArtificialServiceViewController::kNoCameraTip))
        << driver().describeScreen();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    settle(6);

    // A camera, access refused: the alert, and closing it closes the camera.
    platform::ui::ImagePickerController::setCameraPicture(
        platform::gfx::Image::imageWithColor(platform::gfx::Color(0.2, 0.6, 0.3), { 240, 120 }));
    platform::device::Camera::setSourceAvailable(true);
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Denied);
    // Calls the page's choice directly instead of touching the panel. The value 1 leads to the
    // camera, as the shutter tapped further down shows.
    page->selectAtachmentType(1);
    settle(1);
    ASSERT_TRUE(frontAlert()) << driver().describeScreen();
    EXPECT_EQ(frontAlert()->title(), KVArtificialServiceViewController::kNoCameraAccessTitle);
    ASSERT_TRUE(driver().tapText("知道了"));
    settle(2);
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());

    // Allowed: the shutter's picture is shown, sent and kept in the album.
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    // Counted after both failed attempts, so the one new row can come from the taken photo alone.
    const std::size_t rows = page->messageDataArr().size();
    page->selectAtachmentType(1);
    settle(1);
    ASSERT_TRUE(page->imagePickerVC());
    ASSERT_TRUE(driver().tapText(platform::ui::ImagePickerController::kShutterTitle))
        << driver().describeScreen();
    settle(2);
    ASSERT_EQ(page->messageDataArr().size(), rows + 1);
    EXPECT_EQ(page->messageDataArr()[rows]->messageImage->size().width, 240);
    ASSERT_TRUE(runMainUntil(
        [&] { return ChatRole::visitorMessages(store(), ChatRole::latestChatId(store())).size() == 1; }, 60));
    ASSERT_TRUE(runMainUntil(
        [&] {
            // No album was fed in this test, so a single asset in the first album is the photo
            // just taken. The null and empty checks keep the poll going until it has been written.
            auto albums = PhotoLibrary::create()->albums();
            return albums && !albums->empty() && albums->front().assets.size() == 1;
        },
        30))
        << "the photo is kept in the album";
}

// The limit itself still passes: 2000000 bytes are accepted and 2000001 refused. It is counted in
// decimal, so a picture of 2 * 1024 * 1024 = 2097152 bytes is already too large.
TEST(PhotoPickerRules, ThePictureSizeLimitIsTwoMillionBytes)
{
    const struct {
        std::size_t bytes;
        bool refused;
    } cases[]
        = { { 0, false }, { 1999999, false }, { 2000000, false }, { 2000001, true }, { 5000000, true } };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayPhotoListViewController::exceedsSizeLimit(c.bytes), c.refused) << c.bytes;
}

} // namespace
