/*
 * Resolves zone names and offsets through ICU and keeps the process-wide default zone. A zone
 * holds only its identifier, which named checks and normalizes up front, so secondsFromGMT builds
 * the ICU zone again from it on each call. The default sits in an optional slot behind one mutex;
 * while the slot is empty, defaultZone gives the host zone, which system detects once.
 */
#include "Platform/Foundation/TimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {

namespace {

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::mutex& defaultMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<TimeZone>& defaultSlot()
{
    static std::optional<TimeZone> zone;
    return zone;
}

} // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier)
{
    if (identifier.empty())
        return std::nullopt;
    const auto id = icu::UnicodeString::fromUTF8(
        icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())));
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    icu::UnicodeString resolved;
    zone->getID(resolved);
    // ICU answers an unknown id with a zone of its own called "Etc/Unknown" rather than null, so
    // the id is what tells a failure.
    if (resolved == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return std::nullopt;
    // Custom offsets are kept in ICU's normal form ("GMT+08:00"), so equal zones compare equal.
    return TimeZone(toUTF8(resolved));
}

TimeZone TimeZone::forSecondsFromGMT(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    char text[16];
    // 28800 gives 480 minutes and "GMT+08:00"; -19800 gives "GMT-05:30". Seconds short of a full
    // minute are dropped.
    std::snprintf(text, sizeof text, "GMT%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    if (seconds == 0)
        return utc();
    return named(text).value_or(utc());
}

TimeZone TimeZone::utc()
{
    return TimeZone("UTC");
}

TimeZone TimeZone::system()
{
    // Detected on the first call and kept, so a later change of the host's zone is not seen.
    static const TimeZone host = [] {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString id;
        if (zone)
            zone->getID(id);
        auto found = named(toUTF8(id));
        return found.value_or(utc());
    }();
    return host;
}

TimeZone TimeZone::defaultZone()
{
    std::lock_guard lock(defaultMutex());
    auto& slot = defaultSlot();
    return slot ? *slot : system();
}

void TimeZone::setDefault(const TimeZone& zone)
{
    std::lock_guard lock(defaultMutex());
    defaultSlot() = zone;
}

void TimeZone::resetDefault()
{
    std::lock_guard lock(defaultMutex());
    defaultSlot().reset();
}

int TimeZone::secondsFromGMT(Date date) const
{
    const auto id = icu::UnicodeString::fromUTF8(identifier_);
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes and returns milliseconds; false says the moment is in GMT, not local time.
    zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return 0;
    return (raw + dst) / 1000;
}

} // namespace platform
