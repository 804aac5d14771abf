#pragma once

#include <string>
#include <string_view>

// Amounts travel to and from the back end as fen texts (hundredths of a yuan, no point) and are shown
// in yuan. Both conversions are text arithmetic: nothing is parsed into floating point or rounded.

// "12345" gives "123.45", "5" gives "0.05", "-5" gives "-0.05"; the empty text, a single blank and a
// lone "-" give the empty text.
std::string convertedIntoYuan(std::string_view fen);
// "12.34" gives "1234", "12.349" gives "1234" (further decimals are dropped), ".5" gives "50", text
// that does not read as a number gives "0"; a "-" in front applies to the whole amount.
std::string convertedYuanToFen(std::string_view yuan);
