#pragma once

#include "Platform/UI/TableView.h"

#include <memory>

#include <optional>
#include <string>

namespace platform::ui {
class Label;
class LinkLabel;
} // namespace platform::ui
class UnfreezeViewModel;

// The appeal's table: the frozen account above, one photo slot per document, the tips with the
// service hotline below. Its own data source; the page is its delegate.
class UnfreezeView : public platform::ui::TableView, public platform::ui::TableViewDataSource {
public:
    static constexpr const char* kCellIdentifier = "unfreezeCellIdentifier";
    static std::shared_ptr<UnfreezeView> create(const platform::gfx::Rect& frame);
    void bindDataWithViewModel(std::shared_ptr<UnfreezeViewModel> model);
    void refreshWithViewModel(std::shared_ptr<UnfreezeViewModel> model, const platform::ui::IndexPath& path);
    const std::shared_ptr<UnfreezeViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::ui::Label>& accountLabel() const { return accountLabel_; }
    const std::shared_ptr<platform::ui::LinkLabel>& promptView() const { return promptView_; }
    // The dialling address of the hotline setting: "tel://" and the number, none when the setting
    // holds anything but digits and dashes.
    static std::optional<std::string> hotlineAddress();
    // Whether the device dials the hotline.
    static bool isSupportCallHotLine();
    // A tap on the hotline: the call prompt where the device dials, else a tip with the number.
    static void callHotLine();

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    explicit UnfreezeView(const platform::gfx::Rect& frame);

private:
    void setupSubViews();

    std::shared_ptr<UnfreezeViewModel> viewModel_;
    std::shared_ptr<platform::ui::Label> accountLabel_;
    std::shared_ptr<platform::ui::LinkLabel> promptView_;
};
