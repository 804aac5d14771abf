#include "Src/LoginAndUserInfo/Service/KVRefreshUserInfoService.h"

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

bool refreshHas(const Value& reply, const char* key)
{
    return !reply[key].isNull();
}

} // namespace

std::shared_ptr<KVRefreshUserInfoService> KVRefreshUserInfoService::create()
{
    return std::shared_ptr<KVRefreshUserInfoService>(new KVRefreshUserInfoService());
}

std::string KVRefreshUserInfoService::userInfoURL()
{
    return KVLoginSettings::plainBackEndURL("user/qryUserInfo.do");
}

std::shared_ptr<UserInfoDTO> KVRefreshUserInfoService::parseLoginItem(const Value& reply)
{
    auto record = CommonDTO::dtoFromDic<UserInfoDTO>(reply);
    auto current = UserCenter::defaultCenter().userInfoDTO();
    if (!current || !record)
        return record;
    if (refreshHas(reply, "name"))
        current->setUserName(record->userName());
    if (refreshHas(reply, "authFlag")) {
        current->setIDIdentifyStatusFlag(record->IDIdentifyStatusFlag());
        current->setExport_User_IdentifyFlag(record->Export_User_IdentifyFlag());
    }
    if (refreshHas(reply, "accountBalance"))
        current->setPlumoraBalance(record->plumoraBalance());
    if (refreshHas(reply, "isUserInfoFull"))
        current->setQavStatuss(record->qavStatuss());
    if (refreshHas(reply, "userIconURL"))
        current->setUserImageURL(record->userImageURL());
    if (refreshHas(reply, "bindMobile"))
        current->setIsBindMobile(record->isBindMobile());
    if (refreshHas(reply, "isUserInfoFull"))
        current->setIsActive(record->isActive());
    if (refreshHas(reply, "accountFreezeStatus"))
        current->setAccountFreezeStatus(record->accountFreezeStatus());
    return record;
}

void KVRefreshUserInfoService::beginRefreshUserInfoSuccess(Success success, Failure failure)
{
    std::string accountNo;
    if (auto record = UserCenter::defaultCenter().userInfoDTO())
        accountNo = record->qavAccoutNO();
    auto data = KVPBEUtil::pbeEncodeString("userNo=" + accountNo);
    Value parameters = Value::dictionary({ { "storeId", "10052" }, { "service", "qry_user_info" },
        { "data", data && !data->empty() ? *data : std::string() } });
    KVHttpClient::sendRequest(
        userInfoURL(), "POST", parameters,
        [success, failure](const Value& reply) {
            const Value& flag = reply["is_success"];
            if (flag.isString() && flag.string() == "T") {
                success(parseLoginItem(reply));
                return;
            }
            const Value& message = reply["errorMsg"];
            failure(message.isString() ? message.string() : std::string());
        },
        [failure](long, const std::string& message) { failure(message); });
}
