#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/Global/Model/WithdrawCashDTO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The withdrawal limits. Texts as the back end sends them; a missing or null-like value is empty text.
class WithdrawLimitDTO : public CommonDTO {
public:
    std::string transactionLimit, withdrawCount, canWithdrawCount, oneTimeLimit, monthLimit, dayLimit;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// The fee pre-check's answer.
class WithCheckBeforeDrawCashDTO : public CommonDTO {
public:
    std::string poundageAmount, payAmount;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

using WithdrawCardList = std::vector<std::shared_ptr<WithdrawCashDTO>>;

// Every method optional; called only while the delegate exists.
class WithdrawCashServiceDelegate {
public:
    virtual ~WithdrawCashServiceDelegate() = default;
    virtual void getQueryBindCardListInfoWithRequest(
        bool, const std::optional<std::string>&, const std::optional<WithdrawCardList>&)
    {
    }
    virtual void getMobileLimitInfoWithRequest(
        bool, const std::optional<std::string>&, const std::shared_ptr<WithdrawLimitDTO>&)
    {
    }
    virtual void getQavWithdrawLimitInfoWithRequest(bool, const std::optional<std::string>&) { }
    virtual void getMobileWithdrawInfoRequest(bool, const std::optional<std::string>&,
        const std::string& errorCode, const std::string& isExistsUncheckRemainApply)
    {
        (void)errorCode;
        (void)isExistsUncheckRemainApply;
    }
    virtual void getCheckBeforeDrawWithdrawInfoRequest(
        bool, const std::shared_ptr<WithCheckBeforeDrawCashDTO>&, const std::optional<std::string>&)
    {
    }
};

// The withdrawal to a bank card: the cards, the limits, the fee pre-check and the submission with the
// pay password. The password leaves the card record as soon as the request is built, and no request
// data or address holding it is logged.
class WithdrawCashService {
public:
    static constexpr const char* kQuickPayPath = "quickpayService/quickpayBankCard.do";
    static constexpr const char* kPursePath = "purse/purseAppdataHandleCommon.do";
    static constexpr const char* kBuyoutPath = "purse/buyoutWithdraw.do";
    static constexpr const char* kPartner = "QAV_FTIS";
    static constexpr const char* kServerBusyKey = "ServerBusy";

    std::weak_ptr<WithdrawCashServiceDelegate> delegate;

    void beginGetQueryBindCardListInfoRequest();
    void beginGetCardLimitInfoRequest();
    void beginGetMobileLimitInfoRequest();
    void beginCheckBeforeDrawRequest(const WithdrawCashDTO& card);
    // Takes the password out of the card record ("00": sent as its MD5; other types as typed).
    void beginCashMobileWithdrawInfoRequest(WithdrawCashDTO& card, const std::string& passwordType);
    void beginGetQavWithdrawLimitInfoRequest(const WithdrawCashDTO& card);
    void beginMobileWithdrawInfoRequest(WithdrawCashDTO& card);

    // The JSON text of the submission's data (ten members), for the request and its tests; wipes the
    // card's password.
    static std::string submissionData(WithdrawCashDTO& card, const std::string& passwordType);
    // The application's text for "ServerBusy".
    static std::string serverBusyText();
};
