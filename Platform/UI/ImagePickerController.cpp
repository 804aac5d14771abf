/*
 * Lets the user pick a photo from the library or take the camera's current picture, and hands the
 * result to a delegate. setSourceType() installs the root page: the album list, one album's grid,
 * or the camera page. Library pages read and prepare their data on a global queue, then build
 * their views on the main queue. The pages hold the picker weakly and end in finishPicking() or
 * cancel(), which tell the delegate or, without one, dismiss the picker. The camera picture is
 * shared by all pickers and guarded by one mutex.
 */
#include "Platform/UI/ImagePickerController.h"

#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform::ui {

namespace {

using device::PhotoAlbum;
using device::PhotoAsset;
using device::PhotoLibrary;

constexpr double kPickerGap = 2;
constexpr int kPickerColumns = 4;
constexpr double kPickerAlbumRow = 60;

// A function-local static is built at its first use, and C++ makes that initialization
// thread-safe, so no start-up order matters.
std::mutex& pickerCameraMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared slot, so the caller must hold pickerCameraMutex() for as
// long as it uses it.
std::shared_ptr<gfx::Image>& pickerCameraPicture()
{
    static std::shared_ptr<gfx::Image> picture;
    return picture;
}

// The action captures the picker weakly. The picker holds the page and the page holds this item,
// so a strong capture would form a cycle and keep them all alive.
std::shared_ptr<BarButtonItem> pickerCancelItem(std::weak_ptr<ImagePickerController> picker)
{
    return BarButtonItem::create(
        ImagePickerController::kCancelTitle, BarButtonItemStyle::Plain, [picker](BarButtonItem&) {
            if (auto strong = picker.lock())
                strong->cancel();
        });
}

std::shared_ptr<Label> pickerNotice(const std::string& text, double width)
{
    // Leaves a margin of 20 on both sides: on a page 320 wide the label is 280 wide.
    auto label = Label::create({ 20, 120, width - 40, 80 });
    label->setText(text);
    label->setNumberOfLines(0);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::grayColor());
    label->setFont(gfx::Font::systemFontOfSize(16));
    return label;
}

// A page of the picker that reads the library off the main thread each time it appears. A newer
// reading replaces an older one still under way.
class ImagePickerLibraryPage : public ViewController {
protected:
    explicit ImagePickerLibraryPage(std::weak_ptr<ImagePickerController> picker)
        : picker_(std::move(picker))
    {
    }

    // Creates scroll_, which clear() and width() use without a null check, so neither may be
    // called before the view has loaded.
    void viewDidLoad() override
    {
        setEdgesForExtendedLayout(RectEdgeNone);
        view()->setBackgroundColor(gfx::Color::whiteColor());
        navigationItem()->setRightBarButtonItem(pickerCancelItem(picker_));
        scroll_ = ScrollView::create(view()->bounds());
        view()->addSubview(scroll_);
    }

    // Works in three steps: take a number and a reader here, read and prepare on the global queue,
    // then build the views on the main queue. The blocks hold the page weakly, so a page closed
    // meanwhile is not kept alive by a slow reading.
    void viewWillAppear(bool) override
    {
        // If the page appears twice, the first reading carries 1 and the second 2. Should the
        // first finish late, it finds generation_ at 2 and drops its result.
        const long generation = ++generation_;
        std::weak_ptr<ImagePickerLibraryPage> weak
            = std::static_pointer_cast<ImagePickerLibraryPage>(shared_from_this());
        // Called here rather than in the background block, because it reads the page's members.
        // The function it returns must carry copies of what it needs.
        auto read = reader();
        DispatchQueue::global().async([weak, generation, read] {
            std::string error;
            auto albums = PhotoLibrary::create()->albums(&error);
            // Has to come before the albums are moved into the next block. Slow work such as
            // making thumbnails belongs inside this call, since what it returns runs on the main
            // thread.
            auto shown = read(albums);
            DispatchQueue::main().async([weak, generation, albums = std::move(albums), shown] {
                auto page = weak.lock();
                if (!page || page->generation_ != generation)
                    return;
                // The old content stays on screen until the new is ready, and goes just before the
                // replacement is added.
                page->clear();
                if (!albums)
                    page->scroll_->addSubview(
                        pickerNotice(ImagePickerController::kRefusedNotice, page->width()));
                else
                    shown(*page);
            });
        });
    }

public:
    // Runs off the main thread on what was read; what it answers builds the page on the main thread.
    using Shower = std::function<void(ImagePickerLibraryPage& page)>;
    // There are two stages: the returned function runs on the global queue and may see an empty
    // optional when the library could not be read; the Shower it returns runs later on the main
    // thread and may touch views.
    virtual std::function<Shower(const std::optional<std::vector<PhotoAlbum>>&)> reader() = 0;

