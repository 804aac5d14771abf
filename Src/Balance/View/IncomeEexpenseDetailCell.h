#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

// One labelled row of a movement's detail: the title at the left as wide as its text, the value beside
// it over as many lines as it needs; the row is 29 higher than the measured value.
class IncomeEexpenseDetailCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "IncomeEexpenseDetailCellId";
    static std::shared_ptr<IncomeEexpenseDetailCell> create();
    // The text's size in system 15 within `maxSize`; the height at least 21, else the measure + 5.
    static platform::gfx::Size getLabelSize(const std::string& text, platform::gfx::Size maxSize);
    static double getCellHeightWithTitle(const std::string& title, const std::string& content);
    void setCellWithTitle(const std::string& title, const std::string& content);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }

protected:
    IncomeEexpenseDetailCell();

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
};
