/*
 * Drives the page of one red packet task, from loading it to joining, opening, grabbing and
 * sharing. An appearance or a pull asks for the task record; its reply rebuilds the header and
 * then asks for page 1 of the participants, which fills the table. The title of the main button
 * decides which action a tap starts, and the outcomes of these actions lead back to the same
 * record request. Generation counters drop replies that a newer request has overtaken, actionBusy_
 * blocks a second action, and isLoadSDK_ holds back the reload while the cashier is open.
 */
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"
#include "KVRedPaper/View/KVRedPaperDetailRefreshHead.h"
#include "KVRedPaper/View/KVRedPaperDetailHeadView.h"
#include "KVRedPaper/View/KVRedPaperDetailShareView.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "KVRedPaper/View/KVRedPaperDetailTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperNetworkErrorView.h"
#include "KVRedPaper/View/KVRedPaperOpenGif.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Injection/Injector.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "Platform/Foundation/ValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Value;
using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// Formats to two decimals and converts no units. The caller divides sharedMaxAmount by 100 first,
// so 1250 becomes "12.50", while queryUserGetAmount and a row's getAmount are passed in as they
// come. Text beyond 47 characters is cut off by snprintf.
std::string detailPageYuan(double yuan)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", yuan);
    return text;
}

// Rejects words that isNullWord recognises as well as empty text, so a null that arrived as a
// string does not pass for a link, a secret code or a fail code.
bool detailPageUsable(const std::string& text)
{
    return !text.empty() && !platform::isNullWord(text);
}

// Looked up anew on each call instead of being cached; isOwnRow checks the result for null before
// using it.
std::shared_ptr<KVUserInfoProtocol> detailPageUser()
{
    return platform::Injector::defaultInjector().getObject<KVUserInfoProtocol>();
}

} // namespace

std::shared_ptr<KVRedPaperDetailViewController> KVRedPaperDetailViewController::create()
{
    return std::shared_ptr<KVRedPaperDetailViewController>(new KVRedPaperDetailViewController());
}

// The opening animation hangs in the application's window and not in this page's view, so it would
// stay on screen after the page is gone unless closegif takes it down. The countdown of the header
// is stopped for the same reason of outliving its page.
KVRedPaperDetailViewController::~KVRedPaperDetailViewController()
{
    if (tableHeadView_)
        tableHeadView_->stopNStimer();
    closegif();
}

// The cast is unchecked and relies on sharedController() returning the handle of this very object.
std::shared_ptr<KVRedPaperDetailViewController> KVRedPaperDetailViewController::self()
{
    return std::static_pointer_cast<KVRedPaperDetailViewController>(sharedController());
}

// The order of the subviews matters: the letter goes in first and the table over it, with a clear
// background and a clear header, so the letter shows through until rows scroll across it. The
// buttons on the letter are not made here; addtableHeadView adds them once a record has arrived.
void KVRedPaperDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    setPageTitle(kPageName);
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    view()->setBackgroundColor(redPaperColor("ffe7b8"));
    auto letter = redPaperImage("redpaper_letter");
    // The letter's height sets the height of the table header and of tableHeadView_, so a missing
    // image falls back to 300 to keep the layout usable; the header is then 350 high.
    const double letterHeight = letter ? letter->size().height : 300;
    const auto mode = platform::ui::Screen::mainScreen().currentModeSize();
    const long modeWidth = std::lround(mode.width);
    const long modeHeight = std::lround(mode.height);
    double x = 14;
    // Compares the pixel size of the current screen mode, not the size in points used for the
    // frames. The margin chosen here is read back from the letter's frame in placeControls.
    if (modeWidth == 640 && (modeHeight == 1136 || modeHeight == 960))
        x = 12;
    else if (modeWidth == 1242 && modeHeight == 2208)
        x = 16;
    imageLetter_ = platform::ui::ImageView::create(Rect(x, 100, W - 2 * x, letterHeight));
    imageLetter_->setImage(letter);
    imageLetter_->setUserInteractionEnabled(true);
    view()->addSubview(imageLetter_);

    tableDetail_ = platform::ui::TableView::create(Rect(0, 0, W, H - kRedPaperContentTop));
    tableDetail_->setBackgroundColor(Color::clearColor());
    tableDetail_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableDetail_->setShowsVerticalScrollIndicator(false);
    tableDetail_->setDataSource(self());
    tableDetail_->setDelegate(self());
    view()->addSubview(tableDetail_);
    const double L = letterHeight;
    auto header = platform::ui::View::create(Rect(0, 0, W, L + 50));
    header->setBackgroundColor(Color::clearColor());
    header->setUserInteractionEnabled(false);
    auto head = redPaperImage("redepaper_head");
    const double headHeight = head ? head->size().height : 0;
    // Puts the image flush with the bottom of the header. With a letter of 300 and an image of 120
    // it starts at 230 and ends at 350, the header's height.
    auto headImage = platform::ui::ImageView::create(Rect(0, L - headHeight + 50, W, headHeight));
    headImage->setImage(head);
    header->addSubview(headImage);
    // Starts at the header's bottom edge, so it and the label below it reach down over the first
    // row. Row 0 is 10 points taller than the others and shifts its content down by as much.
    auto line = platform::ui::ImageView::create(Rect(0, L + 50, W, 30));
    line->setImage(redPaperImage("redpaper_detailline"));
    line->setContentMode(platform::ui::ContentMode::Center);
    header->addSubview(line);
    labLookMyFriend_ = platform::ui::Label::create(Rect((W - 100) / 2, L + 56, 100, 15));
    labLookMyFriend_->setTextColor(redPaperColor("ffe0a1"));
    labLookMyFriend_->setFont(Font::systemFontOfSize(12));
    labLookMyFriend_->setTextAlignment(platform::gfx::TextAlignment::Center);
    header->addSubview(labLookMyFriend_);
    tableDetail_->setTableHeaderView(header);
    {
        // The page owns the refresh header and footer, and they keep these blocks; a strong
        // capture would form a cycle and keep the page alive for good.
        std::weak_ptr<KVRedPaperDetailViewController> weakPage = self();
        refreshHeader_ = KVRefreshHeader::headerWithRefreshingBlock<KVRedPaperDetailRefreshHead>([weakPage] {
            if (auto page = weakPage.lock())
                page->refreshView();
        });
        refreshHeader_->attachToScrollView(tableDetail_);
        refreshFooter_
            = KVRefreshAutoStateFooter::footerWithRefreshingBlock<KVDIYRefreshAutoNormalFooter>([weakPage] {
                  if (auto page = weakPage.lock())
                      page->loadMore();
              });
        refreshFooter_->attachToScrollView(tableDetail_);
    }

    rightBarBtn_ = platform::ui::Button::create(Rect(W - 60, 17, 40, 25));
    rightBarBtn_->setTitle("分享");
    rightBarBtn_->setTitleColor(Color::whiteColor());
    rightBarBtn_->titleLabel()->setFont(Font::systemFontOfSize(15));
    rightBarBtn_->setBackgroundColor(Color::clearColor());
    // Stays hidden until updateViewData receives a usable share link.
    rightBarBtn_->setHidden(true);
    std::weak_ptr<KVRedPaperDetailViewController> weak = self();
    rightBarBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->gotoshare();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(rightBarBtn_));
}

