#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <cstdint>
#include <memory>

class KVRefreshTableHeaderView;

// The twin of CommonRefreshTableViewController for lists on a table of the page's own
// (`myTableView`, made and set by the subclass, whose delegate the page is): pull-to-refresh and
// load-more with a pull distance and insets that depend on how the header is made. Reading
// `refreshHeaderView` first makes a plain header (release at -65, 60 open, 0 at rest); reading
// `headerView` first makes a taller container holding a 75-point header (release at -80, 75 open,
// 15 at rest). The subclass adds the one it read to `myTableView`. Without a header no refresh starts.
class KVCustomRefreshTableViewController : public CommonViewController {
public:
    static std::shared_ptr<KVCustomRefreshTableViewController> controller();

    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page) { currentPage_ = page; }
    std::int64_t totalPage() const { return totalPage_; }
    void setTotalPage(std::int64_t pages) { totalPage_ = pages; }
    std::int64_t totalCount() const { return totalCount_; }
    void setTotalCount(std::int64_t count) { totalCount_ = count; }
    bool isLastPage() const { return isLastPage_; }
    void setIsLastPage(bool last) { isLastPage_ = last; }
    bool reloading() const { return reloading_; }
    bool isFromHead() const { return isFromHead_; }
    void setIsFromHead(bool fromHead) { isFromHead_ = fromHead; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }

    float offset_y() const { return offset_y_; }
    void setOffset_y(float offset) { offset_y_ = offset; }
    float top_engeInsert() const { return top_engeInsert_; }
    void setTop_engeInsert(float inset) { top_engeInsert_ = inset; }
    float top_NoInsert() const { return top_NoInsert_; }
    void setTop_NoInsert(float inset) { top_NoInsert_ = inset; }

    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    void setMyTableView(std::shared_ptr<platform::ui::TableView> table) { myTableView_ = std::move(table); }

    // Both made on first read from the table's bounds at that moment (see the class comment).
    const std::shared_ptr<KVRefreshTableHeaderView>& refreshHeaderView();
    bool hasRefreshHeaderView() const { return refreshHeaderView_ != nullptr; }
    const std::shared_ptr<platform::ui::View>& headerView();

    virtual void refreshData();
    virtual void loadMoreData();
    virtual void refreshDataComplete();
    virtual void loadMoreDataComplete();
    virtual bool hasMore() const;
    virtual void startMoreAnimation(bool animating);
    virtual void startRefreshLoading();
    virtual void reloadTableViewDataSource();
    virtual void dataSourceDidFinishLoadingNewData();
    virtual void doneLoadingTableViewData();

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    bool shouldAutorotate() const override { return false; }

protected:
    KVCustomRefreshTableViewController();

private:
    bool isMyTable(const platform::ui::ScrollView& scrollView) const;

    std::int64_t currentPage_ = 1;
    std::int64_t totalPage_ = 0;
    std::int64_t totalCount_ = 0;
    bool isLastPage_ = false;
    bool reloading_ = false;
    bool isFromHead_ = false;
    bool isLoading_ = false;
    std::shared_ptr<KVRefreshTableHeaderView> refreshHeaderView_;
    float offset_y_ = 0;
    float top_engeInsert_ = 0;
    float top_NoInsert_ = 0;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<platform::ui::View> headerView_;
};
