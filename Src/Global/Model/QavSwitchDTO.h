#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>

class AppVersionDto;
class AppsSwitch;
class NoticeDto;

// The server switch list of the launch: the version record, the notice and one on/off record per
// feature module, each under its key of the reply's "data". A module without a record reads as on.
class QavSwitchDTO : public CommonDTO {
public:
    QavSwitchDTO();
    ~QavSwitchDTO() override;

    // Walks every key of "data": values that are not dictionaries and keys of no record are skipped.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    static std::shared_ptr<QavSwitchDTO> initWithDic(const platform::Value& data);

    // The module record stored under the reply key, or none.
    std::shared_ptr<AppsSwitch> switchForKey(const std::string& key) const;
    // The reply key's record sets the member of that key; false for a key of no module record.
    bool setSwitchForKey(const std::string& key, std::shared_ptr<AppsSwitch> entry);

    const std::shared_ptr<AppVersionDto>& appVersionDto() const { return appVersionDto_; }
    void setAppVersionDto(std::shared_ptr<AppVersionDto> value) { appVersionDto_ = std::move(value); }
    const std::shared_ptr<NoticeDto>& noticeDto() const { return noticeDto_; }
    void setNoticeDto(std::shared_ptr<NoticeDto> value) { noticeDto_ = std::move(value); }