void KVRedPaperDetailViewController::gotoshare()
{
    redPaperClick("050501");
    if (!detailPageUsable(strshareUrl_))
        return;
    // Starts from an empty object so that nothing from an earlier share carries over. It is kept
    // as a member because goToWeiXinShareImageView passes it on later, after the user has picked
    // that way of sharing.
    shareDTO_ = KVRedPaperShareDTO();
    // Someone who has opened a packet shares a link to their own result: the base link, a slash
    // and the sub-task number, so "L" and "S1" give "L/S1". Others share the bare link, with the
    // highest possible amount in the text.
    if (isMeOpenRedPaper_) {
        shareDTO_.shareURL = strshareUrl_ + "/" + mySubTaskOrderNo_;
        shareDTO_.shareContent = "我在普路摩拼手气红包分得了" + myOpenMoney_ + "元，手气爆棚，不服来战！";
    } else {
        shareDTO_.shareURL = strshareUrl_;
        shareDTO_.shareContent
            = "我在普路摩钱包参与了拼手气红包，最高可分得" + maxGetAmount_ + "元,赶快一起参加吧！";
    }
    std::weak_ptr<KVRedPaperDetailViewController> weak = self();
    shareView_ = KVRedPaperDetailShareView::initWithShareDTO(shareDTO_, [weak] {
        if (auto page = weak.lock())
            page->goToWeiXinShareImageView();
    });
    shareView_->showShareWayChooseView();
}

namespace {

// Finds the page by identity instead of taking the second from the top, since result or protocol
// pages may have been pushed above it. In a stack of A, B and this page it returns B. The loop
// starts at 1 because the root has nothing beneath it; a root page, or one outside a navigation
// controller, yields null.
std::shared_ptr<platform::ui::ViewController> detailPageBeneath(const platform::ui::ViewController& page)
{
    auto navigation = page.navigationController();
    if (!navigation)
        return nullptr;
    const auto stack = navigation->viewControllers();
    for (std::size_t i = 1; i < stack.size(); ++i)
        if (stack[i].get() == &page)
            return stack[i - 1];
    return nullptr;
}

} // namespace

// Does nothing unless the page directly beneath is the hall: the dynamic cast of another type, or
// of null, gives null. That lets callers use this and the next method together without knowing
// where the user came from.
void KVRedPaperDetailViewController::setHallIsNeedRefresh()
{
    if (auto hall = std::dynamic_pointer_cast<KVAssignmentHallViewController>(detailPageBeneath(*this)))
        hall->setIsHallNeedRefresh(true);
}

void KVRedPaperDetailViewController::setMyRedPaperIsNeadRefresh()
{
    if (auto history = std::dynamic_pointer_cast<KVMyRedPaperViewController>(detailPageBeneath(*this)))
        history->setIsNeadRefresh(true);
}

// Depends on gotoshare having filled shareDTO_, which it does before handing out the callback that
// leads here. The secret code comes from the latest task record, and without a usable one the user
// gets a tip instead of the picture page.
void KVRedPaperDetailViewController::goToWeiXinShareImageView()
{
    redPaperClick("050902");
    if (!detailPageUsable(secretCode_)) {
        showTip("部分异常，此任务无法分享到微信");
        return;
    }
    auto picture = KVRedPaperShareImageViewController::create();
    picture->sercetCode = secretCode_;
    picture->shareDTO = shareDTO_;
    picture->fromWhereType = 2;
    if (auto navigation = navigationController())
        navigation->pushViewController(picture, true);
}

void KVRedPaperDetailViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Back from the cashier: its answer reloads.
    if (isLoadSDK_)
        return;
    // A successful record reply leaves this overlay up, because the list request follows it; the
    // list reply takes it down. A failed or empty record reply removes it itself.
    displayImageGifOverFlowView(sharedController());
    requestTaskDetailByOrderNo();
    // The bar belongs to the navigation controller and is shared by its pages, so its look is set
    // again on each reloading appearance and not just once in viewDidLoad.
    if (auto navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar->setBackgroundImage(imageWithColor(redPaperColor("f15641"), { 4, 4 }));
        bar->setTranslucent(false);
    }
}

