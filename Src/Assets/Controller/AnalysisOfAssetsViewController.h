/*
 * Declares a page that is its own table data source, table delegate and segment delegate. The
 * segment callback starts a request, the reply fills one of two records, and the table methods
 * read whichever record the current segment selects.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Src/Assets/View/PLMCustomSegment.h"

#include <memory>

class AnalysisAssetDTO;
class AnalysisShouYiDTO;
class KVPieView;

// "资产分析": the distribution of the assets ("资产分布") and the income analysis ("收益分析"), each a
// ring chart with the total in its hole, one row per kind with its coloured dot and, for income, the
// cumulative income. Each segment tap asks its record again.
class AnalysisOfAssetsViewController : public CommonRefreshTableViewController,
                                       public PLMCustomSegmentDelegate {
public:
    // Names the page by its class as plain text.
    static constexpr const char* kClassName = "AnalysisOfAssetsViewController";
    static constexpr const char* kPageName = "普路摩-资产分析-资产分析";
    // Reuse identifier of the chart cell alone; the other rows use the identifiers of their own
    // cell classes.
    static constexpr const char* kChartIdentifier = "AssetsTableViewCell";
    static std::shared_ptr<AnalysisOfAssetsViewController> create();

    // Both requests may be called directly, but not before viewDidLoad(): they use the table and
    // the records made there. They don't change the segment.
    void requestAnalysisOfAssets();
    void requestAnalysisOfIncome();
    void segmentDidSelectAtIndex(PLMCustomSegment& segment, long index) override;
    void backNavItemTapped() override;

    // The chart, configured for the current segment (made on first use).
    const std::shared_ptr<KVPieView>& pieView();
    long segmentType() const { return segmentType_; }
    // The views and records returned here are null until viewDidLoad() has run.
    const std::shared_ptr<PLMCustomSegment>& custoSegmentView() const { return segment_; }
    const std::shared_ptr<platform::ui::TableView>& analysisOfAssetsUITableView() const { return table_; }
    const std::shared_ptr<AnalysisAssetDTO>& analysisAssetDTO() const { return analysisAssetDTO_; }
    const std::shared_ptr<AnalysisShouYiDTO>& analysisShouYiDTO() const { return analysisShouYiDTO_; }

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    // Puts the shared chart into the chart cell and starts its animation; rows of other sections
    // are left alone.
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
        const platform::ui::IndexPath& indexPath) override;
    void didEndDisplayingCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
        const platform::ui::IndexPath& indexPath) override;

protected:
    // Protected, so that pages are made through create() and are owned by a shared_ptr from the
    // start.
    AnalysisOfAssetsViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The names of the current segment's record, which also decide the number of sections and
    // rows.
    const std::vector<std::string>& currentNames() const;
    // True asks for the income analysis, false for the assets; this doesn't look at segmentType_.
    void request(bool income);

    // 0 is the asset distribution; any other index is treated as the income analysis.
    long segmentType_ = 0;
    std::shared_ptr<PLMCustomSegment> segment_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<AnalysisAssetDTO> analysisAssetDTO_;
    std::shared_ptr<AnalysisShouYiDTO> analysisShouYiDTO_;
    // Null until pieView() is first called, then kept and reconfigured for both segments.
    std::shared_ptr<KVPieView> pieView_;
};
