#include "Tests/Src/RealName/RealNameTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/Application/MineTabRoads.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/NoCopyTextField.h"
#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/KVAccount/Controller/AccountViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/RealName/Model/SeniorRealNameService.h"
#include "Src/RealName/View/SeniorRealNameView.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using apptest::appEnvelope;
using apptest::appServer;
using platform::Value;
using sandbox::HostRole;
using sandbox::RealNameRole;

class SeniorRealNameFlowTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        RealNameSandboxTest::SetUp();
        platform::device::PhotoLibrary::reset();
        platform::device::PhotoLibrary::setRootDirectory(home() + "/Pictures");
        platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
        realnametest::realNameRole().setSystemTime("20160229103000");
        ASSERT_TRUE(RealNameRole::setLevel(store(), RealNameRole::unverifiedAccount().loginName, "01"));
        ASSERT_TRUE(launch());
        signInAs(RealNameRole::unverifiedAccount());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    void TearDown() override
    {
        realnametest::realNameRole().setSystemTime("");
        platform::ui::ImagePickerController::setCameraPicture(nullptr);
        platform::device::PhotoLibrary::reset();
        platform::ui::AlertView::removeAll();
        RealNameSandboxTest::TearDown();
    }

    // The real-name home as a user reaches it: "我的", the head row's account page, "实名认证".
    std::shared_ptr<RealNameHomePageViewController> openSeniorHome()
    {
        EXPECT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
        if (!waitFor<AccountViewController>())
            return nullptr;
        EXPECT_TRUE(driver().tapText("实名认证")) << driver().describeScreen();
        auto home = waitFor<RealNameHomePageViewController>();
        if (home)
            waitUntil([&] { return home->realNameType() == 1; }, 30);
        return home;
    }
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        return delegate_->tabBarVC()->presentedViewController();
    }
    // A page opened as the home page opens it, once its server time and upload address are in.
    std::shared_ptr<SeniorRealNameViewController> openSeniorPage(const std::string& title = "高级实名")
    {
        auto page = SeniorRealNameViewController::create(title);
        auto flow = KVProtocolNavigationController::initWithRootViewController(page);
        flow->userInfo().set("RealNameType", "SeniorRealNameType");
        delegate_->tabBarVC()->presentViewController(flow, false);
        EXPECT_TRUE(
            waitUntil([&] { return !page->miasUoloadFileUrl().empty() && !page->isOverlayShown(); }, 30))
            << driver().describeScreen();
        return page;
    }
    static std::shared_ptr<platform::gfx::Image> fixturePhoto(int index)
    {
        const platform::gfx::Color colours[] = { platform::gfx::Color::fromHex(0xC9D6E3),
            platform::gfx::Color::fromHex(0xD8D2C4), platform::gfx::Color::fromHex(0xCFE3D8) };
        return platform::gfx::Image::imageWithColor(colours[index % 3], { 640.0 + index, 400 });
    }
    // Row → "拍照" → the camera's shutter, as the user does.
    void takePhoto(const std::shared_ptr<SeniorRealNameViewController>& page, long row)
    {
        platform::ui::ImagePickerController::setCameraPicture(fixturePhoto(static_cast<int>(row)));
        ASSERT_TRUE(driver().selectRow(page->contentView(), { row, 0 })) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapAlertButton("拍照")) << driver().describeScreen();
        ASSERT_TRUE(waitUntil([&] {
            return std::dynamic_pointer_cast<platform::ui::ImagePickerController>(
                       page->navigationController()->presentedViewController())
                != nullptr;
        }));
        advance(1);
        ASSERT_TRUE(driver().tapText(platform::ui::ImagePickerController::kShutterTitle))
            << driver().describeScreen();
        ASSERT_TRUE(
            waitUntil([&] { return page->navigationController()->presentedViewController() == nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return page->slots()[row]->type == 2; })) << row;
    }
    void pickDate(const std::shared_ptr<SeniorRealNameViewController>& page, bool start, long yearRow)
    {
        auto field
            = start ? page->contentView()->validataStartTextfld() : page->contentView()->validataEndTextfld();
        // The date fields sit in the table's header: back to the top, as the user scrolls.
        page->contentView()->setContentOffset({ 0, 0 });
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(field->isFirstResponder());
        auto picker = start ? page->pickviewStart() : page->pickviewEnd();
        if (yearRow >= 0)
            picker->selectRow(yearRow, 0);
        picker->done();
        runMainUntilIdle();
    }
    std::vector<sandbox::SandboxRequest> uploads()
    {
        return appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kCertUploadPath);
    }
    std::size_t seniorRequests()
    {
        return appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kAdvancedPath).size();
    }
    std::string confirmTitle(const std::shared_ptr<SeniorRealNameViewController>& page)
    {
        auto attributed = page->confirmButton()->attributedTitleForState(platform::ui::ControlStateNormal);
        return attributed
            ? attributed->string()
            : page->confirmButton()->titleForState(platform::ui::ControlStateNormal).value_or("");
    }
};

