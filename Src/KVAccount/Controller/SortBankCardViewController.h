#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/GestureRecognizer.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class LongPressGestureRecognizer;
}

// "自定义优先支付方式": the user's pay methods in the order payments use them, the own-order switch
// and the long-press drag that reorders them. Nothing is saved until Back, and only a changed order or
// switch is sent; the result shows as a window tip after the page has gone. Opened with the list and
// switch of the pay-types reply; made without them (by class name) it asks for them itself. The row
// being dragged belongs to this page and is let go when the press ends. Main thread.
class SortBankCardViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "SortBankCardViewController";
    static constexpr const char* kHintText = "您可以长按拖拽调整先后支付方式";
    static std::shared_ptr<SortBankCardViewController> create();

    const platform::Value& sortpayTypesNSMArray() const { return sortpayTypes_; }
    void setSortpayTypesNSMArray(platform::Value list);
    const std::string& switchType() const { return switchType_; }
    void setSwitchType(std::string type) { switchType_ = std::move(type); }
    const platform::Value& tempSortpayTypesNSMArray() const { return working_; }
    const std::optional<platform::ui::IndexPath>& dragSourceIndexPath() const { return dragSource_; }

    // The own order is on and there is a list to show.
    bool isOnWithList() const;
    // A press at a point of the table in one of its states.
    void longPressed(platform::ui::GestureRecognizerState state, platform::gfx::Point point);
    void switchChanged(bool on);
    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;

protected:
    SortBankCardViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<SortBankCardViewController> self();
    void setDimmed(const std::optional<platform::ui::IndexPath>& row, double alpha);
    void queryPayTypes();

    platform::Value sortpayTypes_ = platform::Value::array();
    platform::Value working_ = platform::Value::array();
    std::string switchType_;
    std::string serverStateSwitchType_;
    bool listGiven_ = false;
    std::optional<platform::ui::IndexPath> dragSource_;
    std::shared_ptr<platform::ui::LongPressGestureRecognizer> longPress_;
};
