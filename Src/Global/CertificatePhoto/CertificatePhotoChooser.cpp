/*
 * Takes the user from a source sheet to prepared photo data, which the page receives through
 * getImageFinishedWithData. beginChoosingPhoto shows the sheet, the tapped title selects the
 * picker's source, and permission is checked once the picker is on screen. A picked photo is
 * handled after the picker has been dismissed. The callbacks hold the chooser or the picker
 * weakly, so an answer that arrives after either is gone does nothing. fillSlot stands apart as a
 * static step that puts accepted data into a slot model.
 */
#include "Src/Global/CertificatePhoto/CertificatePhotoChooser.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoAsset.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/ViewController.h"
#include "Platform/Graphics/Image.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"

using namespace platform;

bool CertificatePhotoChooser::beginChoosingPhoto()
{
    // Without a host page nothing is shown, not even the tip, and the result is false as well.
    auto host = photoHost();
    if (!host)
        return false;
    const bool camera
        = ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera);
    const bool album
        = ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::PhotoLibrary);
    if (!camera && !album) {
        presentSheet(host, noPhotoDeviceTip());
        return false;
    }
    std::weak_ptr<ui::ActionSheetDelegate> delegate = weakChooser().lock();
    // The three sheets place their buttons differently, which is why clickedButtonAtIndex compares
    // titles and not positions. The titles here and there must stay identical, or a tap would do
    // nothing.
    if (!camera)
        sheet_ = ui::ActionSheet::create("", delegate, "取消", std::nullopt, { "从相册选择" });
    else if (cameraIsDestructive())
        sheet_ = ui::ActionSheet::create("", delegate, "取消", "拍照", { "从相册选择" });
    else
        sheet_ = ui::ActionSheet::create("", delegate, "取消", std::nullopt, { "拍照", "从相册选择" });
    sheet_->showInView(host->view());
    return true;
}

void CertificatePhotoChooser::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.cancelButtonIndex())
        return;
    const std::string choice = sheet.buttonTitleAtIndex(buttonIndex);
    if (choice == "拍照")
        openImagePicker(ui::ImagePickerControllerSourceType::Camera);
    else if (choice == "从相册选择")
        openImagePicker(ui::ImagePickerControllerSourceType::PhotoLibrary);
}

void CertificatePhotoChooser::openImagePicker(ui::ImagePickerControllerSourceType source)
{
    auto host = photoHost();
    if (!host)
        return;
    // Stored before presenting, because checkPermission and permissionAlert take the picker to
    // dismiss from this member.
    picker_ = ui::ImagePickerController::create();
    picker_->setSourceType(source);
    picker_->setAllowsEditing(source == ui::ImagePickerControllerSourceType::PhotoLibrary);
    picker_->setDelegate(std::weak_ptr<ui::ImagePickerControllerDelegate>(weakChooser().lock()));
    auto weak = weakChooser();
    // The check waits for the end of the presentation, so that a refusal finds a picker on screen
    // to dismiss and the alert appears over it.
    host->presentViewController(picker_, true, [weak, source] {
        if (auto self = weak.lock())
            self->checkPermission(source);
    });
}

void CertificatePhotoChooser::permissionAlert(const std::string& titleKey, const std::string& messageKey)
{
    auto alert = BBAlertView::initWithTitle(Bundle::main().localizedString(titleKey),
        Bundle::main().localizedString(messageKey), {}, std::string("好"), std::nullopt);
    // The alert's block refers to the picker weakly and so does not prolong its life; closing the
    // alert also closes the picker if it still exists.
    std::weak_ptr<ui::ImagePickerController> picker = picker_;
    alert->setCancelBlock([picker] {
        if (auto shown = picker.lock())
            shown->dismissViewControllerAnimated(true);
    });
    alert->show();
}

