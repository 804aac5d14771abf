/*
 * Shows one alert whose confirm title depends on the user's verification flag, and tells the
 * caller only about a confirmation.
 */
#include "Src/Neighbours/SeniorRealNameService.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

void SeniorRealNameService::analysisRiskInfo(std::function<void(bool)> block)
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // A missing user record is treated like flag 1, so it also leads to primary verification.
    const bool primaryMissing = !record || record->Export_User_IdentifyFlag() == 1;
    auto alert
        = BBAlertView::initWithTitle(std::nullopt, std::string("您的账户资金已冻结，请完成实名认证后解冻"),
            {}, std::string("取消"), std::string(primaryMissing ? "去实名" : "去高级实名"));
    alert->setConfirmBlock([block] {
        if (block)
            block(true);
    });
    alert->show();
}
