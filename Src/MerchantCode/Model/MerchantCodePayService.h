#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

class QRCodeUserDTO;

// Creates the merchant order of a scanned merchant code for the amount the user typed (the record's
// `goodsAmount`, in fen): the payer, the payer's name and the merchant always, the shop, goods, amount,
// remark and receiving code when set, as the encrypted "k=v" text. A value holding "&" or "=" would
// change the text's fields, so such a record is refused before anything is sent. Main thread.
class MerchantCodePayService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::optional<std::string>& code, const std::string& message)>;

    static constexpr const char* kPath = "receivablesCode/createReceivablesCodeOrder.do";
    static constexpr const char* kUnsafeValue = "商户信息有误，请重新扫描";

    MerchantCodePayService() = delete;
    static void merchantCodeCreateOrderRequestWithSuccess(
        const QRCodeUserDTO& record, Success success, Failure failure);
    // The fields of the order's text, in their order; nothing when a value would break the text.
    static std::optional<platform::Value> orderFields(const QRCodeUserDTO& record);
};
