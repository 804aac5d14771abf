#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class AssetsDTO;
class AnalysisAssetDTO;
class AnalysisShouYiDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A one-entry row: the kind's icon and name on the left, one text on the right. The list layout uses
// it signed out, for row 0 of a user whose balance is not known, and for the single-kind sections; the
// asset analysis uses it for its kind rows with their dots.
class AssetsOneTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsOneTableViewCell";
    static std::shared_ptr<AssetsOneTableViewCell> create();

    void setCellContent(const platform::ui::IndexPath& indexPath, bool hidden, const AssetsDTO& assets,
        const AnalysisAssetDTO& analysis, const AnalysisShouYiDTO& income);
    void setCellNotLogin(const platform::ui::IndexPath& indexPath);
    void setcellAssetsOfAnalysis(const std::vector<std::string>& names,
        const std::vector<std::string>& images, const std::vector<std::string>& values,
        const platform::ui::IndexPath& indexPath);
    // The right label's text, grey at 12 points over the range.
    platform::gfx::AttributedString attributedString(platform::gfx::TextRange range) const;

    const std::shared_ptr<platform::ui::ImageView>& cellLeftUIImageView() const
    {
        return cellLeftUIImageView_;
    }
    const std::shared_ptr<platform::ui::Label>& cellLeftLb() const { return cellLeftLb_; }
    const std::shared_ptr<platform::ui::Label>& cellRightLb() const { return cellRightLb_; }
    const std::shared_ptr<platform::ui::ImageView>& cellTopLongLineUV() const { return cellTopLongLineUV_; }
    const std::shared_ptr<platform::ui::ImageView>& cellBottomLongLineUV() const
    {
        return cellBottomLongLineUV_;
    }
    const std::shared_ptr<platform::ui::ImageView>& cellBottomShortLineUI() const
    {
        return cellBottomShortLineUI_;
    }
    const std::shared_ptr<platform::ui::ImageView>& cellXuXianIV() const { return cellXuXianIV_; }

protected:
    AssetsOneTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    void showKind(int kind);
    void setRightPlain(const std::string& text, bool grey);

    std::shared_ptr<platform::ui::ImageView> cellLeftUIImageView_;
    std::shared_ptr<platform::ui::Label> cellLeftLb_;
    std::shared_ptr<platform::ui::Label> cellRightLb_;
    std::shared_ptr<platform::ui::ImageView> cellTopLongLineUV_;
    std::shared_ptr<platform::ui::ImageView> cellBottomLongLineUV_;
    std::shared_ptr<platform::ui::ImageView> cellBottomShortLineUI_;
    std::shared_ptr<platform::ui::ImageView> cellXuXianIV_;
    bool smallIcon_ = false;
};
