#pragma once

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"

#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
}

class EGOImageViewEx;

// Told when the user taps a remote image view.
class EGOImageViewExDelegate {
public:
    virtual ~EGOImageViewExDelegate() = default;
    virtual void imageExViewDidOk(EGOImageViewEx& imageView) { (void)imageView; }
};

// A remote image view with a small grey spinner while its picture loads and a tap report. A picture
// already cached shows at once and the spinner never stays running; an absent URL shows the
// placeholder and forgets the previous URL, so a late load of it changes nothing.
class EGOImageViewEx : public EGOImageView {
public:
    static std::shared_ptr<EGOImageViewEx> create(const platform::gfx::Rect& frame = {});
    ~EGOImageViewEx() override;

    void setImageURL(const std::optional<std::string>& url) override;
    void imageLoaderDidLoad(const std::string& url, const platform::Data& data) override;
    void imageLoaderDidFailToLoad(const std::string& url, const std::string& message) override;

    void setExDelegate(std::weak_ptr<EGOImageViewExDelegate> delegate) { exDelegate_ = std::move(delegate); }
    std::shared_ptr<EGOImageViewExDelegate> exDelegate() const { return exDelegate_.lock(); }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView();
    void setActivityView(std::shared_ptr<platform::ui::ActivityIndicatorView> view)
    {
        activityView_ = std::move(view);
    }

protected:
    explicit EGOImageViewEx(const platform::gfx::Rect& frame)
        : EGOImageView(frame)
    {
    }
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    std::weak_ptr<EGOImageViewExDelegate> exDelegate_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};
