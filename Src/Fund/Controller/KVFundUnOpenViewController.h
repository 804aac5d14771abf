#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

class FundHomeDTO;
class FundUnOpenView;
class KVFundHomeViewController;

// A company's fund not yet held, below the fund home's company bar: its yields, transfer-in (which
// opens the account first) and its agreement.
class KVFundUnOpenViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVFundUnOpenViewController";
    static std::shared_ptr<KVFundUnOpenViewController> create();

    const std::shared_ptr<FundHomeDTO>& homeDTO() const { return homeDTO_; }
    void setHomeDTO(const std::shared_ptr<FundHomeDTO>& record);
    void undateFundUnOpen(const std::string& benefit, const std::string& millionBenefit);
    void setOwner(std::weak_ptr<KVFundHomeViewController> owner) { owner_ = std::move(owner); }
    const std::shared_ptr<FundUnOpenView>& fundUnOpenView();
    void buttonTouched(int tag);

protected:
    KVFundUnOpenViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<FundUnOpenView> fundUnOpenView_;
    std::shared_ptr<FundHomeDTO> homeDTO_;
    std::weak_ptr<KVFundHomeViewController> owner_;
};
