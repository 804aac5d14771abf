/*
 * Shows a note and one button, and ends the surrounding flow when the button is tapped. The view
 * is built in viewDidLoad(), and the button's handler reaches finish() through a weak pointer.
 * finish() then looks at the container: a KVProtocolNavigationController is dismissed and its
 * delegate told, while an ordinary navigation stack just pops the page.
 */
#include "Src/RealName/Controller/KVCompleteInfoViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVCompleteInfoViewController> KVCompleteInfoViewController::create()
{
    static std::once_flag once;
    // The factory given to the registry calls create() again; by then the flag is set, so that
    // call goes straight to the constructor.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVCompleteInfoViewController>(
            kClassName, "", [] { return KVCompleteInfoViewController::create(); });
    });
    return std::shared_ptr<KVCompleteInfoViewController>(new KVCompleteInfoViewController());
}

void KVCompleteInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // A title set before the view loads is kept; this one is the fallback.
    if (title().empty())
        setTitle("补全资料");
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto note = ui::Label::create({ { 20, 100 }, { width - 40, 60 } });
    note->setNumberOfLines(0);
    note->setFont(gfx::Font::systemFontOfSize(15));
    note->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
    note->setText("请在普路摩网站补全您的账户资料");
    view()->addSubview(note);
    auto done = ui::Button::create({ { 10, 180 }, { width - 20, 41 } });
    done->setTitle(std::string("完成"));
    done->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    done->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    // The page owns its view and so the button; a strong pointer in the handler would close a
    // cycle and keep the page alive.
    std::weak_ptr<KVCompleteInfoViewController> weak
        = std::static_pointer_cast<KVCompleteInfoViewController>(sharedController());
    done->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->finish();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(done);
}

void KVCompleteInfoViewController::finish()
{
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController());
    if (!flow) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    // The flow closes first, then its delegate hears the end.
    std::weak_ptr<KVProtocolNavigationController> weakFlow = flow;
    // The handler holds the flow weakly, so it reports only if the flow still exists once it is
    // closed.
    flow->dismissViewControllerAnimated(true, [weakFlow] {
        auto closed = weakFlow.lock();
        if (!closed)
            return;
        if (auto delegate = closed->completeInfoDelegate())
            if (delegate->respondsToCompleteInfoFinishedByNavigationController())
                delegate->completeInfoFinishedByNavigationController(*closed, true, Value::dictionary());
    });
}
