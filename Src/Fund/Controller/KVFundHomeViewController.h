#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Fund/Model/FundHomeService.h"

#include <memory>
#include <vector>

class FundHomeDTO;

// "澄苑", the fund home (its least form): one row per product of the fund home query with the holding,
// "转入" (to buy: an open account's fund directly, else choosing the company first) and, for an open
// account, "转出" with the holding less its frozen part. It signs the user in first and reads the
// products each time it appears.
class KVFundHomeViewController : public CommonViewController, public FundHomeServiceDelegate {
public:
    static constexpr const char* kClassName = "KVFundHomeViewController";
    static std::shared_ptr<KVFundHomeViewController> create();
    static void registerClass();

    // The transfer-out amount of a record: holding less frozen, in yuan with "%.2f".
    static std::string pocketMoney(const FundHomeDTO& record);
    const std::vector<std::shared_ptr<FundHomeDTO>>& products() const { return products_; }
    bool isBackExportOrImport() const { return isBackExportOrImport_; }
    void setIsBackExportOrImport(bool back) { isBackExportOrImport_ = back; }

    void beginGetFundHomeRequest();
    void transferIn(const std::shared_ptr<FundHomeDTO>& record);
    void transferOut(const std::shared_ptr<FundHomeDTO>& record);

    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails) override;

protected:
    KVFundHomeViewController();
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVFundHomeViewController> self();
    void showProducts();

    bool isBackExportOrImport_ = false;
    std::shared_ptr<FundHomeService> fundHomeService_;
    std::vector<std::shared_ptr<FundHomeDTO>> products_;
    std::shared_ptr<platform::ui::View> content_;
};
