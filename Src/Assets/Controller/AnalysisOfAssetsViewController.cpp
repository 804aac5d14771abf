/*
 * Shows one table for two analyses and switches its data by segmentType_. A segment tap stores the
 * index and calls request(), whose reply fills the matching record and reloads the table. The data
 * source methods then read that record through currentNames() or directly, while a single shared
 * chart is set up by pieView() each time the chart row is about to show. Both records must exist
 * before the table is asked for anything, so viewDidLoad() makes them before its first reload.
 */
#include "Src/Assets/Controller/AnalysisOfAssetsViewController.h"

#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetsClicks.h"
#include "Src/Assets/Model/AssetsReply.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Assets/View/AssetsOneTableViewCell.h"
#include "Src/Assets/View/AssetsPublicTableViewCell.h"
#include "Src/Assets/View/KVPieView.h"

using namespace platform;
using platform::Value;

namespace {
constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";
}

std::shared_ptr<AnalysisOfAssetsViewController> AnalysisOfAssetsViewController::create()
{
    // The constructor is protected, so std::make_shared can't reach it and new is used here.
    return std::shared_ptr<AnalysisOfAssetsViewController>(new AnalysisOfAssetsViewController());
}

AnalysisOfAssetsViewController::AnalysisOfAssetsViewController()
{
    setTitle("资产分析");
}

void AnalysisOfAssetsViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    // The segment sits right under the bar.
    setIOS7FullScreenLayout(false);
    setTitle("资产分析");
    segmentType_ = 0;
    auto root = view();
    root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    segment_ = PLMCustomSegment::create();
    segment_->setHasCenterLine(true);
    segment_->setItems({ "资产分布", "收益分析" });
    segment_->setDelegate(std::static_pointer_cast<PLMCustomSegmentDelegate>(
        std::static_pointer_cast<AnalysisOfAssetsViewController>(sharedController())));
    root->addSubview(segment_);
    // The top 41 points are left to the segment; viewDidLayoutSubviews() repeats the same sum. A
    // view 600 high gives a table 559 high.
    table_ = ui::TableView::create(
        { { 0, 41 }, { root->bounds().size.width, root->bounds().size.height - 41 } });
    table_->setBackgroundColor(gfx::Color::clearColor());
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->setAccessibilityIdentifier("analysis.table");
    table_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedPage()));
    table_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedPage()));
    root->addSubview(table_);
    // Empty records come before reloadData(), because currentNames() dereferences them without a
    // check. With no names yet, the table shows the chart section alone until the reply.
    analysisAssetDTO_ = std::make_shared<AnalysisAssetDTO>();
    analysisShouYiDTO_ = std::make_shared<AnalysisShouYiDTO>();
    table_->reloadData();
    requestAnalysisOfAssets();
}

void AnalysisOfAssetsViewController::viewDidLayoutSubviews()
{
    CommonRefreshTableViewController::viewDidLayoutSubviews();
    const auto size = view()->bounds().size;
    // Layout can run before viewDidLoad() has made the table, hence the check.
    if (table_)
        table_->setFrame({ { 0, 41 }, { size.width, size.height - 41 } });
}

void AnalysisOfAssetsViewController::viewDidAppear(bool animated)
{
    // The name is set before the base class handles the appearance, so it is already in place
    // while that code runs.
    setPageTitle(kPageName);
    CommonRefreshTableViewController::viewDidAppear(animated);
}

void AnalysisOfAssetsViewController::backNavItemTapped()
{
    AssetsClicks::send("190600");
    CommonRefreshTableViewController::backNavItemTapped();
}

void AnalysisOfAssetsViewController::segmentDidSelectAtIndex(PLMCustomSegment&, long index)
{
    // Stored before the request, because the offline path in request() reloads the table at once
    // and the data source methods choose their record by this value.
    segmentType_ = index;
    if (index == 0) {
        AssetsClicks::send("190601");
        requestAnalysisOfAssets();
    } else {
        AssetsClicks::send("190602");
        requestAnalysisOfIncome();
    }
}

void AnalysisOfAssetsViewController::requestAnalysisOfAssets()
{
    request(false);
}

void AnalysisOfAssetsViewController::requestAnalysisOfIncome()
{
    request(true);
}

// Asks for one analysis. The income flag is captured by the callbacks, so a late reply fills the
// record it was asked for even if the user has changed segment since. The callbacks also hold the
// page, which therefore lives at least until they are released.
void AnalysisOfAssetsViewController::request(bool income)
{
    auto page = std::static_pointer_cast<AnalysisOfAssetsViewController>(sharedController());
    // Offline, the method returns before the activity view is shown, so nothing has to be removed.
    // The reload still switches the table to the chosen segment's existing record.
    if (!KVNetworkStatusManager::sharedInstance().isReachable()) {
        presentSheet(sharedController(), "网络未连接");
        table_->reloadData();
        return;
    }
    displayOverFlowActivityView(sharedController());
    auto fill = [page, income](const Value& data) {
        if (income)
            page->analysisShouYiDTO_->getResponseAnalysisOfShouYiData(data);
        else
            page->analysisAssetDTO_->getResponseAnalysisOfAssetsData(data);
    };
    auto success = [page, fill](const Value& reply) {
        removeOverFlowActivityView(page);
        fill(reply["responseData"]);
        page->table_->reloadData();
    };
    auto failure = [page, fill](
                       const std::optional<std::string>&, const std::optional<std::string>& message) {
        removeOverFlowActivityView(page);
        // A failure runs the same parser on an empty Value, so the record's handling of missing
        // data stays in one place.
        fill(Value());
        page->table_->reloadData();
        const std::string text = message.value_or("");
        // An absent, empty, "null" or "(null)" message is replaced by the busy text; any other
        // message is shown as it came.
        presentSheet(page, text.empty() || text == "null" || text == "(null)" ? std::string(kBusy) : text);
    };
    if (income)
        AssetsService::beginAnalysisOfIncomeHttpRequest(success, failure);
    else
        AssetsService::beginAnalysisOfAssetsHttpRequest(success, failure);
}

