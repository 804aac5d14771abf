#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class BankInformationDTO;
class BankInformationBackDTO;

class CardBinServiceDelegate {
public:
    virtual ~CardBinServiceDelegate() = default;
    virtual void CardBinQueryCompleteWithResult(bool result,
        const std::shared_ptr<BankInformationDTO>& backDto, const std::optional<std::string>& message)
        = 0;
};

class BankInformationServideDelegate {
public:
    virtual ~BankInformationServideDelegate() = default;
    virtual void BankInformationWithResult(bool result,
        const std::shared_ptr<BankInformationBackDTO>& backDto, const std::optional<std::string>& message)
        = 0;
};

class PhoneConfirmServideDelegate {
public:
    virtual ~PhoneConfirmServideDelegate() = default;
    virtual void PhoneConfirmWithResult(bool result, const std::optional<std::string>& message) = 0;
};

// The three operations of "quickpayService/quickpayBankCard.do", told apart by `service`: the card-BIN
// check, the signing SMS and the signing submit. Each sends a compact JSON text sealed with the
// session key, by GET, and answers its weak delegate once.
namespace QuickPayBankCard {
inline constexpr const char* kPath = "quickpayService/quickpayBankCard.do";
inline constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";
platform::Value cardBinJSON(const std::string& cardNo);
platform::Value signSendJSON(const BankInformationDTO& card);
platform::Value signSubmitJSON(const BankInformationBackDTO& reply);
} // namespace QuickPayBankCard

class CardBinService {
public:
    std::weak_ptr<CardBinServiceDelegate> delegate;
    void beginSendBankCardBinRequestWithBankCardNum(const std::string& cardNo);
};

class BankInformationService {
public:
    std::weak_ptr<BankInformationServideDelegate> delegate;
    void beginSendBankInformationDTORequestWithDto(const BankInformationDTO& card);
};

class PhoneConfirmServide {
public:
    std::weak_ptr<PhoneConfirmServideDelegate> delegate;
    void beginSendPhoneConfirmRequestWithDto(const BankInformationBackDTO& reply);
};
