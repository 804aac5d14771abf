#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class KVPasscodeDelegate;
class KVPasscodeField;

// What the pay-password sheet (KVPasscodeView) and the verify pop-up (KVPasscodeUtility) do alike:
// a screen-sized view with a dimmed backdrop and a content panel that slides up from below its place
// as it shows and back down as it goes, the close button's look, and the reports of a finished
// passcode to the delegate. Each subclass lays out its own panel and decides when to report. While a
// slide runs, further shows and dismisses are dropped. Main thread.
class KVPasscodePanel : public platform::ui::View {
public:
    std::shared_ptr<KVPasscodeDelegate> passcodeDelegate() const { return passcodeDelegate_.lock(); }
    void setPasscodeDelegate(std::weak_ptr<KVPasscodeDelegate> delegate)
    {
        passcodeDelegate_ = std::move(delegate);
    }

    long type() const { return type_; }
    bool isAnimatiing() const { return isAnimatiing_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<KVPasscodeField>& pcodeFeild() const { return pcodeFeild_; }

protected:
    // `type` is already 0 (simple) or 1 (complex).
    explicit KVPasscodePanel(long type);

    // The black backdrop at 0.8 over the whole screen, added first.
    void addDimmedBackground();
    // A 50 x 50 close button with the "passcode_close" artwork, or a grey "×" without it.
    static std::shared_ptr<platform::ui::Button> makeCloseButton(std::function<void()> onTap);

    // Adds the panel to `host` and marks it animating; false (and nothing done) while a slide runs
    // or without a host.
    bool attachTo(const std::shared_ptr<platform::ui::View>& host);
    // Shows the attached panel, sliding the content up into its place over 0.2 s.
    void slideIn();
    // Slides the content down out of view over `duration` and then takes the panel away; the
    // completion (may be empty) gets whether the animation finished. The caller checks that no
    // slide runs.
    void slideOut(double duration, std::function<void(bool)> completion);
    // Hidden, reset and out of the view tree, ready to show again.
    void finishDismiss();

    void reportSimplePasscode();
    void reportComplexPasscode();

    long type_ = 1;
    bool isAnimatiing_ = false;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<KVPasscodeField> pcodeFeild_;

private:
    std::weak_ptr<KVPasscodeDelegate> passcodeDelegate_;
};
