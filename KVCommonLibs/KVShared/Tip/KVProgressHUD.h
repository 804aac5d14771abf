#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class Label;
} // namespace platform::ui

// The progress overlay laid over a view while a request runs: a dark rounded box in the middle of
// its host with a spinner (or a view of the caller's) above a text. The overlay covers the host, so
// the page below takes no touches while it shows. Showing and hiding fade; an overlay set to remove
// itself when hidden leaves its superview at the end of the fade. Main thread only.
class KVProgressHUD : public platform::ui::View {
public:
    enum class Mode { Indeterminate, CustomView };

    static std::shared_ptr<KVProgressHUD> initWithView(const std::shared_ptr<platform::ui::View>& host);

    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string text);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    std::shared_ptr<platform::ui::View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<platform::ui::View> view);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    void show(bool animated);
    void hide(bool animated);
    bool isShowing() const { return showing_; }
    const std::shared_ptr<platform::ui::View>& box() const { return box_; }
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }

protected:
    explicit KVProgressHUD(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void setUp();
    void done();

    std::string labelText_;
    Mode mode_ = Mode::Indeterminate;
    std::shared_ptr<platform::ui::View> customView_;
    bool removeOnHide_ = false;
    bool showing_ = false;
    long hideGeneration_ = 0;
    std::shared_ptr<platform::ui::View> box_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
    std::shared_ptr<platform::ui::Label> label_;
};
