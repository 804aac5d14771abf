#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class PickerView;
class Toolbar;
} // namespace platform::ui

class KVDatePickerView;

class ToolBarViewDelegate {
public:
    virtual ~ToolBarViewDelegate() = default;
    virtual void doneButtonClicked(KVDatePickerView& picker) = 0;
    virtual void cancelButtonClicked(KVDatePickerView& picker) = 0;
};

// The day picker sheet (256 points): a bar with "Cancel" and "Ok" (localised) over one wheel,
// `dataPickerView`, whose rows the owner supplies. The owner slides it in and out.
class KVDatePickerView : public platform::ui::View {
public:
    static constexpr double kHeight = 256;
    static std::shared_ptr<KVDatePickerView> create(double width);

    const std::shared_ptr<platform::ui::PickerView>& dataPickerView() const { return dataPickerView_; }
    const std::shared_ptr<platform::ui::Toolbar>& toolBar() const { return toolBar_; }
    void setToolBarDelegate(std::weak_ptr<ToolBarViewDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    using View::View;

private:
    std::shared_ptr<platform::ui::PickerView> dataPickerView_;
    std::shared_ptr<platform::ui::Toolbar> toolBar_;
    std::weak_ptr<ToolBarViewDelegate> delegate_;
};

// How both owners close the sheet: in 0.3 s it slides below the screen and their form `table` goes back
// under the navigation bar (64 points).
void lowerDatePickerSheet(std::shared_ptr<KVDatePickerView> sheet, std::shared_ptr<platform::ui::View> table);
