// The own receiving code from the "我的" tab: drawn from the back end's link, kept per account for
// 7 days on the app's clock, renewed after, and shown from the kept file while the renewal fails.
// The code itself, scanned by the second demo account's scanner road, names this account.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "Src/More/MyQRCode/MyQRCodeViewController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using sandbox::QRCodeRole;

class MyQRCodeFlowTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        if (HasFatalFailure())
            return;
        QRCodeRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
    }

    std::shared_ptr<MyQRCodeViewController> openMyCode()
    {
        // The account page from the head row, its "个人信息", then the row "我的二维码".
        EXPECT_TRUE(minetab::tapHeadRow(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapAccountRow(driver(), "个人信息")) << driver().describeScreen();
        settle(2);
        EXPECT_TRUE(minetab::tapAccountRow(driver(), "我的二维码")) << driver().describeScreen();
        std::shared_ptr<MyQRCodeViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(page = std::dynamic_pointer_cast<MyQRCodeViewController>(
                                             selectedNavigation()->topViewController()));
            },
            10));
        settle(2);
        return page;
    }
    // Back to the tab's own page, where the next road starts.
    void back()
    {
        selectedNavigation()->popToRootViewControllerAnimated(false);
        settle(1);
    }
    // The kept code as made `days` ago (its record holds the time it was made on the app's clock).
    static void ageKeptCode(const std::string& account, double days)
    {
        const std::string path = MyQRCodeViewController::recordPathFor(account);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        auto record = platform::Value::fromJSON(text.str()).value_or(platform::Value());
        ASSERT_TRUE(record.isDictionary());
        record.set("createdAt", platform::Value(platform::Clock::current().now() - days * 86400));
        std::ofstream(path, std::ios::trunc) << record.toJSON();
    }
    static std::string codeText(const std::shared_ptr<platform::gfx::Image>& image)
    {
        if (!image)
            return {};
        const auto readings = platform::gfx::Codes::readCodes(*image);
        return readings.empty() ? std::string() : readings[0].text;
    }
};

TEST_F(MyQRCodeFlowTest, TheCodeIsKeptForSevenDaysThenRenewedAndTheOldOneShowsWhileOffline)
{
    launchApp();
    signInDemo();
    settle();
    ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
    settle(2);
    auto page = openMyCode();
    ASSERT_TRUE(page);
    const std::string link = QRCodeRole::receivingLink(
        store(), demo().loginName, apptest::appServer().baseURL(sandbox::HostRole::BackEnd, true));
    EXPECT_EQ(codeText(page->saveImage()), link);
    EXPECT_EQ(page->saveImage()->pixelWidth(), 900);
    EXPECT_TRUE(driver().findByText(MyQRCodeViewController::kCaption));
    const std::string account = Config::currentConfig().accountNo();
    EXPECT_TRUE(std::filesystem::exists(MyQRCodeViewController::imagePathFor(account)));
    EXPECT_EQ(MyQRCodeViewController::shareLinkFor(account), link);
    EXPECT_EQ(requestsTo(QRCodeRole::kCreateContentPath), 1u);

    // Six and a half days on, the kept file serves without a request.
    back();
    ageKeptCode(account, 6.5);
    page = openMyCode();
    ASSERT_TRUE(page);
    EXPECT_EQ(codeText(page->saveImage()), link);
    EXPECT_EQ(requestsTo(QRCodeRole::kCreateContentPath), 1u);

    // The share carries this account's link.
    page->menuAction();
    settle(1);
    ASSERT_TRUE(driver().tapText("分享给好友")) << driver().describeScreen();
    settle(1);
    ASSERT_FALSE(ShareWayView::sharedContents().empty());
    EXPECT_EQ(ShareWayView::sharedContents().back()["shareURLKey"].string(), link);
    ASSERT_TRUE(driver().tapText("取消")) << driver().describeScreen();
    runMainUntilIdle();

    // Past seven days (rounded up) the code is asked again; while that fails the old one still shows.
    back();
    ageKeptCode(account, 7.5);
    sandbox::SandboxServer::Fault down;
    down.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, QRCodeRole::kCreateContentPath, down);
    page = openMyCode();
    ASSERT_TRUE(page);
    EXPECT_EQ(requestsTo(QRCodeRole::kCreateContentPath), 2u);
    EXPECT_EQ(codeText(page->saveImage()), link);
}

TEST_F(MyQRCodeFlowTest, TheMenuSavesTheCodeToTheAlbumEachTimeAndARefusedAlbumSaysWhere)
{
    using platform::device::PhotoAuthorization;
    using platform::device::PhotoLibrary;
    PhotoLibrary::reset();
    launchApp();
    signInDemo();
    settle();
    ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
    settle(2);
    auto page = openMyCode();
    ASSERT_TRUE(page);
    const std::string link = QRCodeRole::receivingLink(
        store(), demo().loginName, apptest::appServer().baseURL(sandbox::HostRole::BackEnd, true));

    // Asked on the first save; each save is a new album entry and says so.
    for (int save = 1; save <= 2; ++save) {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("myqrcode.menu")))
            << driver().describeScreen();
        settle(1);
        ASSERT_TRUE(driver().tapText(MyQRCodeViewController::kSaveTitle)) << driver().describeScreen();
        ASSERT_TRUE(runMainUntil([&] {
            return driver().findByText(MyQRCodeViewController::kSavedTip) != nullptr;
        })) << driver().describeScreen();
        settle(3);
        auto albums = PhotoLibrary::create()->albums();
        ASSERT_TRUE(albums && !albums->empty());
        ASSERT_EQ((*albums)[0].assets.size(), static_cast<std::size_t>(save));
        EXPECT_EQ(codeText((*albums)[0].assets.back()->fullResolutionImage()), link);
    }
    EXPECT_EQ(PhotoLibrary::authorizationStatus(), PhotoAuthorization::Authorized);

    settle(10); // the last tip has gone
    ASSERT_FALSE(driver().findByText(MyQRCodeViewController::kSavedTip));
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorization::Denied);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("myqrcode.menu")));
    settle(1);
    ASSERT_TRUE(driver().tapText(MyQRCodeViewController::kSaveTitle));
    ASSERT_TRUE(runMainUntil([&] {
        return driver().findByText(MyQRCodeViewController::kSaveFailedTitle) != nullptr;
    })) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(MyQRCodeViewController::kSaveFailedMessage));
    EXPECT_FALSE(driver().findByText(MyQRCodeViewController::kSavedTip));
    const auto files = platform::FileManager::contentsOfDirectory(
        PhotoLibrary::rootDirectory() + "/" + PhotoLibrary::kSavedPhotosAlbumName);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->size(), 2u); // nothing more was written
    PhotoLibrary::reset();
}

} // namespace
