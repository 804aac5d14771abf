/*
 * Keeps its rules in static functions without state of their own: stamping a session, judging its
 * age, filing into a bounded list and copying the device's place into a stored record. Device
 * facts are read from the QXIOSSystemInfo singleton at each call, so the results follow its
 * current state.
 */
#include "VQX_IOS/QxWatchSession.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "Platform/Foundation/Clock.h"

#include <cstdio>

std::string QxWatchSession::sessionIdentifierNow()
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", platform::Clock::current().now() * 1000.0);
    return buffer;
}

bool QxWatchSession::isTimeNeedToUpLoadSystemInfo(const std::optional<platform::Date>& date)
{
    // An unset date gives false, and so does a gap of exactly 30 seconds: 30.0 is false, 30.5 is
    // true.
    return date && platform::Date::now().timeIntervalSince(*date) > 30.0;
}

std::string QxWatchSession::appNameForUse()
{
    std::string name = QXIOSSystemInfo::shareInstance().AppName();
    return name.empty() ? "app" : name;
}

bool QxWatchSession::fileIntoList(QxCombinationDictionary& combination, const std::string& key,
    const std::shared_ptr<Qx_Pf_Info>& record, std::size_t maxCount)
{
    auto list = combination.list(key);
    if (!list) {
        combination.setList(key, std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { record }));
        return true;
    }
    // The limit is tested before inserting: with maxCount 3, a list of two takes one more and a
    // list of three refuses it.
    if (list->size() >= maxCount)
        return false;
    list->insert(list->begin(), record);
    return true;
}

void QxWatchSession::takeDeviceLocation(Qx_IOS_Location& location)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    // An empty fact is skipped so that the last known place is not wiped.
    if (std::string city = info.city(); !city.empty())
        location.setCity(city);
    if (std::string province = info.province(); !province.empty())
        location.setProvince(province);
    if (std::string coordinate = info.currentCoordinate2D(); !coordinate.empty())
        location.setCurrentCoordinate2D(coordinate);
}

void QxWatchSession::logServerChoice(int server)
{
    if (server == 1)
        QxLog::log("Set Prd Server Successfully");
    else if (server == 0)
        QxLog::log("Set Sit Server Successfully");
    else
        QxLog::log("Automatically Set Sit Server Successfully");
}
