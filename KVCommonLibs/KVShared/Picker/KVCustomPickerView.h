#pragma once

#include "Platform/UI/Control.h"

#include <memory>

namespace platform::ui {
class PickerView;
class Toolbar;
} // namespace platform::ui

// Told when the confirm button of a custom picker is pressed, with the wheel (its tag tells two
// pickers of a page apart).
class KVCustomPickerViewDelegate {
public:
    virtual ~KVCustomPickerViewDelegate() = default;
    virtual void customPickerDoneAction(platform::ui::PickerView& pickerView) { (void)pickerView; }
};

// A full-page control that slides a white panel up from the bottom of the page in 0.5 s: a toolbar
// with "取消" on the left and "确定" on the right over one picker wheel, both the main screen's width.
// The page behind is not dimmed. "确定" reports the wheel to the delegate, then hides; "取消" and a tap
// outside the panel only hide (0.5 s down, then the control leaves its superview). It can be shown
// again and keeps its wheel's rows and selection.
class KVCustomPickerView : public platform::ui::Control {
public:
    static std::shared_ptr<KVCustomPickerView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::View>& myView() const { return myView_; }
    const std::shared_ptr<platform::ui::PickerView>& myPickerView();
    const std::shared_ptr<platform::ui::Toolbar>& toolBar() const { return toolBar_; }
    void setDelegate(std::weak_ptr<KVCustomPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<KVCustomPickerViewDelegate> delegate() const { return delegate_.lock(); }

    void showInView(platform::ui::View& view);
    void hide();
    void pickerViewDoneAction();
    void pickerViewCancelAction();
    void enterBackground();

    static constexpr double slideDuration = 0.5;

protected:
    explicit KVCustomPickerView(const platform::gfx::Rect& frame)
        : Control(frame)
    {
    }

private:
    void build();
    void displayToolBar();

    std::shared_ptr<platform::ui::View> myView_;
    std::shared_ptr<platform::ui::PickerView> myPickerView_;
    std::shared_ptr<platform::ui::Toolbar> toolBar_;
    std::weak_ptr<KVCustomPickerViewDelegate> delegate_;
};