// Keeps the countdown from ticking on behind another page. Record replies build a new header, so a
// stopped one does not need to be resumed.
void KVRedPaperDetailViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    if (tableHeadView_ && tableHeadView_->hasTimer())
        tableHeadView_->stopNStimer();
}

// Empty text shows nothing, which is how didFailLoadSDKWithError stays silent when it has no
// message.
void KVRedPaperDetailViewController::showTip(const std::string& text)
{
    if (!text.empty())
        presentWindowSheet(text, platform::ui::Screen::mainScreen().bounds().size.height / 2);
}

// Serves both pull-to-refresh and the callback given to tableHeadView_. That header is null until
// the first record arrives, hence the check.
void KVRedPaperDetailViewController::refreshView()
{
    if (tableHeadView_)
        tableHeadView_->loadingView()->startAnimating();
    currentPage_ = 1;
    requestTaskDetailByOrderNo();
}

void KVRedPaperDetailViewController::requestTaskDetailByOrderNo()
{
    // Numbers the request so that just the newest reply counts. If requests 5 and 6 are both under
    // way, the reply to 5 finds the counter at 6 and returns without touching the page.
    const long generation = ++detailGeneration_;
    // The callbacks hold the page strongly, so it stays alive while the service keeps them for a
    // pending reply.
    auto page = self();
    KVRedPaperService::requestTaskOrderDetailByTaskOrderNo(
        strTaskOrderNo_,
        [page, generation](const std::shared_ptr<KVRedPaperDetailDTO>& record) {
            if (generation != page->detailGeneration_)
                return;
            if (page->networkErrorView_ && page->networkErrorView_->superview())
                page->networkErrorView_->removeFromSuperview();
            if (!record) {
                removeImageGifOverFlowView(page);
                page->showTip(kServerBusyTip);
                return;
            }
            // Must be stored before updateViewData, which dereferences it without a check. The
            // nowTime_ set next is sent along with the list request.
            page->redPaperDetailDTO_ = record;
            page->nowTime_ = record->nowTime;
            page->closeTime_ = record->closeTime;
            page->updateViewData();
            // A load-more may have advanced the page number since the request went out; the new
            // record starts the list over, and a reply for page 1 replaces the old rows.
            page->currentPage_ = 1;
            page->requestTaskDetailListByOrderNo();
            // Relies on updateViewData having just built tableHeadView_, so this line cannot move
            // ahead of it.
            page->tableHeadView_->btnletterhead()->setHidden(false);
        },
        [page, generation](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (generation != page->detailGeneration_)
                return;
            page->refreshHeader_->endRefreshing();
            if (page->tableHeadView_) {
                // The controls are hidden one by one because placeControls has moved them out of
                // tableHeadView_ into the page or the letter, where hiding the header would not
                // reach them.
                page->tableHeadView_->loadingView()->stopAnimating();
                for (const auto& control : std::initializer_list<std::shared_ptr<platform::ui::View>> {
                         page->tableHeadView_->btnletterhead(), page->tableHeadView_->btnletterTimeHead(),
                         page->tableHeadView_->labAgree(), page->tableHeadView_->btnxieyi(),
                         page->tableHeadView_->btnagree() })
                    control->setHidden(true);
            }
            // Built on the first failure and reused afterwards. Its retry block holds the page
            // weakly because the page owns the view.
            if (!page->networkErrorView_) {
                std::weak_ptr<KVRedPaperDetailViewController> weak = page;
                const auto size = page->view()->bounds().size;
                page->networkErrorView_
                    = KVRedPaperNetworkErrorView::initWithFrame(Rect(0, 0, size.width, size.height), [weak] {
                          if (auto again = weak.lock()) {
                              displayImageGifOverFlowView(again);
                              again->requestTaskDetailByOrderNo();
                          }
                      });
            }
            if (!page->networkErrorView_->superview())
                page->view()->addSubview(page->networkErrorView_);
            // placeControls may have added buttons to the same parent since the error view was
            // inserted, so it is raised again to cover them.
            page->view()->bringSubviewToFront(page->networkErrorView_);
            removeImageGifOverFlowView(page);
            page->showTip(message.value_or(kServerBusyTip));
        });
}