TEST(SeniorRealNameRequestKind, TheTitlePicksTheRequest)
{
    struct Case {
        const char* title;
        int kind;
        const char* service;
    };
    for (const auto& c : { Case { "高级实名", 4, "requestAdvancedRealAuth" },
             Case { "更新证件", 5, "requestAdvancedRealAuth" }, Case { "实名申诉", 3, "realAuthAppeal" },
             Case { "留存证件", 2, "remainCertPic" }, Case { "其他", 2, "remainCertPic" } }) {
        EXPECT_EQ(SeniorRealNameViewController::sendTypeForTitle(c.title), c.kind) << c.title;
        EXPECT_EQ(SeniorRealNameService::requestFor(c.kind).second, c.service) << c.title;
    }
}

TEST_F(SeniorRealNameFlowTest, APrimaryUserAppliesWithThreePhotosAndTheHomeShowsItPending)
{
    auto home = openSeniorHome();
    ASSERT_TRUE(home) << driver().describeScreen();
    ASSERT_EQ(home->realNameType(), 1);
    ASSERT_TRUE(driver().tapText("去高级实名认证")) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] { return presented() != nullptr; }));
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(presented());
    ASSERT_TRUE(flow);
    auto page = std::dynamic_pointer_cast<SeniorRealNameViewController>(flow->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return !page->miasUoloadFileUrl().empty() && !page->isOverlayShown(); }, 30));
    EXPECT_EQ(page->sysCurrentTime(), "20160229103000");
    EXPECT_EQ(confirmTitle(page), "还需上传 3 张照片");
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/senior-empty.png"));

    for (long row = 0; row < 3; ++row) {
        takePhoto(page, row);
        EXPECT_EQ(
            confirmTitle(page), row < 2 ? "还需上传 " + std::to_string(2 - row) + " 张照片" : "提交审核")
            << row;
    }
    // A second photo for a filled slot replaces it without counting.
    takePhoto(page, 1);
    EXPECT_EQ(page->needFiles(), 0);
    EXPECT_EQ(confirmTitle(page), "提交审核");
    EXPECT_FALSE(page->confirmButton()->isEnabled()) << "no dates yet";
    EXPECT_TRUE(platform::device::PhotoLibrary::create()
                    ->albums()
                    .value_or(std::vector<platform::device::PhotoAlbum> {})
                    .empty()
        || platform::device::PhotoLibrary::create()->albums()->front().assets.empty())
        << "identity photos are not kept in the album";

    pickDate(page, true, 10); // 2014-01-01
    EXPECT_EQ(page->contentView()->validataStartTextfld()->text(), "2014-01-01");
    pickDate(page, false, 21); // 长期
    EXPECT_EQ(page->contentView()->validataEndTextfld()->text(), "长期");
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/senior-ready.png"));

    ASSERT_TRUE(driver().tap(page->confirmButton()));
    auto result = waitFor<VerifySuccessViewController>(30);
    ASSERT_TRUE(result) << driver().describeScreen();
    EXPECT_EQ(result->realNameSuccessType(), 2);
    EXPECT_FALSE(page->isOverlayShown()) << "the overlay goes before the result page";

    // Three multipart uploads, then one POST carrying their identifiers in slot order.
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& upload : sent) {
        EXPECT_EQ(upload.method, "POST");
        EXPECT_EQ(upload.field("sysName"), "FTIS");
        ASSERT_EQ(upload.files.size(), 1u);
        EXPECT_EQ(upload.files[0].name, "uploadFile");
        EXPECT_EQ(upload.files[0].fileName, "uploadFile.jpg");
        EXPECT_EQ(upload.files[0].contentType, "image/png/jpg/jpeg/bmp");
        EXPECT_EQ(static_cast<unsigned char>(upload.files[0].content[0]), 0xFF) << "JPEG data";
    }
    ASSERT_EQ(seniorRequests(), 1u);
    auto request = appServer().lastRequest(HostRole::BackEnd, RealNameRole::kAdvancedPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    auto fields = appEnvelope().openData(*request);
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["certValidityEnd"].string(), "-1");
    EXPECT_EQ((*fields)["certValidityStart"].string(), "2014-01-01");
    EXPECT_EQ((*fields)["isAdvancedRemain"].string(), "0");
    const auto& pics = (*fields)["certPics"];
    ASSERT_EQ(pics.size(), 3u);
    const auto slots = page->slots();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pics[i]["certPicType"].string(), slots[i]->fileCode);
        EXPECT_EQ(pics[i]["certPicFullName"].string(), slots[i]->fileID);
        EXPECT_TRUE(RealNameRole::upload(store(), slots[i]->fileID)) << i;
    }
    const auto application
        = RealNameRole::latestApplication(store(), RealNameRole::unverifiedAccount().loginName);
    EXPECT_EQ(application["kind"].string(), "advanced");

    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/senior-result.png"));
    ASSERT_TRUE(driver().tap(result->confirmBtn())) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] { return presented() == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return home->realNameType() == 3; }, 30)) << "the application is pending";
}

