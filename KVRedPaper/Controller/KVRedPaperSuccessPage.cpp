/*
 * Drives a success page in either of two layouts and sends its shares on their way. loadShare
 * fills shareDTO_ and copies the share version; the click codes and share calls read both, so it
 * has to run before the user can tap anything. Taps come back through weakly held callbacks and
 * end in shareActionWithType, in the picture page or in a move through the navigation stack. The
 * share panel is a special case: it hangs in the key window instead of the page's view, so the
 * page must take it off itself.
 */
#include "KVRedPaper/Controller/KVRedPaperSuccessPage.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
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

// shareCodes holds the click codes indexed by share type, 0 to 3. shareImageFrom is handed on as
// fromWhereType of the picture page, which picks its own hall code by it.
KVRedPaperSuccessPage::KVRedPaperSuccessPage(ShareCodes shareCodes, long shareImageFrom)
    : shareCodes_(shareCodes)
    , shareImageFrom_(shareImageFrom)
{
}

KVRedPaperSuccessPage::~KVRedPaperSuccessPage()
{
    // The window would keep showing the panel after the page is gone. The member is used directly,
    // since self() can no longer give a shared pointer during destruction.
    if (shareView_)
        shareView_->removeFromSuperview();
}

std::shared_ptr<KVRedPaperSuccessPage> KVRedPaperSuccessPage::self()
{
    return std::static_pointer_cast<KVRedPaperSuccessPage>(sharedController());
}

// shareView_ is kept after the removal, so showSharePanel finds the same panel, with its texts and
// delegate, and only has to attach it again.
void KVRedPaperSuccessPage::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // The panel covers the window only over this page; the invite button puts it back.
    if (shareView_)
        shareView_->removeFromSuperview();
}

void KVRedPaperSuccessPage::loadShare(const std::string& url, const std::string& amount)
{
    // Starts from a fresh DTO, so no field of an earlier share is carried over.
    shareDTO_ = KVRedPaperShareDTO();
    shareDTO_.shareURL = url;
    shareDTO_.shareContent = "我在普路摩钱包参与了拼手气红包，最高可分得" + amount + "元,赶快一起参加吧！";
    // A copy taken once: later changes in the shared instance do not reach this page until
    // loadShare runs again.
    shareVersion_ = KVRedPaperShareVersionDTO::sharedInstance().shareVersion();
}

void KVRedPaperSuccessPage::addHallItem()
{
    using platform::gfx::Color;
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto hall = platform::ui::Button::create(platform::gfx::Rect(W - 75, 15, 60, 25));
    hall->setBackgroundColor(Color::clearColor());
    hall->setTitle("任务大厅");
    hall->setTitleColor(Color::whiteColor());
    hall->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(14));
    std::weak_ptr<KVRedPaperSuccessPage> weak = self();
    hall->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->hallItemTapped();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(hall));
}

void KVRedPaperSuccessPage::openHall(const char* versionOneCode)
{
    // The caller's code counts only in version one; other versions report the same fixed code.
    redPaperClick(shareVersion_ == 1 ? versionOneCode : "050905");
    KVRedPaperShareSupport::popToOrPush(
        navigationController(),
        [](const platform::ui::ViewController& page) {
            return dynamic_cast<const KVAssignmentHallViewController*>(&page) != nullptr;
        },
        [] { return KVAssignmentHallViewController::create(); });
}

void KVRedPaperSuccessPage::showSharePanel(const char* title)
{
    // The panel is built once. Later calls ignore title and show the first text again, and
    // redPaperType is likewise read only at the first call, so it must be set by then.
    if (shareView_) {
        KVRedPaperShareSupport::showPanel(shareView_);
        return;
    }
    auto frame = view()->frame();
    // The panel is made 440 points taller than the page's view: 667 becomes 1107.
    frame.size.height += 440;
    shareView_ = KVRedPaperShareView::initWithFrame(frame);
    shareView_->setDelegate(std::static_pointer_cast<KVRedPaperShareViewDelegate>(self()));
    shareView_->labsucess()->setText(title);
    shareView_->labshare()->setText(redPaperType != 0 ? "任务完成后记得来抢红包哦！赶快分享给小伙伴吧"
                                                      : "分享给越多小伙伴，任务越容易完成哦");
    shareView_->imageshareback()->setImage(redPaperImage("share_back"));
    KVRedPaperShareSupport::showPanel(shareView_);
}

