#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// Told of taps on a prompt box's close mark and confirm area (each always with YES).
class PopupUIViewDelegate {
public:
    virtual ~PopupUIViewDelegate() = default;
    virtual void closeBtn(bool closed) { (void)closed; }
    virtual void sureBtn(bool sure) { (void)sure; }
};

// A grey prompt box (x 20, 10 points below the middle, 120 high) with a two-line title, a confirm
// area at its foot when asked for (and no cancel asked) and a green close mark at its top-right
// corner when asked for. There is no cancel area: the cancel arguments are kept only.
class PopupUIView : public platform::ui::View {
public:
    static std::shared_ptr<PopupUIView> initWithFrame(const platform::gfx::Rect& frame,
        const std::string& promptTitle, platform::gfx::Color promptRGB, bool sure,
        const std::string& sureTitle, platform::gfx::Color sureTitleRGB, bool cancle,
        const std::string& cancleTitle, platform::gfx::Color cancleRGB, bool colose);

    const std::shared_ptr<platform::ui::ImageView>& closePopupIV() const { return closePopupIV_; }
    const std::shared_ptr<platform::ui::ImageView>& sureIV() const { return sureIV_; }
    const std::shared_ptr<platform::ui::ImageView>& cancleIV() const { return cancleIV_; }
    const std::shared_ptr<platform::ui::Label>& promptTitleLb() const { return promptTitleLb_; }
    void setDelegate(std::weak_ptr<PopupUIViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void tapclsGR();
    void tapsureGR();

protected:
    explicit PopupUIView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::ImageView> closePopupIV_;
    std::shared_ptr<platform::ui::ImageView> sureIV_;
    std::shared_ptr<platform::ui::ImageView> cancleIV_;
    std::shared_ptr<platform::ui::Label> promptTitleLb_;
    std::weak_ptr<PopupUIViewDelegate> delegate_;
};