TEST_F(SeniorRealNameFlowTest, AFailedSlotStopsTheRequestAndTheNextAttemptSendsOnce)
{
    auto page = openSeniorPage();
    ASSERT_TRUE(page);
    for (long row = 0; row < 3; ++row)
        takePhoto(page, row);
    pickDate(page, true, 10);
    pickDate(page, false, 21);
    appServer().setFault(HostRole::BackEnd, RealNameRole::kCertUploadPath,
        { sandbox::SandboxServer::Fault::Kind::Status, 0, 500, 1 });
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil(
        [&] { return driver().findByText(SeniorRealNameViewController::kUploadFailed) != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_FALSE(page->isOverlayShown());
    EXPECT_EQ(seniorRequests(), 0u);
    EXPECT_EQ(uploads().size(), 3u);

    // The tips go after their time.
    ASSERT_TRUE(waitUntil(
        [&] { return driver().findByText(SeniorRealNameViewController::kUploadFailed) == nullptr; }, 15));
    advance(5);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->confirmButton()))
        << page->confirmButton()->isEnabled() << page->isOverlayShown() << driver().describeScreen();
    ASSERT_TRUE(waitFor<VerifySuccessViewController>(30)) << driver().describeScreen();
    EXPECT_EQ(uploads().size(), 6u) << "a new attempt uploads every photo again";
    EXPECT_EQ(seniorRequests(), 1u);
}

TEST_F(SeniorRealNameFlowTest, AnUploadSuccessWithoutAFileIdCountsAsThatSlotsFailure)
{
    auto page = openSeniorPage();
    ASSERT_TRUE(page);
    for (long row = 0; row < 3; ++row)
        takePhoto(page, row);
    pickDate(page, true, 10);
    pickDate(page, false, 21);
    sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "POST", RealNameRole::kCertUploadPath,
        [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary({ { "responseCode", "0000" } }));
        });
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil(
        [&] { return driver().findByText(SeniorRealNameViewController::kUploadFailed) != nullptr; }, 30))
        << driver().describeScreen();
    for (const auto& slot : page->slots())
        EXPECT_TRUE(slot->fileID.empty()) << "no identifier came back for " << slot->fileCode;
    EXPECT_EQ(seniorRequests(), 0u);
}

