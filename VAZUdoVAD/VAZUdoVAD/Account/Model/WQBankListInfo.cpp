#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQBankListInfo.h"

#include "Platform/Foundation/ValueText.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

namespace {

std::optional<std::string> wqBankInfoText(const platform::Value& dictionary, const char* key)
{
    // A key the server sent as null reads as nothing; a missing one as empty.
    if (dictionary.contains(key) && dictionary[key].isNull())
        return std::nullopt;
    return platform::textOrWholeNumber(dictionary, key);
}

std::string wqBankInfoYuan(const platform::Value& fen)
{
    std::string text = fen.isString() ? fen.string()
        : fen.isNumber()              ? std::to_string(fen.integerValue())
                                      : "";
    std::string yuan = wq_formatMoneyWithAmount(std::to_string(platform::Value(text).integerValue()));
    if (yuan.size() > 3 && yuan.compare(yuan.size() - 3, 3, ".00") == 0)
        yuan.resize(yuan.size() - 3);
    return yuan;
}

} // namespace

WQBankListInfo::WQBankListInfo(const platform::Value& dictionary)
    : bankFirstLetter_(wqBankInfoText(dictionary, "bankFirstLetter"))
    , bankIconUrl_(wqBankInfoText(dictionary, "bankIconUrl"))
    , bankRescCode_(wqBankInfoText(dictionary, "bankRescCode"))
    , bankRescName_(wqBankInfoText(dictionary, "bankRescName"))
    , cardTypeCode_(wqBankInfoText(dictionary, "cardTypeCode"))
    , cardTypeName_(wqBankInfoText(dictionary, "cardTypeName"))
    , rcrCode_(wqBankInfoText(dictionary, "rcrCode"))
    , rcsCode_(wqBankInfoText(dictionary, "rcsCode"))
    , rcsStatus_(wqBankInfoText(dictionary, "rcsStatus"))
{
    if (!(dictionary["dayLimit"].isNull() && dictionary.contains("dayLimit")))
        dayLimit_ = wqBankInfoYuan(dictionary["dayLimit"]);
    if (!(dictionary["singleLimit"].isNull() && dictionary.contains("singleLimit")))
        singleLimit_ = wqBankInfoYuan(dictionary["singleLimit"]);
}

std::string WQBankListInfo::limitText() const
{
    return wq_formatTextWithSingleLimitDayLimit(
        singleLimit_ ? platform::Value(*singleLimit_) : platform::Value(),
        dayLimit_ ? platform::Value(*dayLimit_) : platform::Value());
}
