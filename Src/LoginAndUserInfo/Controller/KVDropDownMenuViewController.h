#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <memory>

class KVDropDownMenuViewController;

// Rows, heights and choices of a drop-down menu; each answer is optional.
class KVDropDownMenuDelegate {
public:
    virtual ~KVDropDownMenuDelegate() = default;
    virtual std::optional<double> dropDownMenuHeghtForRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::shared_ptr<platform::ui::TableViewCell> dropDownMenuCellForRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&)
    {
        return nullptr;
    }
    virtual void dropDownMenuDidSelectRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&)
    {
    }
};

// A small floating list a page lays over its own view and fills through a delegate. It is hidden or
// shown; showing keeps the view's height until it is redrawn with a frame, and choosing a row leaves
// it shown. It knows nothing of what the rows mean. Main thread.
class KVDropDownMenuViewController : public platform::ui::ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static std::shared_ptr<KVDropDownMenuViewController> initWithSuperView(
        std::shared_ptr<platform::ui::View> superView, const platform::gfx::Rect& frame);

    // The table style used when the table is made (1 grouped, else plain).
    void setDropDownMenuViewStyle(long style) { dropDownMenuViewStyle_ = style; }
    long dropDownMenuViewStyle() const { return dropDownMenuViewStyle_; }
    const std::shared_ptr<platform::ui::TableView>& dropDownMenuView();
    void setDelegate(std::weak_ptr<KVDropDownMenuDelegate> delegate) { delegate_ = std::move(delegate); }
    // One row count (number or numeric text) per section.
    void reloadDataWithNumberOfRowAndSection(const platform::Value& counts);
    const platform::Value& sectionRowCountArr() const { return sectionRowCountArr_; }
    bool isViewHiddden() const { return isHidden_; }
    void displayMenuAtFrame(const platform::gfx::Rect& frame, long animation);
    void redrawDropViewAtFrame(const platform::gfx::Rect& frame);
    void dismissMenuWithAnimation(long animation);

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVDropDownMenuViewController() = default;
    void viewDidLoad() override;

private:
    bool isHidden_ = true;
    platform::Value sectionRowCountArr_ = platform::Value::array();
    std::weak_ptr<KVDropDownMenuDelegate> delegate_;
    std::shared_ptr<platform::ui::TableView> dropDownMenuView_;
    long dropDownMenuViewStyle_ = 0;
    std::shared_ptr<platform::ui::View> superView_;
};
