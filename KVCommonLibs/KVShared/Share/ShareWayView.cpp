#include "KVCommonLibs/KVShared/Share/ShareWayView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"

using platform::Value;
namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

struct SheetTile {
    const char* icon;
    const char* caption;
};

constexpr SheetTile kSheetTiles[] = {
    { "KVCommonLibs.bundle/Images/weixin_icon", "微信好友" },
    { "KVCommonLibs.bundle/Images/weixin_friends", "微信朋友圈" },
    { "KVCommonLibs.bundle/Images/sinaweibo_icon", "新浪微博" },
};

std::shared_ptr<ShareWayView>& swShown()
{
    static std::shared_ptr<ShareWayView> shown;
    return shown;
}

} // namespace

std::shared_ptr<gfx::Image> ShareWayView::iconNamed(const std::string& name)
{
    if (auto image = gfx::Image::imageNamed(name))
        return image;
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? nullptr : gfx::Image::imageNamed(name.substr(slash + 1));
}

std::shared_ptr<ui::ApplicationWindow> ShareWayView::hostWindow()
{
    std::shared_ptr<ui::ApplicationWindow> host;
    for (const auto& window : ui::Application::shared().windows())
        if (window->isVisible() && window->rootViewController()
            && window->windowLevel() < ui::WindowLevelStatusBar)
            host = window;
    return host ? host : ui::Application::shared().keyWindow();
}

std::vector<Value>& ShareWayView::sharedContents()
{
    static std::vector<Value> contents;
    return contents;
}

std::shared_ptr<ShareWayView> ShareWayView::shownSheet()
{
    return swShown();
}

void ShareWayView::showShareWayChooseView()
{
    sharedContents().push_back(content_);
    if (auto previous = swShown())
        previous->dismiss();
    auto window = hostWindow();
    if (!window)
        return;
    const auto bounds = window->bounds();
    backdrop_ = ui::Button::create(bounds);
    backdrop_->setBackgroundColor(gfx::Color::clearColor());
    backdrop_->setAccessibilityIdentifier("shareSheet.backdrop");
    std::weak_ptr<ShareWayView> weak = shared_from_this();
    std::static_pointer_cast<ui::Button>(backdrop_)->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->dismiss();
        },
        ui::ControlEventTouchUpInside);
    const double width = bounds.size.width;
    // The panel starts just below the window and slides up as the backdrop darkens.
    panel_ = ui::View::create({ { 0, bounds.size.height }, { width, kPanelHeight } });
    panel_->setBackgroundColor(gfx::Color::fromHex(0xE7E7E7));
    panel_->setAccessibilityIdentifier("shareSheet");
    const double tileWidth = width / 3;
    for (int i = 0; i < 3; ++i) {
        auto tile = ui::Button::create({ { tileWidth * i, kTileTop }, { tileWidth, kTileHeight } });
        tile->setTag(i);
        tile->setAccessibilityIdentifier("shareSheet.way" + std::to_string(i));
        // Lower on the 4-inch screen, which has the room.
        const double iconTop = KVSystemInfo::is_iPhone_5() ? 20 : 10;
        const gfx::Rect iconFrame { { (tileWidth - kIconSide) / 2, iconTop }, { kIconSide, kIconSide } };
        auto icon = ui::Button::create(iconFrame);
        icon->setBackgroundImage(iconNamed(kSheetTiles[i].icon));
        icon->setUserInteractionEnabled(false);
        tile->addSubview(icon);
        auto caption
            = ui::Label::create({ { iconFrame.origin.x - 10, iconTop + kIconSide + 10 }, { 75, 20 } });
        caption->setTextAlignment(gfx::TextAlignment::Center);
        caption->setNumberOfLines(0);
        caption->setFont(gfx::Font::systemFontOfSize(14));
        caption->setTextColor(gfx::Color::fromHex(0x666666));
        caption->setText(kSheetTiles[i].caption);
        tile->addSubview(caption);
        tile->addAction(
            [weak, i](ui::Control&) {
                if (auto self = weak.lock())
                    self->chooseShareWay(i);
            },
            ui::ControlEventTouchUpInside);
        panel_->addSubview(tile);
    }
    auto cancel = ui::Button::create({ { 0, kCancelTop }, { width, kCancelHeight } });
    cancel->setBackgroundColor(gfx::Color::whiteColor());
    cancel->setTitle("取消");
    cancel->setTitleColor(gfx::Color::fromHex(0x228FFF));
    cancel->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    cancel->setAccessibilityIdentifier("shareSheet.cancel");
    cancel->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->dismiss();
        },
        ui::ControlEventTouchUpInside);
    panel_->addSubview(cancel);
    window->addSubview(backdrop_);
    window->addSubview(panel_);
    swShown() = shared_from_this();
    auto backdrop = backdrop_;
    auto panel = panel_;
    const double top = bounds.size.height - kPanelHeight;
    ui::View::animateWithDuration(kAnimationDuration, [backdrop, panel, top] {
        backdrop->setBackgroundColor(gfx::Color(0, 0, 0, 0.5));
        auto frame = panel->frame();
        frame.origin.y = top;
        panel->setFrame(frame);
    });
}

void ShareWayView::chooseShareWay(int way)
{
    // Closed first: the kit's missing-app alert or the outcome must not sit under the sheet.
    auto self = shared_from_this();
    dismiss();
    sendContent(content_, way);
}

void ShareWayView::sendContent(const Value& shared, int way)
{
    if (way < 0 || way > 2)
        return;
    if (way == 2)
        sinaWeiboShare(shared);
    else
        weixinShare(way == 0 ? kSessionScene : kTimelineScene, shared);
}

void ShareWayView::weixinShare(const std::string& scene, const Value& content)
{
    ShareKitContent::weixinShare(scene, content);
}

void ShareWayView::sinaWeiboShare(const Value& content)
{
    ShareKitContent::sinaWeiboShare(content);
}

void ShareWayView::dismiss()
{
    auto panel = std::move(panel_);
    auto backdrop = std::move(backdrop_);
    panel_.reset();
    backdrop_.reset();
    if (swShown().get() == this)
        swShown().reset();
    if (!panel && !backdrop)
        return;
    // The closing sheet takes no more touches; it leaves the window when it has slid down.
    for (const auto& view : { panel, backdrop })
        if (view)
            view->setUserInteractionEnabled(false);
    ui::View::animateWithDuration(
        kAnimationDuration,
        [panel, backdrop] {
            if (backdrop)
                backdrop->setBackgroundColor(gfx::Color::clearColor());
            if (panel && panel->superview()) {
                auto frame = panel->frame();
                frame.origin.y = panel->superview()->bounds().size.height;
                panel->setFrame(frame);
            }
        },
        [panel, backdrop](bool) {
            if (panel)
                panel->removeFromSuperview();
            if (backdrop)
                backdrop->removeFromSuperview();
        });
}
