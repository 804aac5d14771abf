#pragma once

#include "Platform/Foundation/Text.h"

#include <string_view>

// What the password fields of the change and reset pages (login and pay password alike) let through
// and when their confirm button may be pressed. Lengths count UTF-16 units. Stateless.
namespace PasswordChangeInput {

inline constexpr long kMaximumLength = 20;
inline constexpr long kMinimumLength = 6;

// Whether an edit of `text` (`replacement` over `range`) may stand: the text stays within 20 units,
// and a field holding an existing password (`existing`) takes only password characters
// (PasswordVerifyUtil::isPasswordEdit); a deletion and a single blank pass the filter.
bool acceptsEdit(std::string_view text, platform::Range range, std::string_view replacement, bool existing);
// The change may be sent: the old and the new password hold at least 6 units each.
bool canSubmit(std::string_view oldPassword, std::string_view newPassword);

} // namespace PasswordChangeInput
