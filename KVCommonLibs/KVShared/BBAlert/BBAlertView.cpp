/*
 * Builds modal alerts in several layouts and shows them on one mask window that all alerts share.
 * A factory creates the alert, and a builder computes the box height from its parts and fills the
 * box. show() puts the alert on the window and on top of a stack, hiding the one below; dismiss()
 * fades it out, and dismissAlertView() then takes it off, uncovers the next one or removes the
 * window when none is left. The window and the stack are class-wide and unguarded, so all calls
 * belong on the user interface thread.
 */
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"

#include <cmath>
#include <numbers>

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;
using platform::ui::Button;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::View;

namespace {

constexpr const char* DeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
constexpr long MaskWindowTag = 2;
// The platform's default duration of view animations.
constexpr double DefaultAnimationDuration = 0.2;

const Color Blue(0.13333, 0.56078, 1.0, 1);
const Color Grey04(0.4, 0.4, 0.4, 1);
const Color Grey02(0.2, 0.2, 0.2, 1);
const Color NearBlack(0.06667, 0.06667, 0.06667, 1);

// Class-wide state: the one mask window and the stack of alerts on it (absent when empty).
std::shared_ptr<platform::ui::ApplicationWindow>& maskWindowSlot()
{
    // Handed out by reference so that callers can fill and clear the slot itself. Code that needs
    // the window beyond the current call must take its own shared pointer.
    static std::shared_ptr<platform::ui::ApplicationWindow> window;
    return window;
}

std::optional<std::vector<std::shared_ptr<BBAlertView>>>& stackSlot()
{
    static std::optional<std::vector<std::shared_ptr<BBAlertView>>> stack;
    return stack;
}

double screenHeight()
{
    return platform::ui::Screen::mainScreen().bounds().size.height;
}

bool isMissing(const BBAlertView::Text& text)
{
    // Absent and empty count alike here. Style 0 asks has_value() for its title instead, so an
    // empty title still takes up its row there.
    return !text || text->empty();
}

platform::gfx::TextAlignment alignmentFor(long alignment)
{
    switch (alignment) {
    case 0:
        return platform::gfx::TextAlignment::Left;
    case 2:
        return platform::gfx::TextAlignment::Right;
    // Any value other than 0 and 2 is centred, including the 1 that initData sets.
    default:
        return platform::gfx::TextAlignment::Center;
    }
}

double measuredHeight(const std::string& text, double fontSize, double width)
{
    platform::gfx::TextAttributes attributes;
    attributes.font = Font::systemFontOfSize(fontSize);
    platform::gfx::AttributedString string(text, attributes);
    // Wraps by character just as bodyTextLabel() does; another mode would make the measured height
    // differ from the drawn one. The limit of 1000 lies above the 170 and 80 at which the callers
    // cap the result.
    return platform::gfx::TextLayout::boundingSize(
        string, { width, 1000 }, platform::gfx::LineBreakMode::CharWrap)
        .height;
}

// A stretchable copy with the left cap at half the width and no top cap.
std::shared_ptr<platform::gfx::Image> stretched(const std::string& name)
{
    auto image = kvCommonImage(name);
    if (!image)
        return nullptr;
    return image->stretchableImageWithLeftCapWidth(static_cast<long>(image->size().width / 2), 0);
}

// The plain box's picture is a small rounded square with a hairline edge; laid over a box many times
// its size it would be scaled and its edge smeared into a halo, so its corners are kept and only the
// row and column through its middle are stretched.
std::shared_ptr<platform::gfx::Image> boxBackground()
{
    auto image = kvCommonImage("alert_bg.png");
    if (!image)
        return nullptr;
    return image->stretchableImageWithLeftCapWidth(
        static_cast<long>(image->size().width / 2), static_cast<long>(image->size().height / 2));
}

std::shared_ptr<ImageView> imageViewIn(
    View& box, const Rect& frame, std::shared_ptr<platform::gfx::Image> image)
{
    auto view = ImageView::create(frame);
    view->setImage(std::move(image));
    // Subviews added later lie on top, so the builders add the background pictures before the
    // labels and buttons.
    box.addSubview(view);
    return view;
}

// A button the caller asked for, laid out by its style, takes its title and goes into the box.
void addTitled(View& box, const std::shared_ptr<Button>& button, const BBAlertView::Text& title)
{
    // The test on the title also protects the pointer: a button whose title is absent may never
    // have been created. A title that is present but empty still adds its button.
    if (!title)
        return;
    button->setTitle(*title);
    box.addSubview(button);
}

} // namespace

// Covers the whole screen, not just the box. Content is built by the factories afterwards, because
// makeButton() needs a shared pointer to the alert, which does not exist during construction.
BBAlertView::BBAlertView()
    : View(platform::ui::Screen::mainScreen().bounds())
{
}

