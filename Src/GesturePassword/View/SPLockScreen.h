#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform::ui {
class PanGestureRecognizer;
class TapGestureRecognizer;
class GestureRecognizer;
} // namespace platform::ui

class NormalCircle;
class SPLockOverlay;
class SPLockScreen;

// One segment of the trace: from a cell's centre to another cell's centre (full length) or to the
// finger.
struct SPLine {
    platform::gfx::Point fromPoint;
    platform::gfx::Point toPoint;
    bool isFullLength = false;
};

class LockScreenDelegate {
public:
    virtual ~LockScreenDelegate() = default;
    virtual void lockScreen(SPLockScreen& lockScreen, long long pattern) = 0;
};

// The 3 × 3 pattern pad. Cells 0-8 row by row, each a NormalCircle of radius 34 tagged
// 22222 × (row + 23) + (column + 23); a drag joins cells (a cell between two joined ones counts only
// when the finger crosses it), a tap reports one cell after 0.3 s. The pattern identifier is the
// decimal number of the cells' indexes + 1 in drawing order; it is never logged. With the trace
// hidden, a drawing the owner marks wrong shows for 1 s. Main thread.
class SPLockScreen : public platform::ui::View {
public:
    static std::shared_ptr<SPLockScreen> initWithShowGesture(
        bool showGesture, const platform::gfx::Rect& frame);

    // Held strongly, as the pad's owners expect of it; owners pass themselves weakly-safe objects.
    void setDelegate(std::weak_ptr<LockScreenDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showGesture() const { return showGesture_; }
    void setShowGesture(bool show) { showGesture_ = show; }
    bool isGestureWrong() const { return isGestureWrong_; }
    void setIsGestureWrong(bool wrong) { isGestureWrong_ = wrong; }

    void showWrongGesture();
    void resetScreen();
    bool checkPattern() const;
    long long patternToUniqueId() const;

    // Inner steps.
    void gestured(platform::ui::GestureRecognizer& recognizer);
    void handlePanAtPoint(platform::gfx::Point point);
    void endPattern();
    long indexForPoint(platform::gfx::Point point);
    long indexForCell(const platform::ui::View& cell) const;
    std::shared_ptr<NormalCircle> cellAtIndex(long index);
    static std::int32_t uniqueLineIdForLineJoiningPoint(std::int32_t a, std::int32_t b);

    // Tags and the way back.
    static long tagForIndex(long index) { return 22222 * (index / 3 + 23) + (index % 3 + 23); }
    static long indexForTag(long tag) { return 3 * (tag / 22222) + (tag % 22222) - 92; }

    // State, for the owners and tests.
    const std::vector<long>& cellsInOrder() const { return cellsInOrder_; }
    const std::vector<SPLine>& finalLines() const { return finalLines_; }
    const std::shared_ptr<SPLockOverlay>& overLay() const { return overLay_; }
    std::shared_ptr<NormalCircle> selectedCell() const { return selectedCell_.lock(); }
    long oldCellIndex() const { return oldCellIndex_; }
    long currentCellIndex() const { return currentCellIndex_; }
    // The centre of a cell in the pad's coordinates.
    platform::gfx::Point centerOfCell(long index) const;

    static constexpr double kRadius = 34;
    static constexpr double kTapReportDelay = 0.3;
    static constexpr double kWrongDisplay = 1.0;

protected:
    SPLockScreen(bool showGesture, const platform::gfx::Rect& frame);

private:
    void setUpTheScreen();
    void addGestureRecognizer();
    void updateOverlay(const std::vector<SPLine>& lines);

    std::weak_ptr<LockScreenDelegate> delegate_;
    bool showGesture_ = true;
    bool isGestureWrong_ = false;
    std::weak_ptr<NormalCircle> selectedCell_;
    std::shared_ptr<SPLockOverlay> overLay_;
    long oldCellIndex_ = -1;
    long currentCellIndex_ = -1;
    std::map<std::int32_t, bool> drawnLines_;
    std::vector<SPLine> finalLines_;
    std::vector<long> cellsInOrder_;
    std::vector<std::shared_ptr<NormalCircle>> pointList_;
    std::vector<std::shared_ptr<NormalCircle>> cells_;
    std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
    unsigned long generation_ = 0;
};

// One cell: a ring with a dot; the selected look only while the trace is shown.
class NormalCircle : public platform::ui::View {
public:
    static std::shared_ptr<NormalCircle> initwithRadius(double radius);
    bool selected() const { return selected_; }
    bool isShowGesture() const { return isShowGesture_; }
    void setIsShowGesture(bool show)
    {
        isShowGesture_ = show;
        setNeedsDisplay();
    }
    void highlightCell();
    void resetCell();
    // Draws the selected look.
    bool showsSelected() const { return selected_ && isShowGesture_; }
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit NormalCircle(double radius);

private:
    bool selected_ = false;
    bool isShowGesture_ = true;
};

// The transparent layer over the cells on which the trace is drawn.
class SPLockOverlay : public platform::ui::View {
public:
    static std::shared_ptr<SPLockOverlay> initWithFrame(const platform::gfx::Rect& frame);
    std::vector<SPLine>& pointsToDraw() { return pointsToDraw_; }
    bool isShowLine() const { return isShowLine_; }
    void setIsShowLine(bool show) { isShowLine_ = show; }
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit SPLockOverlay(const platform::gfx::Rect& frame);

private:
    std::vector<SPLine> pointsToDraw_;
    bool isShowLine_ = true;
};

// The small 3 × 3 indicator of the set page: dot buttons tagged 1-9.
class SPSmallLockScreen : public platform::ui::View {
public:
    static std::shared_ptr<SPSmallLockScreen> initWithFrame(const platform::gfx::Rect& frame);
    void setDotSelected(long tag, bool selected);
    bool isDotSelected(long tag) const;
    void clearDots();

protected:
    explicit SPSmallLockScreen(const platform::gfx::Rect& frame);
    void layOut();
};

// The trace colour of the gesture pages and their text colour.
platform::gfx::Color gestureTraceBlue();
platform::gfx::Color gestureSlate();
