#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}
struct FundRedemptionDTO;

class FundRedempionServiceDelegate {
public:
    virtual ~FundRedempionServiceDelegate() = default;
    virtual void getFundRedempionCompletionWithRequest(
        bool result, const std::optional<std::string>& errorMsg, const std::string& returnCode)
        = 0;
};

// The redemption ("fundService/buyoutWithdraw.do", GET with only `service` "buyoutWithdraw" and the
// PBE `data`). The pay password travels as its lower-case MD5 in `msg`; the form's password is cleared
// as soon as the request is built, and neither the address nor the plain text is logged.
class FundRedempionService : public std::enable_shared_from_this<FundRedempionService> {
public:
    static std::shared_ptr<FundRedempionService> create() { return std::make_shared<FundRedempionService>(); }
    void setDelegate(std::weak_ptr<FundRedempionServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginGetFundRedempionRequest(FundRedemptionDTO& form);
    // The business fields of a form in their order (the session's account and login name, the password's
    // digest, the device id).
    static platform::Value businessFields(
        const FundRedemptionDTO& form, const std::string& accountNo, const std::string& userName);
    static std::optional<std::string> queryStringFromDictionary(const platform::Value& fields);
    void getFeeInfoCompletion(const platform::Value& reply, const std::string& isSuccess);
    void getFundRedempionOk(
        bool ok, const std::string& returnCode, const std::optional<std::string>& errorMsg);

private:
    std::weak_ptr<FundRedempionServiceDelegate> delegate_;
};
