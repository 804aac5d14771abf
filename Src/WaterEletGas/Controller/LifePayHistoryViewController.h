#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"

#include <memory>

class WaterElectricityGasService;

// The utility payments' entry: the six bill types, each opening the bill form of its type. The known
// cities are fetched once in the background when the page loads.
class LifePayHistoryViewController : public CommonViewController, public LifePayHistoryDelegate {
public:
    static constexpr const char* kTitle = "生活缴费";
    static std::shared_ptr<LifePayHistoryViewController> create();
    // "水费" … "通讯费", by bill type 0-5.
    static const char* typeTitle(int payType);
    void openPayType(int payType);
    void openHistory(long index);
    const std::vector<std::shared_ptr<LifePayHistoryDTO>>& historys() const { return historys_; }
    const std::shared_ptr<platform::ui::View>& historyArea() const { return historyArea_; }

    void getLifePayHistoryRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>& historyAccountList) override;
    void deleteLifePayHistoryRequest(
        bool answered, bool isDeleteSucess, const std::optional<std::string>& errorMsg) override;

protected:
    LifePayHistoryViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<WaterElectricityGasService> service_;
    std::shared_ptr<LifePayHistoryService> historyService_;
    std::vector<std::shared_ptr<LifePayHistoryDTO>> historys_;
    std::shared_ptr<platform::ui::View> historyArea_;
};
