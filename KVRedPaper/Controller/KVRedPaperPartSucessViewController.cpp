#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"

#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"
#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/KVRedPaperSuccessVersionTwoView.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"

#include <cstdio>

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperPartSucessViewController> KVRedPaperPartSucessViewController::create()
{
    return std::shared_ptr<KVRedPaperPartSucessViewController>(new KVRedPaperPartSucessViewController());
}

void KVRedPaperPartSucessViewController::registerClass()
{
    KVPageRegistration::registerType<KVRedPaperPartSucessViewController>(
        "KVRedPaperPartSucessViewController", "CommonViewController", [] { return create(); });
}

KVRedPaperPartSucessViewController::~KVRedPaperPartSucessViewController()
{
    if (shareView_)
        shareView_->removeFromSuperview();
}

std::shared_ptr<KVRedPaperPartSucessViewController> KVRedPaperPartSucessViewController::self()
{
    return std::static_pointer_cast<KVRedPaperPartSucessViewController>(sharedController());
}

void KVRedPaperPartSucessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    addHallItem();
    char amount[48];
    std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(maxGetAmount));
    shareDTO_ = KVRedPaperShareDTO();
    shareDTO_.shareURL = shareUrl;
    shareDTO_.shareContent
        = std::string("我在普路摩钱包参与了拼手气红包，最高可分得") + amount + "元,赶快一起参加吧！";
    shareVersion_ = KVRedPaperShareVersionDTO::sharedInstance().shareVersion();
    setTitle("拼手气红包");
    setPageTitle(isSucess ? kJoinedPageName : kFailedPageName);
    createSubView();
}

void KVRedPaperPartSucessViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    if (shareView_)
        shareView_->removeFromSuperview();
}

void KVRedPaperPartSucessViewController::addHallItem()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto hall = platform::ui::Button::create(Rect(W - 75, 15, 60, 25));
    hall->setBackgroundColor(Color::clearColor());
    hall->setTitle("任务大厅");
    hall->setTitleColor(Color::whiteColor());
    hall->titleLabel()->setFont(Font::systemFontOfSize(14));
    std::weak_ptr<KVRedPaperPartSucessViewController> weak = self();
    hall->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->gotoHallView();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(hall));
}

