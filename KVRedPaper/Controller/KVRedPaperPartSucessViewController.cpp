/*
 * Shows the outcome of a paid join and offers the next step. viewDidLoad() passes the share data
 * on and then createSubView() picks the layout from share version and outcome: version one for
 * share version 1 and for every failure, version two otherwise. The fields set by the join are
 * read while the view loads, so they must be filled in before the page is shown. The buttons then
 * either share, go back down the navigation stack or open the hall.
 */
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"

#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"

#include <cstdio>

std::shared_ptr<KVRedPaperPartSucessViewController> KVRedPaperPartSucessViewController::create()
{
    return std::shared_ptr<KVRedPaperPartSucessViewController>(new KVRedPaperPartSucessViewController());
}

// Run by KVRedPaperLaunchViewController::load() while the program starts, so the page can be found
// by its class name from then on.
void KVRedPaperPartSucessViewController::registerClass()
{
    KVPageRegistration::registerType<KVRedPaperPartSucessViewController>(
        "KVRedPaperPartSucessViewController", "CommonViewController", [] { return create(); });
}

KVRedPaperPartSucessViewController::KVRedPaperPartSucessViewController()
    : KVRedPaperSuccessPage({ "050602", "050603", "050604", "050605" }, 1)
{
}

void KVRedPaperPartSucessViewController::viewDidLoad()
{
    // Names CommonViewController directly, so a viewDidLoad() in KVRedPaperSuccessPage would not
    // run from here.
    CommonViewController::viewDidLoad();
    addHallItem();
    // Two decimals, so 12.5 becomes "12.50". Even the largest float, 39 digits plus the point and
    // two decimals, fits the buffer.
    char amount[48];
    std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(maxGetAmount));
    // Goes before createSubView(), which may open the share panel at once.
    loadShare(shareUrl, amount);
    setTitle("拼手气红包");
    setPageTitle(isSucess ? kJoinedPageName : kFailedPageName);
    createSubView();
}

void KVRedPaperPartSucessViewController::createSubView()
{
    // Stays empty for kind 0 and for a failed join; both layouts receive it in that form.
    const std::string endText
        = redPaperType != 0 && isSucess ? KVRedpaperSucessViewInfo::endTimeText(taskEndTime) : "";
    if (shareVersion() == 1 || !isSucess) {
        KVRedpaperSucessViewInfo info;
        info.isLunch = false;
        info.isSucess = isSucess;
        if (isSucess) {
            info.topImage = "repaper_launchSucess";
            info.successTitle = "任务已参与！";
            info.buttonTitle = "我也要分享";
            info.guanggaoTitle = guidanceText(redPaperType, endText);
            info.secretCode = secretCode;
            info.redPaperType = redPaperType;
            info.taskEndTime = endText;
            showSharePanel("任务已参与");
        } else {
            info.topImage = "repaper_launchFail";
            info.buttonTitle = "我也要发起";
            // Only this code on a kind other than 0 gets the too-late text. With closeTime "15" it
            // asks for payment at least 15 minutes before the end. All other failures, and kind 0
            // whatever its code, get the text about someone else paying first.
            if (redPaperType != 0 && failCode == "0256") {
                info.successTitle = "参与失败";
                info.guanggaoTitle
                    = "参与超时，请在距任务结束" + closeTime + "分钟前完成支付；资金将退回您的账户";
            } else {
                info.successTitle = "有小伙伴抢先付款成功，下次要迅速哦~";
                info.guanggaoTitle = "我们会尽快将您本次所付的资金退回您的付款账户，请及时关注退款信息！";
            }
        }
        makeVersionOne(info);
        versionOneView()->btnDetail()->setHidden(!isSucess);
        view()->addSubview(versionOneView());
        // The panel was made first but covers the page from the window.
        return;
    }
    addVersionTwo("拼手气任务已参与", endText);
}

// One button with two roles, matching the titles set in createSubView(): share after a join, start
// a task of one's own after a failure.
void KVRedPaperPartSucessViewController::invitefriend()
{
    if (isSucess) {
        redPaperClick("050606");
        showSharePanel("任务已参与");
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

// Opens nothing new: it pops a single page and so relies on the detail page lying directly below
// this one.
void KVRedPaperPartSucessViewController::gotoDetail()
{
    redPaperClick("050607");
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void KVRedPaperPartSucessViewController::gotoHallView()
{
    // On version one the joined and the failed page count the tap apart.
    openHall(isSucess ? "050601" : "050701");
}
