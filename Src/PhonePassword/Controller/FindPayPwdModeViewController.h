#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace platform::ui {
class Label;
class ScrollView;
} // namespace platform::ui

// The choice of a recovery whose account has both a security question and a quick-pay card: the
// question row opens the question page, the card row the SMS page; the record is left as it is. Its
// own back button closes the flow when it is the flow's first page.
class FindPayPwdModeView : public platform::ui::View {
public:
    static std::shared_ptr<FindPayPwdModeView> create(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return table_; }
    void setTableDelegate(const std::shared_ptr<platform::ui::TableViewDataSource>& source,
        const std::shared_ptr<platform::ui::TableViewDelegate>& delegate);

protected:
    explicit FindPayPwdModeView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Label> notice_;
    std::shared_ptr<platform::ui::TableView> table_;
};

class FindPayPwdModeViewController : public platform::ui::ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "FindPayPwdModeViewController";
    static std::shared_ptr<FindPayPwdModeViewController> create();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 15; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void backTapped();

protected:
    FindPayPwdModeViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<FindPayPwdModeView> modeView_;
};
