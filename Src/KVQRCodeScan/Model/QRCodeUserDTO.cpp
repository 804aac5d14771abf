#include "Src/KVQRCodeScan/Model/QRCodeUserDTO.h"

using platform::Value;

namespace {

void qrdTake(const Value& dictionary, const char* key, QRCodeUserDTO::Text& field)
{
    if (!dictionary.contains(key))
        return;
    const Value& value = dictionary[key];
    if (value.isNull())
        return;
    if (value.isString()) {
        if (value.string() == "null" || value.string() == "(null)")
            return;
        field = value.string();
        return;
    }
    if (value.isNumber() || value.isBool())
        field = value.description();
}

} // namespace

void QRCodeUserDTO::encodeFromDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    qrdTake(dictionary, "accountFreezeStatus", accountFreezeStatus);
    qrdTake(dictionary, "accountNo", accountNo);
    qrdTake(dictionary, "alias", alias);
    qrdTake(dictionary, "authFlag", authFlag);
    qrdTake(dictionary, "name", name);
    qrdTake(dictionary, "userIconURL", userIconURL);
    qrdTake(dictionary, "data", data);
    qrdTake(dictionary, "payOrderId", payOrderId);
    qrdTake(dictionary, "outOrderNo", outOrderNo);
    qrdTake(dictionary, "merchantOrderId", merchantOrderId);
    qrdTake(dictionary, "merchantUserNo", merchantUserNo);
    qrdTake(dictionary, "merchantNo", merchantNo);
    qrdTake(dictionary, "merchantShopName", merchantShopName);
    qrdTake(dictionary, "goodsName", goodsName);
    qrdTake(dictionary, "goodsCode", goodsCode);
    qrdTake(dictionary, "goodsAmount", goodsAmount);
    qrdTake(dictionary, "mobileNo", mobileNo);
    qrdTake(dictionary, "codeType", codeType);
    qrdTake(dictionary, "receivablesCode", receivablesCode);
    qrdTake(dictionary, "note", note);
}
