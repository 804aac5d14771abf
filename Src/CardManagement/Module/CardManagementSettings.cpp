/*
 * Keeps one atomic count of years, shared by the whole process, and derives the latest expiry year
 * from it.
 */
#include "Src/CardManagement/Module/CardManagementSettings.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kDefaultYearsAhead = 20;
constexpr int kEarliestLatestYear = 2026;

std::atomic<int>& yearsAhead()
{
    static std::atomic<int> years { kDefaultYearsAhead };
    return years;
}

} // namespace

int CardManagementSettings::expiryYearsAhead()
{
    return yearsAhead().load();
}

void CardManagementSettings::setExpiryYearsAhead(int years)
{
    // A negative count is stored as 0.
    yearsAhead().store(std::max(0, years));
}

int CardManagementSettings::expiryLatestYear(int currentYear)
{
    // With 20 years ahead, 2025 gives 2045; with 0, 2024 gives 2026.
    return std::max(kEarliestLatestYear, currentYear + expiryYearsAhead());
}

void CardManagementSettings::reset()
{
    yearsAhead().store(kDefaultYearsAhead);
}
