#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

namespace platform::ui {
class View;
}

// How other features (the registration gift's page) share as the invitation programme does without
// including its views: the invitation's share sheet (SignalCodeShareView), shown over the app's window
// with the share-content dictionary (keys "shareTitleKey", "shareContentKey", "shareImageKey",
// "shareURLKey") and the origin whose own text the micro-blog gets ("ShareComeCoupon": the red-packet
// text and download page). The sheet is returned so that the caller may keep it. Main thread only.
namespace RedPacketShareSheet {

std::shared_ptr<platform::ui::View> show(platform::Value content, std::string origin);

} // namespace RedPacketShareSheet