void KVRedPaperSuccessPage::makeVersionOne(const KVRedpaperSucessViewInfo& info)
{
    const auto size = view()->bounds().size;
    // The view is created and wired here but not added to view(), unlike in addVersionTwo, which
    // adds its own.
    versionOneView_
        = KVSuccessVersionOneView::initWithFrame(platform::gfx::Rect(0, 0, size.width, size.height), info);
    std::weak_ptr<KVRedPaperSuccessPage> weak = self();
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
}

void KVRedPaperSuccessPage::addVersionTwo(const char* title, const std::string& endText)
{
    const auto size = view()->bounds().size;
    // secretCode and redPaperType are passed at creation, so both have to be set before this call.
    versionTwoView_ = KVRedPaperSuccessVersionTwoView::initWithFrame(
        platform::gfx::Rect(0, 0, size.width, size.height), title, secretCode, redPaperType, endText);
    std::weak_ptr<KVRedPaperSuccessPage> weak = self();
    // The tapped link's text is ignored; where to go is decided by redPaperType alone.
    versionTwoView_->labguanggao()->setLinkTapHandler([weak](const std::string&) {
        if (auto page = weak.lock())
            page->guidanceLinkTapped();
    });
    // The view's numbers are not the share types: 0 opens the picture page, 1 becomes type 2
    // (micro-blog) and 2 becomes type 3 (copy link). Other numbers do nothing.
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

std::string KVRedPaperSuccessPage::guidanceText(long redPaperType, const std::string& endText)
{
    // endText is used only for a non-zero type; type 0 has a fixed sentence. The same split
    // decides the target in guidanceLinkTapped, so text and target must be changed together.
    return redPaperType != 0
        ? "您的任务将在" + endText + "完成，记得到拼手气红包-我的红包-详情内参与抢红包哦，先到先得！"
        : "任务完成后可以到我的红包中领取红包！";
}

void KVRedPaperSuccessPage::guidanceLinkTapped()
{
    if (redPaperType != 0) {
        gotoDetail();
        return;
    }
    // Reported only for type 0 in version two; the detail branch above returns before it.
    if (shareVersion_ == 2)
        redPaperClick("050901");
    if (auto navigation = navigationController())
        navigation->pushViewController(KVMyRedPaperViewController::create(), true);
}

void KVRedPaperSuccessPage::shareActionWithType(long type)
{
    // Guards the index into shareCodes_ below, which has to stay within 0 to 3.
    if (type < 0 || type > 3)
        return;
    // Version two counts its micro-blog and link shares under codes of its own.
    const bool one = shareVersion_ == 1;
    // In version one each type takes its own entry of shareCodes_. Otherwise type 2 gives "050903"
    // and type 3 "050904", while 0 and 1 still use the table. Any version other than 1 counts as
    // two here.
    redPaperClick(type == 2 && !one ? "050903" : type == 3 && !one ? "050904" : shareCodes_[type]);
    if (type == 0)
        KVRedPaperShareSupport::weixinShare(shareDTO_, "WXShareSession");
    else if (type == 1)
        KVRedPaperShareSupport::weixinShare(shareDTO_, "WXShareTimeline");
    else if (type == 2)
        KVRedPaperShareSupport::sinaWeiboShare(shareDTO_);
    else
        copyUrl();
}

void KVRedPaperSuccessPage::copyUrl()
{
    // shareView_ may be null if the panel was never opened; the helper checks for that. The page
    // itself is the host for the tip about a missing link.
    KVRedPaperShareSupport::copyUrl(shareDTO_, shareView_, self());
}

void KVRedPaperSuccessPage::goToWeiXinShareImageView()
{
    // Checked before the click is reported, so a refused attempt is not counted. An empty code
    // would leave the picture page with nothing to compose from.
    if (secretCode.empty()) {
        presentSheet(sharedController(), "部分异常，此任务无法分享到微信");
        return;
    }
    redPaperClick("050902");
    auto picture = KVRedPaperShareImageViewController::create();
    // The fields are filled before the push, because the picture page reads the code as soon as
    // its view loads. It gets its own copy of the share data.
    picture->sercetCode = secretCode;
    picture->shareDTO = shareDTO_;
    picture->fromWhereType = shareImageFrom_;
    if (auto navigation = navigationController())
        navigation->pushViewController(picture, true);
}
