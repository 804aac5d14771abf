/*
 * Runs the life cycle shared by the passcode panels: attachTo puts the panel in a host, slideIn
 * brings it up, slideOut takes it down and finishDismiss resets it for the next showing.
 * isAnimatiing_ links these steps: attachTo and slideOut set it, and the end of each slide clears
 * it. The slides use bgView_, contentView_ and pcodeFeild_, so a subclass must have created them
 * first.
 */
#include "KVCommonLibs/KVShared/Passcode/KVPasscodePanel.h"

#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"

using namespace platform;

KVPasscodePanel::KVPasscodePanel(long type)
    : View(ui::Screen::mainScreen().bounds())
    , type_(type)
{
}

void KVPasscodePanel::addDimmedBackground()
{
    bgView_ = ui::View::create(bounds());
    bgView_->setBackgroundColor(gfx::Color::blackColor());
    bgView_->setAlpha(0.8);
    addSubview(bgView_);
}

std::shared_ptr<ui::Button> KVPasscodePanel::makeCloseButton(std::function<void()> onTap)
{
    auto button = ui::Button::create({ { 0, 0 }, { 50, 50 } });
    if (auto image = gfx::Image::imageNamed("passcode_close"))
        button->setImage(image);
    else {
        button->setTitle(std::string("×"));
        button->setTitleColor(gfx::Color::fromHex(0x666666));
    }
    button->setAccessibilityIdentifier("passcode_close");
    button->addAction([onTap = std::move(onTap)](ui::Control&) { onTap(); }, ui::ControlEventTouchUpInside);
    return button;
}

bool KVPasscodePanel::attachTo(const std::shared_ptr<ui::View>& host)
{
    if (isAnimatiing_ || !host)
        return false;
    // The flag is cleared when slideIn ends, so a successful attachTo must be followed by slideIn;
    // otherwise later calls would be refused.
    isAnimatiing_ = true;
    host->addSubview(sharedView());
    return true;
}

void KVPasscodePanel::slideIn()
{
    bgView_->setAlpha(0.1);
    // The current frame is taken as the resting place. A panel 145 high resting at y 150 starts at
    // y 295 and moves back to 150.
    const auto place = contentView_->frame();
    auto below = place;
    below.origin.y += place.size.height;
    contentView_->setFrame(below);
    setHidden(false);
    pcodeFeild_->passcodeFieldWillShow();
    std::weak_ptr<KVPasscodePanel> weak = std::static_pointer_cast<KVPasscodePanel>(shared_from_this());
    ui::View::animateWithDuration(
        0.2,
        [weak, place] {
            if (auto self = weak.lock()) {
                self->bgView_->setAlpha(0.8);
                self->contentView_->setFrame(place);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock())
                self->isAnimatiing_ = false;
        });
}

void KVPasscodePanel::slideOut(double duration, std::function<void(bool)> completion)
{
    isAnimatiing_ = true;
    pcodeFeild_->passcodeFieldWillDismiss();
    const auto place = contentView_->frame();
    auto below = place;
    below.origin.y += place.size.height;
    auto self = std::static_pointer_cast<KVPasscodePanel>(shared_from_this());
    ui::View::animateWithDuration(
        duration,
        [self, below] {
            self->setAlpha(0.2);
            self->bgView_->setAlpha(0);
            self->contentView_->setFrame(below);
        },
        // The panel stays alive until its animation ends, even when its owner lets go meanwhile.
        [self, place, completion = std::move(completion)](bool finished) {
            // The frame goes back to its resting place while the panel is about to be hidden.
            // Without this the next slideIn would take the lowered frame as the place, and the
            // content would sink by its height at each showing.
            self->contentView_->setFrame(place);
            // The reset comes before the completion, which therefore finds the passcode erased,
            // the panel detached and the flag clear.
            self->finishDismiss();
            if (completion)
                completion(finished);
        });
}

void KVPasscodePanel::finishDismiss()
{
    setHidden(true);
    // Undoes the fading of slideOut, which left the panel at 0.2 and the backdrop at 0.
    setAlpha(1);
    bgView_->setAlpha(0.8);
    pcodeFeild_->passcodeFieldDidDismiss();
    removeFromSuperview();
    isAnimatiing_ = false;
}

void KVPasscodePanel::reportSimplePasscode()
{
    // The local shared_ptr keeps the delegate alive during the call, even if its owner releases it
    // meanwhile.
    auto delegate = passcodeDelegate();
    if (delegate && delegate->respondsToSimplePasscodeDidEndInput())
        delegate->simplePasscodeDidEndInput(pcodeFeild_->passcode());
}

void KVPasscodePanel::reportComplexPasscode()
{
    auto delegate = passcodeDelegate();
    if (delegate && delegate->respondsToComplexPasscodeDidEndInput())
        delegate->complexPasscodeDidEndInput(pcodeFeild_->passcode());
}