TEST_F(SeniorRealNameFlowTest, ARefusedRequestHidesTheOverlayAndStays)
{
    ASSERT_TRUE(RealNameRole::setLevel(store(), RealNameRole::unverifiedAccount().loginName, "01", "", "1"));
    auto page = openSeniorPage();
    ASSERT_TRUE(page);
    for (long row = 0; row < 3; ++row)
        takePhoto(page, row);
    pickDate(page, true, 10);
    pickDate(page, false, 21);
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return seniorRequests() == 1 && !page->isOverlayShown(); }, 30));
    EXPECT_NE(driver().findByText("您当前有未完结的申请，不得重复提交申请"), nullptr)
        << driver().describeScreen();
    EXPECT_EQ(driver().topPage(), page);
}

TEST_F(SeniorRealNameFlowTest, DatesDefaultOnDoneAndMustRunForward)
{
    auto page = openSeniorPage();
    ASSERT_TRUE(page);
    for (long row = 0; row < 3; ++row)
        takePhoto(page, row);
    // The end first: Done on an empty end takes the server's today; the start is still empty, so the
    // button stays off.
    pickDate(page, false, -1);
    EXPECT_EQ(page->contentView()->validataEndTextfld()->text(), "2016-02-29");
    EXPECT_EQ(page->endTime(), "20160229");
    EXPECT_FALSE(page->confirmButton()->isEnabled()) << "an empty start date never enables submitting";
    // Cancel on the empty start leaves it empty and the button off.
    page->contentView()->setContentOffset({ 0, 0 });
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->contentView()->validataStartTextfld()));
    page->pickviewStart()->cancel();
    runMainUntilIdle();
    EXPECT_EQ(page->contentView()->validataStartTextfld()->text(), "");
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    // Done on the empty start fills 2004-01-01 and, in the same evaluation, enables the button.
    pickDate(page, true, -1);
    EXPECT_EQ(page->contentView()->validataStartTextfld()->text(), "2004-01-01");
    EXPECT_EQ(page->startTime(), "20040101");
    EXPECT_TRUE(page->confirmButton()->isEnabled());

    // The same day for start and end is refused, and nothing is uploaded.
    pickDate(page, true, 12); // 2016-01-01
    auto start = page->pickviewStart();
    page->contentView()->setContentOffset({ 0, 0 });
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->contentView()->validataStartTextfld()));
    start->selectRow(1, 1);
    start->selectRow(28, 2);
    start->done();
    runMainUntilIdle();
    EXPECT_EQ(page->contentView()->validataStartTextfld()->text(), "2016-02-29");
    ASSERT_TRUE(driver().tap(page->confirmButton()));
    runMainUntilIdle();
    EXPECT_NE(driver().findByText(SeniorRealNameViewController::kDatesOutOfOrder), nullptr)
        << driver().describeScreen();
    EXPECT_TRUE(uploads().empty());
}

TEST_F(SeniorRealNameFlowTest, LeavingAsksOnlyOnceAPhotoWasChosen)
{
    {
        auto page = openSeniorPage();
        ASSERT_TRUE(page);
        page->backNavItemTapped();
        EXPECT_TRUE(waitUntil([&] { return presented() == nullptr; })) << "no photo: no question";
    }
    auto page = openSeniorPage();
    ASSERT_TRUE(page);
    takePhoto(page, 0);
    page->backNavItemTapped();
    runMainUntilIdle();
    auto alert = BBAlertView::getStackTopAlertView();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->bodyTextLabel()->text(), "您之前填写的信息不会被保存，\n确定退出高级实名认证？");
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    runMainUntilIdle();
    EXPECT_NE(presented(), nullptr);
    page->backNavItemTapped();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    EXPECT_TRUE(waitUntil([&] { return presented() == nullptr; }));
}

TEST_F(SeniorRealNameFlowTest, AnUploadAddressOutsideTheAllowedHostsClosesThePage)
{
    RealNameSettings::setUploadHosts({ "mias.example.org" });
    auto page = SeniorRealNameViewController::create("高级实名");
    auto flow = KVProtocolNavigationController::initWithRootViewController(page);
    delegate_->tabBarVC()->presentViewController(flow, false);
    ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }, 30));
    EXPECT_EQ(BBAlertView::getStackTopAlertView()->bodyTextLabel()->text(),
        SeniorRealNameViewController::kNoUploadAddress);
    EXPECT_TRUE(page->miasUoloadFileUrl().empty());
    ASSERT_TRUE(driver().tapAlertButton("好"));
    EXPECT_TRUE(waitUntil([&] { return presented() == nullptr; }));
}

