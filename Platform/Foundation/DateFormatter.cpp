#include "Platform/Foundation/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <mutex>

namespace platform {

namespace {

icu::UnicodeString toICU(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

// The ICU formatter for the current settings, built on first use. ICU formatters are not safe to
// share between threads, so every use holds the mutex.
struct DateFormatter::Impl {
    std::mutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> format;
    std::string zoneId;
};

DateFormatter::DateFormatter()
    : impl_(std::make_unique<Impl>())
{
}

DateFormatter::DateFormatter(std::string_view dateFormat, const Locale& locale)
    : dateFormat_(dateFormat)
    , locale_(locale)
    , impl_(std::make_unique<Impl>())
{
}

DateFormatter::DateFormatter(std::string_view dateFormat, const Locale& locale, const TimeZone& zone)
    : dateFormat_(dateFormat)
    , locale_(locale)
    , zone_(zone)
    , impl_(std::make_unique<Impl>())
{
}

DateFormatter::~DateFormatter() = default;

DateFormatter::DateFormatter(const DateFormatter& other)
    : dateFormat_(other.dateFormat_)
    , locale_(other.locale_)
    , zone_(other.zone_)
    , lenient_(other.lenient_)
    , impl_(std::make_unique<Impl>())
{
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other)
{
    if (this != &other) {
        dateFormat_ = other.dateFormat_;
        locale_ = other.locale_;
        zone_ = other.zone_;
        lenient_ = other.lenient_;
        invalidate();
    }
    return *this;
}

void DateFormatter::invalidate()
{
    std::lock_guard lock(impl_->mutex);
    impl_->format.reset();
}

void DateFormatter::setDateFormat(std::string_view dateFormat)
{
    dateFormat_ = std::string(dateFormat);
    invalidate();
}

void DateFormatter::setLocale(const Locale& locale)
{
    locale_ = locale;
    invalidate();
}

TimeZone DateFormatter::timeZone() const
{
    return zone_ ? *zone_ : TimeZone::defaultZone();
}

void DateFormatter::setTimeZone(const TimeZone& zone)
{
    zone_ = zone;
    invalidate();
}

void DateFormatter::setLenient(bool lenient)
{
    lenient_ = lenient;
    invalidate();
}

namespace {

// Builds (or reuses) the ICU formatter; the caller holds the mutex. Null when the pattern is unusable.
icu::SimpleDateFormat* prepare(std::unique_ptr<icu::SimpleDateFormat>& format, std::string& cachedZone,
    const std::string& pattern, const Locale& locale, const std::string& zoneId, bool lenient)
{
    if (format && cachedZone == zoneId)
        return format.get();
    format.reset();
    const icu::Locale icuLocale(locale.identifier().c_str());
    UErrorCode status = U_ZERO_ERROR;
    auto made = std::make_unique<icu::SimpleDateFormat>(toICU(pattern), icuLocale, status);
    if (U_FAILURE(status))
        return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toICU(zoneId)));
    auto calendar = std::make_unique<icu::GregorianCalendar>(*zone, icuLocale, status);
    if (U_FAILURE(status))
        return nullptr;
    made->adoptCalendar(calendar.release());
    made->setTimeZone(*zone);
    made->setLenient(lenient);
    format = std::move(made);
    cachedZone = zoneId;
    return format.get();
}

// Milliseconds since 1970, with the float noise of seconds * 1000 removed before cutting to whole ms.
UDate toUDate(Date date)
{
    const double micros = std::round(date.timeIntervalSince1970() * 1e6);
    return std::floor(micros / 1000.0);
}

} // namespace

std::string DateFormatter::string(Date date) const
{
    const std::string zoneId = timeZone().identifier();
    std::lock_guard lock(impl_->mutex);
    auto* format = prepare(impl_->format, impl_->zoneId, dateFormat_, locale_, zoneId, lenient_);
    if (!format)
        return {};
    icu::UnicodeString out;
    UErrorCode status = U_ZERO_ERROR;
    format->format(toUDate(date), out, nullptr, status);
    if (U_FAILURE(status))
        return {};
    std::string text;
    out.toUTF8String(text);
    return text;
}

std::optional<Date> DateFormatter::date(std::string_view text) const
{
    const std::string zoneId = timeZone().identifier();
    const auto input = toICU(text);
    std::lock_guard lock(impl_->mutex);
    auto* format = prepare(impl_->format, impl_->zoneId, dateFormat_, locale_, zoneId, lenient_);
    if (!format || input.isEmpty())
        return std::nullopt;
    icu::ParsePosition position(0);
    const UDate parsed = format->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return Date::fromTimeIntervalSince1970(parsed / 1000.0);
}

std::string DateFormatter::string(Date date, std::string_view dateFormat)
{
    return DateFormatter(dateFormat).string(date);
}

std::optional<Date> DateFormatter::date(std::string_view text, std::string_view dateFormat)
{
    return DateFormatter(dateFormat).date(text);
}

} // namespace platform
