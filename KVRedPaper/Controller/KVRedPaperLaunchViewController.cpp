/*
 * Builds the red-packet home page and runs its secret-code entry. A static initialiser calls
 * load() so that the route and page classes are registered early; viewDidLoad() then builds the
 * views, the introduction and the keyboard observers, in that order. A typed code passes the
 * keystroke rule, then doneClick() checks its length and lookUp() turns it into an order number
 * for the detail page. launchTop() is the shared origin of the column of buttons and entry, used
 * both to build it and to put it back after the keyboard has lifted it. Handlers hold the page
 * weakly and do nothing once it is gone.
 */
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPendingPages.h"
#include "KVRedPaper/Controller/KVRedPaperSetViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedPaperHomePageDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "KVRedPaper/View/KVRedPaperCustomNaviView.h"
#include "KVRedPaper/View/RedPaperIntroduceView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// The route and the page class exist before the program's entry runs.
const bool kRedPaperHomeLoaded = (KVRedPaperLaunchViewController::load(), true);

} // namespace

// Called from a static initialiser, so nothing reached from here may rely on main() having run.
// The registrations store factories; no page is made until one is asked for.
void KVRedPaperLaunchViewController::load()
{
    KVPageRegistration::registerType<KVRedPaperLaunchViewController>(
        "KVRedPaperLaunchViewController", "CommonViewController", [] { return create(); });
    KVRedPaperPendingPages::registerAll();
    KVRedpaperMyLaunchViewController::registerClass();
    KVLaunchSucessViewController::registerClass();
    KVRedPaperPartSucessViewController::registerClass();
    // Whatever the route's parameters, a new home page.
    KVPageRegistration::addPageRoute(kRoutePattern, [] { return create(); });
}

std::shared_ptr<KVRedPaperLaunchViewController> KVRedPaperLaunchViewController::create()
{
    // The constructor is protected, which rules out std::make_shared; create() can reach it and
    // puts the new page under shared ownership at once, as self() needs.
    return std::shared_ptr<KVRedPaperLaunchViewController>(new KVRedPaperLaunchViewController());
}

KVRedPaperLaunchViewController::KVRedPaperLaunchViewController() = default;

KVRedPaperLaunchViewController::~KVRedPaperLaunchViewController()
{
    // The notification center outlives the page. Its handlers hold only a weak pointer, so without
    // these removals they would stay registered and run to no effect for each later keyboard.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(showToken_);
    center.removeObserver(hideToken_);
    // The introduction lives in the key window; it goes with its page.
    if (introduceView_)
        introduceView_->removeFromSuperview();
    (void)kRedPaperHomeLoaded;
}

// Typed form of the owning pointer that the base hands out. The static cast holds because the
// object is this very class. Not for use in the constructor, since create() sets up the ownership
// only after that has returned.
std::shared_ptr<KVRedPaperLaunchViewController> KVRedPaperLaunchViewController::self()
{
    return std::static_pointer_cast<KVRedPaperLaunchViewController>(sharedController());
}

