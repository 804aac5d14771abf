/*
 * Covers the screen with a dark overlay on which the host places pairs of pictures, an image and
 * its caption, in two steps. Pictures are created on first use and kept in their slots, so showing
 * one again only moves it. Each show method centres the image first and then derives the caption's
 * place from the image's frame. A finished touch either clears the first step and asks the host
 * for the second, or ends the guide.
 */
#include "Src/HomePage/View/KVNewGuideView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

std::shared_ptr<KVNewGuideView> KVNewGuideView::initWithTouchBlock(TouchBlock block)
{
    auto overlay
        = std::shared_ptr<KVNewGuideView>(new KVNewGuideView(platform::ui::Screen::mainScreen().bounds()));
    overlay->setBackgroundColor(platform::gfx::Color(0, 0, 0, 0.7));
    overlay->setUserInteractionEnabled(true);
    overlay->setAccessibilityIdentifier("home.newGuide");
    // Must be set before a picture is first asked for, because the scale is applied only when the
    // picture is created.
    overlay->value_ = KVHomeFloorBaseTableViewCell::scaleFactor(KVHomeFloorBaseTableViewCell::screenClass());
    overlay->touchBlock_ = std::move(block);
    return overlay;
}

// Fills the slot on the first call and returns the same view afterwards. A missing image gives a
// view of zero size, not a null pointer, so callers can use the result unchecked.
std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::picture(
    std::shared_ptr<platform::ui::ImageView>& slot, const char* name, bool scaled)
{
    if (!slot) {
        auto image = platform::gfx::Image::imageNamed(name);
        const auto natural = image ? image->size() : platform::gfx::Size { 0, 0 };
        const double factor = scaled ? value_ : 1;
        slot = platform::ui::ImageView::create(
            { { 0, 0 }, { natural.width * factor, natural.height * factor } });
        slot->setImage(image);
        // Lets touches on a picture fall through to the overlay, whose touchesEnded() drives the
        // guide.
        slot->setUserInteractionEnabled(false);
    }
    return slot;
}

const std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::firstLoginImageView()
{
    return picture(firstLoginImageView_, "home_newguide_firstlogin_img", true);
}
const std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::firstLoginWordImageView()
{
    return picture(firstLoginWordImageView_, "home_newguide_firstlogin_text", true);
}
const std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::newUserImageView()
{
    return picture(newUserImageView_, "home_newguide_newuser_img", true);
}
const std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::newUserWordImageView()
{
    return picture(newUserWordImageView_, "home_newguide_newuser_text", true);
}
const std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::feedBackImageView()
{
    // The feedback picture keeps its natural size.
    return picture(feedBackImageView_, "home_newguide_feedback_img", false);
}
const std::shared_ptr<platform::ui::ImageView>& KVNewGuideView::feedBackWordImageView()
{
    return picture(feedBackWordImageView_, "home_newguide_feedback_text", true);
}

void KVNewGuideView::showFristLoginWithCenter(platform::gfx::Point center)
{
    auto image = firstLoginImageView();
    auto words = firstLoginWordImageView();
    image->setCenter(center);
    const auto frame = image->frame();
    // The caption sits above the image: with the image at (100, 200), a 40-high caption and scale
    // 1, it lands at (121, 155). The 21-point shift scales with the pictures, the 5-point gap does
    // not.
    words->setFrame({ { frame.minX() + 21 * value_, frame.minY() - 5 - words->frame().size.height },
        words->frame().size });
    addSubview(image);
    addSubview(words);
}

void KVNewGuideView::showNewUserWithCenter(platform::gfx::Point center)
{
    auto image = newUserImageView();
    auto words = newUserWordImageView();
    image->setCenter(center);
    const auto frame = image->frame();
    words->setFrame(
        { { frame.midX() - words->frame().size.width / 2, frame.minY() - 10 - words->frame().size.height },
            words->frame().size });
    addSubview(image);
    addSubview(words);
}

// Unlike the other two, puts the caption below the image, and the image itself 20.5 points below
// the given point.
void KVNewGuideView::showFeedbackWithCenter(platform::gfx::Point center)
{
    auto image = feedBackImageView();
    auto words = feedBackWordImageView();
    image->setCenter({ center.x, center.y + 20.5 });
    const auto frame = image->frame();
    words->setFrame({ { frame.minX() + 17, frame.maxY() + 5 }, words->frame().size });
    addSubview(image);
    addSubview(words);
}

void KVNewGuideView::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&)
{
    // Removing the overlay, or the host's callback, may drop the last outside reference; this one
    // keeps the object alive to the end of the method.
    auto keep = std::static_pointer_cast<KVNewGuideView>(shared_from_this());
    if (secondStep_) {
        // The second step ends the guide, with or without a new-user picture to point at.
        removeFromSuperview();
        if (touchBlock_)
            touchBlock_(true);
        return;
    }
    // Walks a copy, because removeFromSuperview() changes the list of subviews.
    for (const auto& view : std::vector<std::shared_ptr<platform::ui::View>>(subviews()))
        view->removeFromSuperview();
    // Set before the callback, so the host already sees the second step. The old pictures are also
    // gone by then; clearing them later would remove those the host adds in the callback.
    secondStep_ = true;
    if (touchBlock_)
        touchBlock_(false);
}
