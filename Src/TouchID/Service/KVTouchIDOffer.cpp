#include "Src/TouchID/Service/KVTouchIDOffer.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/DeviceLock/DeviceLockClick.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDService.h"

namespace ui = platform::ui;

namespace {

// The user-defaults mark of the offer: "isGuideShow" under the login name.
void markTouchIDGuideShown()
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value("isGuideShow"), Config::currentConfig().username());
    defaults.synchronize();
}

} // namespace

void KVTouchIDOffer::closeTouchIDAlert()
{
    BBAlertView::dismissAllAlerts();
}

std::shared_ptr<BBAlertView> KVTouchIDOffer::show(std::function<void()> enabled, bool recordClick)
{
    markTouchIDGuideShown();
    auto alert
        = BBAlertView::initWithStyle(2, std::nullopt, kOfferMessage, nullptr, {}, kOfferButton, std::nullopt);
    auto content = alert->contentView();
    auto body = alert->bodyTextLabel();
    auto finger
        = ui::ImageView::create({ body->frame().size.width / 2 + body->frame().origin.x - 15, 15, 30, 30 });
    finger->setImage(platform::gfx::Image::imageNamed("touchID_midFinger"));
    content->addSubview(finger);
    auto moved = body->frame();
    moved.origin.y += 25;
    body->setFrame(moved);
    auto close = ui::Button::create({ content->frame().size.width - 35, 5, 30, 30 });
    close->setImage(platform::gfx::Image::imageNamed("close_22"));
    close->setAccessibilityIdentifier("close_22");
    close->addAction([](ui::Control&) { closeTouchIDAlert(); }, ui::ControlEventTouchUpInside);
    content->addSubview(close);
    alert->setCancelBlock([enabled, recordClick] {
        KVTouchIDService::startTouchIDWithTitle(
            "",
            [enabled, recordClick](bool success, long) {
                KVTouchIDManager::sharedInstance().updateTouchIDOpenData(TouchIDOpenDataDTO { {}, success });
                if (!success)
                    return;
                auto done = BBAlertView::initWithStyle(
                    2, std::nullopt, kSuccessMessage, nullptr, {}, kSuccessButton, std::nullopt);
                done->setCancelBlock([enabled] {
                    if (enabled)
                        enabled();
                });
                done->show();
                if (recordClick)
                    deviceLockClick("107701");
            },
            nullptr);
    });
    alert->show();
    return alert;
}
