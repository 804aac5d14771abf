#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"
#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/KVRedPaperSuccessVersionTwoView.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVLaunchSucessViewController> KVLaunchSucessViewController::create()
{
    return std::shared_ptr<KVLaunchSucessViewController>(new KVLaunchSucessViewController());
}

void KVLaunchSucessViewController::registerClass()
{
    KVPageRegistration::registerType<KVLaunchSucessViewController>(
        "KVLaunchSucessViewController", "CommonViewController", [] { return create(); });
}

KVLaunchSucessViewController::~KVLaunchSucessViewController()
{
    if (shareView_)
        shareView_->removeFromSuperview();
}

std::shared_ptr<KVLaunchSucessViewController> KVLaunchSucessViewController::self()
{
    return std::static_pointer_cast<KVLaunchSucessViewController>(sharedController());
}

void KVLaunchSucessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    setPageTitle(kPageName);
    shareDTO_ = KVRedPaperShareDTO();
    shareDTO_.shareURL = strshareUrl;
    shareDTO_.shareContent
        = "我在普路摩钱包参与了拼手气红包，最高可分得" + maxGetAmount + "元,赶快一起参加吧！";
    shareVersion_ = KVRedPaperShareVersionDTO::sharedInstance().shareVersion();
    setNavigation();
    addAssignmentHallItem();
    createSubView();
}

void KVLaunchSucessViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // The panel covers the window only over this page; "邀请好友参与" puts it back.
    if (shareView_)
        shareView_->removeFromSuperview();
}

void KVLaunchSucessViewController::setNavigation()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto& bar = navigation->navigationBar();
    bar->setBackgroundImage(imageWithColor(redPaperColor("f15641"), { 4, 4 }));
    bar->setTranslucent(false);
}

void KVLaunchSucessViewController::addAssignmentHallItem()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto hall = platform::ui::Button::create(Rect(W - 75, 15, 60, 25));
    hall->setBackgroundColor(Color::clearColor());
    hall->setTitle("任务大厅");
    hall->setTitleColor(Color::whiteColor());
    hall->titleLabel()->setFont(Font::systemFontOfSize(14));
    std::weak_ptr<KVLaunchSucessViewController> weak = self();
    hall->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->redPaperHall();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(hall));
}

void KVLaunchSucessViewController::createSubView()
{
    const auto size = view()->bounds().size;
    std::weak_ptr<KVLaunchSucessViewController> weak = self();
    const std::string endText = redPaperType != 0 ? KVRedpaperSucessViewInfo::endTimeText(taskEndTime) : "";
    if (shareVersion_ == 1) {
        KVRedpaperSucessViewInfo info;
        info.isLunch = true;
        info.successTitle = "拼手气任务已发起";
        info.buttonTitle = "邀请好友参与";
        info.topImage = "repaper_launchSucess";
        info.isSucess = true;
        info.secretCode = secretCode;
        info.redPaperType = redPaperType;
        if (redPaperType != 0) {
            info.guanggaoTitle
                = "您的任务将在" + endText + "完成，记得到拼手气红包-我的红包-详情内参与抢红包哦，先到先得！";
            info.taskEndTime = endText;
        } else {
            info.guanggaoTitle = "任务完成后可以到我的红包中领取红包！";
        }
        versionOneView_ = KVSuccessVersionOneView::initWithFrame(Rect(0, 0, size.width, size.height), info);
        const unsigned tap = platform::ui::ControlEventTouchUpInside;
        versionOneView_->btninvite()->addAction(
            [weak](platform::ui::Control&) {
                if (auto page = weak.lock())
                    page->invitefriend();
            },
            tap);
        versionOneView_->btnDetail()->addAction(
            [weak](platform::ui::Control&) {
                if (auto page = weak.lock())
                    page->gotoDetail();
            },
            tap);
        view()->addSubview(versionOneView_);
        addShareView();
        return;
    }
    versionTwoView_ = KVRedPaperSuccessVersionTwoView::initWithFrame(
        Rect(0, 0, size.width, size.height), "拼手气任务已发起", secretCode, redPaperType, endText);
    versionTwoView_->labguanggao()->setLinkTapHandler([weak](const std::string&) {
        if (auto page = weak.lock())
            page->guidanceLinkTapped();
    });
    versionTwoView_->setSuccessVersionTwoBlock([weak](long way) {
        auto page = weak.lock();
        if (!page)
            return;
        if (way == 0)
            // The picture of the code comes with the share-image page; without a code there is nothing to
            // show.
            page->goToWeiXinShareImageView();
        else if (way == 1)
            page->shareActionWithType(2);
        else if (way == 2)
            page->shareActionWithType(3);
    });
    view()->addSubview(versionTwoView_);
}

