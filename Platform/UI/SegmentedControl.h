#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

// A row of segments, each a title or an image. A tap on an enabled segment selects it and sends
// value changed when the selection changed; a momentary control shows the tap and then selects
// nothing again, sending value changed for every tap. Segments with width 0 share the width the
// fixed-width ones leave. Setting the selection from code sends nothing.
class SegmentedControl : public Control {
public:
    static constexpr long NoSegment = -1;

    static std::shared_ptr<SegmentedControl> create(const gfx::Rect& frame = {});
    // Items as titles.
    static std::shared_ptr<SegmentedControl> create(const std::vector<std::string>& titles);
    // Items as images.
    static std::shared_ptr<SegmentedControl> create(const std::vector<std::shared_ptr<gfx::Image>>& images);

    long numberOfSegments() const { return static_cast<long>(segments_.size()); }
    void insertSegmentWithTitle(const std::string& title, long segment, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<gfx::Image> image, long segment, bool animated = false);
    void removeSegmentAtIndex(long segment, bool animated = false);
    void removeAllSegments();

    // A title replaces the segment's image and the other way round.
    void setTitle(const std::string& title, long segment);
    std::string titleForSegmentAtIndex(long segment) const;
    void setImage(std::shared_ptr<gfx::Image> image, long segment);
    std::shared_ptr<gfx::Image> imageForSegmentAtIndex(long segment) const;
    // 0 means automatic.
    void setWidth(double width, long segment);
    double widthForSegmentAtIndex(long segment) const;
    void setEnabledForSegmentAtIndex(bool enabled, long segment);
    bool isEnabledForSegmentAtIndex(long segment) const;

    long selectedSegmentIndex() const { return selected_; }
    // Out-of-range indexes select nothing.
    void setSelectedSegmentIndex(long index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }

    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font) { font_ = std::move(font); }

    // The frame of a segment in the control's bounds (widths resolved).
    gfx::Rect rectForSegmentAtIndex(long segment) const;
    // The segment under a point, or NoSegment.
    long segmentAtPoint(gfx::Point point) const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

protected:
    explicit SegmentedControl(const gfx::Rect& frame);
    bool beginTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch& touch, const Event& event) override;
    void cancelTracking(const Event& event) override;

private:
    struct Segment {
        std::string title;
        std::shared_ptr<gfx::Image> image;
        double width = 0;
        bool enabled = true;
    };
    std::vector<double> resolvedWidths() const;
    void insert(Segment segment, long index);

    std::vector<Segment> segments_;
    long selected_ = NoSegment;
    long touched_ = NoSegment;
    bool momentary_ = false;
    gfx::Font font_ = gfx::Font::systemFontOfSize(13);
};

} // namespace platform::ui
