#pragma once

#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LifePayServiceDTO;
class WaterElectricityGasService;

// One group of the city list: its letter ("热门" for the hot group) and its cities.
struct PayCitysDTO {
    struct City {
        std::string cityCode;
        std::string cityName;
    };
    std::string firstLetter;
    std::vector<City> citys;
};

class WaterElectricityGasServiceDelegate {
public:
    virtual ~WaterElectricityGasServiceDelegate() = default;
    virtual void getRegionInfoCompleteWithService(
        WaterElectricityGasService&, bool, const std::optional<std::string>&)
    {
    }
    virtual void getCompanyListCompleteWithService(
        WaterElectricityGasService&, bool, const std::optional<std::string>&)
    {
    }
    virtual void getFeeModeCompleteWithService(
        WaterElectricityGasService&, bool, const std::optional<std::string>&)
    {
    }
    virtual void getAccountInfoCompleteWithService(
        WaterElectricityGasService&, bool, const std::optional<std::string>&)
    {
    }
    // The order made and paid through the finance operation: (YES, none, the order string), (NO, none,
    // none) for a refusal, (NO, the client's message, none) when the request failed.
    virtual void getPaySdkInfoCompleteWithRequest(
        bool, const std::optional<std::string>&, const std::optional<std::string>&)
    {
    }
};

// The utility pages' one way to the back end's bill operations: JSON members (partner "PLM_IOS" among
// them) encrypted and escaped into `data`, GET with `service` and `data` only, success on
// `responseCode` "0000". Each operation writes the reply into the working record it is given.
class WaterElectricityGasService : public std::enable_shared_from_this<WaterElectricityGasService> {
public:
    static constexpr const char* kPartner = "PLM_IOS";
    static constexpr const char* kProductCode = "031005";
    static constexpr const char* kNoBillKey = "Account information does not exist";

    static std::shared_ptr<WaterElectricityGasService> create();

    std::weak_ptr<WaterElectricityGasServiceDelegate> delegate;
    const std::vector<PayCitysDTO>& regionList() const { return regionList_; }
    const std::vector<std::shared_ptr<LifePayServiceDTO>>& companyList() const { return companyList_; }
    const std::shared_ptr<LifePayServiceDTO>& payServiceDTO();
    bool requestFail() const { return requestFail_; }
    const std::string& errorMsg() const { return errorMsg_; }
    const std::string& payBalance() const { return payBalance_; }

    // Fills the stored set of known cities (six lists, one per bill type) when it is empty.
    void fetchAllCityInBackground();
    void beginGetRegionInfo(const std::shared_ptr<LifePayServiceDTO>& record);
    void beginGetCompanyList(const std::shared_ptr<LifePayServiceDTO>& record);
    void beginGetFeeMode(const std::shared_ptr<LifePayServiceDTO>& record);
    void beginGetAccountInfo(const std::shared_ptr<LifePayServiceDTO>& record);

    // Creates the order of a queried bill through "finance/createOrder.do" ("key=value" members); the
    // record is read as it is and does not become `payServiceDTO`.
    void beginPaySdkInfo(const std::shared_ptr<LifePayServiceDTO>& record);
    // Creates the order of a queried bill: (YES, the order string) or (NO, the message).
    using OrderResult = std::function<void(bool result, const std::string& text)>;
    static void lifePayCreateOrder(const std::shared_ptr<LifePayServiceDTO>& record, OrderResult result);
    // The amount of an order: the typed amount in mode "5" (when the bill has an amount), else the bill's.
    static std::string chargeAmountOf(const LifePayServiceDTO& record);
    // The stored cities merged with a city-list reply's groups, one per code.
    static platform::ValueSet mergedCitySet(
        const std::optional<platform::Value>& stored, const platform::Value& groups);

private:
    WaterElectricityGasService() = default;
    void beginRequest();
    // The bill queries' common course: the record becomes the working one, the reply goes to `answered`
    // with the service, and a failed request reports NO with its message to the delegate's `completion`.
    using Completion = void (WaterElectricityGasServiceDelegate::*)(
        WaterElectricityGasService&, bool, const std::optional<std::string>&);
    using Answer = std::function<void(WaterElectricityGasService& self, const platform::Value& reply)>;
    void beginRecordQuery(const std::shared_ptr<LifePayServiceDTO>& record, const std::string& service,
        const platform::Value& members, Completion completion, Answer answered);
    // A refused query: failed, with the reply's message (and its code under `codeKey`, when given).
    void noteRefusal(const platform::Value& reply, const char* codeKey);

    std::vector<PayCitysDTO> regionList_;
    std::vector<std::shared_ptr<LifePayServiceDTO>> companyList_;
    std::shared_ptr<LifePayServiceDTO> payServiceDTO_;
    bool requestFail_ = false;
    std::string errorMsg_;
    std::string errorCode_;
    std::string payBalance_;
    std::string payAccountNum_;
};
