/*
 * Builds the filter choices of the history query. The constructor sets the status labels and fills
 * the years at once, while a picked status row is translated to its code through a table parallel
 * to the labels.
 */
#include "KVRedPaper/Model/KVMyRedPaperDTO.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/TimeZone.h"

namespace {

constexpr int kMyRedPaperFirstYear = 2015;
// Indexed by the row of statusTypeArray, so both must keep the same order: row 2, "已完成", gives 4
// and row 3, "退款中", gives 2.
constexpr int kMyRedPaperStatusCodes[] = { 0, 1, 4, 2, 3 };

} // namespace

KVMyRedPaperDTO::KVMyRedPaperDTO()
    : statusTypeArray { "全部", "进行中", "已完成", "退款中", "已退款" }
{
    yearArray.reserve(1);
    getYearData();
}

void KVMyRedPaperDTO::getYearData()
{
    const platform::Calendar calendar(platform::TimeZone::defaultZone());
    const int year = calendar.components(platform::Date::now()).year.value_or(kMyRedPaperFirstYear);
    // Without the clear, a repeated call would append the years again.
    yearArray.clear();
    // With a clock before 2015 the loop below would add nothing, so the first year is offered
    // alone.
    if (year < kMyRedPaperFirstYear) {
        currentYearStr = std::to_string(kMyRedPaperFirstYear);
        yearArray.push_back(currentYearStr);
        return;
    }
    for (int y = kMyRedPaperFirstYear; y <= year; ++y)
        yearArray.push_back(std::to_string(y));
    currentYearStr = std::to_string(year);
}

void KVMyRedPaperDTO::setStatusTypeByIndex(long row)
{
    if (row < 0 || row > 4)
        return;
    currentStatusType = kMyRedPaperStatusCodes[row];
}