// Needs a record in redPaperDetailDTO_. It replaces both header views outright instead of updating
// them, then derives the flags and texts that gotoshare and the table cells read, which is why it
// has to run before the list is requested and drawn.
void KVRedPaperDetailViewController::updateViewData()
{
    const auto& dto = *redPaperDetailDTO_;
    if (detailHeadView_)
        detailHeadView_->removeFromSuperview();
    detailHeadView_
        = KVRedPaperDetailHeadView::initWithFrame(Rect(0, 0, view()->bounds().size.width, 100), dto);
    view()->insertSubview(detailHeadView_, 0);
    // A join still unsettled keeps offering its query again, whatever reload comes in meanwhile.
    addtableHeadView(queryAgainShown_);
    // A reply without a usable link leaves the link and the button as an earlier reply set them.
    if (detailPageUsable(dto.shareUrl)) {
        strshareUrl_ = dto.shareUrl;
        rightBarBtn_->setHidden(false);
    }
    secretCode_ = dto.secretCode;
    // sharedMaxAmount counts hundredths of a yuan: 8888 becomes "88.88".
    maxGetAmount_ = detailPageYuan(dto.sharedMaxAmount / 100.0);
    if (dto.status == "111" || dto.status == "113") {
        labLookMyFriend_->setText("看看小伙伴的手气");
        // Both flags are cleared before the cases below, so the result of an earlier reply does
        // not linger. If the viewer took part but has none of the four listed sub-task states,
        // they stay false and the cells hide the amounts.
        isShowAllAmountlabel_ = false;
        isMeOpenRedPaper_ = false;
        const std::string& sub = dto.queryUserSubTaskStatus;
        if (dto.queryUserIsPartake == "0") {
            isShowAllAmountlabel_ = true;
        } else if (sub == "13" || sub == "15" || sub == "16" || sub == "98") {
            isMeOpenRedPaper_ = true;
            // Used without division, unlike sharedMaxAmount above.
            myOpenMoney_ = detailPageYuan(dto.queryUserGetAmount);
            isShowAllAmountlabel_ = true;
            mySubTaskOrderNo_ = dto.queryUserSubTaskOrderNo;
        }
    } else {
        labLookMyFriend_->setText("看看有哪些小伙伴");
    }
    // Replaces the label text chosen above for this packet type. Until the end time the label
    // counts participants; after it, it tells how fast the packets went.
    if (dto.hbType == "2") {
        char text[96];
        const long seconds = dto.redPaperGrapTime;
        // After the end the time picks the wording: 45 gives 45 seconds, 60 gives 1 minute, 150
        // gives 2 minutes because integer division drops the rest, and 86400 or more gives the
        // fixed 24-hour text. Zero seconds, or a viewer in sub-task state "11", gets the plain
        // heading without a time.
        if (dto.taskEndTime >= dto.currentTime)
            std::snprintf(text, sizeof text, "%.0f个小伙伴已参与", static_cast<double>(dto.participatedNum));
        else if (seconds == 0 || dto.queryUserSubTaskStatus == "11")
            std::snprintf(text, sizeof text, "已抢到的小伙伴");
        else if (seconds <= 59)
            std::snprintf(text, sizeof text, "%s个红包，%ld秒已抢完", dto.redPaperNum.c_str(), seconds);
        else if (seconds < 86400)
            std::snprintf(
                text, sizeof text, "%s个红包，%ld分钟已抢完", dto.redPaperNum.c_str(), seconds / 60);
        else
            std::snprintf(text, sizeof text, "%s个红包，24小时已抢完", dto.redPaperNum.c_str());
        labLookMyFriend_->setText(text);
        labLookMyFriend_->setAdjustsFontSizeToFitWidth(true);
    }
}

void KVRedPaperDetailViewController::requestTaskDetailListByOrderNo()
{
    // Counted apart from the record requests, so a new list request overtakes older list replies
    // without affecting a record still on its way.
    const long generation = ++listGeneration_;
    // Captured because currentPage_ can change before the reply comes; the reply has to be judged
    // by the page that was really asked for.
    const long pageAsked = currentPage_;
    auto page = self();
    const long total = redPaperDetailDTO_ ? static_cast<long>(redPaperDetailDTO_->participatedNum) : 0;
    KVRedPaperService::requestTaskOrderDetailListByTaskOrderNo(
        strTaskOrderNo_, currentPage_, total, nowTime_,
        [page, generation, pageAsked](const std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>>& rows,
            const Value& nowTime, long totalCount) {
            if (generation != page->listGeneration_)
                return;
            removeImageGifOverFlowView(page);
            // Each reply's server time replaces the stored one and goes out with the next page
            // request. A value that is not a string is turned into its description.
            page->nowTime_ = nowTime.isString() ? nowTime.string() : nowTime.description();
            // Page 1 replaces the rows and later pages append. The old rows stay visible until the
            // new ones are here, so a failed reload does not empty the table.
            if (pageAsked == 1)
                page->list_.clear();
            page->list_.insert(page->list_.end(), rows.begin(), rows.end());
            page->tableDetail_->reloadData();
            page->refreshFooter_->setNeedsLayout();
            // All loaded: the footer stays quiet until a reload starts over.
            if (totalCount >= 1 && static_cast<long>(page->list_.size()) >= totalCount)
                page->refreshFooter_->endRefreshingWithNoMoreData();
            else {
                // Also reached when totalCount is 0, so an empty list leaves the footer able to
                // ask again. With a total of 23, it is reached at 20 rows and no longer at 23.
                page->refreshFooter_->endRefreshing();
                page->refreshFooter_->resetNoMoreData();
            }
            page->refreshHeader_->endRefreshing();
            if (page->tableHeadView_)
                page->tableHeadView_->loadingView()->stopAnimating();
        },
        [page, generation](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (generation != page->listGeneration_)
                return;
            // The page that failed is asked again next time.
            if (page->currentPage_ > 1)
                --page->currentPage_;
            // The request may have come from a pull or from the footer, so both indicators are
            // ended; otherwise the one that started it would keep spinning.
            page->refreshHeader_->endRefreshing();
            page->refreshFooter_->endRefreshing();
            if (page->tableHeadView_)
                page->tableHeadView_->loadingView()->stopAnimating();
            removeImageGifOverFlowView(page);
            page->showTip(message.value_or(kServerBusyTip));
        });
}

void KVRedPaperDetailViewController::loadMore()
{
    // Advanced before the call because the request reads currentPage_. If page 3 fails, the
    // failure handler steps back to 2, and the next attempt asks for 3 again.
    ++currentPage_;
    requestTaskDetailListByOrderNo();
}

