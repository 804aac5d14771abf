/*
 * Lays out the unlock page and the old-gesture check page in code and provides the shake for a
 * message line. The factories construct a view first and call build() second, so that build() can
 * work on an object that already has a shared owner. Pad events go directly to the delegate, which
 * the views pass on as a weak pointer, while taps on the unlock page's buttons go through touch_.
 * Much of the unlock page is sized in fractions of 320 and 480 of the screen.
 */
#include "Src/GesturePassword/View/GestureCheckViews.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/View/SPLockScreen.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;

void gestureShakeView(const std::shared_ptr<ui::View>& view)
{
    if (!view)
        return;
    // Read before the shift, since the animation has to end where the view started. The block
    // holds the view by shared pointer, so it stays alive until the block is released.
    const gfx::Point home = view->center();
    view->setCenter({ home.x + 10, home.y });
    ui::View::animateWithDuration(0.3, 0, 0.2, 10, 0, [view, home] { view->setCenter(home); });
}

// ---- GestureCheckTopView ----

std::string GestureCheckTopView::maskedLoginName(const std::string& name)
{
    if (name.empty() || name == "null" || name == "(null)")
        return "- -";
    // The e-mail test comes first because the phone mask is the fallback for every other name.
    if (InsureValidate::isValidateEmail(name))
        return InsureValidate::email(name);
    return InsureValidate::phonenum(name);
}

std::shared_ptr<GestureCheckTopView> GestureCheckTopView::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<GestureCheckTopView> view(new GestureCheckTopView(frame));
    view->build();
    return view;
}

GestureCheckTopView::GestureCheckTopView(const gfx::Rect& frame)
    : CommonView(frame)
{
}

void GestureCheckTopView::build()
{
    const gfx::Rect frame = this->frame();
    setBackgroundColor(gfx::Color::clearColor());
    const gfx::Rect screen = ui::Screen::mainScreen().bounds();
    // Width and height scale separately: a 320 by 480 screen gives a 65 by 65 icon, a 375 by 667
    // screen one of about 76 by 90.
    const double width = screen.size.width * 65 / 320;
    const double height = screen.size.height * 65 / 480;
    // The size and top come from the screen, but the icon is centred in this view's own frame.
    userIconView_ = EGOImageViewEx::create(
        { (frame.size.width - width) / 2, screen.size.height * 15 / 480, width, height });
    userIconView_->layer().setCornerRadius(32.5);
    userIconView_->setClipsToBounds(true);
    userIconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    userIconView_->setImage(gfx::Image::imageNamed("userDefaultAvatar.png"));
    addSubview(userIconView_);
    // Placed from the icon's lower edge, so the name moves down with a taller icon.
    userIdLbl_ = ui::Label::create({ 0, userIconView_->frame().maxY() + 12, frame.size.width, 20 });
    userIdLbl_->setFont(gfx::Font::systemFontOfSize(16));
    userIdLbl_->setTextColor(gestureSlate());
    userIdLbl_->setTextAlignment(gfx::TextAlignment::Center);
    userIdLbl_->setText(maskedLoginName(Config::currentConfig().username()));
    addSubview(userIdLbl_);
}

// ---- GestureCheckView ----

std::shared_ptr<GestureCheckView> GestureCheckView::initWithOwnerWithEvent(
    std::weak_ptr<LockScreenDelegate> owner, Touch touch)
{
    // build() asks sharedView() for a pointer to this view, so the shared owner must exist before
    // it runs.
    std::shared_ptr<GestureCheckView> view(new GestureCheckView());
    view->touch_ = std::move(touch);
    view->build(std::move(owner));
    return view;
}

GestureCheckView::GestureCheckView()
    : CommonView(ui::Screen::mainScreen().bounds())
{
}

