#include "Src/Global/Model/QavSwitchDTO.h"

#include "Platform/Foundation/Logger.h"
#include "Src/Global/Model/AppVersionDto.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/NoticeDto.h"

QavSwitchDTO::QavSwitchDTO() = default;
QavSwitchDTO::~QavSwitchDTO() = default;

std::shared_ptr<AppsSwitch>* QavSwitchDTO::memberForKey(const std::string& key)
{
    if (key == "realNameVerify")
        return &realNameVerifyDto_;
    if (key == "paySDK")
        return &paySDKDto_;
    if (key == "fundManager")
        return &fundManagerDto_;
    if (key == "phoneCharge")
        return &phoneChargeDto_;
    if (key == "water")
        return &waterDto_;
    if (key == "elc")
        return &elcDto_;
    if (key == "gas")
        return &gasDto_;
    if (key == "tel")
        return &telDto_;
    if (key == "wideBand")
        return &wideBandDto_;
    if (key == "commu")
        return &commuDto_;
    if (key == "cloudToken")
        return &cloudTokenDto_;
    if (key == "transfer")
        return &transferDto_;
    if (key == "repayment_creditcard")
        return &creditcardDto_;
    if (key == "oneCard")
        return &oneCardDto_;
    if (key == "bsInsurance")
        return &bsInsuranceDto_;
    if (key == "findLoginPwd")
        return &findLoginPwdDto_;
    if (key == "changeCreditPay")
        return &changeCreditPayDto_;
    if (key == "crowdfunding")
        return &crowdfundingDto_;
    if (key == "insurance")
        return &insuranceDto_;
    if (key == "eBook")
        return &ebookDto_;
    if (key == "cityCard")
        return &cityCardDto_;
    if (key == "prepaidcard")
        return &prepaidcardDto_;
    if (key == "stock")
        return &stockDto_;
    if (key == "qhe")
        return &qheDto_;
    if (key == "unfreeze")
        return &unfreezeDto_;
    if (key == "ModifyTel")
        return &modyfyTelDto_;
    if (key == "headImgSet")
        return &headImgSetDto_;
    if (key == "recommend")
        return &recommendDto_;
    if (key == "htmlCache")
        return &htmlCacheDto_;
    if (key == "user_level_ope")
        return &takeCashIncreaseDto_;
    return nullptr;
}

std::shared_ptr<AppsSwitch> QavSwitchDTO::switchForKey(const std::string& key) const
{
    auto* member = const_cast<QavSwitchDTO*>(this)->memberForKey(key);
    return member ? *member : nullptr;
}

bool QavSwitchDTO::setSwitchForKey(const std::string& key, std::shared_ptr<AppsSwitch> entry)
{
    auto* member = memberForKey(key);
    if (!member)
        return false;
    *member = std::move(entry);
    return true;
}

void QavSwitchDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (!dictionary.isDictionary())
        return;
    for (const auto& [key, value] : dictionary.dictionaryItems()) {
        if (!value.isDictionary())
            continue;
        if (key == "updateInfo") {
            appVersionDto_ = CommonDTO::dtoFromDic<AppVersionDto>(value);
            continue;
        }
        if (key == "noticeInfo") {
            noticeDto_ = CommonDTO::dtoFromDic<NoticeDto>(value);
            continue;
        }
        auto entry = CommonDTO::dtoFromDic<AppsSwitch>(value);
        if (!setSwitchForKey(key, entry))
            continue;
        if (key == "user_level_ope")
            PLATFORM_LOG_INFO("user_level_ope moduleStatus: %s", entry->moduleStatus().c_str());
    }
}

std::shared_ptr<QavSwitchDTO> QavSwitchDTO::initWithDic(const platform::Value& data)
{
    return CommonDTO::dtoFromDic<QavSwitchDTO>(data);
}
