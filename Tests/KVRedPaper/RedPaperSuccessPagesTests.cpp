// What the launch and the join success pages share: the click code of each share way per share
// version, the hall item's code and way back, and the share picture's origin. Each page sits on a
// navigation stack of its own, signed in against the sandbox's red-packet host.
#include "Tests/KVRedPaper/RedPaperMonitoring.h"
#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

namespace {

enum class Kind { Launched, Joined, Failed };

struct PageCase {
    Kind kind;
    long shareVersion;
    const char* shareCodes[4]; // chat friend, chat timeline, micro-blog, copy link
    const char* hallCode;
    long pictureFrom; // the share picture's "from where"
};

const PageCase kPageCases[] = {
    { Kind::Launched, 1, { "050301", "050302", "050303", "050304" }, "050307", 0 },
    { Kind::Launched, 2, { "050301", "050302", "050903", "050904" }, "050905", 0 },
    { Kind::Joined, 1, { "050602", "050603", "050604", "050605" }, "050601", 1 },
    { Kind::Joined, 2, { "050602", "050603", "050903", "050904" }, "050905", 1 },
    { Kind::Failed, 1, { "050602", "050603", "050604", "050605" }, "050701", 1 },
};

const char* kindName(Kind kind)
{
    return kind == Kind::Launched ? "launched" : kind == Kind::Joined ? "joined" : "failed";
}

class RedPaperSuccessPagesTest : public redpapertest::RedPaperOwnStackTest {
protected:
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        // The app's start sets up the monitoring the click codes are filed into.
        launchApp();
        signInDemo();
        redpapertest::MonitoringLedger::ensureRunning();
        openOwnStack();
    }
    void TearDown() override
    {
        KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(1);
        RedPaperOwnStackTest::TearDown();
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    // The page of the case on a fresh stack: a people-count task with a code and a link.
    std::shared_ptr<KVRedPaperSuccessPage> open(const PageCase& c)
    {
        KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(c.shareVersion);
        std::shared_ptr<KVRedPaperSuccessPage> page;
        if (c.kind == Kind::Launched) {
            auto launched = KVLaunchSucessViewController::create();
            launched->strshareUrl = "https://share.example/t/HB7";
            launched->maxGetAmount = "8.00";
            page = launched;
        } else {
            auto joined = KVRedPaperPartSucessViewController::create();
            joined->isSucess = c.kind == Kind::Joined;
            joined->shareUrl = "https://share.example/t/HB7";
            joined->maxGetAmount = 8;
            page = joined;
        }
        page->taskOrderNo = "HB7";
        page->secretCode = "778899";
        navigation_->setViewControllers({ KVAssignmentHallViewController::create(), page }, false);
        settle();
        return page;
    }
};

TEST_F(RedPaperSuccessPagesTest, EachShareWayCountsUnderThePagesCodeOfItsVersion)
{
    for (const auto& c : kPageCases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " version " + std::to_string(c.shareVersion));
        auto page = open(c);
        ASSERT_EQ(navigation_->topViewController(), page);
        for (long way = 0; way < 4; ++way) {
            redpapertest::MonitoringLedger ledger;
            ledger.snapshot();
            page->shareActionWithType(way);
            settle();
            EXPECT_EQ(ledger.newClicks(c.shareCodes[way]), 1) << "way " << way;
            platform::ui::AlertView::removeAll();
        }
        // The two chat ways and the micro-blog reach the share kit with the page's invitation.
        ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 3u);
        EXPECT_EQ(page->shareDTO().shareContent,
            "我在普路摩钱包参与了拼手气红包，最高可分得8.00元,赶快一起参加吧！");
        ShareKit::sharedInstance().clearShares();
        // A way outside the four counts nothing.
        redpapertest::MonitoringLedger ledger;
        ledger.snapshot();
        page->shareActionWithType(4);
        settle();
        for (const char* code : c.shareCodes)
            EXPECT_EQ(ledger.newClicks(code), 0);
    }
}

TEST_F(RedPaperSuccessPagesTest, TheHallItemGoesBackToTheHallBelowUnderThePagesCode)
{
    for (const auto& c : kPageCases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " version " + std::to_string(c.shareVersion));
        auto page = open(c);
        if (page->shareView())
            page->shareView()->closeAction(); // the panel over the window would take the tap
        auto item = page->navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item);
        auto hall = item->customView();
        ASSERT_TRUE(hall);
        redpapertest::MonitoringLedger ledger;
        ledger.snapshot();
        ASSERT_TRUE(driver().tap(hall)) << driver().describeScreen();
        settle();
        EXPECT_EQ(ledger.newClicks(c.hallCode), 1);
        EXPECT_TRUE(
            std::dynamic_pointer_cast<KVAssignmentHallViewController>(navigation_->topViewController()));
        EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "popped to the hall below, none pushed";
    }
}

TEST_F(RedPaperSuccessPagesTest, TheSharePictureCarriesTheCodeAndThePageItCameFrom)
{
    for (const auto& c : kPageCases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " version " + std::to_string(c.shareVersion));
        auto page = open(c);
        redpapertest::MonitoringLedger ledger;
        ledger.snapshot();
        page->goToWeiXinShareImageView();
        settle();
        EXPECT_EQ(ledger.newClicks("050902"), 1);
        auto picture
            = std::dynamic_pointer_cast<KVRedPaperShareImageViewController>(navigation_->topViewController());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->sercetCode, "778899");
        EXPECT_EQ(picture->fromWhereType, c.pictureFrom);
        EXPECT_EQ(picture->shareDTO.shareURL, "https://share.example/t/HB7");
        EXPECT_TRUE(driver().findByText("任务暗号图片已保存到相册，分享到")) << driver().describeScreen();
    }
}

} // namespace
