#include "Src/KVQRCodeScan/View/ShowImageFullScreen.h"

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/ViewController.h"

#include <cmath>

using namespace platform;

namespace {

struct FullScreenViews {
    std::shared_ptr<ui::View> container;
    std::shared_ptr<ui::ImageView> barImageView;
    std::shared_ptr<ui::Label> barLabel;
    std::shared_ptr<ui::ImageView> qrImageView;
};

FullScreenViews& fullScreenViews()
{
    static FullScreenViews views;
    return views;
}

// A white cover of the screen that hides itself when tapped, on the tab bar's view so it covers
// every tab.
std::shared_ptr<ui::View> fullScreenContainer()
{
    ShowImageFullScreen::hideFullScreenView();
    auto container = ui::View::create(ui::Screen::mainScreen().bounds());
    container->setBackgroundColor(gfx::Color::whiteColor());
    container->setAlpha(0);
    container->setAccessibilityIdentifier("paymentcode.fullscreen");
    container->addGestureRecognizer(ui::TapGestureRecognizer::create(
        [](ui::GestureRecognizer&) { ShowImageFullScreen::hideFullScreenView(); }));
    std::shared_ptr<ui::View> host;
    if (auto window = ui::Application::shared().keyWindow()) {
        auto root = window->rootViewController();
        host = root ? root->view() : std::static_pointer_cast<ui::View>(window);
    }
    if (host)
        host->addSubview(container);
    fullScreenViews().container = container;
    return container;
}

} // namespace

void ShowImageFullScreen::showBarImageFullScreen(
    const std::shared_ptr<gfx::Image>& barImage, const std::string& barLblText)
{
    auto container = fullScreenContainer();
    auto& views = fullScreenViews();
    views.barImageView = ui::ImageView::create(barImage);
    views.barLabel = ui::Label::create();
    views.barLabel->setText(barLblText);
    views.barLabel->setTextAlignment(gfx::TextAlignment::Center);
    views.barLabel->setFont(gfx::Font::boldSystemFontOfSize(35));
    container->addSubview(views.barLabel);
    container->addSubview(views.barImageView);
    const gfx::Size screen = ui::Screen::mainScreen().bounds().size;
    // Turned a quarter: the long bar code runs down the screen, its digits beside it.
    const double imageWidth = screen.width * 0.5;
    const double imageHeight = screen.height * 0.8;
    const gfx::Rect image { (screen.width - imageWidth) / 2, (screen.height - imageHeight) / 2, imageWidth,
        imageHeight };
    const double labelX = (screen.width - 35 - 20 - imageWidth) * 0.5 - 15;
    const double imageX = labelX + 35 + 20;
    // A turned view keeps its own (unturned) size: the long sides run along the screen's height.
    views.barLabel->setTransform(gfx::AffineTransform::makeRotation(M_PI / 2));
    views.barLabel->setBounds({ 0, 0, imageHeight, 35 });
    views.barLabel->setCenter({ labelX + 35 / 2.0, image.origin.y + imageHeight / 2 });
    views.barImageView->setTransform(gfx::AffineTransform::makeRotation(M_PI / 2));
    views.barImageView->setBounds({ 0, 0, imageHeight, imageWidth });
    views.barImageView->setCenter({ imageX + imageWidth / 2, image.origin.y + imageHeight / 2 });
    views.barLabel->setBackgroundColor(gfx::Color::clearColor());
    container->setAlpha(1);
}

void ShowImageFullScreen::showQRImageFullScreen(const std::shared_ptr<gfx::Image>& qrImage)
{
    auto container = fullScreenContainer();
    auto& views = fullScreenViews();
    views.qrImageView = ui::ImageView::create(qrImage);
    container->addSubview(views.qrImageView);
    const gfx::Size screen = ui::Screen::mainScreen().bounds().size;
    const double side = screen.width * 0.8;
    views.qrImageView->setFrame({ (screen.width - side) / 2, (screen.height - side) / 2, side, side });
    container->setAlpha(1);
}

void ShowImageFullScreen::hideFullScreenView()
{
    auto& views = fullScreenViews();
    if (!views.container)
        return;
    views.container->setAlpha(0);
    views.container->removeFromSuperview();
    views.container.reset();
}

void ShowImageFullScreen::refreshPaymentCodeInfo(const std::string& barLblText,
    const std::shared_ptr<gfx::Image>& barImage, const std::shared_ptr<gfx::Image>& qrImage)
{
    auto& views = fullScreenViews();
    if (views.barLabel)
        views.barLabel->setText(barLblText);
    if (views.barImageView)
        views.barImageView->setImage(barImage);
    if (views.qrImageView)
        views.qrImageView->setImage(qrImage);
}

std::shared_ptr<ui::View> ShowImageFullScreen::fullScreenView()
{
    return fullScreenViews().container;
}

std::shared_ptr<ui::ImageView> ShowImageFullScreen::barImageView()
{
    return fullScreenViews().barImageView;
}

std::shared_ptr<ui::Label> ShowImageFullScreen::barLabel()
{
    return fullScreenViews().barLabel;
}

std::shared_ptr<ui::ImageView> ShowImageFullScreen::qrImageView()
{
    return fullScreenViews().qrImageView;
}
