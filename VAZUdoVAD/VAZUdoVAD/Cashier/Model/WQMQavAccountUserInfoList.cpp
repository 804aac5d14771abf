/*
 * Reads the wallet account from a JSON object and writes part of it back. Texts stay optional, so
 * an unset one is left out on output, whereas the two flags written are plain booleans and appear
 * even when the input never had them.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

#include <cstdlib>

using platform::Value;

WQMQavAccountUserInfoList::WQMQavAccountUserInfoList(const Value& dictionary)
{
    accountNo_ = wqReadText(dictionary["accountNo"]);
    authFlag_ = wqReadText(dictionary["authFlag"]);
    custNo_ = wqReadText(dictionary["custNo"]);
    isActivate_ = wqReadFlag(dictionary["isActivate"]);
    isFirstLogin_ = wqReadFlag(dictionary["isFirstLogin"]);
    isFrozen_ = wqReadText(dictionary["isFrozen"]);
    memberId_ = wqReadText(dictionary["memberId"]);
    nickName_ = wqReadText(dictionary["nickName"]);
    userName_ = wqReadText(dictionary["userName"]);
    // The integer the text begins with ("3", " 2x"); a JSON number is not read.
    const Value& alias = dictionary["aliasType"];
    // A text with no leading number, such as "abc", gives 0, which is also the value kept when
    // this branch is skipped.
    if (alias.isString() && !alias.string().empty())
        aliasType_ = static_cast<int>(std::strtol(alias.string().c_str(), nullptr, 10));
    isBindPhone_ = wqReadFlag(dictionary["isBindPhone"]);
}

// "aliasType" and "isBindPhone" are not written, so a record rebuilt from this output has their
// defaults.
Value WQMQavAccountUserInfoList::toDictionary() const
{
    Value out = Value::dictionary();
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    put("accountNo", accountNo_);
    put("authFlag", authFlag_);
    put("custNo", custNo_);
    out.set("isActivate", isActivate_);
    out.set("isFirstLogin", isFirstLogin_);
    put("isFrozen", isFrozen_);
    put("memberId", memberId_);
    put("nickName", nickName_);
    put("userName", userName_);
    return out;
}