// Returns a reference into the current record rather than a copy, so don't keep it across a
// refill. Any segment index other than 0 counts as income.
const std::vector<std::string>& AnalysisOfAssetsViewController::currentNames() const
{
    return segmentType_ == 0 ? analysisAssetDTO_->analysisAssetNames
                             : analysisShouYiDTO_->analysisIncomeNames;
}

// Makes the chart on first use, then sets its values, colours and title again on every call, so
// the one view can serve both segments.
const std::shared_ptr<KVPieView>& AnalysisOfAssetsViewController::pieView()
{
    if (!pieView_) {
        pieView_ = KVPieView::initWithFrame({ { 0, 0 }, { view()->bounds().size.width, 270 } }, 90, 24);
        pieView_->setIsShowSeperate(true);
    }
    const auto& values = segmentType_ == 0 ? analysisAssetDTO_->analysistAssetAllValues
                                           : analysisShouYiDTO_->analysisIncomeAllValues;
    std::vector<std::string> kept;
    for (const auto& value : values)
        if (value != "0.00" && value != "----")
            kept.push_back(value);
    if (segmentType_ == 0) {
        pieView_->setTitle("总资产", analysisAssetDTO_->analysisTotalAsset);
        pieView_->setDataSource(kept, analysisAssetDTO_->analysistAssetAllColor);
    } else {
        pieView_->setDataSource(kept, analysisShouYiDTO_->analysisIncomeAllColor);
        pieView_->setTitle("昨日收益", analysisShouYiDTO_->totalIncome_yesterdayIncome);
    }
    return pieView_;
}

long AnalysisOfAssetsViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // Without names there is just the chart section. Otherwise assets have chart and rows, and
    // income has a third section for the cumulative income.
    if (currentNames().empty())
        return 1;
    return segmentType_ == 0 ? 2 : 3;
}

long AnalysisOfAssetsViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    switch (section) {
    case 0:
        return 1;
    case 1:
        return static_cast<long>(currentNames().size());
    default:
        // Section 2 is reported for income alone, so the default case can read the income record.
        // An empty sum gives the section no row.
        return analysisShouYiDTO_->income_sumIncome.empty() ? 0 : 1;
    }
}

std::optional<double> AnalysisOfAssetsViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // 270 matches the height given to the chart in pieView() and the line at 269.5 in the chart
    // cell; change them together.
    return indexPath.section == 0 ? 270.0 : 44.0;
}

std::optional<double> AnalysisOfAssetsViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 0.0;
}

std::optional<double> AnalysisOfAssetsViewController::heightForFooterInSection(ui::TableView&, long)
{
    return 8.0;
}

std::shared_ptr<ui::View> AnalysisOfAssetsViewController::viewForFooterInSection(ui::TableView&, long)
{
    // The clear strip lets the page's grey show through as an 8-point gap; its height matches
    // heightForFooterInSection().
    auto footer = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 8 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    return footer;
}

std::shared_ptr<ui::TableViewCell> AnalysisOfAssetsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The chart cell is made with only its bottom line. The chart itself is put in by
    // willDisplayCell(), since one chart view is shared rather than made per cell.
    if (indexPath.section == 0) {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kChartIdentifier);
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kChartIdentifier);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            cell->contentView()->setBackgroundColor(gfx::Color::whiteColor());
            auto line
                = ui::View::create({ { 0, 269.5 }, { ui::Screen::mainScreen().bounds().size.width, 0.5 } });
            line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
            cell->contentView()->addSubview(line);
        }
        return cell;
    }
    if (indexPath.section == 1) {
        // The cast gives null both when no cell is waiting and when the type differs; either way a
        // new cell is made.
        auto cell = std::dynamic_pointer_cast<AssetsOneTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(AssetsOneTableViewCell::kReuseIdentifier));
        if (!cell)
            cell = AssetsOneTableViewCell::create();
        if (segmentType_ == 0)
            cell->setcellAssetsOfAnalysis(analysisAssetDTO_->analysisAssetNames,
                analysisAssetDTO_->assetsOfAnalysisLeftImagesNSA, analysisAssetDTO_->analysistAssetAllValues,
                indexPath);
        else
            cell->setcellAssetsOfAnalysis(analysisShouYiDTO_->analysisIncomeNames,
                analysisShouYiDTO_->analysisIncomeAllLeftImagesNSA,
                analysisShouYiDTO_->analysisIncomeAllValues, indexPath);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<AssetsPublicTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AssetsPublicTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = AssetsPublicTableViewCell::create();
    cell->setCellContent(indexPath, *analysisShouYiDTO_);
    return cell;
}

void AnalysisOfAssetsViewController::willDisplayCell(
    ui::TableView&, ui::TableViewCell& cell, const ui::IndexPath& indexPath)
{
    if (indexPath.section != 0)
        return;
    auto chart = pieView();
    // Index 0 puts the chart behind the bottom line, which would otherwise be covered. pieView()
    // has just loaded the current segment's values, so the animation runs on them.
    cell.contentView()->insertSubview(chart, 0);
    chart->startAnimation();
}

void AnalysisOfAssetsViewController::didEndDisplayingCell(
    ui::TableView&, ui::TableViewCell&, const ui::IndexPath& indexPath)
{
    if (indexPath.section != 0)
        return;
    pieView()->startAnimation();
}