    // The size is reset too, so a notice shown after a long grid does not keep the grid's scroll
    // range.
    void clear()
    {
        auto views = scroll_->subviews();
        for (auto& v : views)
            v->removeFromSuperview();
        scroll_->setContentSize({ 0, 0 });
    }
    double width() const { return scroll_->bounds().size.width; }

    // Weak because the picker owns its pages; the buttons copy this pointer and do nothing once
    // the picker is gone.
    std::weak_ptr<ImagePickerController> picker_;
    std::shared_ptr<ScrollView> scroll_;
    long generation_ = 0;
};

// One album's photos as a grid of thumbnails, newest last.
class ImagePickerGridPage : public ImagePickerLibraryPage {
public:
    static std::shared_ptr<ImagePickerGridPage> create(
        std::weak_ptr<ImagePickerController> picker, std::string album)
    {
        auto page = std::shared_ptr<ImagePickerGridPage>(new ImagePickerGridPage(std::move(picker)));
        page->album_ = std::move(album);
        page->setTitle(page->album_);
        return page;
    }

protected:
    std::function<Shower(const std::optional<std::vector<PhotoAlbum>>&)> reader() override
    {
        // Copied so that the background function does not depend on the page, which may be gone by
        // then.
        const std::string name = album_;
        return [name](const std::optional<std::vector<PhotoAlbum>>& albums) -> Shower {
            struct Cell {
                std::shared_ptr<PhotoAsset> asset;
                std::shared_ptr<gfx::Image> thumbnail;
            };
            std::vector<Cell> cells;
            if (albums) {
                // Albums are matched by name, and several with the same name would be shown
                // together. A name that no longer exists leaves cells empty, which leads to the
                // notice for no photos.
                for (const auto& album : *albums) {
                    if (album.name != name)
                        continue;
                    for (const auto& asset : album.assets) {
                        if (asset->type() == PhotoAsset::Type::Photo)
                            cells.push_back({ asset, asset->thumbnail() });
                    }
                }
            }
            return [cells](ImagePickerLibraryPage& base) {
                // The cast holds because viewWillAppear() passes a Shower to the same page whose
                // reader() made it.
                auto& page = static_cast<ImagePickerGridPage&>(base);
                if (cells.empty()) {
                    page.scroll_->addSubview(
                        pickerNotice(ImagePickerController::kNoPhotoNotice, page.width()));
                    return;
                }
                // Four columns need five gaps, counting both edges: a width of 320 gives (320 -
                // 10) / 4 = 77.5 for a side.
                const double side = (page.width() - kPickerGap * (kPickerColumns + 1)) / kPickerColumns;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    // The remainder gives the column and the integer quotient the row. With a side
                    // of 77.5, photo 5 is in column 1 of row 1, at (81.5, 81.5).
                    const double x = kPickerGap + (i % kPickerColumns) * (side + kPickerGap);
                    const double y = kPickerGap + (i / kPickerColumns) * (side + kPickerGap);
                    auto button = Button::create({ x, y, side, side });
                    button->setBackgroundImage(cells[i].thumbnail);
                    button->setAccessibilityIdentifier("ImagePickerPhoto" + std::to_string(i));
                    button->setAccessibilityLabel(cells[i].asset->fileName());
                    auto asset = cells[i].asset;
                    std::weak_ptr<ImagePickerController> picker = page.picker_;
                    // The full picture is requested at the tap, not while the grid is built, so
                    // the page itself needs just the thumbnails. The capture keeps the asset alive
                    // after cells is gone.
                    button->addAction(
                        [picker, asset](Control&) {
                            if (auto strong = picker.lock())
                                strong->finishPicking(asset->fullResolutionImage(), asset->url());
                        },
                        ControlEventTouchUpInside);
                    page.scroll_->addSubview(button);
                }
                // Rounds up so that a partly filled row counts: 9 photos give (9 + 3) / 4 = 3
                // rows, and with a side of 77.5 a height of 240.5.
                const auto rows = (cells.size() + kPickerColumns - 1) / kPickerColumns;
                page.scroll_->setContentSize({ page.width(), kPickerGap + rows * (side + kPickerGap) });
            };
        };
    }