void CertificatePhotoChooser::checkPermission(ui::ImagePickerControllerSourceType source)
{
    std::weak_ptr<ui::ImagePickerController> picker = picker_;
    if (source == ui::ImagePickerControllerSourceType::Camera) {
        const auto status = device::Camera::authorizationStatus();
        if (status == device::CameraAuthorization::NotDetermined) {
            // The system asks the user and answers later. A grant needs no action, since the
            // picker is already open; a refusal closes it without a further alert.
            device::Camera::requestAccess([picker](bool granted) {
                if (auto shown = picker.lock(); shown && !granted)
                    shown->dismissViewControllerAnimated(true);
            });
        } else if (status == device::CameraAuthorization::Restricted
            || status == device::CameraAuthorization::Denied) {
            permissionAlert("cantAccessCamera", "pleaseSetPrivacyOfCamera");
        }
        // Keeps the camera path away from the photo library check below, so a camera user is never
        // asked for album access here.
        return;
    }
    const auto status = device::PhotoLibrary::authorizationStatus();
    if (status == device::PhotoAuthorization::NotDetermined) {
        // Any answer other than Authorized closes the picker, whereas an earlier denial, handled
        // below, explains itself in an alert first.
        device::PhotoLibrary::requestAuthorization([picker](device::PhotoAuthorization answer) {
            if (auto shown = picker.lock(); shown && answer != device::PhotoAuthorization::Authorized)
                shown->dismissViewControllerAnimated(true);
        });
    } else if (status == device::PhotoAuthorization::Restricted
        || status == device::PhotoAuthorization::Denied) {
        permissionAlert("cantAccessPhotos", "pleaseSetPrivacyOfPhotos");
    }
}

void CertificatePhotoChooser::imagePickerController(
    ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    const bool camera = picker.sourceType() == ui::ImagePickerControllerSourceType::Camera;
    auto weak = weakChooser();
    // The image and the URL are copied out of `info` because the completion below may run after
    // this call has returned, when the reference can no longer be relied on.
    auto original = info.originalImage;
    const std::string reference = info.referenceURL;
    picker.dismissViewControllerAnimated(true, [weak, camera, original, reference] {
        auto self = weak.lock();
        if (!self)
            return;
        // Dismissal is finished here, so the member can let go of the picker before the page
        // receives its photo; a new choice creates another one.
        self->picker_.reset();
        if (camera) {
            // Camera pictures have no size limit; preparedPhotoData only compresses them. The 1
            // marks the camera as source, which fillSlot tests before saving to the album.
            self->getImageFinishedWithData(CertificateDocuments::preparedPhotoData(original), 1);
            return;
        }
        auto asset = device::PhotoLibrary::create()->assetForURL(reference);
        if (!asset)
            return;
        // The limit applies to the stored asset, not to the smaller data prepared from it. Exactly
        // 5,000,000 bytes still pass; one byte more is refused and the page is not called.
        if (asset->size() > CertificateDocuments::kAlbumPhotoMaxBytes) {
            BBAlertView::initWithTitle(std::nullopt, std::string(CertificateDocuments::kTooLarge), {},
                std::string("好的"), std::nullopt)
                ->show();
            return;
        }
        self->getImageFinishedWithData(CertificateDocuments::preparedPhotoData(asset->fullScreenImage()), 0);
    });
}

void CertificatePhotoChooser::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    picker.dismissViewControllerAnimated(true);
    // Released only after the dismissal call, since `picker` is a reference to an object this
    // member may be keeping alive.
    picker_.reset();
}

bool CertificatePhotoChooser::fillSlot(PersonalFilePreViewModel& slot, const Data& data, int sourceType,
    const std::string* reservedFileID, bool& firstPhoto)
{
    std::string type;
    // A refusal returns before anything is written, so both the slot and `firstPhoto` keep their
    // values.
    if (auto refusal = CertificateDocuments::refusalOfPhotoData(data, &type)) {
        BBAlertView::initWithTitle(std::nullopt, *refusal, {}, std::string("好的"), std::nullopt)->show();
        return false;
    }
    // Must be read before the state is overwritten on the next line. A slot in state 1 or 3 gives
    // true; replacing a photo already chosen (2) gives false, so a page counting filled slots
    // would not count it twice.
    firstPhoto = slot.type != 2;
    slot.type = 2;
    slot.backgroundImage = gfx::Image::imageWithData(data);
    // With a null pointer both the identifier and the file type keep what the slot held before;
    // the two are only replaced together.
    if (reservedFileID) {
        slot.fileID = *reservedFileID;
        slot.fileType = type;
    }
    // Identity photos stay in memory unless the user's setting keeps camera pictures in the album.
    if (sourceType == 1 && CertificateDocuments::savesCameraPhotos())
        device::PhotoLibrary::create()->writeImageToSavedPhotosAlbum(slot.backgroundImage, {});
    return true;
}
