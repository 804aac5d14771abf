#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CardSignRequireInfoBackDTO;

class OpenFastCheckCardNumServiceDelegate {
public:
    virtual ~OpenFastCheckCardNumServiceDelegate() = default;
    virtual void checkCardRequireInfoCompleteResult(bool result,
        const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)backDTO;
        (void)errorMsg;
    }
};

// The card-number check ("quickpayCheckCardBin") and the banks that can be signed
// ("querySignableRcsInfoList") on "quickpayService/quickpayBankCard.do". Stateless: an answer for a
// page that is gone finds no delegate and is dropped.
class OpenFastCheckCardNumService {
public:
    static constexpr const char* kPath = "quickpayService/quickpayBankCard.do";

    std::weak_ptr<OpenFastCheckCardNumServiceDelegate> delegate;

    // `businessType` "withdraw" adds `bussinessType`; "quickpay" and none send no such key.
    void beginCheckCardSignRequireInfoWithCardNO(
        const std::string& cardNo, const std::optional<std::string>& businessType);
    // The JSON object of the check, for the request and for tests.
    static platform::Value checkRequestFields(const std::string& accountNo, const std::string& cardNo,
        const std::optional<std::string>& businessType);
    void parseCardSignRequireInfo(const platform::Value& reply);

    using BankListSuccess = std::function<void(const platform::Value& reply)>;
    using BankListFailure = std::function<void(long code, const std::optional<std::string>& message)>;
    static void queryOpenFastBankCardList(bool debitOnly, BankListSuccess success, BankListFailure failure);

private:
    void cardSignRequireInfoServiceBackResult(bool result,
        const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO,
        const std::optional<std::string>& errorCode);
};
