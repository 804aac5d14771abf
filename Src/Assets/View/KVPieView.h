#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
class ShapeLayer;
} // namespace platform::ui

// The animated ring chart of the asset analysis: one stroked arc per value on a ring band between
// `radius` − `ringWidth` and `radius`, read clockwise from twelve o'clock, optionally parted by 2-degree
// white gaps, with a title and a subtitle in the hole. Each sweep draws the ring in clockwise over 1 s.
// An empty data set, or values that add up to nothing, draw the whole ring in light grey.
class KVPieView : public platform::ui::View {
public:
    static std::shared_ptr<KVPieView> initWithFrame(
        const platform::gfx::Rect& frame, double radius, double ringWidth);

    struct Arc {
        double degrees;
        platform::gfx::Color color;
    };
    // The arcs, gaps included, in drawing order, for values whose colours pair with them one to one.
    static std::vector<Arc> arcsFor(const std::vector<std::string>& values,
        const std::vector<platform::gfx::Color>& colors, bool showSeparators);
    // A copy with signs dropped when there are two or more values.
    static std::vector<std::string> dataIfNegative(const std::vector<std::string>& values);

    void setTitle(const std::string& title, const std::string& subTitle);
    // Mismatched counts keep the chart as it is.
    void setDataSource(
        const std::vector<std::string>& values, const std::vector<platform::gfx::Color>& colors);
    void startAnimation();

    bool isShowSeperate() const { return isShowSeperate_; }
    void setIsShowSeperate(bool show) { isShowSeperate_ = show; }
    double radius() const { return radius_; }
    double ringWidth() const { return ringWidth_; }
    const std::vector<double>& degreeArray() const { return degreeArray_; }
    const std::vector<platform::gfx::Color>& degreeColorArray() const { return degreeColorArray_; }
    const std::vector<std::string>& dataSource() const { return dataSource_; }
    const std::vector<std::shared_ptr<platform::ui::ShapeLayer>>& sliceLayers() const { return slices_; }
    // The ring whose "strokeEnd" sweeps from 0 to 1 ("strokeEndAnimation"): the parts it has not
    // reached yet are covered.
    const std::shared_ptr<platform::ui::ShapeLayer>& gradientMask() const { return gradientMask_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& subTitleLabel() const { return subTitleLabel_; }

    std::shared_ptr<platform::ui::ShapeLayer> newCircleLayerWithRadius(double radius, double borderWidth,
        std::optional<platform::gfx::Color> fillColor, platform::gfx::Color borderColor,
        double startPercentage, double endPercentage) const;

protected:
    KVPieView(const platform::gfx::Rect& frame, double radius, double ringWidth);
    void setUp();

private:
    bool isShowSeperate_ = false;
    double radius_;
    double ringWidth_;
    std::vector<double> degreeArray_;
    std::vector<platform::gfx::Color> degreeColorArray_;
    std::vector<std::string> dataSource_;
    std::vector<platform::gfx::Color> colorArray_;
    std::vector<std::shared_ptr<platform::ui::ShapeLayer>> slices_;
    std::shared_ptr<platform::ui::ShapeLayer> gradientMask_;
    std::shared_ptr<platform::ui::ShapeLayer> cover_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> subTitleLabel_;
};