BBAlertView::~BBAlertView()
{
    removeObservers();
}

// Must run before a builder, since the body text takes its alignment from contentAlignment_ when
// it is made.
void BBAlertView::initData()
{
    shouldDismissAfterConfirm_ = true;
    dimBackground_ = true;
    setBackgroundColor(Color::clearColor());
    setOpaque(false);
    contentAlignment_ = 1;
}

std::shared_ptr<BBAlertView> BBAlertView::initWithTitle(const Text& title, const Text& message,
    std::weak_ptr<BBAlertViewDelegate> delegate, const Text& cancelButtonTitle, const Text& otherButtonTitles)
{
    std::shared_ptr<BBAlertView> alert(new BBAlertView());
    alert->initData();
    // Held weakly: the caller must keep the delegate alive, and once it is gone the callbacks are
    // skipped.
    alert->delegate_ = std::move(delegate);
    alert->style_ = 0;
    alert->buildStyle0(title, message, cancelButtonTitle, otherButtonTitles);
    return alert;
}

std::shared_ptr<BBAlertView> BBAlertView::initWithStyle(int style, const Text& title, const Text& message,
    std::shared_ptr<View> customView, std::weak_ptr<BBAlertViewDelegate> delegate,
    const Text& cancelButtonTitle, const Text& otherButtonTitles)
{
    // Style 0 has no place for a custom view, so the one passed in is dropped.
    if (style == 0)
        return initWithTitle(title, message, std::move(delegate), cancelButtonTitle, otherButtonTitles);
    std::shared_ptr<BBAlertView> alert(new BBAlertView());
    alert->style_ = style;
    if (style != 1 && style != 2) {
        // A bare alert: no set-up, no content, no observers.
        if (style == 3)
            PLATFORM_LOG_VERBOSE("you should use init with initWithContentView");
        // The delegate and custom view given by the caller are not stored in this case.
        return alert;
    }
    alert->initData();
    alert->delegate_ = std::move(delegate);
    // Has to be stored before the builder runs, which adds the view's height to the box.
    alert->customView_ = std::move(customView);
    if (style == 1)
        alert->buildStyle1(title, message, cancelButtonTitle, otherButtonTitles);
    else
        alert->buildStyle2(title, message, cancelButtonTitle, otherButtonTitles);
    return alert;
}

// Has no delegate and no titled buttons; the user ends it with the close button.
std::shared_ptr<BBAlertView> BBAlertView::initWithMessage(const Text& message)
{
    std::shared_ptr<BBAlertView> alert(new BBAlertView());
    alert->initData();
    alert->buildMessageAlert(message);
    return alert;
}

std::shared_ptr<BBAlertView> BBAlertView::initWithContentView(std::shared_ptr<View> view)
{
    std::shared_ptr<BBAlertView> alert(new BBAlertView());
    alert->initData();
    alert->style_ = 3;
    if (view) {
        // The caller's view takes the place of the box, so centring and the bounce act on it
        // directly. Without a view, show() creates an empty box through contentView().
        alert->contentView_ = view;
        alert->addSubview(view);
        view->setCenter(alert->bounds().center());
    }
    return alert;
}

double BBAlertView::heightOfString(const Text& text)
{
    if (isMissing(text))
        return 20;
    // Measures at size 16 and width 250, which are style 0's message font and width, and adds 10
    // points of room.
    return measuredHeight(*text, 16, 250) + 10;
}

