#pragma once

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
class View;
} // namespace platform::ui

// The payment code over the whole screen, above the tab bar: the bar code turned a quarter with its
// digits beside it, or the QR code 0.8 of the screen wide, on white, until a tap anywhere hides it.
// One at a time; a renewed code is put into the one on show. Main thread; class operations only.
class ShowImageFullScreen {
public:
    static void showBarImageFullScreen(
        const std::shared_ptr<platform::gfx::Image>& barImage, const std::string& barLblText);
    static void showQRImageFullScreen(const std::shared_ptr<platform::gfx::Image>& qrImage);
    static void hideFullScreenView();
    static void refreshPaymentCodeInfo(const std::string& barLblText,
        const std::shared_ptr<platform::gfx::Image>& barImage,
        const std::shared_ptr<platform::gfx::Image>& qrImage);

    // The white cover while shown, else none; and the views the last cover was built with.
    static std::shared_ptr<platform::ui::View> fullScreenView();
    static std::shared_ptr<platform::ui::ImageView> barImageView();
    static std::shared_ptr<platform::ui::Label> barLabel();
    static std::shared_ptr<platform::ui::ImageView> qrImageView();

private:
    ShowImageFullScreen() = delete;
};