void KVLaunchSucessViewController::addShareView()
{
    auto frame = view()->frame();
    frame.size.height += 440;
    shareView_ = KVRedPaperShareView::initWithFrame(frame);
    shareView_->setDelegate(std::static_pointer_cast<KVRedPaperShareViewDelegate>(self()));
    shareView_->labsucess()->setText("任务已发起");
    shareView_->labshare()->setText(redPaperType != 0 ? "任务完成后记得来抢红包哦！赶快分享给小伙伴吧"
                                                      : "分享给越多小伙伴，任务越容易完成哦");
    shareView_->imageshareback()->setImage(redPaperImage("share_back"));
    KVRedPaperShareSupport::showPanel(shareView_);
}

void KVLaunchSucessViewController::invitefriend()
{
    redPaperClick("050305");
    if (shareView_)
        KVRedPaperShareSupport::showPanel(shareView_);
    else
        addShareView();
}

void KVLaunchSucessViewController::gotoDetail()
{
    redPaperClick("050306");
    auto detail = KVRedPaperDetailViewController::create();
    detail->setStrTaskOrderNo(taskOrderNo);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void KVLaunchSucessViewController::redPaperHall()
{
    redPaperClick(shareVersion_ == 1 ? "050307" : "050905");
    KVRedPaperShareSupport::popToOrPush(
        navigationController(),
        [](const platform::ui::ViewController& page) {
            return dynamic_cast<const KVAssignmentHallViewController*>(&page) != nullptr;
        },
        [] { return KVAssignmentHallViewController::create(); });
}

void KVLaunchSucessViewController::guidanceLinkTapped()
{
    if (redPaperType != 0) {
        gotoDetail();
        return;
    }
    if (shareVersion_ == 2)
        redPaperClick("050901");
    if (auto navigation = navigationController())
        navigation->pushViewController(KVMyRedPaperViewController::create(), true);
}

void KVLaunchSucessViewController::shareActionWithType(long type)
{
    const bool one = shareVersion_ == 1;
    static constexpr const char* kCodes[] = { "050301", "050302", "050303", "050304" };
    if (type < 0 || type > 3)
        return;
    redPaperClick(type == 2 && !one ? "050903" : type == 3 && !one ? "050904" : kCodes[type]);
    if (type == 0)
        weixinShare("WXShareSession");
    else if (type == 1)
        weixinShare("WXShareTimeline");
    else if (type == 2)
        sinaWeiboShare();
    else
        copyUrl();
}

void KVLaunchSucessViewController::weixinShare(const std::string& way)
{
    KVRedPaperShareSupport::weixinShare(shareDTO_, way);
}

void KVLaunchSucessViewController::sinaWeiboShare()
{
    KVRedPaperShareSupport::sinaWeiboShare(shareDTO_);
}

void KVLaunchSucessViewController::copyUrl()
{
    KVRedPaperShareSupport::copyUrl(shareDTO_, shareView_, self());
}

void KVLaunchSucessViewController::goToWeiXinShareImageView()
{
    // Without a code there is no picture to share.
    if (secretCode.empty()) {
        presentSheet(sharedController(), "部分异常，此任务无法分享到微信");
        return;
    }
    redPaperClick("050902");
    auto picture = KVRedPaperShareImageViewController::create();
    picture->sercetCode = secretCode;
    picture->shareDTO = shareDTO_;
    picture->fromWhereType = 0;
    if (auto navigation = navigationController())
        navigation->pushViewController(picture, true);
}
