#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/ImagePickerController.h"

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

class PersonalFilePreViewModel;

// The photo choice of a certificate or document slot, shared by the pages that collect them: the
// source sheet ("拍照" / "从相册选择"), the picker with its permission checks, the album's 5 MB limit,
// and the JPEG preparation; the page gets the prepared data with the source (1 camera, 0 album).
class CertificatePhotoChooser : public platform::ui::ActionSheetDelegate,
                                public platform::ui::ImagePickerControllerDelegate {
public:
    // Shows the source sheet, or the page's no-device tip when there is neither camera nor album;
    // false in that case.
    bool beginChoosingPhoto();
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void imagePickerController(
        platform::ui::ImagePickerController& picker, const platform::ui::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override;
    virtual void getImageFinishedWithData(const platform::Data& data, int sourceType) = 0;

    // The rules of a chosen photo for a slot: refused data (unreadable, not jpg or bmp) gets its alert
    // and leaves the slot as it was (false). Otherwise the slot shows the photo in state 2, takes the
    // reserved identifier when there is one and the detected type, and `firstPhoto` tells whether the
    // slot had none yet. A camera picture goes to the album only when the user's setting asks for it.
    static bool fillSlot(PersonalFilePreViewModel& slot, const platform::Data& data, int sourceType,
        const std::string* reservedFileID, bool& firstPhoto);

protected:
    // The page that shows the sheet and presents the picker.
    virtual std::shared_ptr<platform::ui::ViewController> photoHost() = 0;
    virtual std::weak_ptr<CertificatePhotoChooser> weakChooser() = 0;
    virtual std::string noPhotoDeviceTip() const = 0;
    // Whether "拍照" is the sheet's destructive (first, apart) button or its first plain one.
    virtual bool cameraIsDestructive() const { return true; }

private:
    void openImagePicker(platform::ui::ImagePickerControllerSourceType source);
    void checkPermission(platform::ui::ImagePickerControllerSourceType source);
    void permissionAlert(const std::string& titleKey, const std::string& messageKey);

    std::shared_ptr<platform::ui::ImagePickerController> picker_;
    std::shared_ptr<platform::ui::ActionSheet> sheet_;
};
