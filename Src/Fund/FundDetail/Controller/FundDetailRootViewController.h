#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class FundDetailViewController;
namespace platform::ui {
class SegmentedControl;
}

// "明细": the fund account's entries under the tabs "收益", "转入", "转出" and, while the fund has a
// frozen part, "冻结". Each tab is a list made on first use that loads its first page when it first
// comes into view; changing tabs swaps the lists' views and asks nothing of a list already loaded.
class FundDetailRootViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "FundDetailRootViewController";
    // 0 income, 1 transfers in, 2 transfers out, 3 frozen.
    static std::shared_ptr<FundDetailRootViewController> initWithType(int type);
    static void registerClass();

    int type() const { return type_; }
    const std::string& productId() const { return productId_; }
    void setProductId(std::string productId) { productId_ = std::move(productId); }
    bool isHasFreezeDetail() const { return isHasFreezeDetail_; }
    void setIsHasFreezeDetail(bool has) { isHasFreezeDetail_ = has; }
    const std::shared_ptr<platform::ui::SegmentedControl>& incomeSegment() const { return incomeSegment_; }
    long shownIndex() const { return shownIndex_; }
    // The list of a tab by its index, made on first use.
    std::shared_ptr<FundDetailViewController> listAt(long index);

    void segmentedControl(platform::ui::SegmentedControl& segment);

protected:
    explicit FundDetailRootViewController(int type);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void show(long index);

    int type_ = 0;
    std::string productId_;
    bool isHasFreezeDetail_ = false;
    std::shared_ptr<platform::ui::SegmentedControl> incomeSegment_;
    std::vector<std::shared_ptr<FundDetailViewController>> viewControllers_;
    std::vector<std::string> orderTypes_;
    long shownIndex_ = -1;
};
