/*
 * Puts a centred card over a translucent grey page and fills it in one pass when the view loads.
 * The amount and the coupon's kind are read at that moment, so they have to be set before the view
 * is first asked for; a later change does not reach the labels. Both ways of closing, the
 * background tap and the button, end in the same stored block, and the touch filter decides which
 * touches the background recogniser gets to see.
 */
#include "Src/Coupon/Controller/KVCouponSuccessViewController.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/Touch.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace platform;

std::shared_ptr<KVCouponSuccessViewController> KVCouponSuccessViewController::create()
{
    // The registered factory calls create() again, so it must run only after this registration has
    // finished: entering call_once on the same flag from inside itself would deadlock.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVCouponSuccessViewController>(
            kClassName, "", [] { return KVCouponSuccessViewController::create(); });
    });
    // The constructor is protected, which make_shared could not reach, hence the plain new.
    return std::shared_ptr<KVCouponSuccessViewController>(new KVCouponSuccessViewController());
}

KVCouponSuccessViewController::KVCouponSuccessViewController()
{
    setIsHidenBackBtn(true);
}

std::string KVCouponSuccessViewController::amountText(const std::string& fen)
{
    // "1250" becomes 1250 / 100.0 and prints "12.50". Text that does not start with a number is
    // read as 0 and prints "0.00". snprintf cuts an overlong result to the buffer instead of
    // writing past it.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::strtod(fen.c_str(), nullptr) / 100.0);
    return buffer;
}

void KVCouponSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(74 / 255.0, 74 / 255.0, 74 / 255.0, 0.5));
    // The closures below are held by objects in this page's own view tree. A strong pointer in
    // them would form a cycle and the page would never be released.
    std::weak_ptr<KVCouponSuccessViewController> weak
        = std::static_pointer_cast<KVCouponSuccessViewController>(sharedController());
    auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->dismissAction();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    // The delegate interface is a second base of this class, so the cast goes through the class
    // itself to let the compiler adjust the pointer.
    tap->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(
        std::static_pointer_cast<KVCouponSuccessViewController>(sharedController())));
    view()->addGestureRecognizer(tap);

    const auto screen = ui::Screen::mainScreen().bounds().size;
    // Centred on the screen, not on the view: a width of 375 gives x = 5, a width of 320 gives
    // -22.5, so the picture overhangs both edges equally.
    contentView_ = ui::ImageView::create(
        gfx::Rect { { (screen.width - 365) / 2, (screen.height - 437.5) / 2 }, { 365, 437.5 } });
    contentView_->setImage(gfx::Image::imageNamed("sahua"));
    contentView_->setUserInteractionEnabled(true);
    view()->addSubview(contentView_);
    redBgImageView_
        = ui::ImageView::create(gfx::Rect { { (365 - 275) / 2.0, (437.5 - 375) / 2 }, { 275, 375 } });
    redBgImageView_->setImage(gfx::Image::imageNamed("getCouponSucess"));
    redBgImageView_->setUserInteractionEnabled(true);
    contentView_->addSubview(redBgImageView_);
    const double w = 275;
    auto label = [](const gfx::Rect& frame, double size, gfx::Color colour) {
        auto l = ui::Label::create(frame);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(colour);
        l->setTextAlignment(gfx::TextAlignment::Center);
        l->setBackgroundColor(gfx::Color::clearColor());
        return l;
    };
    const gfx::Color yellow = gfx::Color::colorWithRed(1, 228 / 255.0, 0);
    congratulationLabel_ = label({ { 0, 50 }, { w, 30 } }, 20, yellow);
    congratulationLabel_->setText(std::string("恭喜获得"));
    redBgImageView_->addSubview(congratulationLabel_);
    // The 60-point face needs more than 60 points of line: the label grows around its 60-point slot.
    couponValueLabel_ = label({ { 0, 50 + 30 + 40 - 6 }, { w, 72 } }, 60, gfx::Color::whiteColor());
    couponValueLabel_->setText(amountText(discountAmount_));
    redBgImageView_->addSubview(couponValueLabel_);
    // The rows below count from the 60-point slot, which ends at 180, not from the label's frame,
    // which runs from 114 to 186. The kind's button at 190 therefore clears the label by 4 points.
    const double valueBottom = 50 + 30 + 40 + 60;
    couponCategoryButton_ = ui::Button::create({ { (w - 158) / 2, valueBottom + 10 }, { 158, 25 } });
    // Used as a caption on a background picture, so it takes no taps.
    couponCategoryButton_->setUserInteractionEnabled(false);
    couponCategoryButton_->setTitle(couponType_);
    couponCategoryButton_->setTitleColor(gfx::Color::whiteColor());
    couponCategoryButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    couponCategoryButton_->setBackgroundImage(gfx::Image::imageNamed("CouponNameBg"));
    redBgImageView_->addSubview(couponCategoryButton_);
    const double categoryBottom = valueBottom + 10 + 25;
    plumoraLabel_
        = label({ { (w - 200) / 2, categoryBottom + 13 }, { 200, 26 } }, 12, gfx::Color::blackColor());
    const auto font = gfx::Font::systemFontOfSize(12);
    const gfx::Color faded = gfx::Color::colorWithWhite(1, 0.5);
    // The ranges are start and length in characters of kWhereToFind: 0-4 faded, 5-11 yellow for
    // the name, 13-15 faded. The space at 12 keeps the base attributes. Rewording the text means
    // counting these again.
    gfx::AttributedString hint(kWhereToFind, gfx::TextAttributes { .font = font });
    hint.addAttributes(gfx::TextAttributes { .font = font, .foregroundColor = faded }, { 0, 5 });
    hint.addAttributes(gfx::TextAttributes { .font = font, .foregroundColor = yellow }, { 5, 7 });
    hint.addAttributes(gfx::TextAttributes { .font = font, .foregroundColor = faded }, { 13, 3 });
    plumoraLabel_->setAttributedText(hint);
    redBgImageView_->addSubview(plumoraLabel_);
    const double hintBottom = categoryBottom + 13 + 26;
    watchCouponButton_ = ui::Button::create({ { (w - 175) / 2, hintBottom + 15 }, { 175, 44 } });
    watchCouponButton_->setBackgroundImage(gfx::Image::imageNamed("watchCoupon"));
    watchCouponButton_->setTitle(std::string("好的"));
    watchCouponButton_->setTitleColor(gfx::Color::colorWithRed(226 / 255.0, 51 / 255.0, 37 / 255.0));
    watchCouponButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    watchCouponButton_->setAccessibilityIdentifier("coupon.success.ok");
    watchCouponButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->dismiss4Btn();
        },
        ui::ControlEventTouchUpInside);
    redBgImageView_->addSubview(watchCouponButton_);
}

// All three operands are brought into the page view's coordinates before they are compared. Only
// the 275 by 375 card is shielded; a tap on the part of the larger picture that surrounds it still
// counts as outside and closes.
bool KVCouponSuccessViewController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch)
{
    const gfx::Point point = touch.locationInView(view().get());
    const gfx::Rect button
        = watchCouponButton_->convertRectToView(watchCouponButton_->bounds(), view().get());
    const gfx::Rect card = redBgImageView_->convertRectToView(redBgImageView_->bounds(), view().get());
    return !button.contains(point) && !card.contains(point);
}

void KVCouponSuccessViewController::dismiss()
{
    if (dismissBlock_) {
        // The block may replace dismissBlock_ or drop the last reference to this page, so a local
        // copy is run to keep the callable alive until it returns.
        auto block = dismissBlock_;
        block();
    }
}

void KVCouponSuccessViewController::dismissAction()
{
    dismiss();
}

void KVCouponSuccessViewController::dismiss4Btn()
{
    dismiss();
}
