#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class MyAssetDTO;

// Receives the answers of `MyAssetService`; a delegate answers only what it overrides.
class MyAssetServiceDelegate {
public:
    virtual ~MyAssetServiceDelegate() = default;
    virtual bool answersLicaiTotalAsset() const { return false; }
    virtual void getLicaiTotalAssetResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& licaiAsset)
    {
        (void)success, (void)errorMsg, (void)licaiAsset;
    }
    virtual bool answersPersonalTotalAsset() const { return false; }
    virtual void getPersonalTotalAssetResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& personalAsset)
    {
        (void)success, (void)errorMsg, (void)personalAsset;
    }
    virtual bool answersQueryVirtualCoin() const { return false; }
    virtual void getQueryVirtualCoinResponse(bool success, const std::optional<std::string>& errorMsg,
        const platform::Value& needShow, const platform::Value& advUrl)
    {
        (void)success, (void)errorMsg, (void)needShow, (void)advUrl;
    }
};

// The bill service's figures of the signed-in user under "/ridozaze/billService/": the wealth-management
// total, the total of all assets and the virtual-coin offer, GET with `service` and the PBE text of the
// "k=v" fields. The totals' records are built on a background queue; every answer reaches the weak
// delegate on the main queue.
class MyAssetService : public std::enable_shared_from_this<MyAssetService> {
public:
    static std::shared_ptr<MyAssetService> create()
    {
        return std::shared_ptr<MyAssetService>(new MyAssetService());
    }
    void setDelegate(std::weak_ptr<MyAssetServiceDelegate> delegate) { delegate_ = std::move(delegate); }

    void beginGetLicaiTotalAsset();
    void beginGetPersonalTotalAsset();
    void beginGetQueryVirtualCoin();

private:
    MyAssetService() = default;
    void getLicaiTotalAsset(
        bool success, const std::optional<std::string>& licaiAsset, const std::optional<std::string>& error);
    void getPersonalTotalAsset(
        bool success, const std::optional<std::string>& assetTotal, const std::optional<std::string>& error);
    void getVirtualCoin(bool success, const platform::Value& needShow, const platform::Value& advUrl,
        const std::optional<std::string>& error);
    // The two asset totals differ only in their operation, their trade code, the answer they give and
    // the record's figure that answer carries.
    using TotalAnswer = void (MyAssetService::*)(
        bool, const std::optional<std::string>&, const std::optional<std::string>&);
    using TotalFigure = std::optional<std::string> MyAssetDTO::*;
    void beginGetTotal(
        const char* file, const char* service, const char* tradeCode, TotalAnswer answer, TotalFigure figure);
    void parseTotal(const platform::Value& reply, TotalAnswer answer, TotalFigure figure);

    std::weak_ptr<MyAssetServiceDelegate> delegate_;
};
