#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Fund/FundDetail/Model/FundChangeService.h"

#include <memory>

class FundHomeDTO;
class FundOpenView;
class KVFundHomeViewController;
class KVRefreshUserInfoService;
class BBAlertView;
namespace platform::ui {
class Button;
class GestureRecognizer;
} // namespace platform::ui

// The held fund below the fund home's company bar: its figures, the transfers in and out, the details
// and yields, the agreements and the pay-fund switch, which makes this fund or the other company's the
// one wallet payments draw on. All pushes go through the fund home's navigation controller.
class KVFundViewController : public CommonViewController, public FundChangeDelegate {
public:
    static constexpr const char* kClassName = "KVFundViewController";
    static constexpr const char* kReminder = "您可以选择一支澄苑基金作为支付基金，用于普路摩支付";
    static constexpr const char* kNoMoney = "您的澄苑中还没有钱哦！";
    static constexpr const char* kSwitched = "基金切换成功";
    static std::shared_ptr<KVFundViewController> create();

    const std::shared_ptr<FundHomeDTO>& fundHomeDTO() const { return fundHomeDTO_; }
    void setFundHomeDTO(const std::shared_ptr<FundHomeDTO>& record);
    const std::shared_ptr<FundOpenView>& fundOpenView();
    const std::shared_ptr<FundChangeService>& fundChangeService();
    bool isChengyuFund() const { return isChengyuFund_; }
    void setOwner(std::weak_ptr<KVFundHomeViewController> owner) { owner_ = std::move(owner); }
    const std::shared_ptr<BBAlertView>& lastAlert() const { return lastAlert_; }

    void buttonTouched(int tag);
    void fundInfoViewTouch(int tag);
    void getFundChangeResponce(bool result, const std::optional<std::string>& errorMsg) override;

protected:
    KVFundViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::NavigationController> ownerNavigation() const;
    void push(const std::shared_ptr<platform::ui::ViewController>& page);
    void payFundSwitch();
    void transferOut();
    void openTransferOut();
    void openDetails(int type);
    void openSevenDays(int type);
    void alert(const std::string& message);

    std::shared_ptr<FundHomeDTO> fundHomeDTO_;
    std::shared_ptr<FundOpenView> fundOpenView_;
    std::shared_ptr<FundChangeService> fundChangeService_;
    std::shared_ptr<KVRefreshUserInfoService> refreshService_;
    std::shared_ptr<BBAlertView> lastAlert_;
    std::weak_ptr<KVFundHomeViewController> owner_;
    bool isChengyuFund_ = false;
};
