#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// A rounded progress bar with centred text: the filled part (`oneView`, clipping a full-width copy
// of the text in `oneLabel`) over the unfilled background (`twoView`) and its text (`twoLabel`), so
// the text over each part has that part's colour. The setters act at once and keep no value.
class ZDProgressView : public platform::ui::View {
public:
    static std::shared_ptr<ZDProgressView> initWithFrame(const platform::gfx::Rect& frame);

    void setNoColor(platform::gfx::Color color);
    void setPrsColor(platform::gfx::Color color);
    // 0 to 1 of the bar's current width.
    // Clamped to [0, 1]; not a number counts as 0.
    void setProgress(double progress);
    // part / whole for a bar: 0 for a divisor of 0 or less, clamped to [0, 1].
    static double progressOf(double part, double whole);
    void setBorderWidth(long width);
    void setText(const std::string& text);
    void setTextFont(platform::gfx::Font font);

    const std::shared_ptr<platform::ui::View>& oneView() const { return oneView_; }
    const std::shared_ptr<platform::ui::Label>& oneLabel() const { return oneLabel_; }
    const std::shared_ptr<platform::ui::View>& twoView() const { return twoView_; }
    const std::shared_ptr<platform::ui::Label>& twoLabel() const { return twoLabel_; }

protected:
    explicit ZDProgressView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void zdInit();
    void zdFrame(const platform::gfx::Rect& frame);

    std::shared_ptr<platform::ui::View> oneView_;
    std::shared_ptr<platform::ui::Label> oneLabel_;
    std::shared_ptr<platform::ui::View> twoView_;
    std::shared_ptr<platform::ui::Label> twoLabel_;
};
