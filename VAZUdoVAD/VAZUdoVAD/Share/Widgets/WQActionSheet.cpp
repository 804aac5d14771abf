/*
 * Builds and animates a bottom sheet out of plain views. initWithTitle only stores the texts;
 * show() sizes the sheet to the screen, lets buildContent lay out the panels just below the bottom
 * edge, and slides them up. A button press tells the delegate and then hides the sheet, while a
 * tap on the background hides it silently. The styling methods change views that are already
 * built, so they take effect only after a build and are lost at the next one.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQActionSheet.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"

using namespace platform;

namespace {

const gfx::Color kWQSheetBlue(0, 122 / 255.0, 1, 1);

std::shared_ptr<ui::Button> wqSheetButton(const gfx::Rect& frame, const std::string& title)
{
    auto button = ui::Button::create(frame, ui::ButtonType::Custom);
    button->setBackgroundColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(kWQSheetBlue, ui::ControlStateNormal);
    return button;
}

// Each part is optional: an empty colour or a size of 0 or less leaves that part of the button as
// it was.
void wqSheetStyle(
    ui::Button& button, std::optional<gfx::Color> color, std::optional<gfx::Color> bg, double size)
{
    if (color)
        button.setTitleColor(*color, ui::ControlStateNormal);
    if (bg)
        button.setBackgroundColor(*bg);
    if (size > 0)
        button.titleLabel()->setFont(gfx::Font::systemFontOfSize(size));
}

} // namespace

std::shared_ptr<WQActionSheet> WQActionSheet::initWithTitle(std::optional<std::string> title,
    std::weak_ptr<WQActionSheetDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    std::vector<std::string> otherButtonTitles)
{
    // The constructor is protected, so std::make_shared could not reach it; this static member can
    // call new directly.
    auto sheet = std::shared_ptr<WQActionSheet>(new WQActionSheet());
    sheet->title_ = std::move(title);
    sheet->delegate_ = std::move(delegate);
    sheet->cancelButtonTitle_ = std::move(cancelButtonTitle);
    sheet->buttonTitleArray_ = std::move(otherButtonTitles);
    return sheet;
}

WQActionSheet::WQActionSheet()
    : View(gfx::Rect())
{
    setBackgroundColor(gfx::Color::clearColor());
}

// For callbacks owned by the sheet's own subviews. A strong pointer there would form a cycle and
// the sheet would never be freed.
std::weak_ptr<WQActionSheet> WQActionSheet::weakSelf()
{
    return std::static_pointer_cast<WQActionSheet>(sharedView());
}

// Throws away the previous views and lays everything out again from the stored texts. It reads
// bounds(), so the frame must be set beforehand. The running height h ends up as contentHeight_,
// which show() uses to place the panel.
void WQActionSheet::buildContent()
{
    // Both pointers are null on the first build.
    for (const auto& v : { backgroundView_, contentView_ })
        if (v)
            v->removeFromSuperview();
    buttonArray_.clear();
    cancelButton_.reset();
    titleLabel_.reset();
    const gfx::Size size = bounds().size;
    auto weak = weakSelf();
    backgroundView_ = ui::View::create(gfx::Rect(0, 0, size.width, size.height));
    backgroundView_->setBackgroundColor(gfx::Color::blackColor());
    backgroundView_->setAlpha(0);
    backgroundView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto sheet = weak.lock())
            sheet->hide();
    }));
    // Added before contentView_, so the panels lie above the dimming layer.
    addSubview(backgroundView_);
    // On a sheet 320 wide the panel is 290 wide, and the frame set at the end centres it with 15
    // on each side.
    const double w = size.width * 290 / 320;
    double h = 0;
    contentView_ = ui::View::create();
    contentView_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(contentView_);
    buttonView_ = ui::View::create();
    buttonView_->setBackgroundColor(gfx::Color::whiteColor());
    if (title_ && !title_->empty()) {
        titleLabel_ = ui::Label::create(gfx::Rect(0, 0, w, 50));
        titleLabel_->setText(*title_);
        titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
        titleLabel_->setTextColor(gfx::Color::blackColor());
        titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
        titleLabel_->setBackgroundColor(gfx::Color::whiteColor());
        buttonView_->addSubview(titleLabel_);
        h += 50;
    }
    if (!buttonTitleArray_.empty()) {
        // Each button takes 45: a line of 1 and a button of 44. With a title and two buttons, h
        // goes from 50 to 95 to 140; the buttons start at 51 and 96.
        for (std::size_t i = 0; i < buttonTitleArray_.size(); ++i) {
            auto line = ui::View::create(gfx::Rect(0, h, w, 1));
            line->setBackgroundColor(gfx::Color(230 / 255.0, 230 / 255.0, 230 / 255.0, 1));
            buttonView_->addSubview(line);
            auto button = wqSheetButton(gfx::Rect(0, h + 1, w, 44), buttonTitleArray_[i]);
            // Copied into the callback, so the delegate receives the zero-based position in the
            // list of other titles. The cancel button has no index.
            const long index = static_cast<long>(i);
            button->addAction(
                [weak, index](ui::Control&) {
                    if (auto sheet = weak.lock())
                        sheet->buttonPressed(index);
                },
                ui::ControlEventTouchUpInside);
            buttonArray_.push_back(button);
            buttonView_->addSubview(button);
            h += 1 + 44;
        }
        // The panel's height is known only after the loop. Clipping makes the title and buttons
        // follow the rounded corners.
        buttonView_->setFrame(gfx::Rect(0, 0, w, h));
        buttonView_->layer().setCornerRadius(5);
        buttonView_->setClipsToBounds(true);
        contentView_->addSubview(buttonView_);
    }
    if (cancelButtonTitle_) {
        cancelButton_ = wqSheetButton(gfx::Rect(0, h + 5, w, 44), *cancelButtonTitle_);
        cancelButton_->layer().setCornerRadius(5);
        cancelButton_->addAction(
            [weak](ui::Control&) {
                if (auto sheet = weak.lock())
                    sheet->cancelButtonPressed();
            },
            ui::ControlEventTouchUpInside);
        contentView_->addSubview(cancelButton_);
        // A gap of 5 above the button, its 44, and 5 left free below. Continuing from 140, the
        // button covers 145 to 189 and h becomes 194.
        h += 44 + 5 + 5;
    }
    contentHeight_ = h;
    // Starts with its top on the sheet's bottom edge, out of view until show() moves it up.
    contentView_->setFrame(gfx::Rect((size.width - w) / 2, size.height, w, h));
}

void WQActionSheet::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    buildContent();
}

// Retitles the button in place if it is built; otherwise the text waits for the next build, which
// creates the button.
void WQActionSheet::setCancelButtonTitle(std::optional<std::string> title)
{
    cancelButtonTitle_ = std::move(title);
    if (cancelButton_ && cancelButtonTitle_)
        cancelButton_->setTitle(*cancelButtonTitle_, ui::ControlStateNormal);
}

void WQActionSheet::show()
{
    // Must precede buildContent, which takes the width and the starting position from the bounds.
    setFrame(ui::Screen::mainScreen().bounds());
    buildContent();
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(sharedView());
    // The animation holds the views themselves, so it does not depend on the members still
    // pointing to them.
    auto content = contentView_;
    auto background = backgroundView_;
    // With a height of 480 and contents of 194, the panel comes to rest at 286.
    const double top = bounds().size.height - contentHeight_;
    ui::View::animateWithDuration(0.2, 0, ui::AnimationOptionCurveEaseOut, [content, background, top] {
        auto f = content->frame();
        content->setFrame(gfx::Rect(f.origin.x, top, f.size.width, f.size.height));
        background->setAlpha(0.7);
    });
}

void WQActionSheet::hide()
{
    // Before the first build there is nothing to slide out.
    if (!contentView_)
        return;
    auto content = contentView_;
    auto background = backgroundView_;
    const double bottom = bounds().size.height;
    auto weak = weakSelf();
    ui::View::animateWithDuration(
        0.3, 0, ui::AnimationOptionCurveEaseOut,
        [content, background, bottom] {
            auto f = content->frame();
            content->setFrame(gfx::Rect(f.origin.x, bottom, f.size.width, f.size.height));
            background->setAlpha(0);
        },
        [weak](bool) {
            if (auto sheet = weak.lock())
                sheet->removeFromSuperview();
        });
}

// The delegate hears the press while the sheet is still on screen, and the sheet hides even if the
// delegate has gone.
void WQActionSheet::buttonPressed(long index)
{
    if (auto delegate = delegate_.lock())
        delegate->clickedButtonIndex(*this, index);
    hide();
}

void WQActionSheet::cancelButtonPressed()
{
    if (auto delegate = delegate_.lock())
        delegate->actionSheetCancel(*this);
    hide();
}

// Does nothing without a built title label, which also covers a sheet with no title. As show()
// rebuilds the label, call this after it.
void WQActionSheet::setTitleColor(std::optional<gfx::Color> color, double fontSize)
{
    if (!titleLabel_)
        return;
    if (color)
        titleLabel_->setTextColor(*color);
    if (fontSize > 0)
        titleLabel_->setFont(gfx::Font::systemFontOfSize(fontSize));
}

void WQActionSheet::setButtonTitleColor(
    std::optional<gfx::Color> color, std::optional<gfx::Color> bgColor, double fontSize, long index)
{
    // An index outside the built buttons is ignored; with two buttons only 0 and 1 have an effect.
    // Titles added since the last build do not count yet.
    if (index < 0 || index >= static_cast<long>(buttonArray_.size()))
        return;
    wqSheetStyle(*buttonArray_[static_cast<std::size_t>(index)], color, bgColor, fontSize);
}

void WQActionSheet::setCancelButtonTitleColor(
    std::optional<gfx::Color> color, std::optional<gfx::Color> bgColor, double fontSize)
{
    if (cancelButton_)
        wqSheetStyle(*cancelButton_, color, bgColor, fontSize);
}
