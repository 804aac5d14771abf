#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

// The identity check's reply: whether the identity is new ("3"), verified on another account ("1")
// or held by a quick-pay card ("2"), with the main account's and the card's fields. Handed on to the
// association and confirm pages.
class IdentityInformationRqestBackDTO {
public:
    static std::shared_ptr<IdentityInformationRqestBackDTO> dtoFromDic(const platform::Value& reply);
    void encodeFromDictionary(const platform::Value& reply);

    // The icon file of a bank code: the part before "Quick", kept only when it is a plain code.
    static std::string bankIconName(const std::string& bankAbbr);

    std::string businessStatus;
    std::string idNo;
    std::string userName;
    std::string bankIconURL;
    std::string idNoAuthStatus;
    std::string nameisIdentical;
    std::string mainAuthAccountNo;
    std::string mainAuthName;
    std::string mainAuthIdType;
    std::string mainAuthIdNo;
    std::string mainAuthUserAlias;
    std::string realAuthAble;
    std::string isStockAuth;
    std::string bankAbbr;
    std::string bankcardType;
    std::string bankcardNo;
    std::string bankName;
    std::string mainBindMobile;
    std::string mainAuthDate;
};
