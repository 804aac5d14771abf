#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVRedPaper/View/KVHallView.h"
#include "KVRedPaper/View/KVRedPaperSegmentView.h"
#include "Platform/Foundation/Value.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class KVDIYRefreshAutoNormalFooter;
class KVDIYRefreshGifHeader;
class KVMyRedPaperCustomBarItemView;
class KVRedPaperAssignmentMyDTO;
class KVRedPaperAssignmentNotPartDTO;
class KVRedPaperNetworkErrorView;
namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The task hall ("任务大厅"): three lists in their own tables, switched by the tabs at the foot — tasks
// the user has not joined (sorted by time, people or amount, re-tapping a sort flips its order), tasks
// the user launched and tasks the user joined (filtered by state). Each pages ten rows with
// pull-to-refresh and load-more: the not-joined list by page number and the server's query time,
// the my-tasks lists by the cursors of their last page. The my-tasks lists count the time tasks'
// waits down once a second against the server's clock. A row opens the task's detail page; the bar
// button opens the user's red packets. Main thread.
class KVAssignmentHallViewController : public CommonViewController,
                                       public KVHallViewViewDelegate,
                                       public KVRedPaperSegmentViewDelegate {
public:
    static std::shared_ptr<KVAssignmentHallViewController> create();
    ~KVAssignmentHallViewController() override;

    bool isfirst() const { return isfirst_; }
    void setIsfirst(bool value) { isfirst_ = value; }
    // Set by a page above that changed a task (a join, an open, a grab): the hall reloads when it shows.
    bool isHallNeedRefresh() const { return isHallNeedRefresh_; }
    void setIsHallNeedRefresh(bool value) { isHallNeedRefresh_ = value; }

    unsigned long halltype() const { return halltype_; }
    const std::vector<platform::Value>& list(int index) const
    {
        return lists_[static_cast<std::size_t>(index)];
    }
    long currentPage(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    const std::string& queryTaskType() const { return queryTaskType_; }
    const std::string& queryTime() const { return queryTime_; }
    long long currentTime() const { return currentTime_; }
    const std::vector<std::string>& arrLaunchTime() const { return countdowns_[1]; }
    const std::vector<std::string>& arrPartTime() const { return countdowns_[2]; }
    const std::shared_ptr<KVHallView>& hallView() const { return hallView_; }
    const std::shared_ptr<platform::ui::TableView>& table(int index) const
    {
        return tables_[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<KVRedPaperSegmentView>& segmentView(int index) const
    {
        return segments_[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<platform::ui::View>& emptyView(int index) const
    {
        return emptyViews_[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<KVDIYRefreshAutoNormalFooter>& footer(int index) const
    {
        return footers_[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<KVDIYRefreshGifHeader>& header(int index) const
    {
        return headers_[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<KVMyRedPaperCustomBarItemView>& barItemView() const { return barItemView_; }
    // The badges over "我发起的" (1) and "我参与的" (2).
    const std::shared_ptr<platform::ui::Button>& badge(int index) const
    {
        return badges_[static_cast<std::size_t>(index == 1 ? 0 : 1)];
    }
    const std::shared_ptr<KVRedPaperNetworkErrorView>& networkErrorView() const { return networkErrorView_; }
    bool hasTimer(int index) const { return timers_[static_cast<std::size_t>(index)] != nullptr; }

    void requestNotpart();
    void requestMyLaunch();
    void requestMyPart();
    void requestIsOpenNumWithType(const std::string& type);
    void startNStimer();
    void stopNStimer();
    // "%02d时%02d分%02d秒".
    static std::string timeFormatted(long long seconds);

    void footSelectAtIndex(long index) override;
    void segmentedControlSelectAtIndex(long index) override;

    static constexpr const char* kTitle = "任务大厅";

protected:
    KVAssignmentHallViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<KVAssignmentHallViewController> self();
    int indexOf(const platform::ui::TableView& tableView) const;
    void requestMine(int index);
    void pullToRefresh(int index);
    void loadMore(int index);
    void requestAssignmentResult(int index, bool success);
    void showNetworkError(int index);
    void removeNetworkError();
    void rebuildCountdowns(int index);
    void tick(int index);
    void placeMineFooter(int index, std::size_t lastPageRows);
    double serverNowMs() const;
    void pageName(bool in, unsigned long tab);
    void showTip(const std::string& text);

    bool isfirst_ = false;
    bool isHallNeedRefresh_ = false;
    unsigned long halltype_ = 0;
    std::array<std::vector<platform::Value>, 3> lists_;
    std::array<std::vector<platform::Value>, 3> lastPages_;
    std::array<long, 3> pages_ { 1, 1, 1 };
    std::string queryTaskType_ = "2";
    std::string timeSortType_ = "2";
    std::string personSortType_ = "2";
    std::string moneySortType_ = "2";
    std::array<std::string, 3> queryTaskStatus_ { "0", "0", "0" };
    std::string queryTime_;
    std::array<std::string, 3> lastDataTimeStamp_;
    std::array<std::string, 3> queryPriority_;
    long long currentTime_ = 0;
    std::array<std::vector<std::string>, 3> countdowns_;
    std::array<std::shared_ptr<platform::Timer>, 3> timers_;
    // Replies of superseded requests of a list are dropped.
    std::array<long, 3> generations_ { 0, 0, 0 };

    std::shared_ptr<KVHallView> hallView_;
    std::array<std::shared_ptr<platform::ui::TableView>, 3> tables_;
    std::array<std::shared_ptr<KVRedPaperSegmentView>, 3> segments_;
    std::array<std::shared_ptr<platform::ui::View>, 3> emptyViews_;
    std::array<std::shared_ptr<KVDIYRefreshGifHeader>, 3> headers_;
    std::array<std::shared_ptr<KVDIYRefreshAutoNormalFooter>, 3> footers_;
    std::shared_ptr<platform::ui::View> endNote_;
    std::shared_ptr<KVMyRedPaperCustomBarItemView> barItemView_;
    std::array<std::shared_ptr<platform::ui::Button>, 2> badges_;
    std::shared_ptr<KVRedPaperNetworkErrorView> networkErrorView_;
};
