#pragma once

#include "KVCommonLibs/KVShared/BBAlert/BBAlertViewDelegate.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

// The base of every page: a light grey background, the light status bar, a back button that pops
// the page (or "关闭" that dismisses a page shown as a module), four lazily made tables wired to the
// page, one page-in and one page-out record per appearance to the monitoring façade under
// `pageTitle`, exclusive touch on its own and the navigation bar's controls, and the cancellation of
// its named timers when it is released. Main thread only.
//
// The two keyboard-avoiding tables are plain tables of the platform: the keyboard layer already keeps
// the focused field of a scroll view clear of the keyboard.
class CommonViewController : public platform::ui::ViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public BBAlertViewDelegate {
public:
    static std::shared_ptr<CommonViewController> controller();
    ~CommonViewController() override;

    std::shared_ptr<CommonViewController> sharedPage()
    {
        return std::static_pointer_cast<CommonViewController>(sharedController());
    }

    const std::shared_ptr<platform::ui::TableView>& tableView();
    void setTableView(std::shared_ptr<platform::ui::TableView> table) { tableView_ = std::move(table); }
    const std::shared_ptr<platform::ui::TableView>& groupTableView();
    void setGroupTableView(std::shared_ptr<platform::ui::TableView> table)
    {
        groupTableView_ = std::move(table);
    }
    const std::shared_ptr<platform::ui::TableView>& tpTableView();
    void setTpTableView(std::shared_ptr<platform::ui::TableView> table) { tpTableView_ = std::move(table); }
    const std::shared_ptr<platform::ui::TableView>& tpGroupTableView();
    void setTpGroupTableView(std::shared_ptr<platform::ui::TableView> table)
    {
        tpGroupTableView_ = std::move(table);
    }
    const std::shared_ptr<platform::ui::View>& backView();
    void setBackView(std::shared_ptr<platform::ui::View> view) { backView_ = std::move(view); }

    bool isHidenBackBtn() const { return isHidenBackBtn_; }
    void setIsHidenBackBtn(bool hidden) { isHidenBackBtn_ = hidden; }
    bool isIOS7FullScreenLayout() const { return iOS7FullScreenLayout_; }
    void setIOS7FullScreenLayout(bool fullScreen);
    bool isInModuleControllerState() const { return isInModuleControllerState_; }
    void setIsInModuleControllerState(bool module) { isInModuleControllerState_ = module; }
    const std::string& pageTitle() const { return pageTitle_; }
    void setPageTitle(std::string title) { pageTitle_ = std::move(title); }

    void initBackBtn();
    virtual void backNavItemTapped();
    void initRightBarButton(const std::string& title);
    virtual void submitEvent(platform::ui::Button& sender);

    platform::gfx::Rect visibleBoundsShowNav(bool showNav, bool showTabBar) const;
    void tableViewAddBackgroundView(platform::ui::TableView& tableView);

    // Table defaults: no sections, no rows, a new default cell.
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    CommonViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::TableView> makeTable(
        platform::ui::TableViewStyle style, platform::gfx::Color background);

    std::shared_ptr<platform::ui::TableView> tableView_;
    bool isHidenBackBtn_ = false;
    bool iOS7FullScreenLayout_ = false;
    bool isInModuleControllerState_ = false;
    std::shared_ptr<platform::ui::TableView> groupTableView_;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::TableView> tpTableView_;
    std::shared_ptr<platform::ui::TableView> tpGroupTableView_;
    std::string pageTitle_;
};
