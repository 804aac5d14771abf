#pragma once

#include <string>

// The outcome handed to didFinishSDKPayment(): made with the "unknown" status, every success path sets
// "0000" and the pay order id of the finished order.
class KVMPayResult {
public:
    static constexpr const char* kInitialStatusCode = "0";
    static constexpr const char* kInitialStatusMessage = "未知错误。";
    static constexpr const char* kSuccessStatusCode = "0000";

    const std::string& statusCode() const { return statusCode_; }
    void setStatusCode(std::string code) { statusCode_ = std::move(code); }
    const std::string& statusMessage() const { return statusMessage_; }
    void setStatusMessage(std::string message) { statusMessage_ = std::move(message); }
    const std::string& payOrderID() const { return payOrderID_; }
    void setPayOrderID(std::string id) { payOrderID_ = std::move(id); }

private:
    std::string statusCode_ = kInitialStatusCode;
    std::string statusMessage_ = kInitialStatusMessage;
    std::string payOrderID_;
};