// Style 0: title, message and up to two buttons on the plain box.
void BBAlertView::buildStyle0(const Text& title, const Text& message, const Text& cancel, const Text& other)
{
    bool hasTitle = title.has_value();
    double e = message ? heightOfString(message) : 20;
    double h = std::min(e, 170.0);
    // With a title and a message height of 100 the box is 30 + 100 + 70 = 200 high. The buttons
    // start at 45 + 100 + 5 = 150 and end at 185, leaving 15 points below; without a title both
    // figures shrink by 30.
    double L = (hasTitle ? 30 : 0) + h + 70;
    auto& box = contentView();
    box->setFrame({ 20, (screenHeight() - 20 - L) / 2, 280, L });
    box->layer().setCornerRadius(6);
    box->setBackgroundColor(Color::clearColor());
    imageViewIn(*box, { 5, 5, 270, L - 10 }, boxBackground());
    if (hasTitle) {
        auto& label = titleLabel();
        label->setText(*title);
        label->setFrame({ 15, 15, 270, 30 });
        label->setFont(Font::boldSystemFontOfSize(18));
        box->addSubview(label);
    }
    Rect messageFrame { 15, hasTitle ? 45.0 : 15.0, 250, h };
    // Tests the height before the cap: a message taller than 170 goes into a text view that
    // scrolls within 170 points, a shorter one into a label.
    if (e > 170) {
        auto& text = bodyTextView();
        text->setText(message.value_or(""));
        text->setFrame(messageFrame);
        text->setFont(Font::systemFontOfSize(16));
        box->addSubview(text);
    } else {
        auto& label = bodyTextLabel();
        label->setText(message.value_or(""));
        label->setFrame(messageFrame);
        label->setFont(Font::systemFontOfSize(16));
        box->addSubview(label);
    }
    double y = (hasTitle ? 45 : 15) + h + 5;
    // The tag is the index the delegate receives. With two buttons cancel is 0 and other is 1; a
    // button that stands alone has 0, whichever of the two it is.
    if (cancel && other) {
        auto& c = cancelButton();
        c->setFrame({ 15, y, 120, 35 });
        c->setBackgroundImage(kvCommonImage("alert_cancel.png"));
        c->setTag(0);
        auto& o = otherButton();
        o->setFrame({ 145, y, 120, 35 });
        o->setBackgroundImage(kvCommonImage("alert_do.png"));
        o->setTag(1);
    } else if (cancel || other) {
        auto& b = cancel ? cancelButton() : otherButton();
        b->setFrame({ 60, y, 160, 35 });
        b->setBackgroundImage(kvCommonImage("alert_do.png"));
        b->setTag(0);
    }
    addTitled(*box, cancelButton_, cancel);
    addTitled(*box, otherButton_, other);
}

// Style 1: title bar with icon, message, separator, the caller's view and the buttons.
void BBAlertView::buildStyle1(const Text& title, const Text& message, const Text& cancel, const Text& other)
{
    double I = isMissing(title) ? 10 : 42;
    double t = isMissing(message) ? 5 : heightOfString(message) + 5;
    double J = std::min(t, 170.0);
    double u = customView_ ? customView_->frame().size.height : 0;
    double B = I + J + u;
    double K = B + 60;
    auto& box = contentView();
    box->setFrame({ 10, (screenHeight() - 20 - K) / 2, 300, K });
    box->layer().setCornerRadius(6);
    box->setBackgroundColor(Color::clearColor());
    imageViewIn(*box, { 0, 0, 300, K }, kvCommonImage("KValert_bg.png"));
    imageViewIn(*box, { 0, 0, 270, I }, stretched("alert_title_bg.png"));
    auto& label = titleLabel();
    label->setText(isMissing(title) ? std::string() : *title);
    label->setFont(Font::systemFontOfSize(18));
    label->setTextColor(Grey04);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    label->setFrame({ 15, 15, 270, I - 10 });
    box->addSubview(label);
    imageViewIn(*box, { label->frame().origin.x - 22, 11, 20, 20 }, kvCommonImage("alert_title_tip.png"));
    std::string body = isMissing(message) ? std::string() : *message;
    if (t > 170) {
        auto& text = bodyTextView();
        text->setText(body);
        text->setFrame({ 15, I, 270, J });
        text->setFont(Font::systemFontOfSize(15));
        box->addSubview(text);
    } else {
        auto& bodyLabel = bodyTextLabel();
        bodyLabel->setText(body);
        bodyLabel->setTextColor(Grey02);
        bodyLabel->setFont(Font::systemFontOfSize(18));
        bodyLabel->setFrame({ 15, I, 270, J });
        bodyLabel->setTextAlignment(platform::gfx::TextAlignment::Center);
        box->addSubview(bodyLabel);
    }
    imageViewIn(*box, { 0, I + J, 270, 1 }, stretched("concave_line.png"));
    if (customView_) {
        // Only the origin changes; the view keeps its own size and sits 5 points under the
        // separator line.
        Rect own = customView_->frame();
        customView_->setFrame({ 0, I + J + 5, own.size.width, own.size.height });
        box->addSubview(customView_);
    }
    if (cancel && other) {
        auto& c = cancelButton();
        c->setFrame({ 0, B + 23, 150, 44 });
        c->setBackgroundImage(stretched("KVAlertButton_left.png"));
        c->setTitleColor(Blue);
        c->setTag(0);
        auto& o = otherButton();
        o->setFrame({ 150, B + 23, 150, 44 });
        o->setBackgroundImage(stretched("KVAlertButton_right.png"));
        o->setTitleColor(Blue);
        o->setTag(1);
    } else if (cancel) {
        auto& c = cancelButton();
        c->setFrame({ 0, B + 10, 150, 44 });
        c->setBackgroundImage(stretched("KVAlertButton_right.png"));
        c->setTitleColor(Color::blackColor());
        c->titleLabel()->setFont(Font::systemFontOfSize(17));
        c->setTag(0);
    } else if (other) {
        auto& o = otherButton();
        o->setFrame({ 30, B + 10, 220, 33 });
        o->setBackgroundImage(stretched("alert_do.png"));
        o->setTitleColor(Color::blackColor());
        o->titleLabel()->setFont(Font::systemFontOfSize(17));
        o->setTag(0);
    }
    addTitled(*box, cancelButton_, cancel);
    addTitled(*box, otherButton_, other);
}

