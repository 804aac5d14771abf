/*
 * Ties an image view to the shared loader through the URL it currently holds. Setting a URL drops
 * the wait for the old one, then shows cached data at once or puts up the placeholder until the
 * loader calls back. Both ways decode through the same helper and tell the delegate once a picture
 * is shown.
 */
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"

#include "Platform/Graphics/Image.h"

using namespace platform;

std::shared_ptr<EGOImageView> EGOImageView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<EGOImageView>(new EGOImageView(frame));
}

std::shared_ptr<EGOImageView> EGOImageView::initWithPlaceholderImage(std::shared_ptr<gfx::Image> placeholder)
{
    auto view = create();
    view->placeholderImage_ = placeholder;
    view->setImage(std::move(placeholder));
    return view;
}

EGOImageView::~EGOImageView()
{
    // The loader's weak references to this view have expired by now, so this sweeps them out as
    // dead entries.
    EGOImageLoader::sharedImageLoader().removeObserver(this);
}

std::weak_ptr<EGOImageLoaderObserver> EGOImageView::weakObserver()
{
    return std::static_pointer_cast<EGOImageView>(sharedView());
}

bool EGOImageView::setImageFromData(const Data& data)
{
    auto image = imageURL_ ? EGOImageLoader::sharedImageLoader().imageForURL(*imageURL_, data)
                           : gfx::Image::imageWithData(data);
    if (!image)
        return false;
    setImage(image);
    return true;
}

void EGOImageView::cancelImageLoad()
{
    if (imageURL_)
        EGOImageLoader::sharedImageLoader().removeObserver(this, *imageURL_);
}

void EGOImageView::setImageURL(const std::optional<std::string>& url)
{
    auto& loader = EGOImageLoader::sharedImageLoader();
    if (imageURL_) {
        loader.removeObserver(this, *imageURL_);
        imageURL_.reset();
    }
    if (!url) {
        setImage(placeholderImage_);
        return;
    }
    // Held before the loader is asked, because setImageFromData() uses it to find the picture
    // already decoded for this URL.
    imageURL_ = url;
    if (auto data = loader.dataForURL(*url, weakObserver())) {
        if (setImageFromData(*data)) {
            if (auto d = delegate_.lock())
                d->imageViewLoadedImage(*this);
        }
        return;
    }
    setImage(placeholderImage_);
}

void EGOImageView::imageLoaderDidLoad(const std::string& url, const Data& data)
{
    // The loader takes its observer list out before telling anyone, so a view given a new URL
    // during that round can still hear about the old one.
    if (!imageURL_ || *imageURL_ != url)
        return;
    if (!setImageFromData(data))
        return;
    if (auto d = delegate_.lock())
        d->imageViewLoadedImage(*this);
}

void EGOImageView::imageLoaderDidFailToLoad(const std::string& url, const std::string& message)
{
    if (!imageURL_ || *imageURL_ != url)
        return;
    if (auto d = delegate_.lock())
        d->imageViewFailedToLoadImage(*this, message);
}
