#pragma once

#include <string>
#include <string_view>

// What the validator classes share; not for other callers.
namespace kvvalidate {

// The texts "null" and "(null)", which stand for a missing value.
bool isNullLikeText(std::string_view text);
// Empty, or only blanks and tabs.
bool isBlankText(std::string_view text);
// The text with every white space and line break taken out.
std::string withoutWhitespace(std::string_view text);
// birthday + minAge years < now < birthday + maxAge years, the birthday read as "yyyy-MM-dd" at the
// start of that day in the current zone; false when it does not read as a date.
bool agePasses(std::string_view birthday, long long minAge, long long maxAge);
// Ages allowed by an insurance type: 2 to 70 for any non-zero type, 18 to 80 for type 0.
void insuranceAgeBounds(long insuranceType, long long& minAge, long long& maxAge);

inline constexpr const char* kAgeMessage = "投保人年龄不符合投保条件";
inline constexpr const char* kCertificateMessage = "证件号码输入有误，请重新输入";
inline constexpr const char* kCertificatePattern = "^(\\d{15}$|^\\d{18}$|^\\d{17}(\\d|X|x|W|w))$";
inline constexpr const char* kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z0-9.-]+";
inline constexpr const char* kPhonePattern = "1[0-9]{10}";

} // namespace kvvalidate
