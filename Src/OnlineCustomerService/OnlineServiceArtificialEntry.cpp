/*
 * Decides whether the user may enter the human-agent chat: first the clock, then the agents'
 * status from the server, and then either the chat page or a tip.
 */
#include "Src/OnlineCustomerService/OnlineServiceArtificialEntry.h"

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"

namespace {

// Gives today's date at the full hour as seconds since 1970, or 0 when the calendar cannot build
// that date.
double entryTodayAt(long hour)
{
    platform::Calendar calendar;
    auto today = calendar.components(platform::Date::now());
    platform::DateComponents at;
    at.year = today.year;
    at.month = today.month;
    at.day = today.day;
    at.hour = static_cast<int>(hour);
    at.minute = 0;
    at.second = 0;
    auto date = calendar.date(at);
    return date ? date->timeIntervalSince1970() : 0;
}

} // namespace

bool OnlineServiceArtificialEntry::isBetweenFromHour(long fromHour, long toHour)
{
    const double now = platform::Date::now().timeIntervalSince1970();
    // Both ends are excluded: with 9 and 22, 9:00:00 sharp is refused and 21:59:59 passes. Both
    // hours fall on the same day, so a span over midnight such as 22 to 6 does not match.
    return now > entryTodayAt(fromHour) && now < entryTodayAt(toHour);
}

void OnlineServiceArtificialEntry::open(const std::shared_ptr<platform::ui::ViewController>& page)
{
    if (!page)
        return;
    if (!isBetweenFromHour(9, 22)) {
        presentSheet(page->view(), kServiceHoursText);
        return;
    }
    // The reply may come after the page has gone, so the callbacks hold it weakly and then do
    // nothing.
    std::weak_ptr<platform::ui::ViewController> weak = page;
    OnlineServiceIntelligentService::getB2CStatusWithSuccess(
        [weak](const platform::Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            const std::string code = EncodeStringFromDictionary(reply, "code").value_or("");
            if (code == "1") {
                if (auto navigation = page->navigationController())
                    navigation->pushViewController(KVArtificialServiceViewController::create(), true);
            } else {
                // A missing code is read as empty text and so ends up with the no-channel tip.
                presentSheet(page->view(), code == "0" ? kNoAgentText : kNoChannelText);
            }
        },
        [weak](const std::string&, const std::string&) {
            if (auto page = weak.lock())
                presentSheet(page->view(), kServiceFailedText);
        });
}
