#include "Src/LoginAndUserInfo/UserCenter.h"

#include "KVCommonLibs/KVCommon/Protocols/KVLoginProtocol.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Injection/Injector.h"
#include "Src/LoginAndUserInfo/Control/KVLoginControl.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"

namespace {

std::string userCenterText(const std::string& text)
{
    if (text == "null" || text == "(null)")
        return {};
    return text;
}

// The two injection modules of the login subsystem, registered when the program loads: the login
// control for KVLoginProtocol (a new one per request; it holds nothing) and the session for
// KVUserInfoProtocol. They live here because every user of the subsystem links this file.
const bool kLoginModulesRegistered = [] {
    platform::Injector::registerModule("KVLoginModule",
        [](platform::Injector& binder) { binder.bindClass<KVLoginProtocol, KVLoginControl>(); });
    platform::Injector::registerModule("KVUserInfoModule",
        [](platform::Injector& binder) { binder.bind<KVUserInfoProtocol>(UserCenter::sharedCenter()); });
    return true;
}();

} // namespace

UserCenter::UserCenter()
    : userInfoDTO_(std::make_shared<UserInfoDTO>())
{
    (void)kLoginModulesRegistered;
}

std::shared_ptr<UserCenter> UserCenter::sharedCenter()
{
    // Made once, thread-safely; never released.
    static std::shared_ptr<UserCenter>* instance = new std::shared_ptr<UserCenter>(new UserCenter());
    return *instance;
}

UserCenter& UserCenter::defaultCenter()
{
    return *sharedCenter();
}

void UserCenter::setUserInfoDTO(std::shared_ptr<UserInfoDTO> record)
{
    if (record == userInfoDTO_ && record)
        return;
    const bool wasLogined = isLogined_;
    isLogined_ = record != nullptr;
    if (!record)
        openAccountInfo_.reset();
    userInfoDTO_ = std::move(record);
    // What only matters while someone is signed in (the shell's keep-alive timer) sleeps meanwhile.
    if (isLogined_ != wasLogined)
        KVLoginShell::current()->loginStateChanged();
}

bool UserCenter::isFlagText(const std::string& text)
{
    return platform::Text::boolValue(text);
}

void UserCenter::changePlumoroStatus()
{
    if (!isLogined_ || !userInfoDTO_) {
        plumoroStatus_ = 0;
        return;
    }
    const auto& record = *userInfoDTO_;
    const bool phoneBound = isFlagText(record.isBindMobile());
    const bool active = isFlagText(record.qavStatuss());
    if (record.logonId().find('@') == std::string::npos) {
        plumoroStatus_ = !phoneBound ? 1 : (active ? 6 : 4);
        return;
    }
    if (!isFlagText(record.emailStatus()))
        plumoroStatus_ = 2;
    else if (!phoneBound)
        plumoroStatus_ = 3;
    else
        plumoroStatus_ = active ? 7 : 5;
}

std::int32_t UserCenter::plumoroStatus()
{
    changePlumoroStatus();
    return plumoroStatus_;
}

void UserCenter::setPlumoroStatus(std::int32_t status)
{
    if (status == plumoroStatus_)
        return;
    plumoroStatus_ = status;
    if (!userInfoDTO_)
        return;
    auto& record = *userInfoDTO_;
    switch (status) {
    case 1:
    case 4:
        record.setQavStatuss("0");
        break;
    case 2:
        record.setEmailStatus("0");
        record.setQavStatuss("0");
        break;
    case 3:
    case 5:
        record.setEmailStatus("1");
        record.setQavStatuss("0");
        break;
    case 6:
        record.setQavStatuss("1");
        break;
    case 7:
        record.setEmailStatus("1");
        record.setQavStatuss("1");
        break;
    default:
        record.setEmailStatus("0");
        record.setQavStatuss("0");
        break;
    }
}

std::string UserCenter::getLoginId()
{
    return isLogined_ && userInfoDTO_ ? userCenterText(userInfoDTO_->logonId()) : std::string();
}

std::string UserCenter::getUserName()
{
    return isLogined_ && userInfoDTO_ ? userCenterText(userInfoDTO_->userName()) : std::string();
}

std::string UserCenter::getQavAccoutNO()
{
    return isLogined_ && userInfoDTO_ ? userCenterText(userInfoDTO_->qavAccoutNO()) : std::string();
}

std::string UserCenter::getRandomString()
{
    return userCenterText(randomString_);
}

void UserCenter::reset()
{
    userInfoDTO_ = std::make_shared<UserInfoDTO>();
    plumoroStatus_ = 0;
    wherefrom_ = 0;
    randomString_.clear();
    loginErrorCode_.clear();
    orderMode_ = -1;
    uuid_.reset();
    userDiscountInfoDTO_.reset();
    openAccountInfo_.reset();
    if (isLogined_) {
        isLogined_ = false;
        KVLoginShell::current()->loginStateChanged();
    }
}
