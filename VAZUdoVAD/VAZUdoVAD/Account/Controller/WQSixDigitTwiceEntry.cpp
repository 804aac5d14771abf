#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSixDigitTwiceEntry.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"

void WQSixDigitTwiceEntry::handle(const std::shared_ptr<platform::ui::ViewController>& page, bool isFirstPage,
    const std::string& firstpassword, const std::string& digits, int& inputCount, const Actions& actions)
{
    if (!page)
        return;
    if (isFirstPage) {
        if (auto nav = page->navigationController(); nav && actions.makeConfirmation)
            nav->pushViewController(actions.makeConfirmation(digits), true);
        return;
    }
    if (!firstpassword.empty() && firstpassword == digits) {
        if (actions.matched)
            actions.matched();
        return;
    }
    ++inputCount;
    auto keep = page;
    if (inputCount >= kMaxMismatches) {
        actions.toast(kTooManyToast);
        platform::DispatchQueue::main().after(kPause, [keep] {
            if (auto nav = keep->navigationController())
                nav->popViewControllerAnimated(true);
        });
        return;
    }
    actions.toast(kMismatchToast);
    platform::DispatchQueue::main().after(kPause, [keep, restart = actions.restart] {
        (void)keep;
        if (restart)
            restart();
    });
}

void WQSixDigitTwiceEntry::wipe(std::string& digits)
{
    volatile char* p = digits.data();
    for (std::size_t i = 0; i < digits.size(); ++i)
        p[i] = 0;
    digits.clear();
}
