#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Fund/Model/FundHomeService.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/RealNameDelegate.h"

#include <memory>
#include <vector>

class BBAlertView;
class FundHomeDTO;
class KVFundIntoduceViewController;
class KVFundUnOpenViewController;
class KVFundViewController;
namespace platform::ui {
class SegmentedControl;
}

// "澄苑", the fund home. It signs the user in, asks for all products and shows the held pay fund (below
// a company bar), a company's fund not yet held (below the same bar) or the introduction, whose start
// button passes the activation and primary real-name gates before the transfer-in page. The bar's
// segments ask for that company's product; a return from a transfer reloads the current product.
class KVFundHomeViewController : public CommonViewController,
                                 public FundHomeServiceDelegate,
                                 public CompleteInfoDelegate,
                                 public RealNameDelegate {
public:
    static constexpr const char* kClassName = "KVFundHomeViewController";
    static constexpr const char* kReload = "重新加载";
    static std::shared_ptr<KVFundHomeViewController> create();
    static void registerClass();

    // What the home shows for an answer.
    enum class Choice { Nothing, Held, UnOpen, Introduce };
    struct Decision {
        Choice choice = Choice::Nothing;
        std::shared_ptr<FundHomeDTO> record;
        std::string guangfaBenefit;
        std::string huitianfuBenefit;
    };
    // `mayBuy`: the user is activated and has passed primary real-name verification.
    static Decision decide(const std::vector<std::shared_ptr<FundHomeDTO>>& records, bool mayBuy);

    // The transfer-out amount of a record: holding less frozen, in yuan with "%.2f".
    static std::string pocketMoney(const FundHomeDTO& record);

    bool isBackExportOrImport() const { return isBackExportOrImport_; }
    void setIsBackExportOrImport(bool back) { isBackExportOrImport_ = back; }
    bool isFirstIn() const { return isFirstIn_; }
    long currentIndex() const { return currentIndex_; }
    Choice shown() const { return shown_; }
    const std::shared_ptr<platform::ui::SegmentedControl>& fundSelectSegment();
    const std::shared_ptr<KVFundViewController>& fundOpenViewController();
    const std::shared_ptr<KVFundUnOpenViewController>& fundUnOpenViewController();
    const std::shared_ptr<KVFundIntoduceViewController>& fundIntroduceController();
    const std::shared_ptr<BBAlertView>& failureAlert() const { return failureAlert_; }

    void fundSelectSegmentChanged(platform::ui::SegmentedControl& segment);
    void goToFundConfirm();
    void gotoRealName();
    void gotoFundImport();
    void fundHelp();

    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails) override;
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

protected:
    KVFundHomeViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVFundHomeViewController> self();
    void appearSignedIn();
    void request(const std::string& productId, bool overlay);
    void setupFundOpenController(const std::shared_ptr<FundHomeDTO>& record);
    void setupFundUnOpenController(const std::shared_ptr<FundHomeDTO>& record);
    void setupFundIntroduce(const std::string& guangfa, const std::string& huitianfu);
    void placeTopView();
    platform::gfx::Rect bodyFrame();

    bool isBackExportOrImport_ = false;
    bool isFirstIn_ = true;
    long currentIndex_ = 0;
    Choice shown_ = Choice::Nothing;
    std::shared_ptr<FundHomeService> homeService_;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::SegmentedControl> fundSelectSegment_;
    std::shared_ptr<KVFundViewController> fundOpenViewController_;
    std::shared_ptr<KVFundUnOpenViewController> fundUnOpenViewController_;
    std::shared_ptr<KVFundIntoduceViewController> fundIntroduceController_;
    std::shared_ptr<BBAlertView> failureAlert_;
};
