#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/ActionSheet.h"
#include "Src/KVQRCodeScan/Model/QRCodeService.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// "我的二维码": the signed-in user's own receiving code, a QR code of the link the back end makes for
// the account. The drawn code is kept per account under Documents/KVQRCode (the file named by the MD5
// of the account number), with the time it was made on the app's clock and its share link beside it,
// and reused for 7 days without a request; then a new one is asked for, and while that fails the old
// one still shows. Its menu saves the code to the photo album or shares it. Main thread.
class MyQRCodeViewController : public CommonViewController,
                               public QRCodeServiceDelegate,
                               public platform::ui::ActionSheetDelegate {
public:
    static constexpr const char* kClassName = "MyQRCodeViewController";
    static constexpr const char* kCaption = "扫描上面的二维码，可以付款给我哦";
    static constexpr double kLifetimeDays = 7;
    static constexpr const char* kSaveTitle = "保存到相册";
    static constexpr const char* kShareTitle = "分享给好友";
    static constexpr const char* kSavedTip = "已保存";
    static constexpr const char* kSaveFailedTitle = "存储失败";
    static constexpr const char* kSaveFailedMessage = "\n去\"设置>隐私>照片\"开启一下吧";

    static std::shared_ptr<MyQRCodeViewController> create();
    static void registerClass();

    // Documents/KVQRCode.
    static std::string myQRCodeImageSandboxPath();
    // The account's image file, and the record beside it (its making time and share link).
    static std::string imagePathFor(const std::string& accountNo);
    static std::string recordPathFor(const std::string& accountNo);
    // The share link kept beside the account's image, empty when none.
    static std::string shareLinkFor(const std::string& accountNo);

    const std::shared_ptr<platform::gfx::Image>& saveImage() const { return saveImage_; }
    bool isTimeOut() const { return isTimeOut_; }
    void menuAction();
    // Writes the shown code to the saved photos: "已保存", or the alert that points to the privacy settings.
    void saveToAlbum();

    void getCreatQRCodeContentResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& returnUrl) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

protected:
    MyQRCodeViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<MyQRCodeViewController> sharedCodePage();
    void lookForSavedImage();
    void askForNewCode();
    bool showSavedImage();
    void showCode(const std::shared_ptr<platform::gfx::Image>& image);

    std::string accountNo_;
    std::string imagePath_;
    bool isTimeOut_ = false;
    std::shared_ptr<QRCodeService> qrCodeService_;
    std::shared_ptr<platform::gfx::Image> saveImage_;
    std::shared_ptr<platform::ui::ImageView> codeView_;
    std::shared_ptr<platform::ui::Label> captionLabel_;
};
