#include "Src/CampusCard/Controller/CardSecondRechargeController.h"

#include "KVCommonLibs/KVFoundation/Model/KVBaseModel.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/Controller/CampusCardBalanceOrRechargeCell.h"
#include "Src/CampusCard/Controller/CampusCardBaseViewDelegate.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/CampusCard/Controller/CampusCardUserInfoView.h"
#include "Src/CampusCard/Controller/ContainerCommonController.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using namespace platform;

std::shared_ptr<CardSecondRechargeController> CardSecondRechargeController::create()
{
    return std::shared_ptr<CardSecondRechargeController>(new CardSecondRechargeController());
}

long CardSecondRechargeController::frameType()
{
    auto frame = std::dynamic_pointer_cast<ContainerCommonController>(parentViewController());
    return frame ? frame->controllerType() : 3;
}

void CardSecondRechargeController::viewDidLoad()
{
    CampusCardBaseViewController::viewDidLoad();
    tableView()->registerCellFactory(CampusCardBalanceOrRechargeCell::kIdentifier,
        [] { return CampusCardBalanceOrRechargeCell::create(); });
    setCurrentCtrl();
}

void CardSecondRechargeController::setCurrentCtrl()
{
    std::weak_ptr<CardSecondRechargeController> weak
        = std::static_pointer_cast<CardSecondRechargeController>(sharedController());
    auto button = nextStepButton();
    if (frameType() == 5) {
        isBlanseRecharge_ = false;
        isShowBlanse_ = true;
        tableViewRowHeight_ = 120;
        button->setTitle(std::string("立即充值"));
        button->setEnabled(true);
        button->addAction(
            [weak](ui::Control&) {
                auto page = weak.lock();
                auto frame = page ? page->delegate().lock() : nullptr;
                if (frame)
                    frame->pushNavCtrlWithControllerType(3, page->items_);
            },
            ui::ControlEventTouchUpInside);
        setupTableView();
        return;
    }
    isBlanseRecharge_ = true;
    tableViewRowHeight_ = 80;
    button->setEnabled(false);
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->confirmRecharge();
        },
        ui::ControlEventTouchUpInside);
    queryBalanceInfo();
}

void CardSecondRechargeController::queryBalanceInfo()
{
    if (items_.empty() || !items_.front()) {
        setupTableView();
        return;
    }
    const auto& account = items_.front();
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string cardNo = campusCardValueText(account->campusCardNO);
    displayImageGifOverFlowView(containerPage());
    netService().queryBalanceInfoWithParams({ { "cardNo", cardNo }, { "studentNo", cardNo },
        { "userNo", user ? user->qavAccoutNO() : std::string() },
        { "studentName", user ? user->userName() : std::string() },
        { "schoolId", campusCardValueText(account->schoolId) } });
}

void CardSecondRechargeController::netWorkCallBackWidthResult(
    bool result, const std::optional<std::string>&, const Value& responseObject, int cmdCode)
{
    removeImageGifOverFlowView(containerPage());
    if (cmdCode != CampusCardNetWorkService::kSchoolBalance)
        return;
    if (result && responseObject.isDictionary()) {
        auto fresh = KVBaseModel::initWithDataDic<CampusCardUserInfoModel>(responseObject);
        if (!items_.empty() && items_.front()) {
            fresh->campusIconUrl = items_.front()->campusIconUrl;
            fresh->campusName = items_.front()->campusName;
        }
        items_ = { fresh };
        tableViewRowHeight_ = 165;
        isShowBlanse_ = true;
    } else {
        // The amount field alone, without a message.
        isShowBlanse_ = false;
    }
    setupTableView();
}

