/*
 * Gives pages with a plain view the same titles, sheets, loading overlays and buttons as the table
 * pages, mostly by passing itself to the shared wq functions. It also builds the parts of a header
 * drawn inside the page: side buttons, a centred title and a line under them. These parts are
 * returned without being added to a view, so the page must add them itself.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

#include <limits>

using namespace platform;

std::shared_ptr<WQBaseViewController> WQBaseViewController::create()
{
    return std::shared_ptr<WQBaseViewController>(new WQBaseViewController());
}

void WQBaseViewController::setTitle(std::string title)
{
    // The title is shown through a label in the navigation item, not as the item's plain title.
    navigationItem()->setTitleView(wqWhiteTitleLabel(title));
}

unsigned WQBaseViewController::supportedInterfaceOrientations() const
{
    return static_cast<unsigned>(WQMainScreenManager::sharedInstance().wqSupportedInterfaceOrientations());
}

long WQBaseViewController::preferredInterfaceOrientationForPresentation() const
{
    return WQMainScreenManager::sharedInstance().wqPreferredInterfaceOrForPresentation();
}

std::shared_ptr<ui::Button> WQBaseViewController::createWQBaseNextStepBtnWithTitle(
    const std::string& title, WQPageAction action)
{
    double w = WQMainScreenManager::sharedInstance().deviceWidth();
    // The two fractions leave equal margins: at a device width of 320 the button starts at 10 and
    // is 300 wide, ending 10 points before the edge. Its y is 0, so the page still has to move it
    // down.
    return wqNextStepButton(
        *this, title, std::move(action), { w * 0.03125, 0, w * 0.9375, 40 }, kNextStepButtonTag);
}

void WQBaseViewController::presentBaseSheet(const Value& text)
{
    wqPresentSheet(*this, text, -50, 2);
}

void WQBaseViewController::showWQLoading()
{
    wqShowLoading(*this);
}

void WQBaseViewController::showWQV2LoadingWithText(const std::string& text)
{
    wqShowV2Loading(*this, text);
}

void WQBaseViewController::dismissWQHuD()
{
    wqDismissOverlays(*this);
}

void WQBaseViewController::hideWQKeyboard()
{
    // Works from the page's root view, so the page need not know which field is being edited.
    view()->endEditing(true);
}

std::shared_ptr<ui::Button> WQBaseViewController::leftBtnWithImageName(
    const std::string& imageName, WQPageAction action)
{
    auto button = ui::Button::create({ 0, 5, 40, 40 }, ui::ButtonType::Custom);
    button->setImage(kvmpImageForName(imageName), ui::ControlStateNormal);
    wqAddPageAction(*button, *this, std::move(action));
    return button;
}

std::shared_ptr<ui::Button> WQBaseViewController::rightBtnWithTitle(
    const std::string& title, WQPageAction action)
{
    auto button = ui::Button::create({}, ui::ButtonType::Custom);
    button->setTitleColor(gfx::Color(0.4, 0.4, 0.4), ui::ControlStateNormal);
    gfx::Font font = gfx::Font::systemFontOfSize(13);
    button->titleLabel()->setFont(font);
    button->setTitle(title, ui::ControlStateNormal);
    wqAddPageAction(*button, *this, std::move(action));
    gfx::AttributedString measured;
    gfx::TextAttributes attributes;
    // Measured with the font given to the title label; if the two differed, the button's width
    // would no longer match its text.
    attributes.font = font;
    measured.append(title, attributes);
    double w = gfx::TextLayout::boundingSize(measured, { 0, 48 }).width;
    // Keeps 14 points free on the right: in a view 320 wide, a text of 26 points starts at x = 280
    // and ends at 306. The frame is worked out once, so it does not follow a later change of the
    // title or the view's width.
    button->setFrame({ view()->bounds().size.width - 14 - w, 1, w, 48 });
    return button;
}

std::shared_ptr<ui::View> WQBaseViewController::navLineView()
{
    // One device pixel in points: at a scale of 2 this is 0.5. The line is moved up by the same
    // amount, so its lower edge falls exactly on kHeaderHeight.
    double hairline = 1 / ui::Screen::mainScreen().scale();
    auto line = ui::View::create({ 0, kHeaderHeight - hairline, view()->bounds().size.width, hairline });
    line->setBackgroundColor(gfx::Color(220 / 255.0, 220 / 255.0, 220 / 255.0));
    return line;
}

std::shared_ptr<ui::Label> WQBaseViewController::navigationLabelWithTitle(const std::string& text)
{
    auto label = ui::Label::create();
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFontOfSize(17));
    label->setText(text);
    // Has to come after the font and text are set and before the bounds are read, because the
    // centring below uses the fitted size. In a view 320 wide, a label of 100 points starts at x =
    // 110.
    label->sizeToFit();
    gfx::Size size = label->bounds().size;
    label->setFrame({ (view()->bounds().size.width - size.width) / 2, (kHeaderHeight - size.height) / 2,
        size.width, size.height });
    return label;
}