    const std::shared_ptr<AppsSwitch>& realNameVerifyDto() const { return realNameVerifyDto_; }
    void setRealNameVerifyDto(std::shared_ptr<AppsSwitch> value) { realNameVerifyDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& paySDKDto() const { return paySDKDto_; }
    void setPaySDKDto(std::shared_ptr<AppsSwitch> value) { paySDKDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& fundManagerDto() const { return fundManagerDto_; }
    void setFundManagerDto(std::shared_ptr<AppsSwitch> value) { fundManagerDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& phoneChargeDto() const { return phoneChargeDto_; }
    void setPhoneChargeDto(std::shared_ptr<AppsSwitch> value) { phoneChargeDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& waterDto() const { return waterDto_; }
    void setWaterDto(std::shared_ptr<AppsSwitch> value) { waterDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& elcDto() const { return elcDto_; }
    void setElcDto(std::shared_ptr<AppsSwitch> value) { elcDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& gasDto() const { return gasDto_; }
    void setGasDto(std::shared_ptr<AppsSwitch> value) { gasDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& telDto() const { return telDto_; }
    void setTelDto(std::shared_ptr<AppsSwitch> value) { telDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& wideBandDto() const { return wideBandDto_; }
    void setWideBandDto(std::shared_ptr<AppsSwitch> value) { wideBandDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& commuDto() const { return commuDto_; }
    void setCommuDto(std::shared_ptr<AppsSwitch> value) { commuDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& cloudTokenDto() const { return cloudTokenDto_; }
    void setCloudTokenDto(std::shared_ptr<AppsSwitch> value) { cloudTokenDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& transferDto() const { return transferDto_; }
    void setTransferDto(std::shared_ptr<AppsSwitch> value) { transferDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& creditcardDto() const { return creditcardDto_; }
    void setCreditcardDto(std::shared_ptr<AppsSwitch> value) { creditcardDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& oneCardDto() const { return oneCardDto_; }
    void setOneCardDto(std::shared_ptr<AppsSwitch> value) { oneCardDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& bsInsuranceDto() const { return bsInsuranceDto_; }
    void setBsInsuranceDto(std::shared_ptr<AppsSwitch> value) { bsInsuranceDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& findLoginPwdDto() const { return findLoginPwdDto_; }
    void setFindLoginPwdDto(std::shared_ptr<AppsSwitch> value) { findLoginPwdDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& changeCreditPayDto() const { return changeCreditPayDto_; }
    void setChangeCreditPayDto(std::shared_ptr<AppsSwitch> value) { changeCreditPayDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& crowdfundingDto() const { return crowdfundingDto_; }
    void setCrowdfundingDto(std::shared_ptr<AppsSwitch> value) { crowdfundingDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& insuranceDto() const { return insuranceDto_; }
    void setInsuranceDto(std::shared_ptr<AppsSwitch> value) { insuranceDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& ebookDto() const { return ebookDto_; }
    void setEbookDto(std::shared_ptr<AppsSwitch> value) { ebookDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& cityCardDto() const { return cityCardDto_; }
    void setCityCardDto(std::shared_ptr<AppsSwitch> value) { cityCardDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& prepaidcardDto() const { return prepaidcardDto_; }
    void setPrepaidcardDto(std::shared_ptr<AppsSwitch> value) { prepaidcardDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& stockDto() const { return stockDto_; }
    void setStockDto(std::shared_ptr<AppsSwitch> value) { stockDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& qheDto() const { return qheDto_; }
    void setQheDto(std::shared_ptr<AppsSwitch> value) { qheDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& unfreezeDto() const { return unfreezeDto_; }
    void setUnfreezeDto(std::shared_ptr<AppsSwitch> value) { unfreezeDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& modyfyTelDto() const { return modyfyTelDto_; }
    void setModyfyTelDto(std::shared_ptr<AppsSwitch> value) { modyfyTelDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& headImgSetDto() const { return headImgSetDto_; }
    void setHeadImgSetDto(std::shared_ptr<AppsSwitch> value) { headImgSetDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& recommendDto() const { return recommendDto_; }
    void setRecommendDto(std::shared_ptr<AppsSwitch> value) { recommendDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& htmlCacheDto() const { return htmlCacheDto_; }
    void setHtmlCacheDto(std::shared_ptr<AppsSwitch> value) { htmlCacheDto_ = std::move(value); }
    const std::shared_ptr<AppsSwitch>& takeCashIncreaseDto() const { return takeCashIncreaseDto_; }
    void setTakeCashIncreaseDto(std::shared_ptr<AppsSwitch> value)
    {
        takeCashIncreaseDto_ = std::move(value);
    }

private:
    std::shared_ptr<AppsSwitch>* memberForKey(const std::string& key);

    std::shared_ptr<AppVersionDto> appVersionDto_;
    std::shared_ptr<NoticeDto> noticeDto_;
    std::shared_ptr<AppsSwitch> realNameVerifyDto_;
    std::shared_ptr<AppsSwitch> paySDKDto_;
    std::shared_ptr<AppsSwitch> fundManagerDto_;
    std::shared_ptr<AppsSwitch> phoneChargeDto_;
    std::shared_ptr<AppsSwitch> waterDto_;
    std::shared_ptr<AppsSwitch> elcDto_;
    std::shared_ptr<AppsSwitch> gasDto_;
    std::shared_ptr<AppsSwitch> telDto_;
    std::shared_ptr<AppsSwitch> wideBandDto_;
    std::shared_ptr<AppsSwitch> commuDto_;
    std::shared_ptr<AppsSwitch> cloudTokenDto_;
    std::shared_ptr<AppsSwitch> transferDto_;
    std::shared_ptr<AppsSwitch> creditcardDto_;
    std::shared_ptr<AppsSwitch> oneCardDto_;
    std::shared_ptr<AppsSwitch> bsInsuranceDto_;
    std::shared_ptr<AppsSwitch> findLoginPwdDto_;
    std::shared_ptr<AppsSwitch> changeCreditPayDto_;
    std::shared_ptr<AppsSwitch> crowdfundingDto_;
    std::shared_ptr<AppsSwitch> insuranceDto_;
    std::shared_ptr<AppsSwitch> ebookDto_;
    std::shared_ptr<AppsSwitch> cityCardDto_;
    std::shared_ptr<AppsSwitch> prepaidcardDto_;
    std::shared_ptr<AppsSwitch> stockDto_;
    std::shared_ptr<AppsSwitch> qheDto_;
    std::shared_ptr<AppsSwitch> unfreezeDto_;
    std::shared_ptr<AppsSwitch> modyfyTelDto_;
    std::shared_ptr<AppsSwitch> headImgSetDto_;
    std::shared_ptr<AppsSwitch> recommendDto_;
    std::shared_ptr<AppsSwitch> htmlCacheDto_;
    std::shared_ptr<AppsSwitch> takeCashIncreaseDto_;
};
