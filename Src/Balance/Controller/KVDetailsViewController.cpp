/*
 * Shows account movements in a table, filtered by a three-way segment and filled page by page.
 * Pull-to-refresh, a segment change, a tap on the error view and the first load go through
 * beginGetDetaiRequst(), the footer through loadMoreData(), and both end in request(). Its success
 * callback hands the reply to queryOrderListRequestSueccessDeal(), which updates the DTO, the
 * paging state and the footer, then reloads the table. viewDidLoad() must build header and footer
 * before the first request, as the callbacks use them unchecked.
 */
#include "Src/Balance/Controller/KVDetailsViewController.h"

#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Balance/Controller/IncomeEexpenseDetailViewController.h"
#include "Src/Balance/Model/KVBalanceService.h"
#include "Src/Balance/Model/KVPayDetailDTo.h"
#include "Src/Balance/View/PayDetailTableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/UIWebView/WebViewErrorView.h"

#include <mutex>

using namespace platform;

namespace {

gfx::Size detailsScreenSize()
{
    return ui::Screen::mainScreen().bounds().size;
}

} // namespace

// The constructor is protected, so std::make_shared cannot reach it and the object is allocated
// here.
std::shared_ptr<KVDetailsViewController> KVDetailsViewController::create()
{
    registerClass();
    return std::shared_ptr<KVDetailsViewController>(new KVDetailsViewController());
}

// Runs its body once per process however many pages are created. The factory calls create(), which
// comes back to this function, so it must not be invoked while call_once is still running.
void KVDetailsViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVDetailsViewController>(
            kClassName, "", [] { return KVDetailsViewController::create(); });
    });
}

KVDetailsViewController::KVDetailsViewController()
{
    setTitle("收支明细");
}

std::string KVDetailsViewController::trantypeOfSegment(long segment)
{
    return segment == 1 ? "1" : segment == 2 ? "-1" : "0";
}

std::string KVDetailsViewController::informationFooterText()
{
    return "更多记录请使用电脑访问" + KVLoginSettings::walletWebSiteAddress() + "查询";
}

void KVDetailsViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The DTO is a shared object that the page points to but does not own. Two pages of this class
    // alive together would work on one list.
    detailDTO_ = &KVPayDetailDTo::shareInstance();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    view()->addSubview(segmentBtn());
    view()->addSubview(myTableView());
    // The page owns the header and footer, which hold these blocks, so a strong capture would keep
    // the page alive through a cycle.
    std::weak_ptr<KVDetailsViewController> weak
        = std::static_pointer_cast<KVDetailsViewController>(sharedController());
    header_ = KVRefreshHeader::headerWithRefreshingBlock<KVCommonfreshHeader>([weak] {
        if (auto page = weak.lock())
            page->beginGetDetaiRequst();
    });
    // Uses the member directly, so myTableView() must already have created the table, as the
    // addSubview() call above does.
    header_->attachToScrollView(myTableView_);
    footer_ = KVRefreshAutoStateFooter::footerWithRefreshingBlock<KVRefreshAutoStateFooter>([weak] {
        if (auto page = weak.lock())
            page->loadMoreData();
    });
    footer_->setTitle(std::string("加载更多"), KVRefreshAutoStateFooter::Idle);
    footer_->setTitle(std::string("加载中"), KVRefreshAutoStateFooter::Refreshing);
    footer_->stateLabel()->setFont(gfx::Font::systemFontOfSize(14));
    footer_->stateLabel()->setTextColor(gfx::Color::fromHex(0xCCCCCC));
    footer_->stateLabel()->setHidden(true);
    footer_->attachToScrollView(myTableView_);
    trantype_ = "0";
    beginGetDetaiRequst();
}

void KVDetailsViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户余额-收支明细-收支明细");
    CommonViewController::viewDidAppear(animated);
}

const std::shared_ptr<ui::SegmentedControl>& KVDetailsViewController::segmentBtn()
{
    if (!segmentBtn_) {
        segmentBtn_ = ui::SegmentedControl::create(std::vector<std::string> { "全部", "收入", "支出" });
        segmentBtn_->setFrame({ { 5, 74 }, { detailsScreenSize().width - 10, 35 } });
        segmentBtn_->setSelectedSegmentIndex(0);
        std::weak_ptr<KVDetailsViewController> weak
            = std::static_pointer_cast<KVDetailsViewController>(sharedController());
        segmentBtn_->addAction(
            [weak](ui::Control& control) {
                if (auto page = weak.lock())
                    page->changeBtn(static_cast<ui::SegmentedControl&>(control).selectedSegmentIndex());
            },
            ui::ControlEventValueChanged);
    }
    return segmentBtn_;
}