private:
    using ImagePickerLibraryPage::ImagePickerLibraryPage;
    // Serves as both the title and the key by which each new reading finds the album again.
    std::string album_;
};

// The library's albums, each with its last photo and its number of photos.
class ImagePickerAlbumsPage : public ImagePickerLibraryPage {
public:
    static std::shared_ptr<ImagePickerAlbumsPage> create(std::weak_ptr<ImagePickerController> picker)
    {
        auto page = std::shared_ptr<ImagePickerAlbumsPage>(new ImagePickerAlbumsPage(std::move(picker)));
        page->setTitle("照片");
        return page;
    }

protected:
    std::function<Shower(const std::optional<std::vector<PhotoAlbum>>&)> reader() override
    {
        return [](const std::optional<std::vector<PhotoAlbum>>& albums) -> Shower {
            struct Row {
                std::string name;
                long count = 0;
                std::shared_ptr<gfx::Image> poster;
            };
            std::vector<Row> rows;
            // This runs even when the reading failed, hence the empty fallback. The resulting
            // Shower is then not used, as viewWillAppear() shows the refusal notice instead.
            for (const auto& album : albums.value_or(std::vector<PhotoAlbum> {})) {
                Row row { album.name, 0, nullptr };
                std::shared_ptr<PhotoAsset> last;
                // Assets of other types neither count nor supply the poster. An album without
                // photos still gets a row, with a count of 0 and no picture.
                for (const auto& asset : album.assets) {
                    if (asset->type() != PhotoAsset::Type::Photo)
                        continue;
                    ++row.count;
                    last = asset;
                }
                // Scaled here, off the main thread, to 52 by 52, which leaves 4 above and below in
                // a row of 60.
                if (auto poster = last ? last->thumbnail() : nullptr)
                    row.poster = poster->scaledToSize({ kPickerAlbumRow - 8, kPickerAlbumRow - 8 }, 2);
                rows.push_back(std::move(row));
            }
            return [rows](ImagePickerLibraryPage& page) {
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    // Row 2 starts at 120. The index in the identifier is the album's position in
                    // this reading, so it can shift when the library changes.
                    auto button = Button::create({ 0, i * kPickerAlbumRow, page.width(), kPickerAlbumRow });
                    button->setAccessibilityIdentifier("ImagePickerAlbum" + std::to_string(i));
                    button->setImage(rows[i].poster);
                    button->setTitle(rows[i].name + "  (" + std::to_string(rows[i].count) + ")");
                    button->setTitleColor(gfx::Color::blackColor());
                    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
                    button->setImageEdgeInsets({ 0, 8, 0, 0 });
                    button->setTitleEdgeInsets({ 0, 20, 0, 0 });
                    std::weak_ptr<ImagePickerController> picker = page.picker_;
                    const std::string name = rows[i].name;
                    // Passes on the name alone; the grid page reads the library itself when it
                    // appears, so it does not rely on the data behind this list.
                    button->addAction(
                        [picker, name](Control&) {
                            if (auto strong = picker.lock())
                                strong->pushViewController(ImagePickerGridPage::create(picker, name), true);
                        },
                        ControlEventTouchUpInside);
                    page.scroll_->addSubview(button);
                }
                page.scroll_->setContentSize({ page.width(), rows.size() * kPickerAlbumRow });
            };
        };
    }

private:
    using ImagePickerLibraryPage::ImagePickerLibraryPage;
};