bool KVRedPaperLaunchViewController::acceptsSecretCodeChange(
    const std::string& text, platform::Range range, const std::string& replacement)
{
    // Length after the change: what is there, less the replaced part, plus the new part. With 8
    // characters, replacing 2 by 4 gives 8 - 2 + 4 = 10 and is taken; replacing 2 by 5 gives 11
    // and is refused.
    const long length = platform::Text::length(text) - range.length + platform::Text::length(replacement);
    if (length > 10)
        return false;
    // Looks at single bytes, so letters, spaces and the bytes of multi-byte UTF-8 characters,
    // full-width digits among them, are refused. One bad byte refuses the whole paste. A deletion
    // has an empty replacement and passes. The minimum of 4 is left to doneClick(), as a code must
    // be able to grow.
    for (char c : replacement)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Top of the launch button when no keyboard is up. The hall button sits 80 below it and the entry
// 160 below, each 50 high, which leaves gaps of 30. At 256 the three start at 256, 336 and 416.
// buildLayout(), keyboardWillShow() and keyboardWillHide() repeat these offsets, so a change of
// spacing must be made in all three.
double KVRedPaperLaunchViewController::launchTop() const
{
    return redPaperIsSmallScreen() ? 156 : 256;
}

void KVRedPaperLaunchViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    setPageTitle(kPageName);
    // Must come before the custom bar is added: the layout starts with a picture that fills the
    // screen and would cover a bar added earlier.
    buildLayout();
    customNaviView_ = KVRedPaperCustomNaviView::initWithFrame(
        Rect(0, 20, platform::ui::Screen::mainScreen().bounds().size.width, 44));
    view()->addSubview(customNaviView_);
    // The page owns these views and the views own their handlers, so a strong pointer in a handler
    // would form a cycle and the page would never be destroyed.
    std::weak_ptr<KVRedPaperLaunchViewController> weak = self();
    customNaviView_->backButton()->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->backNavItemTapped();
        },
        platform::ui::ControlEventTouchUpInside);
    customNaviView_->rightBarBtn()->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->push(KVMyRedPaperViewController::create(), "050101");
        },
        platform::ui::ControlEventTouchUpInside);
    customNaviView_->setBtn()->addAction(
        [weak](platform::ui::Control&) {
            auto page = weak.lock();
            if (!page)
                return;
            if (auto navigation = page->navigationController())
                navigation->pushViewController(KVRedPaperSetViewController::create(), true);
        },
        platform::ui::ControlEventTouchUpInside);
    showIntroductionWhenDue();
    auto tap = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto page = weak.lock())
            page->textPassword_->resignFirstResponder();
    });
    // The tap that closes the keyboard covers the whole page. Without this it would cancel the
    // touches of the buttons beneath it, and their actions would not fire.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
    // Both callbacks are empty: nothing on this page waits for the answer or reports a failure.
    KVRedPaperService::requsetMyRedpaperShareVersionWithSuccess({}, {});
    auto& center = platform::NotificationCenter::defaultCenter();
    // The tokens are kept because the destructor needs them to unregister. The weak pointer
    // matters here too: a strong one held by the center would keep the page alive, and the
    // destructor that removes the observer would never run.
    showToken_ = center.addObserver(
        platform::ui::KeyboardWillShowNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto page = weak.lock())
                page->keyboardWillShow(n.userInfo);
        });
    hideToken_ = center.addObserver(
        platform::ui::KeyboardWillHideNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto page = weak.lock())
                page->keyboardWillHide(n.userInfo);
        });
}

