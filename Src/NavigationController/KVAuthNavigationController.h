#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
}

// The navigation controller of the tabs and of most modal flows. A page of a protected class (or a
// subclass of one) is never pushed for a signed-out user: a kept remember-me token first signs in
// silently under "自动登录中..." over the tab bar, else (or when that fails) the login page comes up,
// and the page is pushed once the login succeeded; a cancelled login drops it, a frozen account goes
// to the freeze flows instead. A protected page already on the stack is not pushed again. It gives
// every stack the app's blue bar with white bold titles and a full-screen background picture, hides the
// bar for a few full-screen pages (exact classes), hides the tab bar above a root, and refuses the
// swipe-back on one-page stacks, the scan page and the chat page. Main thread.
class KVAuthNavigationController : public platform::ui::NavigationController,
                                   public platform::ui::NavigationControllerDelegate,
                                   public platform::ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<KVAuthNavigationController> initWithRootViewController(
        std::shared_ptr<platform::ui::ViewController> root);

    // The protected classes, in the order they are checked (by name: a page of one of these
    // classes or of a subclass needs a signed-in user).
    static const std::vector<std::string>& protectedPageClassNames();
    // The pages shown without a navigation bar (exact class names, no subclasses).
    static const std::vector<std::string>& navigationBarHiddenClassNames();
    // The bar colour, 31, 134, 237.
    static platform::gfx::Color navigationBarColor();

    static bool needLogonAuth(const platform::ui::ViewController& page);
    static bool hidesNavigationBarFor(const platform::ui::ViewController& page);

    const std::shared_ptr<platform::ui::ImageView>& backgroundView();
    // The app's bar style (the flag is not used).
    void setNavigationBackground(bool flag);
    void setNavBarBackgoundWithColor();

    void pushViewController(
        const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) override;
    void presentModalViewController(
        const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    void dismissModalViewControllerAnimated(bool animated);

    // NavigationControllerDelegate
    void willShowViewController(platform::ui::NavigationController& navigationController,
        platform::ui::ViewController& controller, bool animated) override;
    void didShowViewController(platform::ui::NavigationController& navigationController,
        platform::ui::ViewController& controller, bool animated) override;
    // GestureRecognizerDelegate (the swipe-back gesture)
    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

    static constexpr const char* kAutoLoginText = "自动登录中...";
    static constexpr long kAutoLoginTypePageNeedsLogin = 5;

protected:
    KVAuthNavigationController();
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVAuthNavigationController> self();
    void pushAfterLogin(const std::shared_ptr<platform::ui::ViewController>& page, bool animated);
    void pushAfterAutoLogin(const std::shared_ptr<platform::ui::ViewController>& page, bool animated);

    std::shared_ptr<platform::ui::ImageView> backgroundView_;
};