void GestureCheckView::build(std::weak_ptr<LockScreenDelegate> owner)
{
    setBackgroundColor(gfx::Color::whiteColor());
    const double W = frame().size.width;
    const double H = ui::Screen::mainScreen().bounds().size.height;
    topView_ = GestureCheckTopView::initWithFrame({ 0, 5, W, H * 115 / 480 });
    // Systems from 7.0 lay the head out under the status bar.
    auto top = topView_->frame();
    // Only the top changes, so the head keeps its height: with H = 480 it covers 25 to 140.
    top.origin.y = 25;
    topView_->setFrame(top);
    addSubview(topView_);

    // Measured from the moved head, so this must follow setFrame(). With H = 480 the line starts
    // at 140 - 20 = 120.
    infoLabel_ = ui::Label::create({ 20, topView_->frame().maxY() - H * 20 / 480, W - 40, 30 });
    infoLabel_->setTextAlignment(gfx::TextAlignment::Center);
    infoLabel_->setBackgroundColor(gfx::Color::clearColor());
    infoLabel_->setFont(gfx::Font::boldSystemFontOfSize(14));
    infoLabel_->layer().setCornerRadius(8);
    infoLabel_->setClipsToBounds(true);
    infoLabel_->setTextColor(gestureSlate());
    addSubview(infoLabel_);

    // The setting is read once, while the page is built; a later change does not reach a page that
    // is already up.
    const bool showTrace = GesturePasswordDataSourceManager::sharedInstance().getShowGesture();
    // The pad is made at the origin because its overlay takes over the pad's frame; with another
    // origin the trace would be shifted against the cells.
    lockScreenView_ = SPLockScreen::initWithShowGesture(showTrace, { 0, 0, W, W - H * 40 / 480 });
    // On a 320 by 480 page the pad is 320 by 280 with its centre at y 280, so it covers 140 to
    // 420, above the buttons at 430.
    lockScreenView_->setCenter({ center().x, center().y + H * 40 / 480 });
    lockScreenView_->setDelegate(std::move(owner));
    // From now on only a drawing marked wrong waits for the wrong display before the reset.
    lockScreenView_->setShowGesture(false);
    lockScreenView_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(lockScreenView_);

    const gfx::Color blue = gestureTraceBlue();
    // The view owns the buttons and the buttons own their actions, so a strong capture here would
    // keep the page alive for good.
    std::weak_ptr<GestureCheckView> weak = std::static_pointer_cast<GestureCheckView>(sharedView());
    auto makeButton = [&](const std::string& title, const gfx::Rect& frame, long tag) {
        auto button = ui::Button::create(frame, ui::ButtonType::Custom);
        button->setTitle(title);
        button->setTitleColor(blue);
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
        // The owner gets both buttons through the same callback and can tell them apart by this
        // tag.
        button->setTag(tag);
        button->addAction(
            [weak](ui::Control& sender) {
                auto view = weak.lock();
                if (view && view->touch_)
                    view->touch_(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    // The two buttons split the width in halves, and the second copies the first one's top so that
    // they stay level.
    forgotBtn_ = makeButton("忘记手势密码？", { 0, H - H * 50 / 480, W / 2, 25 }, kForgotTag);
    otherLoginBtn_
        = makeButton("用其他账户登录", { W / 2, forgotBtn_->frame().origin.y, W / 2, 25 }, kOtherLoginTag);
}

// ---- ChangeGustureView ----

std::shared_ptr<ChangeGustureView> ChangeGustureView::initWithFrame(
    const gfx::Rect& frame, std::weak_ptr<LockScreenDelegate> owner)
{
    std::shared_ptr<ChangeGustureView> view(new ChangeGustureView(frame));
    view->build();
    // The pad is created in build(), so the delegate can be set only after it.
    view->lockScreenView_->setDelegate(std::move(owner));
    return view;
}

ChangeGustureView::ChangeGustureView(const gfx::Rect& frame)
    : CommonView(frame)
{
}

void ChangeGustureView::build()
{
    const gfx::Rect frame = this->frame();
    setBackgroundColor(gfx::Color::clearColor());
    const double W = frame.size.width;
    infoLabel_ = ui::Label::create({ 0, 90, W, 30 });
    infoLabel_->setText("输入原密码");
    infoLabel_->setFont(gfx::Font::boldSystemFontOfSize(16));
    infoLabel_->setTextColor(gestureSlate());
    infoLabel_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(infoLabel_);
    // The trace is on here whatever the stored setting says. As on the unlock page, the pad is
    // made at the origin and centred afterwards.
    lockScreenView_ = SPLockScreen::initWithShowGesture(true, { 0, 0, W, W - 50 });
    lockScreenView_->setCenter({ W / 2, frame.size.height / 2 + 60 });
    addSubview(lockScreenView_);
}
