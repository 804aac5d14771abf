/*
 * Builds the page shown once a launched task is paid and answers its buttons. viewDidLoad runs the
 * steps in a fixed order: titles, share data, navigation bar, hall item, then the body. The public
 * fields are read while the view loads, so the launch must fill them before the page is shown;
 * strings already put into the views don't follow later changes. The task's order number is the
 * exception, as it is read when the detail is opened.
 */
#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"

std::shared_ptr<KVLaunchSucessViewController> KVLaunchSucessViewController::create()
{
    // The constructor is protected, so std::make_shared could not reach it and new is called here.
    return std::shared_ptr<KVLaunchSucessViewController>(new KVLaunchSucessViewController());
}

void KVLaunchSucessViewController::registerClass()
{
    KVPageRegistration::registerType<KVLaunchSucessViewController>(
        "KVLaunchSucessViewController", "CommonViewController", [] { return create(); });
}

KVLaunchSucessViewController::KVLaunchSucessViewController()
    : KVRedPaperSuccessPage({ "050301", "050302", "050303", "050304" }, 0)
{
}

void KVLaunchSucessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    setPageTitle(kPageName);
    loadShare(strshareUrl, maxGetAmount);
    setNavigation();
    addHallItem();
    createSubView();
}

void KVLaunchSucessViewController::setNavigation()
{
    // Outside a navigation stack there is no bar to style, and the page loads without it.
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto& bar = navigation->navigationBar();
    bar->setBackgroundImage(imageWithColor(redPaperColor("f15641"), { 4, 4 }));
    bar->setTranslucent(false);
}

void KVLaunchSucessViewController::createSubView()
{
    // A task of kind 0 has no end time to show, so endText stays empty for it. Both page versions
    // receive this same string.
    const std::string endText = redPaperType != 0 ? KVRedpaperSucessViewInfo::endTimeText(taskEndTime) : "";
    if (shareVersion() == 1) {
        KVRedpaperSucessViewInfo info;
        info.isLunch = true;
        info.successTitle = "拼手气任务已发起";
        info.buttonTitle = "邀请好友参与";
        info.topImage = "repaper_launchSucess";
        info.isSucess = true;
        info.secretCode = secretCode;
        info.redPaperType = redPaperType;
        info.guanggaoTitle = guidanceText(redPaperType, endText);
        if (redPaperType != 0)
            info.taskEndTime = endText;
        makeVersionOne(info);
        view()->addSubview(versionOneView());
        showSharePanel("任务已发起");
        // Leaving here keeps version two from being built on top of version one.
        return;
    }
    addVersionTwo("拼手气任务已发起", endText);
}

void KVLaunchSucessViewController::invitefriend()
{
    redPaperClick("050305");
    showSharePanel("任务已发起");
}

// Without a navigation controller the new detail page is simply released and nothing opens.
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
    openHall("050307");
}

void KVLaunchSucessViewController::weixinShare(const std::string& way)
{
    KVRedPaperShareSupport::weixinShare(shareDTO(), way);
}

void KVLaunchSucessViewController::sinaWeiboShare()
{
    KVRedPaperShareSupport::sinaWeiboShare(shareDTO());
}
