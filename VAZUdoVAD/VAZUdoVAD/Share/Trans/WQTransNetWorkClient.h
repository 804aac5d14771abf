#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQMCashierInitModel;

// The transfer cashier's server operations, each one path through the 2.0 client's request (its
// envelope, encryption and reply checks). The three payment operations copy the reply's
// "completeUserInfoSwitch" into the order state before the caller's block runs. Blocks run on the main
// queue; no state.
class WQTransNetWorkClient {
public:
    static constexpr const char* kRenderTransCashierDeskPath = "showCashier/sdkTransShowCashier.do";
    static constexpr const char* kSendSmsPath = "sdkSendSms/sendTransSms.do";
    static constexpr const char* kSubmitPaysPath = "pays/submitTransPays.do";
    static constexpr const char* kValidateSmsAndPaysPath = "pays/validateSmsAndTransPays.do";
    static constexpr const char* kSignQuickPaysPath = "pays/signQuickTransPays.do";
    static constexpr const char* kCheckCardBinPath = "card/quickPayTransCardBin.do";
    static constexpr const char* kQueryBankListPath = "card/queryTransBankList.do";

    using Success = std::function<void(const platform::Value& reply)>;
    using ModelSuccess = std::function<void(const std::shared_ptr<WQMCashierInitModel>& model)>;
    using Failure = std::function<void(const std::string& code, const std::optional<std::string>& message)>;

    // Posts the order description (encrypted like every text request) and reads the cashier data.
    static void renderTransCashierDeskWithParameters(
        const std::string& description, ModelSuccess success, Failure failure);
    static void doTransSendSmsWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doTransSubmitPaysWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doTransValidateSmsAndPaysWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doTransSignQuickPaysWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doTransQuickPayCheckCardBinWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doTransQueryBankListWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    // "completeUserInfoSwitch" of a payment reply: a real value sets the flag; absent, null, "(null)",
    // "null" or "" keep it.
    static void updateFlagAfterTransSuccess(const platform::Value& reply);
};