// Builds the letter's content anew for the current record, or with a null record when a join is
// still unsettled. The choice is remembered in queryAgainShown_, so the rebuild after a reload
// repeats it until someone passes false.
void KVRedPaperDetailViewController::addtableHeadView(bool withoutRecord)
{
    queryAgainShown_ = withoutRecord;
    if (tableHeadView_) {
        // The old countdown stops before its header goes.
        tableHeadView_->stopNStimer();
        // These controls no longer sit inside the header once placeControls has run, so removing
        // the header alone would leave the old buttons on the page beside the new ones.
        for (const auto& control : std::initializer_list<std::shared_ptr<platform::ui::View>> {
                 tableHeadView_->btnletterhead(), tableHeadView_->btnletterTimeHead(),
                 tableHeadView_->labAgree(), tableHeadView_->btnxieyi(), tableHeadView_->btnagree() })
            control->removeFromSuperview();
        tableHeadView_->removeFromSuperview();
    }
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    std::weak_ptr<KVRedPaperDetailViewController> weak = self();
    tableHeadView_
        = KVRedPaperDetailTableHeadView::initWithFrame(Rect(0, 0, W, imageLetter_->frame().size.height),
            withoutRecord ? nullptr : redPaperDetailDTO_, [weak] {
                if (auto page = weak.lock())
                    page->refreshView();
            });
    const unsigned tap = platform::ui::ControlEventTouchUpInside;
    // Wraps a member function so that the button holds the page weakly; a tap after the page is
    // gone does nothing.
    auto on = [weak](void (KVRedPaperDetailViewController::*action)()) {
        return [weak, action](platform::ui::Control&) {
            if (auto page = weak.lock())
                ((*page).*action)();
        };
    };
    tableHeadView_->btnletterhead()->addAction(on(&KVRedPaperDetailViewController::mainButtonTapped), tap);
    tableHeadView_->btnletterTimeHead()->addAction(
        on(&KVRedPaperDetailViewController::grabButtonTapped), tap);
    tableHeadView_->btnagree()->addAction(on(&KVRedPaperDetailViewController::detailclickagree), tap);
    tableHeadView_->btnxieyi()->addAction(
        [weak](platform::ui::Control&) {
            auto page = weak.lock();
            if (page && page->navigationController())
                page->navigationController()->pushViewController(
                    KVRedPaperProtocolViewViewController::create(), true);
        },
        tap);
    // The new controls are still where the header put them. Placing them at the table's present
    // offset matters because a reload can happen while the list is scrolled.
    imageLetter_->addSubview(tableHeadView_);
    placeControls(tableDetail_->contentOffset().y);
}

// Moves the buttons between the page, where they lie above the table and can be tapped, and the
// letter, where rows scroll over them. Both sets of coordinates name the same spot on screen, so
// nothing jumps. With a width of 375 and a margin of 14, the main button is at (47, 206) in the
// page and at (33, 106) in the letter, whose origin is (14, 100).
void KVRedPaperDetailViewController::placeControls(double Y)
{
    if (!tableHeadView_)
        return;
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    const double x = imageLetter_->frame().origin.x;
    auto main = tableHeadView_->btnletterhead();
    auto grab = tableHeadView_->btnletterTimeHead();
    // The current width selects one of two sizes, and both results select themselves again: 100 is
    // over 60 and stays 100, 50 stays 50. Repeated calls during scrolling therefore keep the size
    // stable.
    const double grabSide = grab->frame().size.width > 60 ? 100 : 50;
    // Above the table until it scrolls over them; then into the letter, under the scrolled rows.
    if (Y <= 25) {
        view()->addSubview(main);
        main->setFrame(Rect(47, 206, W - 95, 50));
        view()->addSubview(grab);
        grab->setFrame(Rect(W / 2 - 50, 206, grabSide, grabSide));
    } else {
        imageLetter_->addSubview(main);
        main->setFrame(Rect(47 - x, 106, W - 95, 50));
        imageLetter_->addSubview(grab);
        grab->setFrame(Rect(W / 2 - 50 - x, 106, grabSide, grabSide));
    }
    // The agreement line sits lower than the buttons but switches earlier, at 0 instead of 25: at
    // an offset of 10 the buttons are still in the page while this line is already in the letter.
    // The 258 and 158 differ by the letter's top of 100.
    auto host = Y <= 0 ? view() : std::static_pointer_cast<platform::ui::View>(imageLetter_);
    const double shift = Y <= 0 ? 0 : x;
    const double y = Y <= 0 ? 258 : 158;
    host->addSubview(tableHeadView_->labAgree());
    tableHeadView_->labAgree()->setFrame(Rect(W / 2 - 90 - shift, y, 60, 30));
    host->addSubview(tableHeadView_->btnxieyi());
    tableHeadView_->btnxieyi()->setFrame(Rect(W / 2 - 35 - shift, y, 180, 30));
    host->addSubview(tableHeadView_->btnagree());
    tableHeadView_->btnagree()->setFrame(Rect(W / 2 - 120 - shift, y, 30, 30));
}

// Runs for each scroll step, so it just repositions existing controls. The address check ignores
// other scroll views that report to this delegate.
void KVRedPaperDetailViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    if (&scrollView == tableDetail_.get())
        placeControls(scrollView.contentOffset().y);
}

long KVRedPaperDetailViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long KVRedPaperDetailViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    // Fills the page with at least six rows: two participants give two real rows and four blank
    // ones. Code that maps a row to list_ must therefore check the index first.
    return std::max<long>(static_cast<long>(list_.size()), 6);
}

std::optional<double> KVRedPaperDetailViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // The extra 10 points of row 0 must agree with the frames set in cellForRowAtIndexPath.
    return indexPath.row == 0 ? 80 : 70;
}

