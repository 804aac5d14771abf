/*
 * Puts call-backs on the platform's alert: the wrapper owns the alert, listens to it as its
 * delegate and turns the pressed index into a call of one stored block. Blocks have to be set
 * before show(), which looks at the alert's delegate to decide whether the wrapper must hold on to
 * itself. The free functions at the end keep to that order and let go of their own pointer on
 * return.
 */
#include "KVCommonLibs/KVShared/BBAlert/KVUIAlertView.h"

#include "Platform/Foundation/Bundle.h"

std::shared_ptr<KVUIAlertView> KVUIAlertView::create(const std::string& title, const std::string& message,
    const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle)
{
    std::shared_ptr<KVUIAlertView> wrapper(new KVUIAlertView());
    std::vector<std::string> others;
    if (otherButtonTitle)
        others.push_back(*otherButtonTitle);
    wrapper->alert_ = platform::ui::AlertView::create(title, message, {}, cancelButtonTitle, others);
    return wrapper;
}

void KVUIAlertView::setCancelBlock(std::function<void()> block)
{
    cancelBlock_ = std::move(block);
    alert_->setDelegate(std::static_pointer_cast<platform::ui::AlertViewDelegate>(shared_from_this()));
}

void KVUIAlertView::setConfirmBlock(std::function<void()> block)
{
    confirmBlock_ = std::move(block);
    alert_->setDelegate(std::static_pointer_cast<platform::ui::AlertViewDelegate>(shared_from_this()));
}

void KVUIAlertView::show()
{
    // This reference to itself lets the wrapper and its blocks outlive the caller's pointer, which
    // in alertMessage is gone as soon as the function returns.
    if (alert_->delegate())
        selfWhileShown_ = shared_from_this();
    alert_->show();
}

void KVUIAlertView::willDismissWithButtonIndex(platform::ui::AlertView&, long buttonIndex)
{
    // Moving the reference into a local ends the self-ownership at once, yet keeps the wrapper
    // alive until the block has run.
    auto keep = std::move(selfWhileShown_);
    selfWhileShown_.reset();
    // The block is copied, so it may replace the stored blocks while it runs; an empty one is
    // skipped.
    auto block = buttonIndex == 0 ? cancelBlock_ : confirmBlock_;
    if (block)
        block();
}

void alertMessage(const std::string& message, const std::optional<std::string>& cancelTitle,
    const std::optional<std::string>& confirmTitle, std::function<void()> cancelBlock,
    std::function<void()> confirmBlock)
{
    auto alert = KVUIAlertView::create(
        platform::Bundle::main().localizedString("system-info"), message, cancelTitle, confirmTitle);
    alert->setCancelBlock(std::move(cancelBlock));
    alert->setConfirmBlock(std::move(confirmBlock));
    alert->show();
}

void alertMessage(
    const std::string& message, const std::optional<std::string>& btnTitle, std::function<void()> block)
{
    auto alert = KVUIAlertView::create(
        platform::Bundle::main().localizedString("system-info"), message, btnTitle, std::nullopt);
    alert->setCancelBlock(std::move(block));
    alert->show();
}
