#include "Src/PhonePassword/Controller/ResetPayPasswordNoBindBankCardViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordViewController.h"
#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <mutex>

using namespace platform;

std::shared_ptr<ResetPayPasswordNoBindBankCardViewController>
ResetPayPasswordNoBindBankCardViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ResetPayPasswordNoBindBankCardViewController>(
            kClassName, "", [] { return ResetPayPasswordNoBindBankCardViewController::create(); });
    });
    return std::shared_ptr<ResetPayPasswordNoBindBankCardViewController>(
        new ResetPayPasswordNoBindBankCardViewController());
}

std::shared_ptr<ui::ViewController> ResetPayPasswordNoBindBankCardViewController::nextPageOf(
    const ui::ViewController& page)
{
    auto record = FindPayPasswordDTO::inFlow(page.navigationController().get());
    if (record && record->findPwdType == 1) {
        auto next = SetPhonePaymentPasswordViewController::create();
        next->setType(0);
        return next;
    }
    return ResetPayPasswordViewController::create();
}

void ResetPayPasswordNoBindBankCardViewController::viewDidLoad()
{
    setTitle("验证身份");
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = tpGroupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<ResetPayPasswordNoBindBankCardViewController> weak
        = std::static_pointer_cast<ResetPayPasswordNoBindBankCardViewController>(sharedController());
    table->setTableFooterView(PayPasswordPages::footerWithButton(screen.size.width, "去重置", nextBtn_));
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->nextBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(table);
    table->reloadData();
}

void ResetPayPasswordNoBindBankCardViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    cameraCanClick_ = true;
}

void ResetPayPasswordNoBindBankCardViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-身份验证（身份证）");
    CommonViewController::viewDidAppear(animated);
}

const std::shared_ptr<ModifyPasswordCell>& ResetPayPasswordNoBindBankCardViewController::inputIdNoCell()
{
    if (inputIdNoCell_)
        return inputIdNoCell_;
    auto self = std::static_pointer_cast<ResetPayPasswordNoBindBankCardViewController>(sharedController());
    std::weak_ptr<ResetPayPasswordNoBindBankCardViewController> weak = self;
    auto cell = ModifyPasswordCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel()->setText("身份证号");
    cell->titleLabeWidth = 65;
    auto field = cell->detailTextField();
    field->setPlaceholder("请输入您的身份证号");
    field->setDelegate(self);
    field->setPattern(kIdPattern);
    keypad_ = KVIdentificationCardInputView::create();
    keypad_->setDelegate(self);
    field->setInputView(keypad_);
    field->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->isButtonCanPressed();
        },
        ui::ControlEventEditingChanged);
    cell->rightButtonWidth = 35;
    cell->rightButtonHight = 30;
    cell->rightButtonTrailWidth = -5;
    cell->updaterightButton();
    PayPasswordPages::showScanButton(*cell->rightButton());
    cell->rightButton()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->idNoOCR();
        },
        ui::ControlEventTouchUpInside);
    inputIdNoCell_ = cell;
    return inputIdNoCell_;
}

std::shared_ptr<ui::TableViewCell> ResetPayPasswordNoBindBankCardViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return inputIdNoCell();
}

void ResetPayPasswordNoBindBankCardViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void ResetPayPasswordNoBindBankCardViewController::isButtonCanPressed()
{
    if (nextBtn_)
        PayPasswordPages::setButtonEnabled(*nextBtn_, !inputIdNoCell()->detailTextField()->text().empty());
}

void ResetPayPasswordNoBindBankCardViewController::textFieldDidEndEditing(ui::TextField&)
{
    isButtonCanPressed();
}

bool ResetPayPasswordNoBindBankCardViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool ResetPayPasswordNoBindBankCardViewController::textFieldShouldClear(ui::TextField&)
{
    if (nextBtn_)
        PayPasswordPages::setButtonEnabled(*nextBtn_, false);
    return true;
}

void ResetPayPasswordNoBindBankCardViewController::identificationCardInputView(
    KVIdentificationCardInputView&, const std::string& key)
{
    // The pattern field asks the delegate and keeps the grouping.
    inputIdNoCell()->detailTextField()->insertText(key);
}

void ResetPayPasswordNoBindBankCardViewController::identificationCardInputViewDidTapBackspace(
    KVIdentificationCardInputView&)
{
    inputIdNoCell()->detailTextField()->deleteBackward();
}

void ResetPayPasswordNoBindBankCardViewController::idNoOCR()
{
    std::weak_ptr<ResetPayPasswordNoBindBankCardViewController> weak
        = std::static_pointer_cast<ResetPayPasswordNoBindBankCardViewController>(sharedController());
    PayPasswordPages::openCardReader(*this, cameraCanClick_, 2, [weak](const Value& result) {
        auto page = weak.lock();
        if (!page)
            return;
        PayPasswordPages::fillFromReader(
            *page->inputIdNoCell()->detailTextField(), result["InputIdNoStr"].string());
        page->isButtonCanPressed();
    });
}

void ResetPayPasswordNoBindBankCardViewController::nextBtnPressed()
{
    PayPasswordPages::reportClick("108400");
    const std::string typed
        = InsureValidate::deleteWhiteSpaceInStr(inputIdNoCell()->detailTextField()->text());
    const std::string own = PayPasswordRequest::idNo();
    if (own.empty() || typed != own) {
        presentSheet(sharedController(), kWrongIdText);
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(nextPageOf(*this), true);
}
