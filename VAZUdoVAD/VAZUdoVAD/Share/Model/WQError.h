#pragma once

#include <optional>
#include <string>

// One failure of the component: a code and a message (the server's, or the client's own).
class WQError {
public:
    static constexpr const char* kSystemErrorCode = "SystemErrorCode";

    WQError() = default;
    WQError(std::string errorCode, std::optional<std::string> errorMsg)
        : errorCode_(std::move(errorCode))
        , errorMsg_(std::move(errorMsg))
    {
    }

    const std::string& errorCode() const { return errorCode_; }
    void setErrorCode(std::string code) { errorCode_ = std::move(code); }
    // Absent when made without a message.
    const std::optional<std::string>& errorMsg() const { return errorMsg_; }
    void setErrorMsg(std::optional<std::string> message) { errorMsg_ = std::move(message); }

private:
    std::string errorCode_;
    std::optional<std::string> errorMsg_;
};