const std::shared_ptr<ui::TableView>& KVDetailsViewController::myTableView()
{
    if (!myTableView_) {
        // The top is the segment's top 74, its height 35 and a gap of 10, so 119. On a screen 568
        // high the table is 448 tall and ends at 567.
        myTableView_ = ui::TableView::create(
            { { 0, 74 + 35 + 10 }, { detailsScreenSize().width, detailsScreenSize().height - 120 } });
        myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
        myTableView_->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
        myTableView_->setBackgroundColor(gfx::Color::clearColor());
        myTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(sharedPage()));
        myTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(sharedPage()));
    }
    return myTableView_;
}

const std::shared_ptr<ui::View>& KVDetailsViewController::noOrderView()
{
    if (!noOrderView_) {
        const auto frame = myTableView()->frame();
        noOrderView_ = ui::View::create({ { 0, 0 }, frame.size });
        noOrderView_->setBackgroundColor(gfx::Color::whiteColor());
        auto image = gfx::Image::imageNamed("empty_order");
        // Without the image a 100 by 100 box keeps the layout defined, and the label below then
        // starts at 100 + 100 + 15 = 215.
        const gfx::Size size = image ? image->size() : gfx::Size { 100, 100 };
        auto picture = ui::ImageView::create({ { (frame.size.width - size.width) / 2, 100 }, size });
        picture->setImage(image);
        noOrderView_->addSubview(picture);
        auto label = ui::Label::create({ { 0, 100 + size.height + 15 }, { frame.size.width, 20 } });
        label->setText("近90天暂无记录");
        label->setFont(gfx::Font::systemFontOfSize(15));
        label->setTextColor(gfx::Color::colorWithWhite(0.4));
        label->setTextAlignment(gfx::TextAlignment::Center);
        noOrderView_->addSubview(label);
    }
    return noOrderView_;
}

const std::shared_ptr<ui::View>& KVDetailsViewController::tableFooterView()
{
    if (!tableFooterView_) {
        const double w = detailsScreenSize().width;
        tableFooterView_ = ui::View::create({ { 0, 0 }, { w, 30 } });
        tableFooterView_->setBackgroundColor(gfx::Color::clearColor());
        auto label = ui::Label::create({ { 5, 5 }, { w - 10, 20 } });
        label->setText(informationFooterText());
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextColor(gfx::Color::fromHex(0xCCCCCC));
        label->setTextAlignment(gfx::TextAlignment::Center);
        tableFooterView_->addSubview(label);
    }
    return tableFooterView_;
}

const std::shared_ptr<WebViewErrorView>& KVDetailsViewController::webErrorView()
{
    if (!webErrorView_) {
        webErrorView_ = WebViewErrorView::create({ { 0, 0 }, myTableView()->frame().size });
        std::weak_ptr<KVDetailsViewController> weak
            = std::static_pointer_cast<KVDetailsViewController>(sharedController());
        webErrorView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
            if (auto page = weak.lock())
                page->tapErrorView();
        }));
    }
    return webErrorView_;
}

// A subview of the table scrolls with its content, so the view is placed at the current content
// offset to cover what is visible: scrolled down by 200, it sits at y 200. The frame is set on
// each call because the offset changes.
void KVDetailsViewController::showErrorView()
{
    auto& error = webErrorView();
    error->setFrame({ myTableView()->contentOffset(), myTableView()->frame().size });
    myTableView()->addSubview(error);
}

void KVDetailsViewController::removeErrorView()
{
    if (webErrorView_ && webErrorView_->superview())
        webErrorView_->removeFromSuperview();
}

void KVDetailsViewController::changeBtn(long segment)
{
    myTableView()->setContentOffset({ 0, 0 }, true);
    // Must be set before the load starts, since request() reads trantype_ when it sends.
    trantype_ = trantypeOfSegment(segment);
    beginGetDetaiRequst();
}

void KVDetailsViewController::tapErrorView()
{
    beginGetDetaiRequst();
}

// Starts over from page 1. The generation is raised before request() copies it, so this load
// carries the new number and every reply still out an older one. The rows stay on screen until a
// successful reply replaces them.
void KVDetailsViewController::beginGetDetaiRequst()
{
    currentPage_ = 1;
    ++generation_;
    displayImageGifOverFlowView(sharedController());
    request(1, false);
}

