#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// "转出": the outcome of a transfer-out. Type 0 a transfer to a card handed to the bank, 1 done to the
// balance, 2 (and any other) failed. No back button: "确定" returns to the fund home.
class FundRedempionOverViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "FundRedempionOverViewController";
    static std::shared_ptr<FundRedempionOverViewController> initWithFundRedempionType(int type);

    int fundRedempionType() const { return fundRedempionType_; }
    std::string redemptionMount;
    std::string bankName;
    std::string cardNo;
    std::string errorMessage;
    std::string withdrawDes;

    // The title and detail lines the page shows for its type.
    static std::pair<std::string, std::string> texts(int type, const std::string& redemptionMount,
        const std::string& cardNo, const std::string& bankName, const std::string& withdrawDes,
        const std::string& errorMessage);
    void buttonPressed();

protected:
    explicit FundRedempionOverViewController(int type);
    void viewDidLoad() override;

private:
    int fundRedempionType_ = 0;
};
