#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class PersonalFilePreViewModel;
class PersonalFilePreviewView;

// One row of a certificate photo table (the senior real-name page's and the unfreeze appeal's): the
// slot's card, 300 points wide, centred, 10 points from the top and 20 lower than the
// row. The card takes no touches, so the row's selection starts the photo choice.
class SeniorRealNameCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "SeniorRealNameCellIdentifier";
    static std::shared_ptr<SeniorRealNameCell> create();
    void bindDataWithViewModel(std::shared_ptr<PersonalFilePreViewModel> model);
    const std::shared_ptr<PersonalFilePreviewView>& preview() const { return preview_; }

protected:
    SeniorRealNameCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<PersonalFilePreviewView> preview_;
};
