#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Src/CreditCardRepayment/Controller/KVCCRHistoryListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRAddCardRules.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCreditCardManagementView.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <algorithm>

namespace {

constexpr double kManagementPickerSlide = 0.3;

} // namespace

std::shared_ptr<KVCreditCardManagementViewController> KVCreditCardManagementViewController::create()
{
    return std::shared_ptr<KVCreditCardManagementViewController>(new KVCreditCardManagementViewController());
}

KVCreditCardManagementViewController::KVCreditCardManagementViewController()
{
    setTitle("卡详情");
}

KVCCRAddOrModifyService& KVCreditCardManagementViewController::modifyService()
{
    if (!modifyService_) {
        modifyService_ = std::make_unique<KVCCRAddOrModifyService>();
        modifyService_->delegate
            = std::static_pointer_cast<KVCreditCardManagementViewController>(sharedController());
    }
    return *modifyService_;
}

const std::shared_ptr<KVDatePickerView>& KVCreditCardManagementViewController::dateChoose()
{
    if (!dateChoose_) {
        const auto screen = platform::ui::Screen::mainScreen().bounds().size;
        auto self = std::static_pointer_cast<KVCreditCardManagementViewController>(sharedController());
        dateChoose_ = KVDatePickerView::create(screen.width);
        dateChoose_->setFrame({ 0, screen.height, screen.width, KVDatePickerView::kHeight });
        dateChoose_->setToolBarDelegate(self);
        dateChoose_->dataPickerView()->setDataSource(self);
        dateChoose_->dataPickerView()->setDelegate(self);
    }
    return dateChoose_;
}

void KVCreditCardManagementViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    initRightBarButton("删除");
    if (!cardInfoDTO_)
        cardInfoDTO_ = std::make_shared<KVMyCreditCardQueryDTO>();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    creditCardTV_
        = ui::TableView::create({ 0, 64, screen.width, screen.height - 64 }, ui::TableViewStyle::Plain);
    creditCardTV_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    creditCardTV_->setBackgroundColor(gfx::Color::clearColor());
    creditCardManagementView_ = KVCreditCardManagementView::create(screen.width);
    creditCardManagementView_->showCard(*cardInfoDTO_);
    creditCardTV_->setTableHeaderView(creditCardManagementView_);
    view()->addSubview(creditCardTV_);
    view()->addSubview(dateChoose());

    std::weak_ptr<KVCreditCardManagementViewController> weak
        = std::static_pointer_cast<KVCreditCardManagementViewController>(sharedController());
    auto on = [weak](void (KVCreditCardManagementViewController::*action)()) {
        return [weak, action](ui::Control&) {
            if (auto page = weak.lock())
                ((*page).*action)();
        };
    };
    auto& content = *creditCardManagementView_;
    content.switchBtn()->addAction(
        on(&KVCreditCardManagementViewController::switchBtnClick), ui::ControlEventValueChanged);
    content.alertBtn()->addAction(
        on(&KVCreditCardManagementViewController::alertBtn), ui::ControlEventTouchUpInside);
    content.recordBtn()->addAction(
        on(&KVCreditCardManagementViewController::recordBtnClick), ui::ControlEventTouchUpInside);
    content.repaymentBtn()->addAction(
        on(&KVCreditCardManagementViewController::repaymentBtn), ui::ControlEventTouchUpInside);

    if (cardInfoDTO_->remindDay.empty()) {
        content.switchBtn()->setOn(false, true);
        content.showDayRow(false);
    }
}

void KVCreditCardManagementViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

void KVCreditCardManagementViewController::submitEvent(platform::ui::Button&)
{
    deleteBtnClick();
}

void KVCreditCardManagementViewController::sendChange(const char* isDelete)
{
    const auto& card = *cardInfoDTO_;
    modifyService().repaymentAddOrModifyRequest(card.remindId, card.cardNo, card.cardHolderName,
        card.remindDay, card.bankName, card.bankCode, card.productId, std::string(isDelete));
}

