#include "Src/CampusCard/Controller/ContainerCommonController.h"

#include "KVCommonLibs/KVFoundation/Model/KVBaseModel.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/Controller/BlanceQueryFillInCampusController.h"
#include "Src/CampusCard/Controller/CampusCardOrderListViewController.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/CampusCard/Controller/CardRechargeRecordController.h"
#include "Src/CampusCard/Controller/CardSecondRechargeController.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/Help/HelperViewController.h"

using namespace platform;

std::shared_ptr<ContainerCommonController> ContainerCommonController::create(long type)
{
    return std::shared_ptr<ContainerCommonController>(new ContainerCommonController(type));
}

ContainerCommonController::ContainerCommonController(long type)
    : controllerType_(type)
{
}

std::shared_ptr<CardRechargeWriteViewController> ContainerCommonController::form() const
{
    return std::dynamic_pointer_cast<CardRechargeWriteViewController>(child_);
}

void ContainerCommonController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    addChildCtrl();
}

void ContainerCommonController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
    if (controllerType_ == 2)
        KVFunctionNotice::showFunctionNotice(
            sharedController(), "oneCard", [](bool) {}, [] {});
}

void ContainerCommonController::addChildCtrl()
{
    if (controllerType_ == 0) {
        displayImageGifOverFlowView(sharedController());
        if (!netService_) {
            netService_ = std::make_shared<CampusCardNetWorkService>();
            netService_->setDelegate(std::static_pointer_cast<CampusCardServiceDelegate>(self()));
        }
        const auto& user = UserCenter::defaultCenter().userInfoDTO();
        netService_->queryHistoryCardInfoWithParams(
            { { "userNo", user ? user->qavAccoutNO() : std::string() } });
        return;
    }
    setTitle(controllerType_ >= 4 ? "余额查询" : "一卡通充值");
    const auto bounds = view()->bounds();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto weakSelf = std::weak_ptr<ContainerCommonController>(self());
    auto delegate = std::weak_ptr<CampusCardBaseViewDelegate>(self());
    std::shared_ptr<CampusCardBaseViewController> page;
    switch (controllerType_) {
    case 1:
        child_ = CardRechargeWriteViewController::create();
        break;
    case 2: {
        auto list = CardRechargeRecordController::create();
        list->setItems(historyInfoList_);
        page = list;
        break;
    }
    case 3:
    case 5: {
        auto second = CardSecondRechargeController::create();
        second->setItems(historyInfoList_);
        page = second;
        break;
    }
    case 4:
        page = BlanceQueryFillInCampusController::create();
        break;
    default:
        return;
    }
    if (page) {
        page->setDelegate(delegate);
        child_ = page;
    }
    addChildViewController(child_);
    if (controllerType_ == 1) {
        // The form keeps its own frame below the navigation bar.
        child_->view()->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    } else {
        const double bottom = controllerType_ == 2 ? 50 : 15;
        child_->view()->setFrame(
            { { width / 64, 79 }, { width * 31 / 32, bounds.size.height - 15 - 64 - bottom } });
    }
    view()->addSubview(child_->view());
    child_->didMoveToParentViewController(sharedController());

    if (controllerType_ == 2) {
        const double height = width * 11 / 64;
        otherCardButton_ = ui::Button::create({ { 0, bounds.size.height - height }, { width, height } });
        otherCardButton_->setBackgroundImage(gfx::Image::imageNamed("other_card_recharge_button"));
        otherCardButton_->setAccessibilityIdentifier("campus.otherCard");
        otherCardButton_->layer().setShadowOffset({ 0, -5 });
        otherCardButton_->layer().setShadowRadius(5);
        otherCardButton_->layer().setShadowOpacity(0.6);
        otherCardButton_->layer().setShadowColor(gfx::Color::lightGrayColor());
        otherCardButton_->addAction(
            [weakSelf](ui::Control&) {
                if (auto home = weakSelf.lock())
                    home->pushNavCtrlWithControllerType(1);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(otherCardButton_);
    }
    if (controllerType_ == 1 || controllerType_ == 2) {
        menuButton_ = ui::Button::create({ { 0, 0 }, { 24, 24 } });
        menuButton_->setImage(gfx::Image::imageNamed("more_bank"));
        menuButton_->setAccessibilityIdentifier("campus.menu");
        menuButton_->addAction(
            [weakSelf](ui::Control&) {
                if (auto home = weakSelf.lock())
                    home->showMenu();
            },
            ui::ControlEventTouchUpInside);
        navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(menuButton_));
    }
}

void ContainerCommonController::netWorkCallBackWidthResult(
    bool result, const std::optional<std::string>&, const Value& responseObject, int cmdCode)
{
    if (cmdCode != CampusCardNetWorkService::kHistoryCard || controllerType_ != 0)
        return;
    removeImageGifOverFlowView(sharedController());
    // Without a usable history the user simply gets the first recharge form, without a message.
    if (result && responseObject.isArray()) {
        historyInfoList_.clear();
        for (const Value& entry : responseObject.arrayItems())
            if (entry.isDictionary())
                historyInfoList_.push_back(KVBaseModel::initWithDataDic<CampusCardUserInfoModel>(entry));
        controllerType_ = 2;
    } else {
        controllerType_ = 1;
    }
    addChildCtrl();
    if (controllerType_ == 2 && view()->window())
        KVFunctionNotice::showFunctionNotice(
            sharedController(), "oneCard", [](bool) {}, [] {});
}

void ContainerCommonController::pushNavCtrlWithControllerType(long type)
{
    pushNavCtrlWithControllerType(type, {});
}

void ContainerCommonController::pushNavCtrlWithControllerType(
    long type, const std::vector<std::shared_ptr<CampusCardUserInfoModel>>& data)
{
    auto page = create(type);
    page->setHistoryInfoList(data);
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void ContainerCommonController::showMenu()
{
    menu_ = ui::ActionSheet::create("", std::static_pointer_cast<ui::ActionSheetDelegate>(self()),
        std::string("取消"), std::nullopt, { "一卡通余额查询", "充值记录", "常见问题" });
    menu_->showInView(view());
}

void ContainerCommonController::clickedButtonAtIndex(ui::ActionSheet&, long buttonIndex)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    switch (buttonIndex) {
    case 0:
        pushNavCtrlWithControllerType(4);
        break;
    case 1:
        navigation->pushViewController(CampusCardOrderListViewController::create(), true);
        break;
    case 2: {
        auto helper = HelperViewController::create();
        helper->setDocumentType(3);
        helper->setTitle("生活服务应用问题");
        navigation->pushViewController(helper, true);
        break;
    }
    default:
        break;
    }
}
