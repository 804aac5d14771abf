#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

class WaterElectricityGasService;

// The utility payments' entry: the six bill types, each opening the bill form of its type. The known
// cities are fetched once in the background when the page loads.
class LifePayHistoryViewController : public CommonViewController {
public:
    static constexpr const char* kTitle = "生活缴费";
    static std::shared_ptr<LifePayHistoryViewController> create();
    // "水费" … "通讯费", by bill type 0-5.
    static const char* typeTitle(int payType);
    void openPayType(int payType);

protected:
    LifePayHistoryViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<WaterElectricityGasService> service_;
};
