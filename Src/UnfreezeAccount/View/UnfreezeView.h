#pragma once

#include "Platform/UI/TableView.h"

#include <memory>

namespace platform::ui {
class Label;
}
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

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    explicit UnfreezeView(const platform::gfx::Rect& frame);

private:
    void setupSubViews();

    std::shared_ptr<UnfreezeViewModel> viewModel_;
    std::shared_ptr<platform::ui::Label> accountLabel_;
};