bool KVRedPaperDetailViewController::isOwnRow(const KVRedPaperDetailListInfoDTO& row) const
{
    // Only compared, never shown or logged.
    const auto user = detailPageUser();
    // Without the check for empty text, a row lacking a user number would match an account whose
    // number or login id is empty too, and be marked as the viewer's own.
    if (!user || row.userNo.empty())
        return false;
    return row.userNo == user->getQavAccoutNO() || row.userNo == user->getLoginId();
}

// Cells are reused, so what an earlier row set has to be set again or cleared on each path. The
// name is sized first, then the own-row marker is placed beside it, then the crown beside that;
// each step reads the frame left by the one before.
std::shared_ptr<platform::ui::TableViewCell> KVRedPaperDetailViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto cell = std::dynamic_pointer_cast<KVRedPaperDetailTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(KVRedPaperDetailTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = KVRedPaperDetailTableViewCell::create(W);
    const long index = indexPath.row;
    const bool first = index == 0;
    cell->imageback()->setFrame(Rect(0, 0, W, first ? 80 : 70));
    cell->viewback()->setFrame(Rect(0, first ? 10 : 0, W, 70));
    // Hidden from the start, so a reused cell does not carry a crown into a row that skips the
    // block at the end.
    cell->imageCrown()->setHidden(true);
    cell->imageBest()->setHidden(true);
    // Filler rows that bring a short list up to six: they are blanked and returned before list_ is
    // indexed.
    if (index >= static_cast<long>(list_.size())) {
        cell->labNum()->setText("");
        cell->labMoney()->setText("");
        cell->labTime()->setText("");
        cell->imageHead()->setImage(nullptr);
        cell->labline()->setHidden(true);
        cell->imageMe()->setHidden(true);
        cell->setBackgroundColor(Color::blackColor());
        return cell;
    }
    cell->setBackgroundColor(Color::clearColor());
    const auto& row = *list_[static_cast<std::size_t>(index)];
    const auto& dto = *redPaperDetailDTO_;
    cell->labNum()->setText(row.userAlias);
    // Shrinks the label to its text, because the marker and the crown are placed from its right
    // edge.
    cell->labNum()->sizeToFit();
    if (!isShowAllAmountlabel_) {
        cell->labMoney()->setHidden(true);
    } else {
        // Even where amounts may be shown, this row's stays hidden while the task is in state
        // "111" and the row in state "11".
        cell->labMoney()->setHidden(dto.status == "111" && row.subTaskStatus == "11");
        cell->labMoney()->setText(detailPageYuan(row.getAmount) + "元");
    }
    cell->labTime()->setText(row.payedTime);
    // Cycles through ten pictures by position: row 0 gets number 1, row 9 number 10, and row 10
    // number 1 again. The picture belongs to the place in the list, not to the participant.
    cell->imageHead()->setImage(redPaperImage("redpaper_photo" + std::to_string(index % 10 + 1)));
    cell->labline()->setHidden(false);
    const bool own = isOwnRow(row);
    cell->imageMe()->setHidden(!own);
    if (own)
        cell->imageMe()->setFrame(Rect(cell->labNum()->frame().maxX() + 10, 20, 10, 20));
    // Comes after the amount was set because a fail code overrides it, showing the label even
    // where amounts are hidden. Code "0207" has its own wording; others show dashes.
    if (detailPageUsable(row.failCode)) {
        cell->labMoney()->setHidden(false);
        cell->labMoney()->setText(row.failCode == "0207" ? "手慢无" : "--");
    }
    // The value "0" is the one that singles out the best row here, so an empty field leaves the
    // row unmarked.
    if (row.isBest == "0") {
        const bool people = dto.hbType == "1";
        // Type "1" is complete when as many have opened as there are people, other types when the
        // number of packets is reached; the latter arrives as text and is parsed first.
        const bool allOpened = people ? dto.openedPersonNum == static_cast<long>(dto.personNum)
                                      : dto.openedPersonNum == platform::Text::intValue(dto.redPaperNum);
        bool mark = false;
        // Once everything is opened, type "1" marks the best row for each viewer, while other
        // types withhold it from a viewer in state "11" or "14". Before that, just the viewer's
        // own row can be marked, and only in state "13" or "15". With 3 of 5 opened, another
        // participant's best row stays plain.
        if (allOpened)
            mark = people || (dto.queryUserSubTaskStatus != "11" && dto.queryUserSubTaskStatus != "14");
        else
            mark = own && (row.subTaskStatus == "13" || row.subTaskStatus == "15");
        if (allOpened || mark) {
            // Leaves room for the own-row marker. If the name ends at 100, the marker spans 110 to
            // 120 and the crown goes to 145; in a row without a marker it goes to 120.
            const double X = own ? cell->imageMe()->frame().maxX() + 25 : cell->labNum()->frame().maxX() + 20;
            cell->imageCrown()->setFrame(Rect(X, 20, 20, 20));
            cell->imageBest()->setFrame(Rect(X, 20, 20, 20));
        }
        cell->imageCrown()->setHidden(!mark);
        cell->imageBest()->setHidden(!mark);
    }
    return cell;
}

