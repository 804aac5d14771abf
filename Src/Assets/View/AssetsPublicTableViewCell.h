#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>

class AnalysisShouYiDTO;
namespace platform::ui {
class Label;
}

// The asset analysis's cumulative-income row: "历史累计收益" and the amount.
class AssetsPublicTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsPublicTableViewCell";
    static std::shared_ptr<AssetsPublicTableViewCell> create();

    void setCellContent(const platform::ui::IndexPath& indexPath, const AnalysisShouYiDTO& income);
    const std::shared_ptr<platform::ui::Label>& leftLb() const { return leftLb_; }
    const std::shared_ptr<platform::ui::Label>& rightLb() const { return rightLb_; }

protected:
    AssetsPublicTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> leftLb_;
    std::shared_ptr<platform::ui::Label> rightLb_;
    std::shared_ptr<platform::ui::View> line_;
};
