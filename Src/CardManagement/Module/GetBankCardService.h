#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}
class CardListDTO;

class GetBankCardDelegate {
public:
    virtual ~GetBankCardDelegate() = default;
    virtual void getBankCardServiceCompleteResult(
        bool result, const std::shared_ptr<CardListDTO>& backDTO, const std::optional<std::string>& errorMsg)
        = 0;
};

// Every bank card linked to the signed-in user's wallet account ("bankCardListQuery"), answered once
// per request to a weak delegate on the main thread. Stateless; a page that is gone gets nothing. The
// reply holds card numbers and names and is never written to the log.
class GetBankCardService {
public:
    static constexpr const char* kPath = "quickpayService/quickpayBankCard.do";

    std::weak_ptr<GetBankCardDelegate> delegate;

    void beginGetBankCardService();
    // The reply judged as the request does: "0000" with the card array, else the message.
    void parseReply(const platform::Value& reply);
    void getBankCardServiceBackResult(bool result, const std::shared_ptr<CardListDTO>& backDTO,
        const std::optional<std::string>& errorCode);
};
