#include "Src/LoginAndUserInfo/Util/PasswordChangeInput.h"

#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"

using platform::Text;

namespace PasswordChangeInput {

bool acceptsEdit(std::string_view text, platform::Range range, std::string_view replacement, bool existing)
{
    if (Text::length(text) - range.length + Text::length(replacement) > kMaximumLength)
        return false;
    if (existing && !replacement.empty() && replacement != " "
        && !PasswordVerifyUtil::isPasswordEdit(replacement))
        return false;
    return true;
}

bool canSubmit(std::string_view oldPassword, std::string_view newPassword)
{
    return Text::length(oldPassword) >= kMinimumLength && Text::length(newPassword) >= kMinimumLength;
}

} // namespace PasswordChangeInput