// Style 2: the compact alert with a centred title (the app's usual message alert without one).
void BBAlertView::buildStyle2(const Text& title, const Text& message, const Text& cancel, const Text& other)
{
    // A heightOfString result of 40 gives v and M of 50; with no custom view B is 50 + 23 = 73 and
    // the box is 133 high. M stops at 170, while v keeps the full height for the choice between
    // label and text view.
    double v = isMissing(message) ? 10 : heightOfString(message) + 10;
    double M = std::min(v, 170.0);
    double w = customView_ ? customView_->frame().size.height : 0;
    double B = M + 23 + w;
    double K = B + 60;
    auto& box = contentView();
    box->setFrame({ 10, (screenHeight() - 20 - K) / 2, 300, K });
    box->setBackgroundColor(Color::clearColor());
    imageViewIn(*box, { 0, 0, 300, K }, kvCommonImage("KValert_bg.png"));
    imageViewIn(*box, { 0, 0, 270, 23 }, stretched("alert_title_bg.png"));
    auto& label = titleLabel();
    std::string titleText = isMissing(title) ? std::string() : *title;
    label->setText(titleText);
    label->setFont(Font::boldSystemFontOfSize(18));
    label->setAdjustsFontSizeToFitWidth(true);
    // The label is only as wide as its text so that the mark can stand right beside it. A width of
    // 100 gives x = 95 and a mark at 73. At the cap of 240 x is 25, the mark is at 3 and still
    // inside the box, and a longer title shrinks its font to fit.
    double tw = titleText.empty()
        ? 0
        : std::min(
            platform::gfx::TextLayout::sizeOfLine(titleText, Font::boldSystemFontOfSize(18)).width, 240.0);
    label->setFrame({ (240 - tw) / 2 + 25, 10, tw, 23 });
    box->addSubview(label);
    // The frame reaches 8 points into the title; the 20-point mark keeps its own size at the frame's
    // left, clear of the title, instead of being stretched over the title's first letter.
    imageViewIn(*box, { label->frame().origin.x - 22, 11, 30, 20 }, kvCommonImage("alert_title_tip.png"))
        ->setContentMode(platform::ui::ContentMode::Left);
    std::string body = isMissing(message) ? std::string() : *message;
    Rect messageFrame { 18, 23, 264, M };
    if (v > 170) {
        auto& text = bodyTextView();
        text->setText(body);
        text->setTextColor(NearBlack);
        // Long text starts out left-aligned whatever contentAlignment_ says; a later
        // setContentAlignment() still changes it.
        text->setTextAlignment(platform::gfx::TextAlignment::Left);
        text->setFrame(messageFrame);
        text->setFont(Font::systemFontOfSize(16));
        box->addSubview(text);
    } else {
        auto& bodyLabel = bodyTextLabel();
        bodyLabel->setText(body);
        bodyLabel->setTextColor(NearBlack);
        bodyLabel->setTextAlignment(alignmentFor(contentAlignment_));
        bodyLabel->setFrame(messageFrame);
        bodyLabel->setFont(Font::systemFontOfSize(16));
        box->addSubview(bodyLabel);
    }
    if (customView_) {
        Rect own = customView_->frame();
        // The message ends at 23 + M, so this leaves a gap of 5 points.
        customView_->setFrame({ 0, M + 28, own.size.width, own.size.height });
        box->addSubview(customView_);
    }
    double y = B + 23;
    // Shared by the pair and the lone button so that both cases get the same colour and font.
    auto style = [](Button& b) {
        b.setTitleColor(Blue);
        b.titleLabel()->setFont(Font::systemFontOfSize(17));
    };
    if (cancel && other) {
        auto& c = cancelButton();
        c->setFrame({ 0, y, 150, 44 });
        c->setBackgroundImage(kvCommonImage("KVAlertButton_left.png"));
        c->setBackgroundImage(
            kvCommonImage("KVAlertButton_pressed_left.png"), platform::ui::ControlStateHighlighted);
        c->setTag(0);
        style(*c);
        auto& o = otherButton();
        o->setFrame({ 150, y, 150, 44 });
        o->setBackgroundImage(kvCommonImage("KVAlertButton_right.png"));
        o->setBackgroundImage(
            kvCommonImage("KVAlertButton_pressed_right.png"), platform::ui::ControlStateHighlighted);
        o->setTag(1);
        style(*o);
    } else if (cancel || other) {
        auto& b = cancel ? cancelButton() : otherButton();
        b->setFrame({ 0, y, 300, 44 });
        b->setBackgroundImage(kvCommonImage("KValert_do_button.png"));
        b->setBackgroundImage(kvCommonImage("KValert_do_pressed.png"), platform::ui::ControlStateHighlighted);
        b->setTag(0);
        style(*b);
    }
    addTitled(*box, cancelButton_, cancel);
    addTitled(*box, otherButton_, other);
}