void KVCreditCardManagementViewController::switchBtnClick()
{
    isSwitchModify_ = true;
    isDelete_ = false;
    displayImageGifOverFlowView(sharedController());
    auto& content = *creditCardManagementView_;
    if (!content.switchBtn()->isOn()) {
        cardInfoDTO_->remindDay.clear();
        content.showDayRow(false);
    } else {
        if (cardInfoDTO_->remindDay.empty()) {
            const int day = platform::Calendar().components(platform::Date::now()).day.value_or(1);
            cardInfoDTO_->remindDay = KVCCRAddCardRules::reminderDayOf(day);
            content.setDayText(cardInfoDTO_->remindDay);
        }
        content.showDayRow(true);
    }
    sendChange("F");
}

void KVCreditCardManagementViewController::alertBtn()
{
    using namespace platform;
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto sheet = dateChoose();
    auto table = creditCardTV_;
    ui::View::animateWithDuration(kManagementPickerSlide, [sheet, table, screen] {
        auto frame = sheet->frame();
        frame.origin.y = screen.height - frame.size.height;
        sheet->setFrame(frame);
        if (screen.height <= 548) {
            auto top = table->frame();
            top.origin.y = 64 - (548 - screen.height);
            table->setFrame(top);
        }
    });
    // A day outside 1-28 (or none) selects the nearest row.
    const long row = platform::Text::integerValue(cardInfoDTO_->remindDay) - 1;
    sheet->dataPickerView()->selectRow(std::clamp(row, 0L, 27L), 0, true);
}

void KVCreditCardManagementViewController::lowerPicker()
{
    lowerDatePickerSheet(dateChoose(), creditCardTV_);
}

void KVCreditCardManagementViewController::doneButtonClicked(KVDatePickerView& picker)
{
    isSwitchModify_ = false;
    isDelete_ = false;
    auto& content = *creditCardManagementView_;
    tempString_ = content.dayLabel()->text();
    cardInfoDTO_->remindDay = std::to_string(picker.dataPickerView()->selectedRowInComponent(0) + 1);
    content.setDayText(cardInfoDTO_->remindDay);
    lowerPicker();
    if (tempString_ == content.dayLabel()->text())
        return;
    displayImageGifOverFlowView(sharedController());
    sendChange("F");
}

void KVCreditCardManagementViewController::cancelButtonClicked(KVDatePickerView&)
{
    lowerPicker();
}

void KVCreditCardManagementViewController::recordBtnClick()
{
    auto page = KVCCRHistoryListViewController::create();
    page->setHistoryListDTO(cardInfoDTO_);
    if (navigationController())
        navigationController()->pushViewController(page, true);
}

void KVCreditCardManagementViewController::repaymentBtn()
{
    auto form = KVCCRViewController::create();
    form->setRepaymentDTO(cardInfoDTO_);
    if (navigationController())
        navigationController()->pushViewController(form, true);
}

void KVCreditCardManagementViewController::deleteBtnClick()
{
    auto sheet = platform::ui::ActionSheet::create("",
        std::static_pointer_cast<KVCreditCardManagementViewController>(sharedController()),
        std::string("取消"), std::string("删除此卡"));
    sheet->showInView(view());
}

void KVCreditCardManagementViewController::alertViewShow()
{
    auto alert = platform::ui::AlertView::create("", "确定要删除此卡？",
        std::static_pointer_cast<KVCreditCardManagementViewController>(sharedController()),
        std::string("取消"), { "确定" });
    alert->show();
}

void KVCreditCardManagementViewController::clickedButtonAtIndex(
    platform::ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.destructiveButtonIndex())
        alertViewShow();
}

void KVCreditCardManagementViewController::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex)
{
    if (buttonIndex != 1)
        return;
    displayImageGifOverFlowView(sharedController());
    isDelete_ = true;
    sendChange("T");
}

void KVCreditCardManagementViewController::repaymentAddOrModifyWithResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(""));
        return;
    }
    if (isDelete_) {
        auto navigation = navigationController();
        if (navigation && navigation->viewControllers().size() > 1)
            navigation->popToViewController(navigation->viewControllers()[1], true);
        return;
    }
    if (isSwitchModify_) {
        presentSheet(sharedController(),
            creditCardManagementView_->switchBtn()->isOn() ? "打开还款提醒成功" : "关闭还款提醒成功");
        return;
    }
    presentSheet(sharedController(), "还款提醒日期设置成功");
}