void KVRedPaperLaunchViewController::buildLayout()
{
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    imageback_ = platform::ui::ImageView::create(Rect(0, 0, W, H));
    imageback_->setImage(redPaperImage("RedPaper_back"));
    imageback_->setBackgroundColor(redPaperColor("F15641"));
    view()->addSubview(imageback_);

    std::weak_ptr<KVRedPaperLaunchViewController> weak = self();
    // Adds each button to the view as it makes it, so the call order is also the stacking order. A
    // margin of 48 on both sides gives the width: 375 - 96 = 279 on a screen 375 wide. It captures
    // locals by reference and must not be kept beyond this method.
    auto makeButton = [&](const char* title, double y) {
        auto button = platform::ui::Button::create(Rect(48, y, W - 96, 50));
        button->setTitle(title);
        button->titleLabel()->setFont(Font::systemFontOfSize(20));
        button->setTitleColor(redPaperColor("F15641"));
        button->setBackgroundColor(redPaperColor("ffc946"));
        button->layer().setCornerRadius(5);
        view()->addSubview(button);
        return button;
    };
    btnLaunch_ = makeButton("我要发起", launchTop());
    btnLaunch_->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->push(KVRedpaperMyLaunchViewController::create(), "050102");
        },
        platform::ui::ControlEventTouchUpInside);
    btnHall_ = makeButton("任务大厅", launchTop() + 80);
    btnHall_->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock()) {
                auto hall = KVAssignmentHallViewController::create();
                hall->setIsfirst(true);
                page->push(hall, "050103");
            }
        },
        platform::ui::ControlEventTouchUpInside);

    const Rect entry(48, launchTop() + 160, W - 96, 50);
    textPassword_ = KVPatternTextField::create(entry);
    textPassword_->setFont(Font::systemFontOfSize(35));
    textPassword_->setTextAlignment(platform::gfx::TextAlignment::Center);
    textPassword_->setBackgroundColor(redPaperColor("fff6e5"));
    textPassword_->layer().setCornerRadius(5);
    textPassword_->setKeyboardType(platform::ui::KeyboardType::NumberPad);
    // Sends keystrokes to shouldChangeCharactersInRange(), which holds the code to digits and
    // length. The number pad alone would not do, since text can also be pasted.
    textPassword_->setDelegate(self());
    textPassword_->setAccessibilityIdentifier("redpaper.secretCode");
    // A number pad has no return key, so this bar item over the keyboard is how a typed code is
    // submitted.
    displayDoneItem(*textPassword_, "完成", self(), [weak](platform::ui::BarButtonItem&) {
        if (auto page = weak.lock())
            page->doneClick();
    });
    view()->addSubview(textPassword_);
    // Takes the same rectangle as the entry and is added after it, so it lies on top. Wherever the
    // entry is moved, the label has to be moved with it, as both keyboard handlers do.
    labtextPlacehoder_ = platform::ui::Label::create(entry);
    labtextPlacehoder_->setText(kPlaceholder);
    labtextPlacehoder_->setFont(Font::systemFontOfSize(17));
    labtextPlacehoder_->setTextColor(Color::colorWithWhite(0.5));
    labtextPlacehoder_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labtextPlacehoder_->setBackgroundColor(Color::clearColor());
    // The label lies over the entry without taking its touches.
    labtextPlacehoder_->setUserInteractionEnabled(false);
    view()->addSubview(labtextPlacehoder_);

    // Kept in a local only; the view owns it from here on. The keyboard handlers have no hold on
    // it, so it stays at the bottom while the column moves.
    auto introduce = platform::ui::Button::create(Rect((W - 172) / 2, H - 50, 172, 30));
    introduce->setTitle("拼手气红包玩法介绍");
    introduce->titleLabel()->setFont(Font::systemFontOfSize(16));
    introduce->setTitleColor(redPaperColor("FFFFDD"));
    introduce->setBackgroundColor(Color::clearColor());
    introduce->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->push(KVRedPaperIntroduceViewController::create(), "050104");
        },
        platform::ui::ControlEventTouchUpInside);
    view()->addSubview(introduce);
}

void KVRedPaperLaunchViewController::showIntroductionWhenDue()
{
    auto& defaults = platform::UserDefaults::standard();
    // Anything but "NO" counts as a first visit, a missing entry included.
    if (defaults.stringForKey(kFirstUseKey) != "NO") {
        auto frame = view()->frame();
        frame.size.height += 440;
        introduceView_ = RedPaperIntroduceView::initWithFrame(frame);
        // Added to the window rather than to the page, so that it also covers what lies outside
        // the page's view. The price is that it does not leave with the page: viewWillDisappear()
        // and the destructor have to take it down.
        if (auto window = platform::ui::Application::shared().keyWindow())
            window->addSubview(introduceView_);
        // The button belongs to the introduction, so its handler may hold that view only weakly,
        // or the two would keep each other alive.
        std::weak_ptr<RedPaperIntroduceView> weakIntro = introduceView_;
        introduceView_->quxiaoBtn()->addAction(
            [weakIntro](platform::ui::Control&) {
                // Closed, it leaves the window rather than staying there hidden.
                if (auto intro = weakIntro.lock()) {
                    intro->setHidden(true);
                    intro->removeFromSuperview();
                }
            },
            platform::ui::ControlEventTouchUpInside);
    }
    // Written on every load, not only after showing, so later loads of the page skip the
    // introduction.
    defaults.setObject(platform::Value("NO"), kFirstUseKey);
}

void KVRedPaperLaunchViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Each appearance starts with an empty entry, also on the way back from a detail page. Text
    // and label are reset together, because the label shows through whatever is typed.
    textPassword_->setText("");
    labtextPlacehoder_->setHidden(false);
    std::weak_ptr<KVRedPaperLaunchViewController> weak = self();
    // Asked again on each appearance, so the badge follows packets opened on other pages. On
    // failure the badge keeps its last number.
    KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType("3",
        [weak](long isOpenNum, long, long) {
            if (auto page = weak.lock())
                page->customNaviView_->setOpenNumLabelWithNum(isOpenNum);
        },
        {});
}

