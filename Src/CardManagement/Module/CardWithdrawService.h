#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}
class WithdrawDTO;

class CardWithdrawServiceDelegate {
public:
    virtual ~CardWithdrawServiceDelegate() = default;
    virtual void checkCardBinServiceCompleteResult(
        bool result, const std::shared_ptr<WithdrawDTO>& backDTO, const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)backDTO;
        (void)errorMsg;
    }
    virtual void withdrawBindServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)errorMsg;
    }
};

// The two server steps of adding a withdrawal card: the card-BIN query ("withdraw_cardBin_query") and
// the binding to the signed-in user's wallet account ("withdraw_bankCard_bind"), "k=v" texts sealed
// with the PBE cipher. The account and the holder are always the session's; the texts take only the
// card number's digits, a bank code of letters, digits, "_" and "-", and a name without "&" or "=" (else
// the request is not sent and the failure is answered). Each request answers once to the weak delegate,
// on the main thread; nothing is kept between requests. Card numbers and names are not logged.
class CardWithdrawService {
public:
    static constexpr const char* kBinPath = "withdrawService/withdrawCardBinQuery.do";
    static constexpr const char* kBindPath = "withdrawService/withdrawBankCardBind.do";

    std::weak_ptr<CardWithdrawServiceDelegate> delegate;

    void beginCheckCardBin(const std::string& cardNo);
    void beginCommitWithdrawBindCardNO(const std::string& cardNo, const std::string& bankCode);

    // The business texts, or nothing when a value would change the pairs.
    static std::optional<std::string> binText(const std::string& accountNo, const std::string& cardNo);
    static std::optional<std::string> bindText(const std::string& cardNo, const std::string& bankCode,
        const std::string& userName, const std::string& accountNo);

    void parseBinReply(const platform::Value& reply);
    void parseBindReply(const platform::Value& reply);
    void checkCardBinServiceBackResult(bool result, const std::shared_ptr<WithdrawDTO>& backDTO,
        const std::optional<std::string>& errorCode);
    void withdrawBindServiceBackResult(bool result, const std::optional<std::string>& errorCode);
};
