/*
 * Reads the paying account's fields from one element of the reply's account list.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMQavAccountUserInfoList.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQMQavAccountUserInfoList::WQMQavAccountUserInfoList(const Value& dictionary)
{
    isActivate_ = wqReadFlag(dictionary["isActivate"]);
    userName_ = wqReadText(dictionary["userName"]);
    memberId_ = wqReadText(dictionary["memberId"]);
    const Value& alias = dictionary["aliasType"];
    // Only a non-empty string is converted, such as "2"; a number or an empty string leaves the
    // member at its initial value.
    if (alias.isString() && !alias.string().empty())
        aliasType_ = alias.intValue();
}
