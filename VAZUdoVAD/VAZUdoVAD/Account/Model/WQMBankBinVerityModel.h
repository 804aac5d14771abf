#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQPromotion;

// One input a bank needs before a card can be signed: its key ("fullName", "credentialsNo",
// "cellPhone", "expirationMonth", "CVV2", "phoneValidateCode"), its default and its rule.
class WQMBankPropertyInfoList {
public:
    WQMBankPropertyInfoList() = default;
    explicit WQMBankPropertyInfoList(const platform::Value& dictionary);

    const std::optional<std::string>& defultVale() const { return defultVale_; }
    // A JSON null becomes the empty text.
    void setDefultVale(const platform::Value& value);
    const std::optional<std::string>& elementKey() const { return elementKey_; }
    const std::optional<std::string>& elementKind() const { return elementKind_; }
    const std::optional<std::string>& validateRule() const { return validateRule_; }
    // Each of the four keys whose field is set.
    platform::Value toDictionary() const;

private:
    std::optional<std::string> defultVale_;
    std::optional<std::string> elementKey_;
    std::optional<std::string> elementKind_;
    std::optional<std::string> validateRule_;
};

// The agreement that signing the card accepts.
class WQBankDealInfo {
public:
    WQBankDealInfo() = default;
    explicit WQBankDealInfo(const platform::Value& dictionary);
    const std::optional<std::string>& dealName() const { return dealName_; }
    const std::optional<std::string>& dealURL() const { return dealURL_; }

private:
    std::optional<std::string> dealName_;
    std::optional<std::string> dealURL_;
};

// The result of a server card check, carried from the card-adding page to the signing form: the bank
// and card type, the inputs the bank needs, the card's quick-pay channel codes, the agreement and, in the
// 2.0 cashier, the discounts and final amount. The card number itself is set by the page that checked
// it. Filled once, then only read. Main thread only.
class WQMBankBinVerityModel {
public:
    WQMBankBinVerityModel() = default;
    explicit WQMBankBinVerityModel(const platform::Value& dictionary);

    const std::optional<std::string>& bankIconUrl() const { return bankIconUrl_; }
    const std::optional<std::string>& bankName() const { return bankName_; }
    const std::optional<std::string>& bankNameAbbr() const { return bankNameAbbr_; }
    // Unset when the reply had no array there.
    const std::optional<std::vector<std::shared_ptr<WQMBankPropertyInfoList>>>& bankPropertyInfoList() const
    {
        return bankPropertyInfoList_;
    }
    long long bankRescId() const { return bankRescId_; }
    const std::optional<std::string>& cardType() const { return cardType_; }
    const std::optional<std::string>& cardTypeCn() const { return cardTypeCn_; }
    bool readOnly() const { return readOnly_; }
    const std::shared_ptr<WQBankDealInfo>& dealInfo() const { return dealInfo_; }
    const std::optional<std::string>& bankCardTips() const { return bankCardTips_; }
    const std::optional<std::string>& cardTailNum() const { return cardTailNum_; }
    const std::optional<std::string>& bankCardNum() const { return bankCardNum_; }
    const std::optional<std::string>& payChannelCode() const { return payChannelCode_; }
    const std::optional<std::string>& payTypeCode() const { return payTypeCode_; }
    const std::optional<std::string>& providerCode() const { return providerCode_; }
    const std::optional<std::string>& rcsCode() const { return rcsCode_; }
    const std::shared_ptr<WQPromotion>& promotion() const { return promotion_; }
    const std::optional<std::string>& finalPayAmount() const { return finalPayAmount_; }

    // The number as sent to the check; its last four characters when it is longer than four.
    void setCardNumber(const std::string& number);
    // The texts that are set, the inputs when set, and always "bankRescId" and "readOnly".
    platform::Value toDictionary() const;

private:
    std::optional<std::string> bankIconUrl_;
    std::optional<std::string> bankName_;
    std::optional<std::string> bankNameAbbr_;
    std::optional<std::vector<std::shared_ptr<WQMBankPropertyInfoList>>> bankPropertyInfoList_;
    long long bankRescId_ = 0;
    std::optional<std::string> cardType_;
    std::optional<std::string> cardTypeCn_;
    bool readOnly_ = false;
    std::shared_ptr<WQBankDealInfo> dealInfo_;
    std::optional<std::string> bankCardTips_;
    std::optional<std::string> cardTailNum_;
    std::optional<std::string> bankCardNum_;
    std::optional<std::string> payChannelCode_;
    std::optional<std::string> payTypeCode_;
    std::optional<std::string> providerCode_;
    std::optional<std::string> rcsCode_;
    std::shared_ptr<WQPromotion> promotion_;
    std::optional<std::string> finalPayAmount_;
};
