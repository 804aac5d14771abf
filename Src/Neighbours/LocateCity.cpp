/*
 * Writes a city name into Config and passes a city fix to a weakly held delegate. Starting an
 * update only records the call; the delegate hears nothing until reportLocateStatus runs.
 */
#include "Src/Neighbours/LocateCity.h"

#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Neighbours/NeighbourCallLog.h"

LocateCity& LocateCity::shareInstrance()
{
    static LocateCity* locator = new LocateCity;
    return *locator;
}

void LocateCity::startUpdatingLocation()
{
    NeighbourCallLog::shared().record("LocateCity startUpdatingLocation");
}

void LocateCity::saveCityToConfig(const std::string& cityName)
{
    NeighbourCallLog::shared().record("LocateCity saveCityToConfig " + cityName);
    Config::currentConfig().setLocationCityName(cityName);
}

void LocateCity::reportLocateStatus(long status, const LocateCityDTO& city)
{
    // The lock keeps the delegate alive through the call; a released one is skipped.
    if (auto delegate = delegate_.lock())
        delegate->getLocateCityCompletedWithlocateStatus(status, city);
}