void BBAlertView::buildMessageAlert(const Text& message)
{
    // Measured at size 16 but drawn at 15, which leaves some slack. A measured height of 30 gives
    // a = 40 and a box of 90: the text runs from 25 to 65, with 25 points under it.
    double a = isMissing(message) ? 20 : measuredHeight(*message, 16, 220) + 10;
    double c = std::min(a, 80.0);
    double D = c + 50;
    auto& box = contentView();
    box->setFrame({ 20, (screenHeight() - 20 - D) / 2, 280, D });
    box->layer().setCornerRadius(6);
    box->setBackgroundColor(Color::clearColor());
    imageViewIn(*box, { 5, 5, 270, D - 10 }, boxBackground());
    std::string body = message.value_or("");
    if (a > 80) {
        auto& text = bodyTextView();
        text->setText(body);
        text->setFrame({ 30, 25, 220, c });
        text->setFont(Font::systemFontOfSize(15));
        text->setTextAlignment(platform::gfx::TextAlignment::Left);
        box->addSubview(text);
    } else {
        auto& label = bodyTextLabel();
        label->setText(body);
        label->setFrame({ 30, 25, 220, c });
        label->setFont(Font::systemFontOfSize(15));
        label->setTextAlignment(platform::gfx::TextAlignment::Left);
        box->addSubview(label);
    }
    auto& close = closeButton();
    // Ends at x = 275, flush with the right edge of the background picture, which spans 5 to 275.
    close->setFrame({ 250, 5, 25, 25 });
    box->addSubview(close);
}

const std::shared_ptr<Label>& BBAlertView::titleLabel()
{
    // Made on first use and not yet placed: the builder sets the frame and adds it to the box.
    // Later calls return the same label.
    if (!titleLabel_) {
        titleLabel_ = Label::create();
        titleLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
        titleLabel_->setBackgroundColor(Color::clearColor());
    }
    return titleLabel_;
}

const std::shared_ptr<Label>& BBAlertView::bodyTextLabel()
{
    if (!bodyTextLabel_) {
        bodyTextLabel_ = Label::create();
        // Zero lets the label use as many lines as the text needs.
        bodyTextLabel_->setNumberOfLines(0);
        bodyTextLabel_->setLineBreakMode(platform::gfx::LineBreakMode::CharWrap);
        bodyTextLabel_->setTextAlignment(alignmentFor(contentAlignment_));
        bodyTextLabel_->setBackgroundColor(Color::clearColor());
    }
    return bodyTextLabel_;
}

const std::shared_ptr<platform::ui::TextView>& BBAlertView::bodyTextView()
{
    if (!bodyTextView_) {
        bodyTextView_ = platform::ui::TextView::create();
        bodyTextView_->setTextAlignment(alignmentFor(contentAlignment_));
        bodyTextView_->setBounces(false);
        bodyTextView_->setBackgroundColor(Color::clearColor());
        // Read-only, yet the text can still be scrolled, which long messages depend on.
        bodyTextView_->setEditable(false);
    }
    return bodyTextView_;
}

const std::shared_ptr<View>& BBAlertView::contentView()
{
    if (!contentView_) {
        contentView_ = View::create();
        // Unlike the other lazy getters this one also adds the new view to the alert, so merely
        // calling it changes the view tree.
        addSubview(contentView_);
    }
    return contentView_;
}

std::shared_ptr<Button> BBAlertView::makeButton(bool close)
{
    auto button = Button::create({}, platform::ui::ButtonType::Custom);
    // The alert owns the button and the button owns its action, so a strong pointer in the action
    // would form a cycle and keep the alert alive for good.
    std::weak_ptr<BBAlertView> weak = std::static_pointer_cast<BBAlertView>(sharedView());
    if (close) {
        button->setBackgroundImage(kvCommonImage("alert_close_btn.png"));
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto self = weak.lock())
                    self->closeBtnPressed(static_cast<Button&>(sender));
            },
            platform::ui::ControlEventTouchUpInside);
    } else {
        button->setTitleColor(Color::whiteColor());
        // A default that addTitled() overwrites with the caller's title.
        button->setTitle(std::string("确定"));
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto self = weak.lock())
                    self->buttonTapped(static_cast<Button&>(sender));
            },
            platform::ui::ControlEventTouchUpInside);
    }
    return button;
}

