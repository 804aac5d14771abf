#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

// The owner of a feature view: it receives the view's events (the named `pressEvent`) and feeds and
// hears the view's tables.
class CommonViewOwner : public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    // A control of the view sent the view's event.
    virtual void viewDidSendEvent(const std::string& event, platform::ui::View& sender)
    {
        (void)event, (void)sender;
    }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
};

// The base of feature views: an owner (held weakly; usually the page that made the view) that
// receives the view's events and is the delegate and data source of its four lazily made tables.
// A view whose owner has gone sends nothing and gives its tables no delegate.
class CommonView : public platform::ui::View {
public:
    static std::shared_ptr<CommonView> initWithFrame(
        const platform::gfx::Rect& frame, std::weak_ptr<CommonViewOwner> owner = {});
    static std::shared_ptr<CommonView> initWithOwnerWithEvent(
        std::weak_ptr<CommonViewOwner> owner, std::string event);
    ~CommonView() override;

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

    std::shared_ptr<CommonViewOwner> owner() const { return owner_.lock(); }
    void setOwner(std::weak_ptr<CommonViewOwner> owner) { owner_ = std::move(owner); }
    const std::string& pressEvent() const { return pressEvent_; }
    void setPressEvent(std::string event) { pressEvent_ = std::move(event); }
    void setCornerRadius(double radius);
    // What subclasses' controls call: sends `pressEvent` to the owner, when both are there.
    void sendPressEvent(platform::ui::View& sender);

protected:
    explicit CommonView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::TableView> makeTable(platform::ui::TableViewStyle style, bool separators);

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::TableView> groupTableView_;
    std::shared_ptr<platform::ui::TableView> tpTableView_;
    std::shared_ptr<platform::ui::TableView> tpGroupTableView_;
    std::weak_ptr<CommonViewOwner> owner_;
    std::string pressEvent_;
};