// The navigation bar is shared by the pages of the stack, so these settings outlast this page.
// Running on every appearance, it also undoes what a page above has set, such as the red, opaque
// bar of KVRedPaperProtocolViewViewController.
void KVRedPaperLaunchViewController::viewDidAppear(bool animated)
{
    // The look of the system bar for the pages that follow.
    if (auto navigation = navigationController()) {
        const double W = platform::ui::Screen::mainScreen().bounds().size.width;
        auto& bar = navigation->navigationBar();
        bar->setAlpha(1);
        bar->setTranslucent(true);
        platform::ui::TitleTextAttributes attributes;
        attributes.color = Color::whiteColor();
        attributes.font = Font::boldSystemFontOfSize(20);
        bar->setTitleTextAttributes(attributes);
        bar->setBackgroundImage(imageWithColor(redPaperColor("1F86ED"), { W, 64 }));
        bar->setShadowImage(resizeImage("navgation_bar_bottom_line"));
    }
    CommonViewController::viewDidAppear(animated);
}

// Once taken down here the introduction does not return with the page, since only viewDidLoad()
// puts it up. If it was already closed, removing it again changes nothing.
void KVRedPaperLaunchViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // The introduction covers the window only over its own page.
    if (introduceView_)
        introduceView_->removeFromSuperview();
}

void KVRedPaperLaunchViewController::backNavItemTapped()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Counts the click under the given code before opening the page, so the tap is counted even when
// there is no navigation controller to push on.
void KVRedPaperLaunchViewController::push(
    const std::shared_ptr<platform::ui::ViewController>& page, const char* code)
{
    redPaperClick(code);
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

bool KVRedPaperLaunchViewController::shouldChangeCharactersInRange(
    platform::ui::TextField& field, platform::Range range, const std::string& replacement)
{
    labtextPlacehoder_->setHidden(true);
    // The field still holds the text from before the change, so the new length has to be worked
    // out.
    const std::string text = field.text();
    const long length = platform::Text::length(text) - range.length + platform::Text::length(replacement);
    // Tested ahead of the shared rule so that the label can be put back. Pasting 12 digits into an
    // empty entry gives 0 - 0 + 12 = 12: the paste is refused, the entry stays empty and its
    // prompt must show again.
    if (length > 10) {
        if (text.empty())
            labtextPlacehoder_->setHidden(false);
        return false;
    }
    if (!acceptsSecretCodeChange(text, range, replacement))
        return false;
    // The change deletes the last characters, so the prompt returns.
    if (length == 0)
        labtextPlacehoder_->setHidden(false);
    return true;
}

void KVRedPaperLaunchViewController::textFieldDidBeginEditing(platform::ui::TextField&)
{
    redPaperClick("050105");
}

void KVRedPaperLaunchViewController::doneClick()
{
    redPaperClick("050106");
    view()->endEditing(true);
    const std::string code = textPassword_->text();
    const long length = platform::Text::length(code);
    // Only the length is left to check, as the keystroke rule has already kept to digits. With 3
    // digits the tip appears and no request is sent; 4 to 10 go to the service.
    if (length >= 4 && length <= 10)
        lookUp(code);
    else
        presentSheet(sharedController(), kWrongCodeTip);
}

// Puts a waiting overlay on the page and asks the service for the task behind the code. Both
// callbacks take the overlay away before anything else, and a new way out of either must do so
// too, or the page stays covered.
void KVRedPaperLaunchViewController::lookUp(const std::string& code)
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVRedPaperLaunchViewController> weak = self();
    KVRedPaperService::requsetRedpaperDetailWithSecretCode(
        code,
        [weak](KVRedPaperHomePageDTO& record) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->sharedController());
            const auto& number = record.strTaskOrderNo();
            // An answer without a usable order number counts as a wrong code, although the request
            // itself succeeded: the detail page would have no task to load.
            if (!number || platform::isNullWord(*number)) {
                presentSheet(page->sharedController(), kWrongCodeTip);
                return;
            }
            auto detail = KVRedPaperDetailViewController::create();
            detail->setStrTaskOrderNo(*number);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(detail, true);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->sharedController());
            // The service's own message goes first; a missing or empty one falls back to the
            // wrong-code tip.
            presentSheet(page->sharedController(), message && !message->empty() ? *message : kWrongCodeTip);
        });
}

