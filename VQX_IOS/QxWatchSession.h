#pragma once

#include "Platform/Foundation/Date.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class QxCombinationDictionary;
class Qx_IOS_Location;
class Qx_Pf_Info;

// The session bookkeeping that both watch managers (and the façade) keep by the same rules: the
// session identifier, the 30-second rule for a new session, the app name of a foreground period, and
// the location that goes from the device facts into the stored location record and from there into a
// session's system record. What differs between the streams (version codes, login fields, the period's
// start correction) stays with each manager.
class QxWatchSession {
public:
    // Now in milliseconds since 1970, as "%f" writes it.
    static std::string sessionIdentifierNow();
    // True when the date is set and more than 30 seconds lie between it and now.
    static bool isTimeNeedToUpLoadSystemInfo(const std::optional<platform::Date>& date);
    // The app's name, "app" when it has none.
    static std::string appNameForUse();
    // The log line of a server choice: 1 the production server, 0 the test server, else the test server
    // chosen without being asked for.
    static void logServerChoice(int server);

    // Files the record newest first into the key's list of a combined record, making the list when
    // there is none; false, and nothing filed, when the list already holds `maxCount` records.
    static bool fileIntoList(QxCombinationDictionary& combination, const std::string& key,
        const std::shared_ptr<Qx_Pf_Info>& record, std::size_t maxCount);

    // Takes the device's city, province and coordinate into the record, each only when it is known.
    static void takeDeviceLocation(Qx_IOS_Location& location);
    // The same into the newest stored location record; false, and nothing taken, where there is none.
    template <class Locations> static bool takeDeviceLocationIntoNewest(std::optional<Locations>& locations)
    {
        if (!locations || locations->empty())
            return false;
        takeDeviceLocation(*locations->front());
        return true;
    }
    // The newest location record's facts into the newest system record, where both are there.
    template <class Locations, class Systems>
    static void applyNewestLocation(const std::optional<Locations>& locations, const Systems& systems)
    {
        if (!systems.empty() && locations && !locations->empty())
            applyLocation(*locations->front(), *systems.front());
    }
    // A list of a kind never stored: an empty one, and its first record handed to `file` (the
    // manager's filing, which puts it where records of the kind go).
    template <class Record, class List, class File>
    static void seedList(std::optional<List>& list, const File& file)
    {
        if (list)
            return;
        list.emplace();
        file(std::make_shared<Record>());
    }
    // Gives a system record (of either stream) the location's city, province and coordinate that are set.
    template <class Location, class System>
    static void applyLocation(const Location& location, System& system)
    {
        if (!location.city().empty())
            system.setCity(location.city());
        if (!location.province().empty())
            system.setProvince(location.province());
        if (!location.currentCoordinate2D().empty())
            system.setCurrentCoordinate2D(location.currentCoordinate2D());
    }
};
