#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}

// The feature's one way into the human-agent chat, which the settings' service centre takes too: no
// page, so it sits beside the feature's settings rather than among its pages. The check every way in
// runs: strictly between today's 9:00 and 22:00, then the agents' status ("1" pushes the chat page
// onto the page's navigation, "0" no agent, else no channel; a failed request "在线客服功能不可用"),
// each refusal as a tip on the page.
class OnlineServiceArtificialEntry {
public:
    static constexpr const char* kServiceHoursText = "客服MM的工作时间是每日\n9:00至22:00,sorry~";
    static constexpr const char* kNoAgentText = "当前无客服在线";
    static constexpr const char* kNoChannelText = "在线客服中无此通道或三级目录";
    static constexpr const char* kServiceFailedText = "在线客服功能不可用";

    static void open(const std::shared_ptr<platform::ui::ViewController>& page);
    static bool isBetweenFromHour(long fromHour, long toHour);
};