// Lifts the column so that the entry rests on the keyboard. The views it moves are made in
// viewDidLoad(), hence the check for a loaded view.
void KVRedPaperLaunchViewController::keyboardWillShow(const platform::Value& userInfo)
{
    if (!isViewLoaded())
        return;
    const auto keyboard
        = platform::ui::Keyboard::frameFromUserInfo(userInfo, platform::ui::KeyboardFrameEndUserInfoKey);
    const double duration = userInfo[platform::ui::KeyboardAnimationDurationUserInfoKey].doubleValue();
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double H = screen.height;
    std::weak_ptr<KVRedPaperLaunchViewController> weak = self();
    platform::ui::View::animateWithDuration(duration, [weak, keyboard, H, screen] {
        auto page = weak.lock();
        if (!page)
            return;
        // Only a keyboard that would cover the entry lifts the column.
        if (keyboard.size.height > H - page->textPassword_->frame().origin.y - 50) {
            // With height 667, keyboard 216 and the entry at 416, 216 exceeds 667 - 416 - 50 =
            // 201, so the entry goes to 667 - 216 - 50 = 401, the hall button to 321 and the
            // launch button to 241. A second notice for the same keyboard finds 667 - 401 - 50 =
            // 216, which 216 does not exceed, and moves nothing.
            platform::ui::View::animateWithDuration(0.2, [weak, keyboard, H, screen] {
                auto p = weak.lock();
                if (!p)
                    return;
                auto move = [](const std::shared_ptr<platform::ui::View>& v, double y) {
                    auto f = v->frame();
                    f.origin.y = y;
                    v->setFrame(f);
                };
                const double entryY = H - keyboard.size.height - 50;
                move(p->textPassword_, entryY);
                move(p->labtextPlacehoder_, entryY);
                move(p->btnHall_, entryY - 80);
                move(p->btnLaunch_, entryY - 160);
                // Where the column starts at 256, the picture shifts exactly as far as the entry:
                // from 416 to 401 is -15, and 401 - 160 - 256 is -15 as well.
                p->imageback_->setFrame(Rect(0, entryY - 160 - 256, screen.width, screen.height));
                // On a small screen the lifted column needs the room of the custom bar. At -80
                // with a height of 44 the bar ends at -36, wholly above the screen;
                // keyboardWillHide() brings it back to 20.
                if (redPaperIsSmallScreen())
                    move(p->customNaviView_, -80);
            });
        }
        page->view()->layoutIfNeeded();
    });
}

// Sets every position from launchTop() rather than undoing a remembered shift, so it is right
// whether or not the keyboard had lifted the column, and may run more than once.
void KVRedPaperLaunchViewController::keyboardWillHide(const platform::Value& userInfo)
{
    if (!isViewLoaded())
        return;
    const double duration = userInfo[platform::ui::KeyboardAnimationDurationUserInfoKey].doubleValue();
    std::weak_ptr<KVRedPaperLaunchViewController> weak = self();
    platform::ui::View::animateWithDuration(duration, [weak] {
        auto page = weak.lock();
        if (!page)
            return;
        platform::ui::View::animateWithDuration(0.2, [weak] {
            auto p = weak.lock();
            if (!p)
                return;
            const auto screen = platform::ui::Screen::mainScreen().bounds().size;
            auto move = [](const std::shared_ptr<platform::ui::View>& v, double y) {
                auto f = v->frame();
                f.origin.y = y;
                v->setFrame(f);
            };
            p->imageback_->setFrame(Rect(0, 0, screen.width, screen.height));
            move(p->btnLaunch_, p->launchTop());
            move(p->btnHall_, p->launchTop() + 80);
            move(p->textPassword_, p->launchTop() + 160);
            move(p->labtextPlacehoder_, p->launchTop() + 160);
            p->customNaviView_->setFrame(Rect(0, 20, screen.width, 44));
            // The prompt must show whenever the keyboard leaves an empty entry behind.
            if (p->textPassword_->text().empty())
                p->labtextPlacehoder_->setHidden(false);
        });
        page->view()->layoutIfNeeded();
    });
}
