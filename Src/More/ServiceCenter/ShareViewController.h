#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
struct Size;
} // namespace platform::gfx
namespace platform::ui {
class ImageView;
}

// The share-the-app page ("分享"): the QR code of the app's download page for a friend to scan, and
// three buttons that share a fixed invitation with the download link to a chat, the chat timeline or
// the micro-blog. While on screen it hears the share kit's outcome and shows it as a tip.
class ShareViewController : public CommonViewController, public ShareKitDelegate {
public:
    static constexpr const char* kClassName = "ShareViewController";
    static constexpr const char* kShareTitle = "普路摩客户端首登送豪礼！";
    static constexpr const char* kShareContent = "新人报道，专属豪礼！最高可得115元，就等你来！";
    static constexpr const char* kShareImageName = "shareImage.jpg";
    static constexpr double kQRCodeSide = 173;
    // A thumbnail whose PNG takes this many bytes or more is scaled to 150 x 150 first.
    static constexpr std::size_t kThumbnailBytesLimit = 32768;

    static std::shared_ptr<ShareViewController> create();
    static void registerClass();

    // The x of share button i on a screen of the width: step × i + 28, where step is the whole part of
    // (width − 203) / 2, plus 49.
    static double shareButtonX(double screenWidth, int index);
    // The thumbnail a chat share carries: the image itself while its PNG is under the limit, else the
    // image drawn into 150 × 150 points.
    static std::shared_ptr<platform::gfx::Image> thumbnailFor(
        const std::shared_ptr<platform::gfx::Image>& image);
    static std::shared_ptr<platform::gfx::Image> imageWithImageSimple(
        const std::shared_ptr<platform::gfx::Image>& image, platform::gfx::Size size);

    const std::shared_ptr<platform::ui::ImageView>& qrCodeView() const { return qrCodeView_; }
    const std::shared_ptr<platform::ui::View>& shareImageView();
    // The share of button tag 0 (chat), 1 (timeline) or 2 (micro-blog).
    void chooseShareWay(int tag);

    void shareKitResponseMessage(const std::string& message) override;

protected:
    ShareViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<platform::ui::ImageView> qrCodeView_;
    std::shared_ptr<platform::ui::View> shareImageView_;
};
