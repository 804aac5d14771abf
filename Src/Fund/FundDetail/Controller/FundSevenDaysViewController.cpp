#include "Src/Fund/FundDetail/Controller/FundSevenDaysViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SegmentedControl.h"
#include "Src/Fund/FundDetail/Model/BenefitDTO.h"
#include "Src/Fund/FundDetail/View/FundSevenDaysCell.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

std::shared_ptr<FundSevenDaysViewController> FundSevenDaysViewController::initWithType(int profitType)
{
    return std::shared_ptr<FundSevenDaysViewController>(new FundSevenDaysViewController(profitType));
}

void FundSevenDaysViewController::registerClass()
{
    KVPageClassRegistry::registerType<FundSevenDaysViewController>(kClassName, "", [] {
        auto page = initWithType(0);
        page->setProductId("1");
        return page;
    });
}

FundSevenDaysViewController::FundSevenDaysViewController(int profitType)
    : profitType_(profitType)
{
    setTitle("收益信息");
}

FundSevenDaysViewController::~FundSevenDaysViewController()
{
    if (fundSevenDaysService_)
        fundSevenDaysService_->setDelegate({});
}

const std::shared_ptr<FundSevenDaysService>& FundSevenDaysViewController::fundSevenDaysService()
{
    if (!fundSevenDaysService_) {
        fundSevenDaysService_ = FundSevenDaysService::create();
        fundSevenDaysService_->setDelegate(
            std::static_pointer_cast<FundSevenDaysViewController>(sharedController()));
    }
    return fundSevenDaysService_;
}

const std::shared_ptr<ui::SegmentedControl>& FundSevenDaysViewController::profitInfoSegment()
{
    if (!profitInfoSegment_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        profitInfoSegment_
            = ui::SegmentedControl::create(std::vector<std::string> { "七日年化收益率", "每万份收益" });
        profitInfoSegment_->setFrame({ { 10, 64 + 10 }, { width - 20, 35 } });
        profitInfoSegment_->setTintColor(gfx::Color::fromHex(0x3599FF));
        profitInfoSegment_->setMultipleTouchEnabled(false);
        profitInfoSegment_->setSelectedSegmentIndex(profitType_ != 0 ? 1 : 0);
        std::weak_ptr<FundSevenDaysViewController> weak
            = std::static_pointer_cast<FundSevenDaysViewController>(sharedController());
        profitInfoSegment_->addAction(
            [weak](ui::Control& control) {
                if (auto self = weak.lock())
                    self->segmentedControl(static_cast<ui::SegmentedControl&>(control));
            },
            ui::ControlEventValueChanged);
    }
    return profitInfoSegment_;
}

void FundSevenDaysViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    view()->addSubview(profitInfoSegment());
    auto& table = tableView();
    table->setFrame({ { 5, 64 + 10 + 35 + 10 }, { screen.width - 10, screen.height - 124 } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setTableFooterView(ui::View::create({ { 0, 0 }, { 0, 0 } }));
    view()->addSubview(table);
    table->addSubview(refreshHeaderView());
}

void FundSevenDaysViewController::viewWillAppear(bool animated)
{
    CommonRefreshTableViewController::viewWillAppear(animated);
    if (isReload_ || requested_)
        return;
    requested_ = true;
    displayImageGifOverFlowView(sharedController());
    setCurrentPage(1);
    fundSevenDaysService()->beginGetFundSevenDaysRateRequest(1, productId_);
}

void FundSevenDaysViewController::segmentedControl(ui::SegmentedControl& segment)
{
    const long index = segment.selectedSegmentIndex();
    if (index != 0 && index != 1)
        return;
    profitType_ = static_cast<int>(index);
    tableView()->reloadData();
}

void FundSevenDaysViewController::refreshData()
{
    CommonRefreshTableViewController::refreshData();
    isLoadMore_ = false;
    setCurrentPage(1);
    setIsLastPage(true);
    displayImageGifOverFlowView(sharedController());
    fundSevenDaysService()->beginGetFundSevenDaysRateRequest(1, productId_);
}

void FundSevenDaysViewController::loadMoreData()
{
    CommonRefreshTableViewController::loadMoreData();
    if (!hasMore())
        return;
    // One page at a time: a drag while the next page is on its way asks nothing more.
    if (isLoadMore_)
        return;
    displayImageGifOverFlowView(sharedController());
    setCurrentPage(currentPage() + 1);
    isLoadMore_ = true;
    fundSevenDaysService()->beginGetFundSevenDaysRateRequest(currentPage(), productId_);
}

void FundSevenDaysViewController::getFundSevenDaysRateInfoCompletionWithRequest(bool ok,
    const std::optional<std::string>& errorMsg, const std::optional<BenefitList>& fundList, KVPageInfo page)
{
    removeImageGifOverFlowView(sharedController());
    isReload_ = true;
    const bool wasLoadMore = isLoadMore_;
    isLoadMore_ = false;
    if (isFromHead())
        refreshDataComplete();
    else
        loadMoreDataComplete();
    if (!ok) {
        setIsLastPage(true);
        fundList_.clear();
        setTotalCount(0);
        tableView()->reloadData();
        presentSheet(sharedController(), FundRequest::messageOrBusy(errorMsg));
        return;
    }
    const bool none = !fundList || fundList->empty() || fundList->front()->benefit() == kNoRecords
        || fundList->front()->tenThoudBenifit() == kNoRecords;
    if (none) {
        // Nothing further: a load-more past the last page ends the paging where it was.
        if (wasLoadMore) {
            setCurrentPage(currentPage() - 1);
            setIsLastPage(true);
        }
        presentSheet(sharedController(), kNoRecords);
        return;
    }
    if (wasLoadMore)
        fundList_.insert(fundList_.end(), fundList->begin(), fundList->end());
    else
        fundList_ = *fundList;
    setCurrentPage(page.currentPage);
    setTotalPage(page.totalPage);
    setTotalCount(static_cast<std::int64_t>(fundList_.size()));
    setIsLastPage(currentPage() >= totalPage());
    tableView()->reloadData();
}

long FundSevenDaysViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long FundSevenDaysViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(fundList_.size());
}

std::shared_ptr<ui::TableViewCell> FundSevenDaysViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<FundSevenDaysCell>(
        tableView.dequeueReusableCellWithIdentifier(FundSevenDaysCell::kReuseIdentifier));
    if (!cell)
        cell = FundSevenDaysCell::create();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < fundList_.size())
        cell->setItem(fundList_[row], profitType_);
    return cell;
}

std::optional<double> FundSevenDaysViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return 45;
}
