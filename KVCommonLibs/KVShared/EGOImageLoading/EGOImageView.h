#pragma once

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageLoader.h"
#include "Platform/UI/ImageView.h"

#include <memory>
#include <optional>
#include <string>

class EGOImageView;

// Told when a remote image view got its picture or gave up; both optional.
class EGOImageViewDelegate {
public:
    virtual ~EGOImageViewDelegate() = default;
    virtual void imageViewLoadedImage(EGOImageView& imageView) { (void)imageView; }
    virtual void imageViewFailedToLoadImage(EGOImageView& imageView, const std::string& message)
    {
        (void)imageView, (void)message;
    }
};

// An image view that shows the picture of a URL through the shared loader: the placeholder until
// the data is there, then the decoded still or animated picture. A new URL (or none) forgets the old
// one, so a late load of a forgotten URL changes nothing.
class EGOImageView : public platform::ui::ImageView, public EGOImageLoaderObserver {
public:
    static std::shared_ptr<EGOImageView> create(const platform::gfx::Rect& frame = {});
    static std::shared_ptr<EGOImageView> initWithPlaceholderImage(
        std::shared_ptr<platform::gfx::Image> placeholder);
    ~EGOImageView() override;

    const std::optional<std::string>& imageURL() const { return imageURL_; }
    virtual void setImageURL(const std::optional<std::string>& url);
    std::shared_ptr<platform::gfx::Image> placeholderImage() const { return placeholderImage_; }
    void setPlaceholderImage(std::shared_ptr<platform::gfx::Image> image)
    {
        placeholderImage_ = std::move(image);
    }
    void setDelegate(std::weak_ptr<EGOImageViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<EGOImageViewDelegate> delegate() const { return delegate_.lock(); }
    // Stops waiting for the held URL (the view keeps what it shows).
    void cancelImageLoad();

    void imageLoaderDidLoad(const std::string& url, const platform::Data& data) override;
    void imageLoaderDidFailToLoad(const std::string& url, const std::string& message) override;

protected:
    explicit EGOImageView(const platform::gfx::Rect& frame)
        : ImageView(frame)
    {
    }
    // Shows the picture of the data (still or animated); false when it is none.
    bool setImageFromData(const platform::Data& data);
    std::weak_ptr<EGOImageLoaderObserver> weakObserver();
    void forgetURL() { imageURL_.reset(); }
    void holdURL(const std::string& url) { imageURL_ = url; }

private:
    std::optional<std::string> imageURL_;
    std::shared_ptr<platform::gfx::Image> placeholderImage_;
    std::weak_ptr<EGOImageViewDelegate> delegate_;
};