const std::shared_ptr<Button>& BBAlertView::cancelButton()
{
    // Calling the getter creates the button. Code that only wants to know which button there is,
    // such as buttonTapped(), therefore reads the field.
    if (!cancelButton_)
        cancelButton_ = makeButton(false);
    return cancelButton_;
}

const std::shared_ptr<Button>& BBAlertView::otherButton()
{
    if (!otherButton_)
        otherButton_ = makeButton(false);
    return otherButton_;
}

const std::shared_ptr<Button>& BBAlertView::closeButton()
{
    if (!closeButton_)
        closeButton_ = makeButton(true);
    return closeButton_;
}

void BBAlertView::setDimBackground(bool dim)
{
    dimBackground_ = dim;
    // The shade is painted in drawRect(), so a changed flag shows only after a redraw.
    setNeedsDisplay();
}

void BBAlertView::setContentAlignment(long alignment)
{
    // Stored for a body view made later; the one that already exists is updated below.
    contentAlignment_ = alignment;
    if (bodyTextLabel_)
        bodyTextLabel_->setTextAlignment(alignmentFor(alignment));
    if (bodyTextView_)
        bodyTextView_->setTextAlignment(alignmentFor(alignment));
}

// Showing and the stack

void BBAlertView::show()
{
    // A call while the alert is showing does nothing, so it is neither stacked nor observed twice.
    if (visible_)
        return;
    visible_ = true;
    registerObservers();
    sizeToFitOrientation(false);
    // Only the first alert brings up the window. It must be there before
    // addAlertViewOnMaskWindow(), which does nothing without one.
    if (!getStackTopAlertView())
        presentMaskWindow();
    auto& window = maskWindowSlot();
    // Added ahead of the alert so that it lies underneath it.
    if (backgroundView_ && window && backgroundView_->superview().get() != window.get())
        window->addSubview(backgroundView_);
    addAlertViewOnMaskWindow(std::static_pointer_cast<BBAlertView>(sharedView()));
    // An earlier dismiss() fades the alert to 0, so without this an alert shown again would stay
    // invisible.
    setAlpha(1);
    auto& box = contentView();
    // Only the horizontal centre is set anew; the height on the screen stays as the builder chose
    // it.
    box->setCenter({ platform::ui::Screen::mainScreen().bounds().size.width / 2, box->center().y });
    bounce0Animation();
}

void BBAlertView::presentMaskWindow()
{
    auto& window = maskWindowSlot();
    if (window)
        return;
    window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    // The alert level keeps the window above the application's normal windows.
    window->setWindowLevel(platform::ui::WindowLevelAlert);
    window->setBackgroundColor(Color::clearColor());
    window->setHidden(true);
    window->setTag(MaskWindowTag);
    window->makeKeyAndVisible();
    window->setAlpha(0);
    // The reference above names the slot, which dismissMaskWindow() may empty during the
    // animation; this copy keeps the window valid until it ends.
    auto shown = window;
    View::animateWithDuration(DefaultAnimationDuration, 0, platform::ui::AnimationOptionCurveEaseOut,
        [shown] { shown->setAlpha(1); });
}

void BBAlertView::dismissMaskWindow()
{
    // The slot is emptied before the window is hidden, so code that runs on hiding already finds
    // no mask window.
    auto window = std::move(maskWindowSlot());
    maskWindowSlot().reset();
    if (window)
        window->setHidden(true);
}

void BBAlertView::addAlertViewOnMaskWindow(const std::shared_ptr<BBAlertView>& alert)
{
    auto& window = maskWindowSlot();
    if (!window || alert->superview().get() == window.get())
        return;
    window->addSubview(alert);
    alert->setHidden(false);
    // Looked up before the push: at this point the top is still the previous alert. After the push
    // it would be the new one, which would then hide itself.
    if (auto top = getStackTopAlertView())
        top->setHidden(true);
    pushAlertViewInStack(alert);
}

void BBAlertView::pushAlertViewInStack(const std::shared_ptr<BBAlertView>& alert)
{
    auto& stack = stackSlot();
    if (!stack)
        stack.emplace();
    // The stack owns the alert while it is shown, so the caller need not keep a pointer to it.
    stack->push_back(alert);
}