// What the camera sees, with the shutter and "取消" on a bar at the bottom.
class ImagePickerCameraPage : public ViewController {
public:
    // The picker is set after construction but before the page is returned, so viewDidLoad() finds
    // it when it copies it into the button actions.
    static std::shared_ptr<ImagePickerCameraPage> create(std::weak_ptr<ImagePickerController> picker)
    {
        auto page = std::shared_ptr<ImagePickerCameraPage>(new ImagePickerCameraPage());
        page->picker_ = std::move(picker);
        return page;
    }

protected:
    void viewDidLoad() override
    {
        const gfx::Rect bounds = view()->bounds();
        view()->setBackgroundColor(gfx::Color::blackColor());
        // The preview leaves a bar of 96 at the bottom. Both buttons are centred on that bar, 48
        // above the lower edge: cancel at 70 - 22 and the shutter at 83 - 35.
        preview_ = ImageView::create(gfx::Rect { 0, 0, bounds.size.width, bounds.size.height - 96 });
        preview_->setContentMode(ContentMode::ScaleAspectFit);
        view()->addSubview(preview_);
        auto cancel = Button::create({ 10, bounds.size.height - 70, 70, 44 });
        cancel->setTitle(std::string(ImagePickerController::kCancelTitle));
        cancel->setTitleColor(gfx::Color::whiteColor());
        auto shutter = Button::create({ (bounds.size.width - 70) / 2, bounds.size.height - 83, 70, 70 });
        shutter->setTitle(std::string(ImagePickerController::kShutterTitle));
        shutter->setTitleColor(gfx::Color::blackColor());
        shutter->setBackgroundColor(gfx::Color::whiteColor());
        // Half the button's side of 70, which makes it a circle.
        shutter->layer().setCornerRadius(35);
        shutter->setAccessibilityIdentifier("ImagePickerShutter");
        std::weak_ptr<ImagePickerController> picker = picker_;
        cancel->addAction(
            [picker](Control&) {
                if (auto strong = picker.lock())
                    strong->cancel();
            },
            ControlEventTouchUpInside);
        shutter->addAction(
            [picker](Control&) {
                if (auto strong = picker.lock())
                    strong->takePicture();
            },
            ControlEventTouchUpInside);
        view()->addSubview(cancel);
        view()->addSubview(shutter);
    }

    // The picture is fetched anew at each appearance. Without permission the preview is emptied,
    // so an image from an earlier appearance does not stay visible.
    void viewWillAppear(bool) override
    {
        const bool allowed = device::Camera::authorizationStatus() == device::CameraAuthorization::Authorized;
        preview_->setImage(allowed ? ImagePickerController::cameraPicture() : nullptr);
    }

private:
    ImagePickerCameraPage() = default;
    std::weak_ptr<ImagePickerController> picker_;
    std::shared_ptr<ImageView> preview_;
};

} // namespace

// The default closes the picker, so a delegate that overrides this takes over the duty to dismiss
// it. The same goes for the cancel call below.
void ImagePickerControllerDelegate::imagePickerController(
    ImagePickerController& picker, const ImagePickerMediaInfo&)
{
    picker.dismissViewControllerAnimated(true);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismissViewControllerAnimated(true);
}

ImagePickerController::ImagePickerController()
    : NavigationController(BarFactory {})
{
}

std::shared_ptr<ImagePickerController> ImagePickerController::create()
{
    auto picker = std::shared_ptr<ImagePickerController>(new ImagePickerController());
    // Must follow construction: setSourceType() calls shared_from_this(), which throws
    // std::bad_weak_ptr until a shared_ptr owns the object.
    picker->setSourceType(ImagePickerControllerSourceType::PhotoLibrary);
    return picker;
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType type)
{
    // Only the camera depends on the device; the two library sources are reported as available
    // even if reading them is later refused.
    return type != ImagePickerControllerSourceType::Camera || device::Camera::isSourceAvailable();
}

// Replaces the whole stack with a new root page, even when the type is unchanged, so an album the
// user had opened is left.
void ImagePickerController::setSourceType(ImagePickerControllerSourceType type)
{
    sourceType_ = type;
    auto self = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    switch (type) {
    case ImagePickerControllerSourceType::PhotoLibrary:
        setNavigationBarHidden(false);
        setViewControllers({ ImagePickerAlbumsPage::create(self) });
        break;
    case ImagePickerControllerSourceType::SavedPhotosAlbum:
        setNavigationBarHidden(false);
        setViewControllers({ ImagePickerGridPage::create(self, PhotoLibrary::kSavedPhotosAlbumName) });
        break;
    case ImagePickerControllerSourceType::Camera:
        // The camera page has its own cancel button, while the library pages put theirs in the
        // navigation bar and need it shown.
        setNavigationBarHidden(true);
        setViewControllers({ ImagePickerCameraPage::create(self) });
        break;
    }
}

