#pragma once

#include <functional>
#include <string>

// Binds the signed-in wallet account to a shopping-site account by reverse registration: GET
// "register/reverseRegister.do" with "reverse_register" and the RSA `data` of userNo, userAlias and
// isValidate (the back end's own spelling "ture"), values percent-encoded. "errorCode" "0000" is YES;
// any other reply NO with its "errorMessage" (a busy text when none); a transport failure NO with the
// client's message. Main thread.
class ReverseRegisterService {
public:
    using Result = std::function<void(bool ok, const std::string& message)>;
    void beginRequestReverseRegister(const std::string& alias, Result block);
    static std::string reverseRegisterURL();

    static constexpr const char* kBusy = "服务器忙，请稍后再试。";
};
