#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Foundation/Clock.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

void AutoLoginCommand::execute()
{
    // Stamped at the start, so the keep-alive does not start another while this one runs.
    KVLoginShell::current()->setLastLoginTime(platform::Clock::current().now());
    const std::string name = Config::currentConfig().username();
    if (name.empty() || isEmptyOrWhitespace(name)
        || !KVNetworkStatusManager::sharedInstance().isReachable()) {
        finish(false, std::string(kNoLoginNameMessage));
        return;
    }
    std::weak_ptr<Command> weak = weak_from_this();
    KVPassportLoginService::beginAutoLoginWithUsername(
        name, static_cast<long>(type_),
        [weak](const platform::Value& reply) {
            auto self = std::static_pointer_cast<AutoLoginCommand>(weak.lock());
            if (!self)
                return;
            self->moreInfo_.reset();
            const auto& status = reply["accountFreezeStatus"];
            const auto& record = UserCenter::defaultCenter().userInfoDTO();
            if (status.isString() && status.string() == "1" && record)
                self->moreInfo_ = KVPassportLoginService::freezeInfo(reply, *record);
            self->finish(true, std::nullopt);
        },
        [weak](const std::string& code, const std::string& message) {
            (void)code;
            if (auto self = std::static_pointer_cast<AutoLoginCommand>(weak.lock()))
                self->finish(false, message);
        });
}

void AutoLoginCommand::finish(bool succeeded, std::optional<std::string> message)
{
    autoLoginSuccess_ = succeeded;
    errorstr_ = std::move(message);
    done();
}
