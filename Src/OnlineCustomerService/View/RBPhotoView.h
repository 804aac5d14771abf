#pragma once

#include "Platform/UI/ScrollView.h"

#include <memory>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

class RBPhotoView;

class RBPhotoViewDelegate {
public:
    virtual ~RBPhotoViewDelegate() = default;
    virtual void photoViewSingleTap(RBPhotoView& photoView) { (void)photoView; }
};

// One local picture full screen: fitted to the view's width and centred when lower than the view, never
// enlarged past its own size at first; a double tap zooms in at the tapped point up to twice the
// screen's pixels, another one goes back; a single tap goes to the delegate.
class RBPhotoView : public platform::ui::ScrollView {
public:
    static std::shared_ptr<RBPhotoView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::gfx::Image>& myImage() const { return myImage_; }
    void setMyImage(std::shared_ptr<platform::gfx::Image> image);
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    void setPhotoViewDelegate(std::weak_ptr<RBPhotoViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void adjustFrame();
    double zoomScale() const { return zoomScale_; }
    double minimumZoomScale() const { return minimumZoomScale_; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void handleSingleTap();
    // A point in the view's content.
    void handleDoubleTap(platform::gfx::Point point);

protected:
    explicit RBPhotoView(const platform::gfx::Rect& frame)
        : ScrollView(frame)
    {
    }

private:
    void applyZoom(double scale);

    std::shared_ptr<platform::gfx::Image> myImage_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::weak_ptr<RBPhotoViewDelegate> delegate_;
    double zoomScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    // The fitted picture's frame at the minimum zoom.
    platform::gfx::Rect fitted_;
};

// The browser's bottom bar: the count badge and "发送".
class RBPhotoToolbar : public platform::ui::View {
public:
    static std::shared_ptr<RBPhotoToolbar> initWithFrame(const platform::gfx::Rect& frame);
    void upadateViewWithSelectCount(long count);
    const std::shared_ptr<platform::ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<platform::ui::Label>& countLabel() const { return countLabel_; }

protected:
    explicit RBPhotoToolbar(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Button> sendButton_;
    std::shared_ptr<platform::ui::Label> countLabel_;
};
