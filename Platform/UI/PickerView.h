#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/View.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual long numberOfRowsInComponent(PickerView& pickerView, long component) = 0;
};

// Rows show the delegate's view when it gives one, else its attributed title, else its title.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView&, long row, long component)
    {
        (void)row;
        (void)component;
        return std::nullopt;
    }
    virtual std::optional<gfx::AttributedString> attributedTitleForRow(PickerView&, long row, long component)
    {
        (void)row;
        (void)component;
        return std::nullopt;
    }
    // reusingView is the view this row showed before, if any.
    virtual std::shared_ptr<View> viewForRow(
        PickerView&, long row, long component, std::shared_ptr<View> reusingView)
    {
        (void)row;
        (void)component;
        (void)reusingView;
        return nullptr;
    }
    virtual std::optional<double> rowHeightForComponent(PickerView&, long component)
    {
        (void)component;
        return std::nullopt;
    }
    virtual std::optional<double> widthForComponent(PickerView&, long component)
    {
        (void)component;
        return std::nullopt;
    }
    virtual void didSelectRow(PickerView&, long row, long component)
    {
        (void)row;
        (void)component;
    }
};

// Columns (components) of rows on wheels; the row in the middle band of each wheel is its
// selection. A finger dragging a wheel turns it row for row with the finger and, when it lifts,
// the wheel settles on the nearest row; a tap above or below the middle turns the wheel to the
// tapped row. A flick (a finger still moving fast when it lifts) lets the wheel coast on, slowing
// down, and settle on a row on the clock's timers; a slow drag settles at once. The delegate hears
// didSelectRow once the wheel is at rest, when the selection changed; selectRow from code tells
// nobody and stops a coasting wheel. A finger on a coasting wheel stops it on the nearest row. Counts
// are read when first needed and on reload; selections are kept within the rows there are.
class PickerView : public View {
public:
    static std::shared_ptr<PickerView> create(const gfx::Rect& frame = { 0, 0, 320, 216 });

    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { showsSelectionIndicator_ = shows; }
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font) { font_ = std::move(font); }

    long numberOfComponents() const;
    long numberOfRowsInComponent(long component) const;
    // Width and row height of a component.
    gfx::Size rowSizeForComponent(long component) const;
    void reloadAllComponents();
    void reloadComponent(long component);

    // Rows outside the component are clamped to it.
    void selectRow(long row, long component, bool animated);
    // -1 when the component has no rows (or does not exist).
    long selectedRowInComponent(long component) const;
    // The view the delegate gave for a row on show, if any.
    std::shared_ptr<View> viewForRow(long row, long component) const;

    // The column of a component in the picker's bounds, and the component under a point (or -1).
    gfx::Rect rectForComponent(long component) const;
    long componentAtPoint(gfx::Point point) const;
    // The middle band holding the selected rows.
    gfx::Rect selectionBandForComponent(long component) const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    static constexpr double defaultRowHeight = 32;

protected:
    explicit PickerView(const gfx::Rect& frame);

public:
    ~PickerView() override;

protected:
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    struct Component {
        long rows = 0;
        long selected = 0;
        double position = 0; // the row in the middle, fractional while dragging
        std::map<long, std::shared_ptr<View>> views;
    };
    void ensureLoaded() const;
    void load(long component) const;
    std::vector<double> componentWidths() const;
    gfx::AttributedString titleForRow(long row, long component, bool selected) const;
    void finishTouch(gfx::Point point, bool cancelled, double timestamp);
    // Coasting: from the current position to a row, slowing down (ease-out) over the duration.
    void coast(long component, long row, double duration);
    void stopCoasting(bool settle);
    void settle(long component, long row);

public:
    // Finger speeds (points per second) above which a lift is a flick, and the deceleration of a
    // coasting wheel (per second, as the content of a scroll view slows).
    static constexpr double kFlickSpeed = 1000;
    static constexpr double kCoastDecay = 2.0;
    bool isCoasting() const { return coastTimer_ != 0; }

private:
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = true;
    gfx::Font font_ = gfx::Font::systemFontOfSize(21);
    mutable bool loaded_ = false;
    mutable std::vector<Component> components_;

    long touchedComponent_ = -1;
    double touchStartY_ = 0;
    double positionAtTouch_ = 0;
    bool dragged_ = false;
    // The finger's last place (points) and time (its touch's stamp), and its speed then.
    double lastY_ = 0;
    double lastTime_ = 0;
    double velocity_ = 0;

    std::uint64_t coastTimer_ = 0;
    long coastComponent_ = -1;
    long coastRow_ = 0;
    double coastFrom_ = 0;
    double coastStart_ = 0;
    double coastDuration_ = 0;
};

} // namespace platform::ui
