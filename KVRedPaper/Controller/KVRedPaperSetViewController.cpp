/*
 * Shows one switch and keeps three values in step: the switch position, isOpen_ and the answer
 * held by the server. Loading builds the views, places them and sends a query, whose answer sets
 * isOpen_ and then the switch. A tap runs the other way: switchAction reads the new position into
 * isOpen_, and saveShowName sends it along with the old value for use on failure. Both requests
 * cover the page with an overlay that either callback removes. The callbacks hold the page weakly,
 * so an answer that arrives after the page is gone does nothing.
 */
#include "KVRedPaper/Controller/KVRedPaperSetViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperSetViewController> KVRedPaperSetViewController::create()
{
    // Plain new rather than make_shared, which cannot reach the protected constructor.
    return std::shared_ptr<KVRedPaperSetViewController>(new KVRedPaperSetViewController());
}

std::shared_ptr<KVRedPaperSetViewController> KVRedPaperSetViewController::self()
{
    return std::static_pointer_cast<KVRedPaperSetViewController>(sharedController());
}

double KVRedPaperSetViewController::pictureHeightForMode(double pixelWidth, double pixelHeight)
{
    // Both sides must match exactly, and width comes first: 640 x 1136 gives 640 / 3, while 1136 x
    // 640 or 750 x 1334 falls through to 250.
    if (pixelWidth == 640 && (pixelHeight == 1136 || pixelHeight == 960))
        return 640.0 / 3.0;
    return 250;
}

void KVRedPaperSetViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    buildLayout();
    // Agrees with isOpen_, which starts false, so switch and field match until the query answers.
    mySwitch_->setOn(false);
    const auto mode = platform::ui::Screen::mainScreen().currentModeSize();
    // Has to come after buildLayout, because it sets frames on the picture, the row and the text,
    // which are null before that.
    setImageViewHeightConstraint(pictureHeightForMode(mode.width, mode.height));
    queryShowName();
}

void KVRedPaperSetViewController::buildLayout()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    view()->setBackgroundColor(redPaperColor("FFF7E3"));
    // The height is still the field's starting 250 here. The row and the text below are created at
    // y = 0 and get their real positions from setImageViewHeightConstraint.
    picture_ = platform::ui::ImageView::create(Rect(0, 0, W, imageViewHeightConstraint_));
    picture_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    picture_->setClipsToBounds(true);
    picture_->setImage(redPaperImage(kPictureName));
    view()->addSubview(picture_);

    switchRow_ = platform::ui::View::create(Rect(0, 0, W, 50));
    switchRow_->setBackgroundColor(Color::whiteColor());
    auto caption = platform::ui::Label::create(Rect(15, 0, W - 100, 50));
    caption->setText("向其他用户显示真实姓名");
    caption->setFont(Font::systemFontOfSize(15));
    caption->setTextColor(redPaperColor("333333"));
    switchRow_->addSubview(caption);
    // Centred in the 50-point row, (50 - 31) / 2 = 9.5, with a right margin of 66 - 51 = 15 that
    // equals the caption's left one. The caption ends at W - 85, 19 points before the switch.
    mySwitch_ = platform::ui::Switch::create(Rect(W - 66, 9.5, 51, 31));
    mySwitch_->setOnTintColor(redPaperColor("F15641"));
    mySwitch_->setAccessibilityIdentifier("redpaper.set.showName");
    // The page owns the switch and the switch keeps the action, so a strong pointer in the lambda
    // would form a cycle and the page would never be freed.
    std::weak_ptr<KVRedPaperSetViewController> weak = self();
    mySwitch_->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->switchAction();
        },
        platform::ui::ControlEventValueChanged);
    switchRow_->addSubview(mySwitch_);
    view()->addSubview(switchRow_);

    explanation_ = platform::ui::Label::create(Rect(15, 0, W - 30, 60));
    explanation_->setNumberOfLines(0);
    explanation_->setFont(Font::systemFontOfSize(12));
    explanation_->setTextColor(redPaperColor("999999"));
    explanation_->setText(
        "开启后，你发起或参与的拼手气任务中，其他用户将看到你的真实姓名；关闭后只显示你的账户名。");
    view()->addSubview(explanation_);
}

void KVRedPaperSetViewController::setImageViewHeightConstraint(double height)
{
    // Everything below the picture is placed from this height: 250 puts the row at 260 to 310 and
    // the text at 320 to 380. A new height must go through here so that the three frames move
    // together.
    imageViewHeightConstraint_ = height;
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    picture_->setFrame(Rect(0, 0, W, height));
    switchRow_->setFrame(Rect(0, height + 10, W, 50));
    explanation_->setFrame(Rect(15, height + 70, W - 30, 60));
}

void KVRedPaperSetViewController::queryShowName()
{
    displayOverFlowActivityView(sharedController());
    std::weak_ptr<KVRedPaperSetViewController> weak = self();
    KVRedPaperService::requsetRedpaperQueryRealNameSuccess(
        [weak](const std::string& showName) {
            auto page = weak.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page->sharedController());
            // Only an exact "Y" turns it on; an empty text or "y" counts as off.
            page->isOpen_ = showName == "Y";
            page->mySwitch_->setOn(page->isOpen_);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            // On failure isOpen_ and the switch stay as they are, and a missing or empty message
            // just ends the overlay without a tip.
            removeOverFlowActivityView(page->sharedController());
            if (message && !message->empty())
                presentSheet(page->sharedController(), *message);
        });
}

void KVRedPaperSetViewController::switchAction()
{
    // The old value has to be read before isOpen_ is overwritten. Turning the switch on gives
    // before = false and isOpen_ = true, so "Y" is sent and a failure returns both to false.
    const bool before = isOpen_;
    isOpen_ = mySwitch_->isOn();
    saveShowName(before);
}

void KVRedPaperSetViewController::saveShowName(bool before)
{
    displayOverFlowActivityView(sharedController());
    std::weak_ptr<KVRedPaperSetViewController> weak = self();
    KVRedPaperService::requsetRedpaperSaveRealNameWithShowName(
        isOpen_ ? "Y" : "N",
        [weak] {
            auto page = weak.lock();
            if (!page)
                return;
            // Nothing to set on success: isOpen_ and the switch already hold the saved value.
            removeOverFlowActivityView(page->sharedController());
            presentSheet(page->sharedController(), kSavedTip);
        },
        [weak, before](const std::optional<std::string>&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeOverFlowActivityView(page->sharedController());
            if (message && !message->empty())
                presentSheet(page->sharedController(), *message);
            // Field and switch go back together, even when there was no message to show; otherwise
            // the next change would take a wrong value as its old one.
            page->isOpen_ = before;
            page->mySwitch_->setOn(before);
        });
}
