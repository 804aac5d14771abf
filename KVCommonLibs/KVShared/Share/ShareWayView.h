#pragma once

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"
#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <string>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class ApplicationWindow;
class View;
} // namespace platform::ui

// The share sheet: over the key window, a dimmed backdrop and a white panel at the bottom with the
// tiles "微信好友", "微信朋友圈" and "新浪微博" and a "取消" row. A tile hands the content it was
// given (keys "shareTitleKey", "shareContentKey", "shareImageKey", "shareURLKey") to the share kit
// with its way and closes the sheet; "取消" or the backdrop closes it. Main thread only.
class ShareWayView : public std::enable_shared_from_this<ShareWayView> {
public:
    static std::shared_ptr<ShareWayView> create() { return std::make_shared<ShareWayView>(); }
    void setShareContentDict(platform::Value content) { content_ = std::move(content); }
    const platform::Value& shareContentDict() const { return content_; }
    // Shows the sheet (the one shown before closes) and keeps the content among sharedContents().
    void showShareWayChooseView();
    // 0 a chat contact, 1 the chat timeline, 2 the micro-blog; anything else only closes the sheet.
    void chooseShareWay(int way);
    // Closes the sheet: it is no longer the shown one at once and leaves the window after its slide.
    void dismiss();
    // The sheet's two kinds of share, for the sheets of other pages that share as this one does: the
    // chat ways by scene key ("WXShareSession", "WXShareTimeline"; any other sets the kit's fields and
    // sends nothing) with the thumbnail rule, and the micro-blog's one text of content and link.
    static constexpr const char* kSessionScene = ShareKitContent::kSessionScene;
    static constexpr const char* kTimelineScene = ShareKitContent::kTimelineScene;
    static void weixinShare(const std::string& scene, const platform::Value& content);
    static void sinaWeiboShare(const platform::Value& content);
    // The sheet on screen, or none.
    static std::shared_ptr<ShareWayView> shownSheet();
    const std::shared_ptr<platform::ui::View>& panel() const { return panel_; }
    // The contents of every sheet shown in this process, oldest first.
    static std::vector<platform::Value>& sharedContents();

    // What the share sheets have in common. hostWindow is the app's own top window (a sheet asked
    // for from an action sheet or an alert must outlive theirs). sendContent hands a share-content
    // dictionary to the kit for a way: 0 a chat contact and 1 the chat timeline get the title, text,
    // picture (as itself under 32,768 PNG bytes, else a 150 x 150 thumbnail) and link; 2 the
    // micro-blog gets the text followed directly by the link.
    static std::shared_ptr<platform::ui::ApplicationWindow> hostWindow();
    static void sendContent(const platform::Value& content, int way);
    // An icon by its name, or by the last part of its name when the bundle path does not hold it.
    static std::shared_ptr<platform::gfx::Image> iconNamed(const std::string& name);

    static constexpr double kTileTop = 5;
    static constexpr double kTileHeight = 115;
    static constexpr double kCancelTop = 125;
    static constexpr double kCancelHeight = 45;
    static constexpr double kPanelHeight = 165;
    static constexpr double kIconSide = 55;
    // Showing and closing slide the panel and fade the backdrop over this long.
    static constexpr double kAnimationDuration = 0.3;

private:
    platform::Value content_;
    std::shared_ptr<platform::ui::View> backdrop_;
    std::shared_ptr<platform::ui::View> panel_;
};
