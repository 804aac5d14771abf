#pragma once

#include "KVRedPaper/Model/KVRedPaperShareDTO.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui

class KVRedPaperShareView;

// The share actions the success pages (and the detail page) have alike, and their way back to a page
// below them in the stack.
class KVRedPaperShareSupport {
public:
    // "WXShareSession" (way 0) or "WXShareTimeline" (way 1): title, text, thumbnail and link to the
    // sharing kit; any other text sets the fields only.
    static void weixinShare(const KVRedPaperShareDTO& share, const std::string& way);
    // The share text with the link glued on and the micro-blog picture, way 2.
    static void sinaWeiboShare(const KVRedPaperShareDTO& share);
    // Hides the panel, puts the link on the pasteboard and confirms with "复制链接成功"; without a link
    // nothing is copied and `host` shows the settings' tip instead.
    static void copyUrl(const KVRedPaperShareDTO& share, const std::shared_ptr<KVRedPaperShareView>& panel,
        const std::shared_ptr<platform::ui::ViewController>& host);
    // Shows the panel again over the key window (a page takes it off when it goes).
    static void showPanel(const std::shared_ptr<KVRedPaperShareView>& panel);

    // Pops to the nearest page below the top that `matches`, else pushes `make()`.
    static void popToOrPush(const std::shared_ptr<platform::ui::NavigationController>& navigation,
        const std::function<bool(const platform::ui::ViewController&)>& matches,
        const std::function<std::shared_ptr<platform::ui::ViewController>()>& make);
    // Pops to the first page that `matches`, else pushes `make()`.
    static void popToFirstOrPush(const std::shared_ptr<platform::ui::NavigationController>& navigation,
        const std::function<bool(const platform::ui::ViewController&)>& matches,
        const std::function<std::shared_ptr<platform::ui::ViewController>()>& make);

    static constexpr const char* kCopiedTitle = "复制链接成功";
    static constexpr const char* kCopiedMessage = "您可以将链接发送给好友，Ta可通过点击此链接参与任务";
};
