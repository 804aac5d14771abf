#pragma once

#include "KVCommonLibs/KVFoundation/Command/Command.h"
#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// The one command that performs a remember-me login (KVPassportLoginService) with the remembered
// login name and reports the result; run it through CommandManage. A second one asked for while one
// runs is not started: its complete block gets the running command, whose result it reads. Main thread.
class AutoLoginCommand : public CommandOf<AutoLoginCommand> {
public:
    std::int64_t type() const { return type_; }
    void setType(std::int64_t type) { type_ = type; }
    bool autoLoginSuccess() const { return autoLoginSuccess_; }
    const std::optional<std::string>& errorstr() const { return errorstr_; }
    // The frozen-account information when the reply's "accountFreezeStatus" is "1", else none.
    const std::optional<platform::Value>& moreInfo() const { return moreInfo_; }

    void execute() override;

    static constexpr const char* kNoLoginNameMessage
        = "输入的用户名或密码错误,请确保使用正确的普路摩账户登录密码";

private:
    void finish(bool succeeded, std::optional<std::string> message);

    std::int64_t type_ = 0;
    bool autoLoginSuccess_ = false;
    std::optional<std::string> errorstr_;
    std::optional<platform::Value> moreInfo_;
};