void BBAlertView::removeAlertViewFormMaskWindow(const std::shared_ptr<BBAlertView>& alert)
{
    auto& window = maskWindowSlot();
    if (!window || alert->superview().get() != window.get())
        return;
    alert->removeFromSuperview();
    alert->setHidden(true);
    // The alert's own entry leaves, not the last one: an alert that was covered may finish first.
    bool wasTop = false;
    auto& stack = stackSlot();
    if (stack) {
        auto found = std::find(stack->begin(), stack->end(), alert);
        if (found != stack->end()) {
            // Worked out before erase(), which invalidates the iterator. With A, B, C stacked,
            // removing C uncovers B and bounces it in; removing B leaves C showing and changes
            // nothing else.
            wasTop = (found + 1 == stack->end());
            stack->erase(found);
        }
        if (stack->empty())
            stack.reset();
    }
    if (wasTop) {
        if (auto top = getStackTopAlertView()) {
            top->setHidden(false);
            top->bounce0Animation();
        }
    }
}

std::shared_ptr<BBAlertView> BBAlertView::getStackTopAlertView()
{
    auto& stack = stackSlot();
    if (!stack || stack->empty())
        return nullptr;
    return stack->back();
}

std::shared_ptr<platform::ui::ApplicationWindow> BBAlertView::maskWindow()
{
    return maskWindowSlot();
}

std::vector<std::shared_ptr<BBAlertView>> BBAlertView::alertStack()
{
    auto& stack = stackSlot();
    // Returns a copy, so a caller can loop over it while dismissals change the real stack.
    return stack ? *stack : std::vector<std::shared_ptr<BBAlertView>> {};
}

// Clears everything at once, with no fade and no delegate calls.
void BBAlertView::reset()
{
    auto stack = std::move(stackSlot());
    // Moving from an optional leaves it engaged with a moved-from vector, so it takes the reset to
    // make the slot absent again.
    stackSlot().reset();
    if (stack) {
        for (auto& alert : *stack) {
            // With the flag down, a later dismiss() on such an alert returns at once.
            alert->visible_ = false;
            alert->removeObservers();
            alert->removeFromSuperview();
        }
    }
    dismissMaskWindow();
}

void BBAlertView::dismissAllAlerts()
{
    for (auto& alert : alertStack()) {
        if (alert->isVisible()) {
            // The delegate is cut off first, so alerts closed this way report nothing to it.
            alert->setDelegate({});
            alert->dismiss();
        }
    }
}

// Dismissal and buttons

void BBAlertView::dismiss()
{
    if (!visible_)
        return;
    // Cleared before the fade starts, so a second tap during those 0.3 seconds does not dismiss
    // again.
    visible_ = false;
    // The strong pointer in both closures keeps the alert alive until the fade has finished and
    // dismissAlertView() has run.
    auto self = std::static_pointer_cast<BBAlertView>(sharedView());
    View::animateWithDuration(
        0.3, [self] { self->setAlpha(0); }, [self](bool) { self->dismissAlertView(); });
    auto& window = maskWindowSlot();
    // The background view leaves at once, while the alert itself is still fading.
    if (backgroundView_ && window && backgroundView_->superview().get() == window.get())
        backgroundView_->removeFromSuperview();
}

void BBAlertView::dismissAlertView()
{
    // Removal erases the stack's pointer to the alert, so this one keeps it alive for the rest of
    // the method.
    auto self = std::static_pointer_cast<BBAlertView>(sharedView());
    removeAlertViewFormMaskWindow(self);
    if (!getStackTopAlertView())
        dismissMaskWindow();
    // The listener is called once stack and window are settled, so it may show another alert from
    // here, which then gets a new window if none is left. Style 3 does not report its dismissal.
    if (style_ != 3) {
        if (auto listener = delegate())
            listener->alertViewDidDismissWithButtonIndex(*this, clickedButtonIndex_);
    }
    removeObservers();
}

void BBAlertView::buttonTapped(Button& button)
{
    // The delegate or a block may drop the last outside pointer to the alert, for example through
    // reset(); this one holds it until the method returns.
    auto keep = std::static_pointer_cast<BBAlertView>(sharedView());
    clickedButtonIndex_ = button.tag();
    // The order is delegate, block, dismissal. The delegate hears of a tap on the other button
    // even if shouldDismissAfterConfirm_ then leaves the alert open.
    if (auto listener = delegate())
        listener->alertViewWillDismissWithButtonIndex(*this, button.tag());
    if (&button == cancelButton_.get()) {
        if (cancelBlock_) {
            // Runs from a copy, so the block may replace or clear the stored one while it is
            // running.
            auto block = cancelBlock_;
            block();
        }
        dismiss();
    } else if (&button == otherButton_.get()) {
        if (confirmBlock_) {
            auto block = confirmBlock_;
            block();
        }
        if (shouldDismissAfterConfirm_)
            dismiss();
    }
}

// Sends no will-dismiss call and leaves clickedButtonIndex_ as it was; only the did-dismiss call
// follows, after the fade.
void BBAlertView::closeBtnPressed(Button&)
{
    auto keep = std::static_pointer_cast<BBAlertView>(sharedView());
    if (closeBlock_) {
        auto block = closeBlock_;
        block();
    }
    dismiss();
}