TEST_F(SeniorRealNameFlowTest, AnAlbumPictureAboveFiveMegabytesIsRefused)
{
    // Noise does not compress, so the stored file is well above 5,000,000 bytes.
    std::mt19937 noise(7);
    std::vector<std::uint32_t> pixels(2000 * 1000);
    for (auto& pixel : pixels)
        pixel = noise() | 0xFF000000u;
    auto large = platform::gfx::Image::fromPixels(2000, 1000, pixels.data());
    auto bigURL = platform::device::PhotoLibrary::addImage("相机胶卷", *large, "big.png");
    auto smallURL = platform::device::PhotoLibrary::addImage("相机胶卷", *fixturePhoto(0), "small.png");
    ASSERT_TRUE(bigURL && smallURL);
    ASSERT_GT(platform::device::PhotoLibrary::create()->assetForURL(*bigURL)->size(), 5000000u);

    auto page = openSeniorPage();
    ASSERT_TRUE(page);
    struct Case {
        std::string url;
        bool accepted;
    };
    for (const auto& c : { Case { *bigURL, false }, Case { *smallURL, true } }) {
        ASSERT_TRUE(driver().selectRow(page->contentView(), { 0, 0 }));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapAlertButton("从相册选择")) << driver().describeScreen();
        ASSERT_TRUE(waitUntil([&] {
            return std::dynamic_pointer_cast<platform::ui::ImagePickerController>(
                       page->navigationController()->presentedViewController())
                != nullptr;
        }));
        auto picker = std::dynamic_pointer_cast<platform::ui::ImagePickerController>(
            page->navigationController()->presentedViewController());
        platform::ui::ImagePickerMediaInfo info;
        info.referenceURL = c.url;
        info.originalImage = fixturePhoto(0);
        page->imagePickerController(*picker, info);
        ASSERT_TRUE(
            waitUntil([&] { return page->navigationController()->presentedViewController() == nullptr; }));
        runMainUntilIdle();
        if (c.accepted) {
            EXPECT_EQ(page->slots()[0]->type, 2);
            EXPECT_EQ(page->needFiles(), 2);
        } else {
            auto alert = BBAlertView::getStackTopAlertView();
            ASSERT_TRUE(alert) << driver().describeScreen();
            EXPECT_EQ(alert->bodyTextLabel()->text(), "图片大小不能超过5M，\n请重新上传");
            EXPECT_EQ(page->slots()[0]->type, 1);
            ASSERT_TRUE(driver().tapAlertButton("好的"));
            ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
        }
    }
}

TEST_F(SeniorRealNameFlowTest, TheRulesAlertFollowsTheRecord)
{
    struct Case {
        int flag;
        bool advancedOnRecord;
        const char* goButton; // empty: no alert
    };
    for (const auto& c :
        { Case { 1, false, "去实名" }, Case { 2, false, "去高级实名" }, Case { 2, true, "" } }) {
        auto user = UserCenter::defaultCenter().userInfoDTO();
        user->setExport_User_IdentifyFlag(c.flag);
        user->setIsExistsAdvanced(c.advancedOnRecord);
        for (const char* answer : { "取消", "go" }) {
            int calls = 0;
            bool goOn = false;
            SeniorRealNameService::analysisRiskInfo([&](bool value) {
                ++calls;
                goOn = value;
            });
            runMainUntilIdle();
            auto alert = BBAlertView::getStackTopAlertView();
            if (!*c.goButton) {
                EXPECT_FALSE(alert);
                break;
            }
            ASSERT_TRUE(alert) << c.flag;
            ASSERT_TRUE(driver().tapAlertButton(std::string(answer) == "go" ? c.goButton : answer));
            ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
            EXPECT_EQ(calls, std::string(answer) == "go" ? 1 : 0) << c.flag << answer;
            EXPECT_EQ(goOn, std::string(answer) == "go");
        }
    }
}

} // namespace
