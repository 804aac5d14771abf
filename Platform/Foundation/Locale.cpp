/*
 * Keeps the process-wide current locale behind a mutex and asks ICU for a locale's number
 * separators.
 */
#include "Platform/Foundation/Locale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <mutex>

namespace platform {

namespace {

std::mutex& currentMutex()
{
    static std::mutex mutex;
    return mutex;
}

Locale& currentSlot()
{
    // Use this object only with currentMutex() held, since setCurrent() assigns to it in place.
    static Locale locale("zh_CN");
    return locale;
}

std::string symbol(const std::string& identifier, icu::DecimalFormatSymbols::ENumberFormatSymbol which)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale::createCanonical(identifier.c_str()), status);
    // If ICU cannot supply the symbols, callers still get usable separators, "." and ",".
    if (U_FAILURE(status))
        return which == icu::DecimalFormatSymbols::kDecimalSeparatorSymbol ? "." : ",";
    std::string out;
    symbols.getSymbol(which).toUTF8String(out);
    return out;
}

} // namespace

Locale Locale::current()
{
    std::lock_guard lock(currentMutex());
    // The copy is made under the lock, so a later setCurrent() leaves it unchanged.
    return currentSlot();
}

void Locale::setCurrent(const Locale& locale)
{
    std::lock_guard lock(currentMutex());
    currentSlot() = locale;
}

std::string Locale::decimalSeparator() const
{
    return symbol(identifier_, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
}

std::string Locale::groupingSeparator() const
{
    return symbol(identifier_, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
}

} // namespace platform
