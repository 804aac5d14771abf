#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/NavigationController.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class ImagePickerController;

enum class ImagePickerControllerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

// What the user picked.
struct ImagePickerMediaInfo {
    static constexpr const char* kMediaTypeImage = "public.image";
    std::string mediaType = kMediaTypeImage;
    std::shared_ptr<gfx::Image> originalImage;
    // With editing allowed: the picked square (the editor's default crop, the middle of the picture).
    std::shared_ptr<gfx::Image> editedImage;
    std::optional<gfx::Rect> cropRect;
    // The library asset's address for an album pick; empty for a camera picture.
    std::string referenceURL;
};

class ImagePickerControllerDelegate : public NavigationControllerDelegate {
public:
    // Without an answer of its own the delegate leaves dismissing to the platform, which closes the
    // picker, animated.
    virtual void imagePickerController(ImagePickerController& picker, const ImagePickerMediaInfo& info);
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// The system's picture picker, presented modally. The photo-library source lists the library's
// albums and opens one as a grid of its photos; the saved-photos source opens that album's grid at
// once; a tap on a thumbnail picks the photo. The camera source shows the camera's picture with a
// shutter ("拍照"): it takes the picture fed with setCameraPicture (the host or a test holds the
// camera), and nothing while camera access is refused. "取消" cancels from every page. The library
// is read off the main thread and read again each time a page appears; a refused library shows a
// notice instead of photos.
class ImagePickerController : public NavigationController {
public:
    static std::shared_ptr<ImagePickerController> create();

    static bool isSourceTypeAvailable(ImagePickerControllerSourceType type);

    ImagePickerControllerSourceType sourceType() const { return sourceType_; }
    // Sets up the pages of the source; done before the picker is shown.
    void setSourceType(ImagePickerControllerSourceType type);
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate);
    std::shared_ptr<ImagePickerControllerDelegate> pickerDelegate() const { return pickerDelegate_.lock(); }

    // The camera source's shutter; ignored on the other sources.
    void takePicture();
    // The picture the camera sees (tests and the host); null: none.
    static void setCameraPicture(std::shared_ptr<gfx::Image> picture);
    static std::shared_ptr<gfx::Image> cameraPicture();

    // The pages' hand-over (they live in the source file).
    void finishPicking(std::shared_ptr<gfx::Image> picture, std::string referenceURL);
    void cancel();

    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kShutterTitle = "拍照";
    static constexpr const char* kRefusedNotice = "无法访问照片\n请在“设置-隐私-照片”中允许访问";
    static constexpr const char* kNoPhotoNotice = "没有照片";

protected:
    // Its bar is the system's light one: while it shows, the status bar's marks are dark (the
    // camera's black page keeps them light), and the style before it comes back when it goes.
    StatusBarStyle preferredStatusBarStyle() const override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    ImagePickerController();

    std::optional<StatusBarStyle> statusBarBefore_;
    ImagePickerControllerSourceType sourceType_ = ImagePickerControllerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> pickerDelegate_;
};

} // namespace platform::ui