// currentPage_ already names the next page to fetch and moves on only after success, so a failed
// load is retried with the same number. The generation is left alone, because this load continues
// the list already started.
void KVDetailsViewController::loadMoreData()
{
    if (footer_)
        footer_->stateLabel()->setHidden(false);
    displayImageGifOverFlowView(sharedController());
    request(currentPage_, true);
}

void KVDetailsViewController::request(long page, bool more)
{
    std::weak_ptr<KVDetailsViewController> weak
        = std::static_pointer_cast<KVDetailsViewController>(sharedController());
    const unsigned long generation = generation_;
    KVBalanceService::beginGetPayDetail(
        page, trantype_,
        [weak, generation, page, more](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The indicators are ended before the generation test because a superseded footer load
            // is followed by a first-page reply, which ends only the header. If this reply
            // returned early, the footer would stay in its refreshing state.
            removeImageGifOverFlowView(self);
            if (more) {
                self->footer_->stateLabel()->setHidden(true);
                self->footer_->endRefreshing();
            } else {
                self->header_->endRefreshing();
            }
            // If this load took generation 3 and a tab change has since raised it to 4, the reply
            // belongs to the old tab and must not touch the list.
            if (generation != self->generation_)
                return;
            self->removeErrorView();
            self->queryOrderListRequestSueccessDeal(reply, page);
        },
        [weak, generation, page, more](const std::string&, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self);
            if (more) {
                self->footer_->endRefreshing();
                self->footer_->stateLabel()->setHidden(true);
            } else {
                self->header_->endRefreshing();
            }
            if (generation != self->generation_)
                return;
            // A header load asks for page 1 and shows only the error view; a footer load of page 2
            // shows only the sheet. A footer load while currentPage_ is still 1, as after a failed
            // first load, shows both.
            if (page == 1)
                self->showErrorView();
            if (more || page != 1)
                presentSheet(self, message);
            self->myTableView()->reloadData();
        });
}

void KVDetailsViewController::queryOrderListRequestSueccessDeal(const Value& reply, long page)
{
    // Only page 1 clears the list, and before decoding, so later pages are decoded with the
    // earlier rows still in the DTO.
    if (page == 1)
        detailDTO_->resetInfoArr();
    detailDTO_->encodeFromDictionary(reply);
    if (!detailDTO_->payDetailList.empty()) {
        if (noOrderView_ && noOrderView_->superview())
            noOrderView_->removeFromSuperview();
        // With a page size of 20, a value of "20" keeps load-more active and "7" ends the list.
        // Text that atol cannot read gives 0 and so also ends it.
        if (std::atol(detailDTO_->totalPage.c_str()) >= KVBalanceService::kDetailPageSize) {
            footer_->resetNoMoreData();
            myTableView()->setTableFooterView(nullptr);
            currentPage_ = page + 1;
        } else {
            footer_->endRefreshingWithNoMoreData();
            myTableView()->setTableFooterView(tableFooterView());
        }
        footer_->stateLabel()->setHidden(true);
    } else {
        noOrderView()->setFrame({ { 0, 0 }, myTableView()->frame().size });
        myTableView()->addSubview(noOrderView());
    }
    myTableView()->reloadData();
}

long KVDetailsViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long KVDetailsViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return detailDTO_ ? static_cast<long>(detailDTO_->payDetailList.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> KVDetailsViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = PayDetailTableViewCell::create();
    // The list is shared and can change between the count and this call, so the row is checked
    // against its present size; a stale row yields a cell without a record.
    if (detailDTO_ && indexPath.row >= 0
        && indexPath.row < static_cast<long>(detailDTO_->payDetailList.size()))
        cell->setRecord(detailDTO_->payDetailList[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> KVDetailsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 67;
}

void KVDetailsViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Comes before the checks so that the highlight is cleared even when no page is opened.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (!detailDTO_ || indexPath.row < 0
        || indexPath.row >= static_cast<long>(detailDTO_->payDetailList.size()) || !navigationController())
        return;
    auto detail = IncomeEexpenseDetailViewController::create();
    detail->setDetailCotent(detailDTO_->payDetailList[static_cast<std::size_t>(indexPath.row)]["detailInfo"]);
    navigationController()->pushViewController(detail, true);
}