void CardSecondRechargeController::setupTableView()
{
    model_ = items_.empty() ? nullptr : items_.front();
    const double pageWidth = view()->bounds().size.width;
    auto table = tableView();
    if (!headerView_) {
        // The head's background stretched to its height.
        auto background = gfx::Image::imageNamed("bg_up.png");
        auto header = ui::ImageView::create(
            background ? background->stretchableImageWithLeftCapWidth(0, 10) : nullptr);
        header->setFrame({ { 0, 0 }, { pageWidth, 75 } });
        header->setUserInteractionEnabled(true);
        header->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        studentInfoView_ = CampusCardUserInfoView::create({ { 15, 15 }, { pageWidth - 30, 45 } });
        header->addSubview(studentInfoView_);
        headerView_ = header;
    }
    studentInfoView_->setItem(model_);
    table->setTableHeaderView(headerView_);
    if (!footerView_) {
        const double height = std::max(90.0,
            ui::Screen::mainScreen().bounds().size.height - 64 - 15 - 75
                - static_cast<double>(tableViewRowHeight_));
        auto footer = ui::ImageView::create(gfx::Image::imageNamed("tableview_footer_bg"));
        footer->setFrame({ { 0, 0 }, { pageWidth, height } });
        footer->setUserInteractionEnabled(true);
        footer->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        auto button = nextStepButton();
        auto frame = button->frame();
        frame.origin = { (pageWidth - frame.size.width) / 2, 30 };
        button->setFrame(frame);
        button->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
        footer->addSubview(button);
        footerView_ = footer;
    }
    table->setTableFooterView(footerView_);
    // While the amount is typed, "确认充值" shows above the keyboard with it.
    ui::KeyboardAvoidance::keepInReach(table, nextStepButton());
    table->reloadData();
}

std::shared_ptr<ui::TableViewCell> CardSecondRechargeController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&)
{
    auto cell = std::dynamic_pointer_cast<CampusCardBalanceOrRechargeCell>(
        tableView.dequeueReusableCellWithIdentifier(CampusCardBalanceOrRechargeCell::kIdentifier));
    if (!cell)
        cell = CampusCardBalanceOrRechargeCell::create();
    cell->setItem(model_);
    cell->setIsShowBlanse(isShowBlanse_);
    cell->setIsBlanseRecharge(isBlanseRecharge_);
    cell_ = cell;
    cell->setDelegate(std::static_pointer_cast<CampusCardBaseViewController>(sharedController()));
    return cell;
}

void CardSecondRechargeController::confirmRecharge()
{
    if (!cell_)
        return;
    auto field = cell_->rechargeView();
    long value = 0;
    const std::string amount = CardRechargeWriteViewController::normalisedAmount(field->text(), &value);
    field->setText(amount);
    if (value < 1 || value > 500) {
        presentSheet(containerPage(), kAmountTip);
        return;
    }
    applicationForASingleSecond(amount);
}

void CardSecondRechargeController::applicationForASingleSecond(const std::string& amount)
{
    if (!model_)
        return;
    hideKeyboard();
    auto record = std::make_shared<CampusCardInforDTO>();
    record->schoolName = campusCardValueText(model_->campusName);
    record->name = campusCardValueText(model_->sutdentName);
    record->schoolId = campusCardValueText(model_->schoolId);
    record->schoolCode = campusCardValueText(model_->schoolCode);
    record->cardAmount = amount;
    record->schoolLogoUrl = campusCardValueText(model_->campusIconUrl);
    record->cardId = campusCardValueText(model_->campusCardNO);
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    displayImageGifOverFlowView(containerPage());
    std::weak_ptr<CardSecondRechargeController> weak
        = std::static_pointer_cast<CardSecondRechargeController>(sharedController());
    ApplicationForASingleService::beginApplicationForASingleRequestWith(
        record->cardId, record->cardId, record->name, record->schoolId, record->cardAmount, "40",
        user ? user->qavAccoutNO() : std::string(), record->mobileNo, "0101", "2",
        [weak, record](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->containerPage());
            const Value& data = reply["responseData"];
            record->applySerial = campusCardText(data, "applySerial");
            record->providerOrderId = campusCardText(data, "providerOrderId");
            record->promotionId = campusCardText(data, "promotionId");
            record->discountAmount = campusCardText(data, "discountAmount");
            auto confirm = CardRechargeEnterViewController::create();
            confirm->setCampusCardInforDTO(record);
            if (auto navigation = page->containerPage()->navigationController())
                navigation->pushViewController(confirm, true);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page->containerPage());
            const bool none = message.empty() || message == "null" || message == "(null)";
            presentSheet(page->sharedController(), none ? std::string("未知错误") : message, 200);
        });
}