StatusBarStyle ImagePickerController::preferredStatusBarStyle() const
{
    return sourceType_ == ImagePickerControllerSourceType::Camera ? StatusBarStyle::LightContent
                                                                  : StatusBarStyle::Default;
}

void ImagePickerController::viewWillAppear(bool animated)
{
    NavigationController::viewWillAppear(animated);
    // Saved once per showing, before the style is changed. If the picker appears again without
    // having disappeared, the check keeps it from saving its own style as the one to restore.
    if (!statusBarBefore_)
        statusBarBefore_ = Application::shared().statusBarStyle();
    Application::shared().setStatusBarStyle(preferredStatusBarStyle());
}

void ImagePickerController::viewWillDisappear(bool animated)
{
    NavigationController::viewWillDisappear(animated);
    // The exchange restores the saved style and empties the field together, so the next appearance
    // saves afresh and a second disappearance changes nothing.
    if (statusBarBefore_)
        Application::shared().setStatusBarStyle(*std::exchange(statusBarBefore_, std::nullopt));
}

// One object serves both roles: the picker's own calls go through pickerDelegate_, the navigation
// calls through the base class. An expired pointer locks to null and leaves the base with an empty
// delegate.
void ImagePickerController::setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate)
{
    pickerDelegate_ = delegate;
    NavigationController::setDelegate(std::weak_ptr<NavigationControllerDelegate>(delegate.lock()));
}

void ImagePickerController::takePicture()
{
    // The shutter stays tappable without permission, so the check is made here, at the moment of
    // taking.
    if (sourceType_ != ImagePickerControllerSourceType::Camera
        || device::Camera::authorizationStatus() != device::CameraAuthorization::Authorized)
        return;
    // With no picture set the tap does nothing and the picker stays open.
    if (auto picture = cameraPicture())
        finishPicking(std::move(picture), {});
}

void ImagePickerController::setCameraPicture(std::shared_ptr<gfx::Image> picture)
{
    std::lock_guard lock(pickerCameraMutex());
    pickerCameraPicture() = std::move(picture);
}

// The returned shared_ptr is copied under the lock, so the caller's picture stays alive when
// another thread sets a new one.
std::shared_ptr<gfx::Image> ImagePickerController::cameraPicture()
{
    std::lock_guard lock(pickerCameraMutex());
    return pickerCameraPicture();
}

// Both the grid and the camera end here. A null picture, as from a photo whose full image could
// not be had, leaves the picker open and the delegate uncalled.
void ImagePickerController::finishPicking(std::shared_ptr<gfx::Image> picture, std::string referenceURL)
{
    if (!picture)
        return;
    ImagePickerMediaInfo info;
    info.originalImage = picture;
    info.referenceURL = std::move(referenceURL);
    // The crop is measured and cut on the same normalized image, so cropRect is in that image's
    // pixels, not in those of originalImage.
    if (allowsEditing_) {
        // The editor opens on the largest middle square; picking without moving it keeps that.
        auto upright = picture->normalized();
        const int width = upright->pixelWidth();
        const int height = upright->pixelHeight();
        const int side = std::min(width, height);
        // A picture of 4032 by 3024 gives a square of 3024 at (504, 0). The integer division keeps
        // the origin on whole pixels: 101 by 100 starts at 0.
        const gfx::Rect crop { double((width - side) / 2), double((height - side) / 2), double(side),
            double(side) };
        info.editedImage = upright->croppedToPixelRect(crop);
        info.cropRect = crop;
    }
    // With a delegate the picker does not close itself; closing is left to the delegate's method.
    if (auto delegate = pickerDelegate())
        delegate->imagePickerController(*this, info);
    else
        dismissViewControllerAnimated(true);
}

void ImagePickerController::cancel()
{
    if (auto delegate = pickerDelegate())
        delegate->imagePickerControllerDidCancel(*this);
    else
        dismissViewControllerAnimated(true);
}

} // namespace platform::ui
