#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/ActionSheet.h"
#include "Src/CampusCard/CampusCardServices.h"
#include "Src/CampusCard/Controller/CampusCardBaseViewDelegate.h"

#include <memory>
#include <vector>

class CampusCardUserInfoModel;
class CardRechargeWriteViewController;

namespace platform::ui {
class Button;
}

// The campus card home and the frame of every further campus card screen, its content one child page
// chosen by the type: 0 a fresh home that asks for the cards recharged before and becomes 1 (the first
// recharge form) or 2 (the card account list) in place; 3 the second recharge of one card; 4 the
// balance query; 5 the balance result. Types 1 and 2 carry the menu (balance query, recharge records,
// questions); type 2 the button for another card and the "oneCard" notice.
class ContainerCommonController : public CommonViewController,
                                  public CampusCardBaseViewDelegate,
                                  public CampusCardServiceDelegate,
                                  public platform::ui::ActionSheetDelegate {
public:
    static constexpr const char* kClassName = "ContainerCommonController";
    static constexpr const char* kPageName = "校园一卡通-首页-校园一卡通首页";
    static std::shared_ptr<ContainerCommonController> create(long type = 0);

    long controllerType() const { return controllerType_; }
    long type() const { return controllerType_; }
    const std::vector<std::shared_ptr<CampusCardUserInfoModel>>& historyInfoList() const
    {
        return historyInfoList_;
    }
    void setHistoryInfoList(std::vector<std::shared_ptr<CampusCardUserInfoModel>> list)
    {
        historyInfoList_ = std::move(list);
    }
    // The child page of the current type (none for type 0 until the history answer).
    const std::shared_ptr<platform::ui::ViewController>& childPage() const { return child_; }
    // The first recharge form while it is the child.
    std::shared_ptr<CardRechargeWriteViewController> form() const;
    const std::shared_ptr<platform::ui::Button>& menuButton() const { return menuButton_; }
    const std::shared_ptr<platform::ui::Button>& otherCardButton() const { return otherCardButton_; }
    void showMenu();

    void pushNavCtrlWithControllerType(long type) override;
    void pushNavCtrlWithControllerType(
        long type, const std::vector<std::shared_ptr<CampusCardUserInfoModel>>& data) override;
    void netWorkCallBackWidthResult(bool result, const std::optional<std::string>& errorMsg,
        const platform::Value& responseObject, int cmdCode) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

protected:
    explicit ContainerCommonController(long type);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void addChildCtrl();
    std::shared_ptr<ContainerCommonController> self()
    {
        return std::static_pointer_cast<ContainerCommonController>(sharedController());
    }

    long controllerType_;
    std::vector<std::shared_ptr<CampusCardUserInfoModel>> historyInfoList_;
    std::shared_ptr<CampusCardNetWorkService> netService_;
    std::shared_ptr<platform::ui::ViewController> child_;
    std::shared_ptr<platform::ui::Button> menuButton_;
    std::shared_ptr<platform::ui::Button> otherCardButton_;
    std::shared_ptr<platform::ui::ActionSheet> menu_;
};
