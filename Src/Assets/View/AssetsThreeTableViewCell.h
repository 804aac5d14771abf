#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>

class AssetsDTO;
class AnalysisAssetDTO;
class AnalysisShouYiDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A row of the five main kinds for a signed-in user: the kind's icon and name, its amount and a second
// line (the frozen balance or yesterday's income), both under the hide-amounts rule.
class AssetsThreeTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsThreeTableViewCell";
    static std::shared_ptr<AssetsThreeTableViewCell> create();

    void setCellCont(const platform::ui::IndexPath& indexPath, bool hidden, const AssetsDTO& assets,
        const AnalysisAssetDTO& analysis, const AnalysisShouYiDTO& income);

    const std::shared_ptr<platform::ui::Label>& cellLeftLb() const { return cellLeftLb_; }
    const std::shared_ptr<platform::ui::Label>& cellRightLb() const { return cellRightLb_; }
    const std::shared_ptr<platform::ui::Label>& cellRightBottomLb() const { return cellRightBottomLb_; }
    const std::shared_ptr<platform::ui::ImageView>& xuxianUIImageView() const { return xuxianUIImageView_; }

protected:
    AssetsThreeTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> cellLeftUIImageView_;
    std::shared_ptr<platform::ui::Label> cellLeftLb_;
    std::shared_ptr<platform::ui::Label> cellRightLb_;
    std::shared_ptr<platform::ui::Label> cellRightBottomLb_;
    std::shared_ptr<platform::ui::ImageView> xuxianUIImageView_;
    std::shared_ptr<platform::ui::ImageView> hairline_;
};