void KVRedPaperDetailViewController::mainButtonTapped()
{
    if (!tableHeadView_ || actionBusy_)
        return;
    // The button's title doubles as its state, so these strings must match the titles the header
    // view sets, character for character. A title not listed here makes the tap do nothing.
    const std::string title = tableHeadView_->btnletterhead()->currentTitle();
    if (title == "戳我参与") {
        redPaperClick("050502");
        partake();
    } else if (title == "戳我拆红包") {
        redPaperClick("050503");
        openOrGrab(false);
    } else if (title == "我也要发起") {
        if (auto navigation = navigationController())
            navigation->pushViewController(KVRedpaperMyLaunchViewController::create(), true);
    } else if (title == "再次查询") {
        // circleNum_ is not reset on this path. Once the limit has been passed, a tap sends one
        // query, and an unsettled answer brings this button straight back.
        displayImageGifOverFlowView(sharedController());
        requestcreateDetailPartStatue();
    }
}

void KVRedPaperDetailViewController::grabButtonTapped()
{
    // With another title on the button, the tap is ignored.
    if (!tableHeadView_ || actionBusy_ || tableHeadView_->btnletterTimeHead()->currentTitle() != "抢红包")
        return;
    openOrGrab(true);
}

// A selected box means consent withdrawn: selecting it disables and pales the main button, and
// clearing it restores both. The grab button is not affected.
void KVRedPaperDetailViewController::detailclickagree()
{
    auto box = tableHeadView_->btnagree();
    auto main = tableHeadView_->btnletterhead();
    if (box->isSelected()) {
        box->setSelected(false);
        main->setEnabled(true);
        main->setBackgroundImage(redPaperImage("repaper_redbtnback"));
        main->setTitleColor(redPaperColor("ffe7b8"));
    } else {
        box->setSelected(true);
        main->setEnabled(false);
        main->setBackgroundImage(imageWithColor(redPaperColor("f29d91"), { 4, 4 }));
        main->setTitleColor(Color::whiteColor());
    }
}

void KVRedPaperDetailViewController::partake()
{
    // Stays set beyond the reply when the cashier opens; the delegate callbacks for finish,
    // failure and cancel release it. The paths that do not reach the cashier clear it themselves.
    actionBusy_ = true;
    displayImageGifOverFlowView(sharedController());
    auto page = self();
    KVRedPaperService::requestPartakeTaskWithTaskOrderNo(
        strTaskOrderNo_,
        [page](const Value& data) {
            removeImageGifOverFlowView(page);
            // Kept for requestcreateDetailPartStatue, which asks for the outcome by this number
            // after the payment.
            page->strSubTaskOrderNo_ = platform::stringOnly(data, "subTaskOrderNo");
            const Value& payInfo = data["subTaskPayInfo"];
            // Without an order string there is nothing to hand to the cashier, so no delegate
            // callback would come to release actionBusy_; it is released here.
            if (!payInfo.isDictionary() || !payInfo["orderInfo"].isString()) {
                page->actionBusy_ = false;
                page->showTip(kServerBusyTip);
                return;
            }
            KVMPayRequest request;
            request.setOrderType(0);
            request.setOrderString(payInfo["orderInfo"].string());
            request.setMerchantAppId(std::string(KVRedPaperService::kMerchantNo));
            request.setShowCashierType(1);
            // Set before the order is submitted, so that a callback or an appearance triggered by
            // the cashier already finds it and viewWillAppear skips its reload.
            page->isLoadSDK_ = true;
            VAZUdoVAD::submitOrderRequest(request, std::static_pointer_cast<VAZUdoVADDelegate>(page));
            // The hall is marked as soon as the order is submitted, whatever the payment brings.
            page->setHallIsNeedRefresh();
        },
        [page](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            page->actionBusy_ = false;
            removeImageGifOverFlowView(page);
            // A code means the server answered, and one other than "0000" may mean that the task
            // has changed, so the record is loaded again. Without a code there is just the tip.
            if (code && *code != "0000")
                page->requestTaskDetailByOrderNo();
            page->showTip(message.value_or(kServerBusyTip));
            if (code)
                page->setHallIsNeedRefresh();
        });
}

// The result object is ignored; whether the join counts is asked from the server. The record and
// the status are requested side by side and may answer in either order, which queryAgainShown_ is
// there to bridge. Resetting circleNum_ gives the new payment its full number of queries.
void KVRedPaperDetailViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>&)
{
    isLoadSDK_ = false;
    actionBusy_ = false;
    circleNum_ = 0;
    requestTaskDetailByOrderNo();
    requestcreateDetailPartStatue();
}

void KVRedPaperDetailViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    isLoadSDK_ = false;
    actionBusy_ = false;
    requestTaskDetailByOrderNo();
    showTip(message.value_or(""));
}

// A cancelled payment releases the two flags and requests nothing, so the page stays as it was.
void KVRedPaperDetailViewController::didCanceSDKPayment()
{
    isLoadSDK_ = false;
    actionBusy_ = false;
}

