#pragma once

#include <string>

// The identity-card number check of the string category "KVAdditions".

// The full check of a mainland identity-card number as entered: blanks are removed, then the length
// (15 or 18), the region code, and for 18 characters the birth date and the check character
// (GB 11643). The empty text when the number is valid, else the message to show. Any thread; the
// number is never logged.
std::string validateIDCardNumber(const std::string& number);
