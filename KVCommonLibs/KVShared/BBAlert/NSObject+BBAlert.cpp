/*
 * Shows ready-made alerts in one call and takes down the alerts that belong to a given delegate.
 * The alerts made here start with an empty delegate and report through their blocks alone, so
 * dismissAllCustomAlerts does not match them unless a delegate is set later.
 */
#include "KVCommonLibs/KVShared/BBAlert/NSObject+BBAlert.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/Bundle.h"

void alertBBMessage(const std::string& message, const std::optional<std::string>& cancelTitle,
    const std::optional<std::string>& confirmTitle, std::function<void()> cancelBlock,
    std::function<void()> confirmBlock)
{
    auto alert = BBAlertView::initWithTitle(
        platform::Bundle::main().localizedString("system-info"), message, {}, cancelTitle, confirmTitle);
    alert->setCancelBlock(std::move(cancelBlock));
    alert->setConfirmBlock(std::move(confirmBlock));
    alert->show();
}

void alertBBMessage(
    const std::string& message, const std::optional<std::string>& btnTitle, std::function<void()> block)
{
    auto alert = BBAlertView::initWithTitle(
        platform::Bundle::main().localizedString("system-info"), message, {}, btnTitle, std::nullopt);
    alert->setCancelBlock(std::move(block));
    alert->show();
}

void dismissAllCustomAlerts(const BBAlertViewDelegate* receiver)
{
    // alertStack() returns a vector by value, so a dismissal that changes the stack cannot disturb
    // this loop.
    for (auto& alert : BBAlertView::alertStack()) {
        // An alert without a delegate yields null here, so without the receiver test a null
        // receiver would match it.
        if (alert->delegate().get() == receiver && receiver && alert->isVisible()) {
            alert->setDelegate({});
            alert->dismiss();
        }
    }
}