void KVRedPaperPartSucessViewController::createSubView()
{
    const auto size = view()->bounds().size;
    std::weak_ptr<KVRedPaperPartSucessViewController> weak = self();
    const std::string endText
        = redPaperType != 0 && isSucess ? KVRedpaperSucessViewInfo::endTimeText(taskEndTime) : "";
    if (shareVersion_ == 1 || !isSucess) {
        KVRedpaperSucessViewInfo info;
        info.isLunch = false;
        info.isSucess = isSucess;
        if (isSucess) {
            info.topImage = "repaper_launchSucess";
            info.successTitle = "任务已参与！";
            info.buttonTitle = "我也要分享";
            info.guanggaoTitle = redPaperType != 0
                ? "您的任务将在" + endText + "完成，记得到拼手气红包-我的红包-详情内参与抢红包哦，先到先得！"
                : "任务完成后可以到我的红包中领取红包！";
            info.secretCode = secretCode;
            info.redPaperType = redPaperType;
            info.taskEndTime = endText;
            addshare();
        } else {
            info.topImage = "repaper_launchFail";
            info.buttonTitle = "我也要发起";
            if (redPaperType != 0 && failCode == "0256") {
                info.successTitle = "参与失败";
                info.guanggaoTitle
                    = "参与超时，请在距任务结束" + closeTime + "分钟前完成支付；资金将退回您的账户";
            } else {
                info.successTitle = "有小伙伴抢先付款成功，下次要迅速哦~";
                info.guanggaoTitle = "我们会尽快将您本次所付的资金退回您的付款账户，请及时关注退款信息！";
            }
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
        versionOneView_->btnDetail()->setHidden(!isSucess);
        view()->addSubview(versionOneView_);
        // The panel was made first but covers the page from the window.
        return;
    }
    versionTwoView_ = KVRedPaperSuccessVersionTwoView::initWithFrame(
        Rect(0, 0, size.width, size.height), "拼手气任务已参与", secretCode, redPaperType, endText);
    versionTwoView_->labguanggao()->setLinkTapHandler([weak](const std::string&) {
        if (auto page = weak.lock())
            page->guidanceLinkTapped();
    });
    versionTwoView_->setSuccessVersionTwoBlock([weak](long way) {
        auto page = weak.lock();
        if (!page)
            return;
        if (way == 0)
            page->goToWeiXinShareImageView();
        else if (way == 1)
            page->shareActionWithType(2);
        else if (way == 2)
            page->shareActionWithType(3);
    });
    view()->addSubview(versionTwoView_);
}

void KVRedPaperPartSucessViewController::addshare()
{
    auto frame = view()->frame();
    frame.size.height += 440;
    shareView_ = KVRedPaperShareView::initWithFrame(frame);
    shareView_->setDelegate(std::static_pointer_cast<KVRedPaperShareViewDelegate>(self()));
    shareView_->labsucess()->setText("任务已参与");
    shareView_->labshare()->setText(redPaperType != 0 ? "任务完成后记得来抢红包哦！赶快分享给小伙伴吧"
                                                      : "分享给越多小伙伴，任务越容易完成哦");
    shareView_->imageshareback()->setImage(redPaperImage("share_back"));
    KVRedPaperShareSupport::showPanel(shareView_);
}

void KVRedPaperPartSucessViewController::invitefriend()
{
    if (isSucess) {
        redPaperClick("050606");
        if (shareView_)
            KVRedPaperShareSupport::showPanel(shareView_);
        else
            addshare();
        return;
    }
    redPaperClick("050702");
    // Back to the red-packet home below, wherever it sits in the stack; else the form.
    KVRedPaperShareSupport::popToFirstOrPush(
        navigationController(),
        [](const platform::ui::ViewController& page) {
            return dynamic_cast<const KVRedPaperLaunchViewController*>(&page) != nullptr;
        },
        [] { return KVRedpaperMyLaunchViewController::create(); });
}

void KVRedPaperPartSucessViewController::gotoDetail()
{
    redPaperClick("050607");
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void KVRedPaperPartSucessViewController::gotoHallView()
{
    redPaperClick(shareVersion_ != 1 ? "050905" : isSucess ? "050601" : "050701");
    KVRedPaperShareSupport::popToOrPush(
        navigationController(),
        [](const platform::ui::ViewController& page) {
            return dynamic_cast<const KVAssignmentHallViewController*>(&page) != nullptr;
        },
        [] { return KVAssignmentHallViewController::create(); });
}

void KVRedPaperPartSucessViewController::guidanceLinkTapped()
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

void KVRedPaperPartSucessViewController::shareActionWithType(long type)
{
    const bool one = shareVersion_ == 1;
    static constexpr const char* kCodes[] = { "050602", "050603", "050604", "050605" };
    if (type < 0 || type > 3)
        return;
    redPaperClick(type == 2 && !one ? "050903" : type == 3 && !one ? "050904" : kCodes[type]);
    if (type == 0)
        KVRedPaperShareSupport::weixinShare(shareDTO_, "WXShareSession");
    else if (type == 1)
        KVRedPaperShareSupport::weixinShare(shareDTO_, "WXShareTimeline");
    else if (type == 2)
        KVRedPaperShareSupport::sinaWeiboShare(shareDTO_);
    else
        copyUrl();
}

void KVRedPaperPartSucessViewController::copyUrl()
{
    KVRedPaperShareSupport::copyUrl(shareDTO_, shareView_, self());
}

void KVRedPaperPartSucessViewController::goToWeiXinShareImageView()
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
    picture->fromWhereType = 1;
    if (auto navigation = navigationController())
        navigation->pushViewController(picture, true);
}
