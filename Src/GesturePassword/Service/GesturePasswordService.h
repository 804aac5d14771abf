#pragma once

#include <functional>
#include <memory>
#include <string>

// The login-password check of the signed-in wallet account: a GET of "login_password_validate" with
// the RSA-sealed "userNo=…&loginPwd=…" on the back end's HTTPS base. Success only when "success" is
// "true" and "loginStat" and "userStat" are "1". Neither the address nor `data` is logged; the typed
// password is not kept. The caller keeps the service alive until a block has run.
class GesturePasswordService : public std::enable_shared_from_this<GesturePasswordService> {
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const std::string& message)>;

    static std::shared_ptr<GesturePasswordService> create();
    void beginSendGesturePasswordRequestWithPassword(
        const std::string& password, Success success, Failure failure);

    static std::string validateURL();
    static constexpr const char* kPath = "/ridozaze/validate/loginPasswordValidate.do";
    static constexpr const char* kService = "login_password_validate";
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";

private:
    GesturePasswordService() = default;
};