// Appearance

void BBAlertView::bounce0Animation()
{
    auto self = std::static_pointer_cast<BBAlertView>(sharedView());
    auto box = contentView();
    auto base = transformForOrientation();
    // Starts tiny rather than at zero, since a zero scale has no inverse. The box then grows to
    // 1.1 in 0.2 seconds, shrinks to 0.9 in 0.15 and settles at its own size in another 0.15. Each
    // step scales the same base, so the rotation is kept throughout.
    box->setTransform(base.scaled(0.001, 0.001));
    View::animateWithDuration(
        0.2, [box, base] { box->setTransform(base.scaled(1.1, 1.1)); },
        [box, base](bool) {
            View::animateWithDuration(
                0.15, [box, base] { box->setTransform(base.scaled(0.9, 0.9)); },
                [box, base](
                    bool) { View::animateWithDuration(0.15, [box, base] { box->setTransform(base); }); });
        });
}

void BBAlertView::drawRect(platform::gfx::DrawingContext& context, const Rect& rect)
{
    View::drawRect(context, rect);
    if (!dimBackground_)
        return;
    // Reads the field instead of calling contentView(), as drawing must not add a view. The shade
    // runs from clear at the box's centre to 40 percent black 10 points out.
    platform::gfx::Point centre = contentView_ ? contentView_->center() : bounds().center();
    platform::gfx::Gradient gradient { { Color(0, 0, 0, 0), Color(0, 0, 0, 0.4) }, { 0, 1 } };
    context.drawRadialGradient(gradient, centre, 0, centre, 10, false, true);
}

void BBAlertView::registerObservers()
{
    if (orientationObserver_)
        return;
    // The notification centre outlives the alert, so the observer holds it weakly and does nothing
    // once it is gone.
    std::weak_ptr<BBAlertView> weak = std::static_pointer_cast<BBAlertView>(sharedView());
    orientationObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        DeviceOrientationDidChangeNotification, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->orientationDidChange();
        });
}

void BBAlertView::removeObservers()
{
    // May be called repeatedly: dismissal, reset() and the destructor all come here, and the
    // handle is cleared after the first removal.
    if (!orientationObserver_)
        return;
    platform::NotificationCenter::defaultCenter().removeObserver(orientationObserver_);
    orientationObserver_ = {};
}

void BBAlertView::orientationDidChange()
{
    // The notification reports the device, but the status bar's orientation decides. Tilting the
    // device without the interface turning leaves the value as it was, and nothing happens.
    int o = static_cast<int>(platform::ui::Application::shared().statusBarOrientation());
    if (!shouldRotateToOrientation(o))
        return;
    // Told before the turn starts, with true for the two landscape values 3 and 4, so it can
    // rearrange the custom view in time.
    if (auto listener = delegate())
        listener->didRotationToInterfaceOrientation(o == 3 || o == 4, customView_, *this);
    auto self = std::static_pointer_cast<BBAlertView>(sharedView());
    View::animateWithDuration(0.25, 0,
        platform::ui::AnimationOptionCurveEaseOut | platform::ui::AnimationOptionBeginFromCurrentState,
        [self] { self->sizeToFitOrientation(true); });
}

bool BBAlertView::shouldRotateToOrientation(int orientation) const
{
    // Accepts only a real change to one of the four known values. With 1 stored, 3 passes, while 1
    // and the unknown 0 do not.
    return orientation != orientation_ && orientation >= 1 && orientation <= 4;
}

void BBAlertView::sizeToFitOrientation(bool transform)
{
    // The old rotation is cleared before the centre is set, and the new one is absolute, so turns
    // do not add up. show() passes false and only records the orientation and centres the view.
    if (transform)
        setTransform(platform::gfx::AffineTransform::identity());
    orientation_ = static_cast<int>(platform::ui::Application::shared().statusBarOrientation());
    setCenter(platform::ui::Screen::mainScreen().bounds().center());
    if (transform)
        setTransform(transformForOrientation());
}

platform::gfx::AffineTransform BBAlertView::transformForOrientation() const
{
    switch (static_cast<int>(platform::ui::Application::shared().statusBarOrientation())) {
    case 2:
        return platform::gfx::AffineTransform::makeRotation(-std::numbers::pi);
    case 3:
        return platform::gfx::AffineTransform::makeRotation(std::numbers::pi / 2);
    case 4:
        // Three quarters of a turn, which ends in the same position as a quarter turn the other
        // way from upright.
        return platform::gfx::AffineTransform::makeRotation(3 * std::numbers::pi / 2);
    default:
        return platform::gfx::AffineTransform::identity();
    }
}
