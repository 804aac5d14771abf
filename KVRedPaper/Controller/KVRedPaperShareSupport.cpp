/*
 * Gathers stateless helpers that turn a share DTO into calls on the sharing kit or the pasteboard,
 * and move through a navigation stack. The caller owns the share data, the panel and the stack,
 * and passes them in each time. Panel, host and navigation may be null, and each is checked before
 * use. The two pop helpers differ only in the end of the stack from which they search.
 */
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Module/KVRedPaperSettings.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Pasteboard.h"

// The red-paper shares go the way the app's share sheet sends its own, from the same content keys.
void KVRedPaperShareSupport::weixinShare(const KVRedPaperShareDTO& share, const std::string& way)
{
    ShareKitContent::weixinShare(way,
        platform::Value::dictionary(
            { { "shareTitleKey", share.shareTitle }, { "shareContentKey", share.shareContent },
                { "shareImageKey", std::string(kRedPaperImagesFolder) + "/" + share.shareImage },
                { "shareURLKey", share.shareURL } }));
}

void KVRedPaperShareSupport::sinaWeiboShare(const KVRedPaperShareDTO& share)
{
    // No title is passed, and the picture is a fixed one: share.shareImage plays no part here.
    ShareKitContent::sinaWeiboShare(platform::Value::dictionary({ { "shareContentKey", share.shareContent },
        { "shareImageKey", std::string(kRedPaperImagesFolder) + "/redpaper_shareWeibo_image.jpg" },
        { "shareURLKey", share.shareURL } }));
}

void KVRedPaperShareSupport::copyUrl(const KVRedPaperShareDTO& share,
    const std::shared_ptr<KVRedPaperShareView>& panel,
    const std::shared_ptr<platform::ui::ViewController>& host)
{
    // Done before the link is checked, so the panel closes whether the copy succeeds or not.
    if (panel)
        panel->closeAction();
    if (share.shareURL.empty()) {
        if (host)
            presentSheet(host, KVRedPaperSettings::noShareLinkMessage());
        // Leaves before the pasteboard is touched, so its earlier content survives.
        return;
    }
    platform::ui::Pasteboard::generalPasteboard().setString(share.shareURL);
    platform::ui::AlertView::create(kCopiedTitle, kCopiedMessage, {}, std::string("好"))->show();
}

void KVRedPaperShareSupport::showPanel(const std::shared_ptr<KVRedPaperShareView>& panel)
{
    if (!panel)
        return;
    // Added only when it has no parent, so a repeated call merely unhides it. Without a key window
    // it stays unattached, and the next call tries again.
    if (!panel->superview())
        if (auto window = platform::ui::Application::shared().keyWindow())
            window->addSubview(panel);
    panel->setHidden(false);
}

void KVRedPaperShareSupport::popToOrPush(
    const std::shared_ptr<platform::ui::NavigationController>& navigation,
    const std::function<bool(const platform::ui::ViewController&)>& matches,
    const std::function<std::shared_ptr<platform::ui::ViewController>()>& make)
{
    if (!navigation)
        return;
    const auto stack = navigation->viewControllers();
    // The test compares i before lowering it, and the body reads i - 1. With three pages it looks
    // at index 1, then 0, and never at the top page, index 2. A stack of one or none skips the
    // loop.
    for (std::size_t i = stack.size(); i-- > 1;) {
        const auto& below = stack[i - 1];
        if (below && matches(*below)) {
            navigation->popToViewController(below, true);
            return;
        }
    }
    // make() runs only here, so no page is built when one was found.
    navigation->pushViewController(make(), true);
}

void KVRedPaperShareSupport::popToFirstOrPush(
    const std::shared_ptr<platform::ui::NavigationController>& navigation,
    const std::function<bool(const platform::ui::ViewController&)>& matches,
    const std::function<std::shared_ptr<platform::ui::ViewController>()>& make)
{
    if (!navigation)
        return;
    const auto stack = navigation->viewControllers();
    // Written as i + 1 < size because size - 1 would wrap around on an empty stack. With matches
    // at index 0 and 2 of four pages, this stops at 0, while popToOrPush stops at 2.
    for (std::size_t i = 0; i + 1 < stack.size(); ++i)
        if (stack[i] && matches(*stack[i])) {
            navigation->popToViewController(stack[i], true);
            return;
        }
    navigation->pushViewController(make(), true);
}
