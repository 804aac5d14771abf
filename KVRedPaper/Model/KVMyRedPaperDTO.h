#pragma once

#include <string>
#include <vector>

// What the my-red-packets page queries: the year shown, the years that can be chosen (2015 to the
// current year of the device's time zone, in the Gregorian calendar whatever calendar the locale
// uses) and the task-status filter with its picker rows.
class KVMyRedPaperDTO {
public:
    KVMyRedPaperDTO();

    // Fills the years and the chosen year from the current date (of the platform clock).
    void getYearData();
    // The code of a picker row (0-4 give 0, 1, 4, 2, 3); other rows change nothing.
    void setStatusTypeByIndex(long row);

    std::string currentYearStr;
    std::vector<std::string> yearArray;
    int currentStatusType = 0;
    std::vector<std::string> statusTypeArray;
};
