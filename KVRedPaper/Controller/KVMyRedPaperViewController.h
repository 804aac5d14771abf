/*
 * Declares the state and callbacks of a list page in which one controller feeds both a table and a
 * picker. The two selected indexes and the page number describe what is being asked for, while the
 * record and the row vector hold what came back. Other pages reach in through a single flag setter
 * and otherwise get read-only accessors. Overrides of the table, picker and lifecycle hooks are
 * protected, so they are reached through the base interfaces.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "KVRedPaper/Model/KVMyRedPaperDTO.h"
#include "Platform/UI/PickerView.h"

#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because these types appear only behind shared_ptr;
// KVMyRedPaperDTO is a by-value member and so needs its full header.
class KVDIYRefreshAutoNormalFooter;
class KVDIYRefreshGifHeader;
class KVMyRedPaperHeadView;
class KVMyRedPaperListInfoDTO;
class KVRedPaperNetworkErrorView;

// The user's own red packets ("我的红包"): the balance of one year in the red header and the packets of
// that year and task state below, ten a page with pull-to-refresh and load-more. The year and state
// pickers start again at page 1 and ask for the statistics too. A row opens the task's detail page.
// Main thread.
class KVMyRedPaperViewController : public CommonViewController,
                                   public platform::ui::PickerViewDataSource,
                                   public platform::ui::PickerViewDelegate,
                                   public KVCustomPickerViewDelegate {
public:
    // The constructor is protected, so outside code obtains the page here, already owned by a
    // shared_ptr.
    static std::shared_ptr<KVMyRedPaperViewController> create();

    // Set by a page above that changed a task: the history reloads when it shows.
    bool isNeadRefresh() const { return isNeadRefresh_; }
    // Stores the flag and starts no request. KVRedPaperDetailViewController sets it on the page
    // directly beneath it once an open or grab request has been answered with a result or a code.
    void setIsNeadRefresh(bool value) { isNeadRefresh_ = value; }

    // The accessors returning references expose live members: the contents change with the page,
    // and a reference must not outlive the controller.
    long currentPage() const { return currentPage_; }
    const KVMyRedPaperDTO& myRedPaperDTO() const { return myRedPaperDTO_; }
    const std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>>& listInfoArr() const { return listInfoArr_; }
    const std::shared_ptr<KVMyRedPaperHeadView>& headerView() const { return headerView_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<KVDIYRefreshAutoNormalFooter>& footer() const { return footer_; }
    const std::shared_ptr<KVRedPaperNetworkErrorView>& networkErrorView() const { return networkErrorView_; }
    const std::shared_ptr<KVCustomPickerView>& customPickerView() const { return customPickerView_; }
    long dateSelectIndex() const { return dateSelectIndex_; }
    long typeSelectIndex() const { return typeSelectIndex_; }

    // The year picker (tag 1000) and the status picker (tag 2000).
    void showPicker(bool years);
    void customPickerDoneAction(platform::ui::PickerView& pickerView) override;

    static constexpr const char* kTitle = "我的红包";
    static constexpr const char* kPageName = "拼手气首页-我的红包-我的红包";

protected:
    KVMyRedPaperViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Both lists come through these same callbacks, so the pickerView argument is what tells the
    // years from the states.
    long numberOfComponentsInPickerView(platform::ui::PickerView& pickerView) override;
    long numberOfRowsInComponent(platform::ui::PickerView& pickerView, long component) override;
    std::optional<std::string> titleForRow(
        platform::ui::PickerView& pickerView, long row, long component) override;

private:
    // Gives a shared handle of the concrete type, which a raw this cannot offer to a callback that
    // has to own or weakly watch the page.
    std::shared_ptr<KVMyRedPaperViewController> self();
    void requestStatistics();
    void requestHistory();
    void reloadFromFirstPage();
    void showTip(const std::string& text);

    bool isNeadRefresh_ = false;
    // Pages count from 1, unlike the two selection indexes below, which start at 0.
    long currentPage_ = 1;
    KVMyRedPaperDTO myRedPaperDTO_;
    std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>> listInfoArr_;
    long dateSelectIndex_ = 0;
    long typeSelectIndex_ = 0;
    // Replies of superseded history requests are dropped.
    long historyGeneration_ = 0;
    // These pointers are null until the views are created, so the accessors above can return null
    // on a fresh controller.
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVMyRedPaperHeadView> headerView_;
    std::shared_ptr<KVDIYRefreshGifHeader> refreshHeader_;
    std::shared_ptr<KVDIYRefreshAutoNormalFooter> footer_;
    std::shared_ptr<KVRedPaperNetworkErrorView> networkErrorView_;
    std::shared_ptr<KVCustomPickerView> customPickerView_;
};
