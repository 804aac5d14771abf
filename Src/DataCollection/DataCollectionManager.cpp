#include "Src/DataCollection/DataCollectionManager.h"

#include <mutex>

namespace {

struct DataCollectionState {
    std::mutex mutex;
    std::vector<DataCollectionManager::Report> reports;
};

DataCollectionState& dataCollectionState()
{
    static DataCollectionState state;
    return state;
}

void keepReport(DataCollectionManager::Report report)
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    // A bounded list: reports are picked up by the upload; a long run must not grow without end.
    if (state.reports.size() >= 1000)
        state.reports.erase(state.reports.begin());
    state.reports.push_back(std::move(report));
}

} // namespace

void DataCollectionManager::performanceStatisticsStartWithModule(const std::string& module)
{
    keepReport({ "start", module, 0, {}, {}, {} });
}

void DataCollectionManager::performanceStatisticsSuccessWithModule(
    const std::string& module, double milliseconds)
{
    keepReport({ "success", module, milliseconds, {}, {}, {} });
}

void DataCollectionManager::performanceStatisticsFailedWithModule(const std::string& module,
    const std::string& url, const std::string& errorCode, const std::string& errorDesc)
{
    keepReport({ "failed", module, 0, url, errorCode, errorDesc });
}

std::vector<DataCollectionManager::Report> DataCollectionManager::reports()
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    return state.reports;
}

void DataCollectionManager::clearReports()
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    state.reports.clear();
}
