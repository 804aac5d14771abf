#pragma once

#include "Platform/UI/TableView.h"
#include "Src/Global/CertificatePhoto/SeniorRealNameCell.h"

#include <memory>
#include <vector>

class NoCopyTextField;
class PersonalFilePreViewModel;

// The slot models of a certificate photo table, in row order.
class SeniorRealNameViewModel {
public:
    std::vector<std::shared_ptr<PersonalFilePreViewModel>> cellViewModels;
};

// The certificate photo table: a header with the two validity-date fields, one row per slot and a
// footer tip. Its own data source; the page is its delegate.
class SeniorRealNameView : public platform::ui::TableView, public platform::ui::TableViewDataSource {
public:
    static std::shared_ptr<SeniorRealNameView> create(const platform::gfx::Rect& frame);

    void bindDataWithViewModel(std::shared_ptr<SeniorRealNameViewModel> model);
    void refreshWithViewModel(
        std::shared_ptr<SeniorRealNameViewModel> model, const platform::ui::IndexPath& path);
    const std::shared_ptr<SeniorRealNameViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<NoCopyTextField>& validataStartTextfld() const { return start_; }
    const std::shared_ptr<NoCopyTextField>& validataEndTextfld() const { return end_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    explicit SeniorRealNameView(const platform::gfx::Rect& frame);

private:
    void buildHeaderAndFooter();

    std::shared_ptr<SeniorRealNameViewModel> viewModel_;
    std::shared_ptr<NoCopyTextField> start_;
    std::shared_ptr<NoCopyTextField> end_;
};