// Repeats itself from its own reply until the status is "11" or "12" or the limit is passed. Those
// two open the result page, as success and as failure.
void KVRedPaperDetailViewController::requestcreateDetailPartStatue()
{
    auto page = self();
    KVRedPaperService::requestPartStatusWithSubTaskOrderNo(
        strSubTaskOrderNo_,
        [page](const Value& data) {
            const std::string status = platform::stringOnly(data, "status");
            const std::string hbType = page->redPaperDetailDTO_ ? page->redPaperDetailDTO_->hbType : "";
            // Captures data by reference, which is fine because it is used only while this
            // callback runs.
            auto text = [&](const char* key) { return platform::textOrDescription(data, key); };
            if (status == "11" || status == "12") {
                // The join is settled, so the header with the record comes back before the result
                // page covers it; this also clears queryAgainShown_.
                if (page->queryAgainShown_ && page->redPaperDetailDTO_)
                    page->addtableHeadView(false);
                auto result = KVRedPaperPartSucessViewController::create();
                result->shareUrl = text("shareUrl");
                result->isSucess = status == "11";
                if (status == "11") {
                    result->taskOrderNo = text("taskOrderNo");
                    result->secretCode = page->secretCode_;
                    // Converts hundredths to yuan: 1250 becomes 12.5.
                    result->maxGetAmount = static_cast<float>(data["maxGetAmount"].doubleValue()) / 100.0f;
                }
                // Type "1" maps to 0 and type "2" to 1; for another type, or when no record is
                // loaded, the result page keeps its own default. The end time of a success comes
                // from this reply, the closing time of a failure from the task record.
                if (hbType == "1") {
                    result->redPaperType = 0;
                } else if (hbType == "2") {
                    result->redPaperType = 1;
                    if (status == "11")
                        result->taskEndTime = text("taskEndTime");
                    else
                        result->closeTime = page->closeTime_;
                }
                if (status == "12")
                    result->failCode = text("failCode");
                if (auto navigation = page->navigationController())
                    navigation->pushViewController(result, true);
                removeImageGifOverFlowView(page);
                return;
            }
            // Checked before counting up, so the total is the limit plus two. With a limit of 3,
            // replies seen at counts 0, 1, 2 and 3 ask again, and the fifth reply, at count 4,
            // stops and offers the button for asking by hand.
            if (page->circleNum_ > kMostRepeatedQueries) {
                removeImageGifOverFlowView(page);
                page->addtableHeadView(true);
                return;
            }
            ++page->circleNum_;
            page->requestcreateDetailPartStatue();
        },
        [page](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            removeImageGifOverFlowView(page);
            // A refused query keeps the way to ask again.
            if (code)
                page->addtableHeadView(true);
            page->showTip(message.value_or(kServerBusyTip));
        });
}

// Opening and grabbing differ just in the request sent; they share both callbacks, so a change to
// the result handling affects both.
void KVRedPaperDetailViewController::openOrGrab(bool grab)
{
    actionBusy_ = true;
    displayImageGifOverFlowView(sharedController());
    auto page = self();
    auto success = [page](const Value& data) {
        page->actionBusy_ = false;
        removeImageGifOverFlowView(page);
        page->showOpening(data["getAmount"].doubleValue());
        // At most one of these two calls has an effect, depending on which page lies beneath.
        page->setMyRedPaperIsNeadRefresh();
        page->setHallIsNeedRefresh();
    };
    auto failure = [page](const std::optional<std::string>& code, const std::optional<std::string>& message) {
        page->actionBusy_ = false;
        removeImageGifOverFlowView(page);
        page->showTip(message.value_or(kServerBusyTip));
        if (code && *code != "0000")
            page->requestTaskDetailByOrderNo();
        // A refusal by the server also marks the page beneath as outdated, since its row may show
        // a state that no longer holds; a failure without a code marks nothing.
        if (code) {
            page->setMyRedPaperIsNeadRefresh();
            page->setHallIsNeedRefresh();
        }
    };
    if (grab)
        KVRedPaperService::requestGrabHongbaoWithTaskOrderNo(strTaskOrderNo_, success, failure);
    else
        KVRedPaperService::requestGrantHongbaoWithTaskOrderNo(strTaskOrderNo_, success, failure);
}

void KVRedPaperDetailViewController::showOpening(double getAmountFen)
{
    // Clears an earlier animation with its timer and recognizer first, so no more than one set
    // exists at a time.
    closegif();
    auto window = platform::ui::Application::shared().keyWindow();
    // Remembered so that closegif removes the recognizer from the window it was added to, even if
    // another window has become key by then.
    window_ = window;
    if (!window)
        return;
    const auto size = view()->bounds().size;
    char money[48];
    // The amount arrives in hundredths: 888 is shown as "8.88元".
    std::snprintf(
        money, sizeof money, "%.2f元", static_cast<double>(static_cast<float>(getAmountFen) / 100.0f));
    opengif_ = KVRedPaperOpenGif::initWithFrame(Rect(0, 0, size.width, size.height + 440), money);
    window->addSubview(opengif_);
    std::weak_ptr<KVRedPaperDetailViewController> weak = self();
    // Closable by a tap only after a second; the page reloads meanwhile.
    closableTimer_ = platform::Timer::scheduled(1.0, false, [weak](platform::Timer&) {
        auto page = weak.lock();
        // If the page or the window has gone within that second, the timer ends here without
        // adding a recognizer or asking for a reload.
        auto window = page ? page->window_.lock() : nullptr;
        if (!window)
            return;
        page->tapGr_ = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
            if (auto owner = weak.lock())
                owner->closegif();
        });
        // Lets the touch that closes the animation still be delivered to the view under the
        // finger.
        page->tapGr_->setCancelsTouchesInView(false);
        window->addGestureRecognizer(page->tapGr_);
        page->requestTaskDetailByOrderNo();
    });
}

// Runs from a tap, before a new animation and from the destructor, so each step tolerates having
// nothing to undo and a second call is harmless.
void KVRedPaperDetailViewController::closegif()
{
    // Stopped first: a timer firing after the animation is gone would put a new recognizer on the
    // window.
    if (closableTimer_)
        closableTimer_->invalidate();
    closableTimer_.reset();
    if (opengif_) {
        opengif_->setHidden(true);
        opengif_->removeFromSuperview();
        opengif_.reset();
    }
    // The window outlives the page, so the recognizer has to be taken off explicitly. The window
    // is held weakly and may be gone already, in which case dropping the reference is enough.
    if (auto window = window_.lock(); window && tapGr_)
        window->removeGestureRecognizer(tapGr_);
    tapGr_.reset();
}
