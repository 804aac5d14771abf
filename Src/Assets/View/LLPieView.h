#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}

// A ring drawn in the draw pass as pie wedges from the centre with a white disc over the middle;
// each 2-degree gap follows its slice. Kept beside `KVPieView` for callers that want no layers.
class LLPieView : public platform::ui::View {
public:
    static std::shared_ptr<LLPieView> create(const platform::gfx::Rect& frame);

    void setDataSource(
        const std::vector<std::string>& values, const std::vector<platform::gfx::Color>& colors);
    void setTitle(const std::string& title, const std::string& subTitle);

    bool isShowSeperate() const { return isShowSeperate_; }
    void setIsShowSeperate(bool show) { isShowSeperate_ = show; }
    void setRadius(double radius) { radius_ = radius; }
    void setCircularRingRadius(double thickness) { circularRingRadius_ = thickness; }
    const std::vector<double>& degreeArray() const { return degreeArray_; }

    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit LLPieView(const platform::gfx::Rect& frame);

private:
    bool isShowSeperate_ = false;
    double radius_ = 0;
    double circularRingRadius_ = 0;
    std::vector<double> degreeArray_;
    std::vector<bool> gapArray_;
    std::vector<std::string> dataSource_;
    std::vector<platform::gfx::Color> colorArray_;
    double allCount_ = 0;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> subTitleLabel_;
};
