#pragma once

#include "KVCommonLibs/KVBase/Controller/KVPagedRefreshController.h"

#include <memory>

class KVRefreshTableHeaderView;

// The twin of CommonRefreshTableViewController for lists on a table of the page's own
// (`myTableView`, made and set by the subclass, whose delegate the page is): pull-to-refresh and
// load-more with a pull distance and insets that depend on how the header is made. Reading
// `refreshHeaderView` first makes a plain header (release at -65, 60 open, 0 at rest); reading
// `headerView` first makes a taller container holding a 75-point header (release at -80, 75 open,
// 15 at rest). The subclass adds the one it read to `myTableView`. Without a header no refresh starts.
// A fresh one is on page 1 and not on its last page. The flags and the request cycle are
// KVPagedRefreshController's.
class KVCustomRefreshTableViewController : public KVPagedRefreshController {
public:
    static std::shared_ptr<KVCustomRefreshTableViewController> controller();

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
    const std::shared_ptr<platform::ui::View>& headerView();

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

protected:
    KVCustomRefreshTableViewController();

    std::shared_ptr<platform::ui::TableView> pagedTable() override { return myTableView_; }
    double openInset() const override { return top_engeInsert_; }
    double restInset() const override { return top_NoInsert_; }

private:
    bool isMyTable(const platform::ui::ScrollView& scrollView) const;

    float offset_y_ = 0;
    float top_engeInsert_ = 0;
    float top_NoInsert_ = 0;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<platform::ui::View> headerView_;
};
