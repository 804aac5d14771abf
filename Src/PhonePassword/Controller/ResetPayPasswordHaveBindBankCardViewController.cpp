#include "Src/PhonePassword/Controller/ResetPayPasswordHaveBindBankCardViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordNoBindBankCardViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <mutex>

using namespace platform;

namespace {
// The list of the user's quick-pay cards is the bound phone's page: opened by its class name, which the
// bound-phone pages register at launch, and it hands the chosen card back as a KVObjectReceiver.
constexpr const char* kQuickConfirmBankListPageClass = "QuickConfirmBankListViewController";
} // namespace

std::shared_ptr<ResetPayPasswordHaveBindBankCardViewController>
ResetPayPasswordHaveBindBankCardViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ResetPayPasswordHaveBindBankCardViewController>(
            kClassName, "", [] { return ResetPayPasswordHaveBindBankCardViewController::create(); });
    });
    return std::shared_ptr<ResetPayPasswordHaveBindBankCardViewController>(
        new ResetPayPasswordHaveBindBankCardViewController());
}

void ResetPayPasswordHaveBindBankCardViewController::setBankCardDic(Value card)
{
    bankCardDic_ = std::move(card);
    if (headerLabel_)
        headerLabel_->setText(headerText());
}

std::string ResetPayPasswordHaveBindBankCardViewController::headerText() const
{
    const std::string cardNo = platform::withoutNullWord(platform::textOrNumber(bankCardDic_, "cardNo"));
    const long length = Text::length(cardNo);
    const std::string tail = length > 4 ? Text::substringFrom(cardNo, length - 4) : cardNo;
    const std::string kind
        = platform::withoutNullWord(platform::textOrNumber(bankCardDic_, "cardType")) == "1" ? "储蓄卡"
                                                                                             : "信用卡";
    return "请输入您的" + platform::withoutNullWord(platform::textOrNumber(bankCardDic_, "bankName")) + kind
        + "(尾号" + tail + ")的卡号";
}

void ResetPayPasswordHaveBindBankCardViewController::viewDidLoad()
{
    setTitle("验证身份");
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const auto screen = ui::Screen::mainScreen().bounds();
    myTableView_ = ui::TableView::create(
        { { 0, 64 }, { screen.size.width, screen.size.height - 64 } }, ui::TableViewStyle::Grouped);
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    auto self = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    myTableView_->setDataSource(self);
    myTableView_->setDelegate(self);
    std::weak_ptr<ResetPayPasswordHaveBindBankCardViewController> weak = self;
    myTableView_->setTableFooterView(
        PayPasswordPages::footerWithButton(screen.size.width, "去重置", nextBtn_));
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(myTableView_);
    myTableView_->reloadData();
}

void ResetPayPasswordHaveBindBankCardViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    cameraCanClick_ = true;
}

void ResetPayPasswordHaveBindBankCardViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-身份验证（卡号+身份证）");
    CommonViewController::viewDidAppear(animated);
}

const std::shared_ptr<KVTransferCustomCell>&
ResetPayPasswordHaveBindBankCardViewController::inputBankCardCell()
{
    if (inputBankCardCell_)
        return inputBankCardCell_;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto self = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    auto cell = KVTransferCustomCell::initWithStyle(
        ui::TableViewCellStyle::Default, "KVTransferCustomCellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel()->setFrame({ { 14, 9 }, { 70, 21 } });
    cell->titleLabel()->setText("银行卡号");
    auto field = cell->detailTextField();
    field->setFrame({ { 98, 5 }, { width - 127, 30 } });
    field->setPlaceholder("请输入您的银行卡号");
    field->setPattern(kCardPattern);
    field->setDelegate(self);
    field->setKeyboardType(ui::KeyboardType::DecimalPad);
    wireScanRow(*cell, 100);
    inputBankCardCell_ = cell;
    return inputBankCardCell_;
}

const std::shared_ptr<KVTransferCustomCell>& ResetPayPasswordHaveBindBankCardViewController::inputIdNoCell()
{
    if (inputIdNoCell_)
        return inputIdNoCell_;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto self = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    auto cell = KVTransferCustomCell::initWithStyle(
        ui::TableViewCellStyle::Default, "KVTransferCustomCellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel()->setFrame({ { 14, 9.5 }, { 70, 21 } });
    cell->titleLabel()->setText("身份证号");
    auto field = cell->detailTextField();
    field->setFrame({ { 98, 5 }, { width - 127, 30 } });
    field->setPlaceholder("请输入您的身份证号");
    field->setTag(1000);
    field->setPattern(ResetPayPasswordNoBindBankCardViewController::kIdPattern);
    field->setDelegate(self);
    keypad_ = KVIdentificationCardInputView::create();
    keypad_->setDelegate(self);
    field->setInputView(keypad_);
    wireScanRow(*cell, 101);
    inputIdNoCell_ = cell;
    return inputIdNoCell_;
}

void ResetPayPasswordHaveBindBankCardViewController::wireScanRow(KVTransferCustomCell& cell, long tag)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    std::weak_ptr<ResetPayPasswordHaveBindBankCardViewController> weak
        = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    cell.detailTextField()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->isCannext();
        },
        ui::ControlEventEditingChanged);
    auto button = cell.rightButton();
    button->setHidden(false);
    button->setTag(tag);
    button->setFrame({ { width - 34, 3 }, { 30, 35 } });
    PayPasswordPages::showScanButton(*button);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    button->addAction(
        [weak, tag](ui::Control&) {
            if (auto page = weak.lock())
                page->idNoOCR(tag);
        },
        ui::ControlEventTouchUpInside);
}

std::shared_ptr<ui::TableViewCell> ResetPayPasswordHaveBindBankCardViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return inputBankCardCell();
    return inputIdNoCell();
}

std::shared_ptr<ui::View> ResetPayPasswordHaveBindBankCardViewController::viewForHeaderInSection(
    ui::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, 38 } });
    // 18 points high so that the 14-point line is not cut.
    headerLabel_ = ui::Label::create({ { 14, 12 }, { width - 28, 18 } });
    headerLabel_->setFont(gfx::Font::systemFontOfSize(14));
    headerLabel_->setTextColor(gfx::Color::lightGrayColor());
    headerLabel_->setBackgroundColor(gfx::Color::clearColor());
    headerLabel_->setText(headerText());
    header->addSubview(headerLabel_);
    return header;
}

std::shared_ptr<ui::View> ResetPayPasswordHaveBindBankCardViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto footer = ui::View::create({ { 0, 0 }, { width, 30 } });
    auto button = ui::Button::create({ { width - 120, 0 }, { 110, 30 } });
    button->setTitle(std::string("使用其他银行卡验证"));
    button->setTitleColor(gfx::Color::colorWithRed(0.2, 0.6, 1.0));
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    std::weak_ptr<ResetPayPasswordHaveBindBankCardViewController> weak
        = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->bankNoSelectPressed();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(button);
    return footer;
}

void ResetPayPasswordHaveBindBankCardViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void ResetPayPasswordHaveBindBankCardViewController::isCannext()
{
    if (!nextBtn_)
        return;
    const std::string idText = inputIdNoCell()->detailTextField()->text();
    const std::string cardText = inputBankCardCell()->detailTextField()->text();
    PayPasswordPages::setButtonEnabled(*nextBtn_, !idText.empty() && Text::length(cardText) >= 13);
}

bool ResetPayPasswordHaveBindBankCardViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool ResetPayPasswordHaveBindBankCardViewController::textFieldShouldClear(ui::TextField& field)
{
    field.becomeFirstResponder();
    if (nextBtn_)
        PayPasswordPages::setButtonEnabled(*nextBtn_, false);
    return true;
}

void ResetPayPasswordHaveBindBankCardViewController::identificationCardInputView(
    KVIdentificationCardInputView&, const std::string& key)
{
    inputIdNoCell()->detailTextField()->insertText(key);
}

void ResetPayPasswordHaveBindBankCardViewController::identificationCardInputViewDidTapBackspace(
    KVIdentificationCardInputView&)
{
    inputIdNoCell()->detailTextField()->deleteBackward();
}

void ResetPayPasswordHaveBindBankCardViewController::idNoOCR(long tag)
{
    std::weak_ptr<ResetPayPasswordHaveBindBankCardViewController> weak
        = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    PayPasswordPages::openCardReader(*this, cameraCanClick_, tag == 100 ? 1 : 2, [weak](const Value& result) {
        auto page = weak.lock();
        if (!page)
            return;
        if (result["InputType"].string() == "identityCard_type")
            PayPasswordPages::fillFromReader(
                *page->inputIdNoCell()->detailTextField(), result["InputIdNoStr"].string());
        else
            PayPasswordPages::fillFromReader(*page->inputBankCardCell()->detailTextField(),
                InsureValidate::deleteWhiteSpaceInStr(result["CardNumber"].string()));
        page->isCannext();
    });
}

void ResetPayPasswordHaveBindBankCardViewController::bankNoSelectPressed()
{
    PayPasswordPages::reportClick("108301");
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto list = KVPageClassRegistry::makePage(kQuickConfirmBankListPageClass);
    auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(list);
    if (!receiver)
        return;
    navigation->pushViewController(list, true);
    std::weak_ptr<ResetPayPasswordHaveBindBankCardViewController> weak
        = std::static_pointer_cast<ResetPayPasswordHaveBindBankCardViewController>(sharedController());
    receiver->receiveObject([weak](const Value& card) {
        if (auto page = weak.lock())
            page->setBankCardDic(card);
    });
}

void ResetPayPasswordHaveBindBankCardViewController::backNavItemTapped()
{
    PayPasswordPages::reportClick("170100");
    CommonViewController::backNavItemTapped();
}

void ResetPayPasswordHaveBindBankCardViewController::nextBtnPressed()
{
    PayPasswordPages::reportClick("108302");
    auto cardField = inputBankCardCell()->detailTextField();
    auto idField = inputIdNoCell()->detailTextField();
    if (cardField->isFirstResponder())
        cardField->resignFirstResponder();
    else if (idField->isFirstResponder())
        idField->resignFirstResponder();
    const std::string chosenCard = platform::withoutNullWord(platform::textOrNumber(bankCardDic_, "cardNo"));
    const std::string certNo = platform::withoutNullWord(platform::textOrNumber(bankCardDic_, "certNo"));
    const std::string typedCard = InsureValidate::deleteWhiteSpaceInStr(cardField->text());
    const std::string typedId = InsureValidate::deleteWhiteSpaceInStr(idField->text());
    if (chosenCard.empty() || typedCard != chosenCard) {
        presentSheet(sharedController(), kWrongCardText);
        return;
    }
    if (certNo.empty() || certNo != typedId) {
        presentSheet(sharedController(), ResetPayPasswordNoBindBankCardViewController::kWrongIdText);
        return;
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (auto record = FindPayPasswordDTO::inFlow(navigation.get())) {
        record->quickCardNumber = typedCard;
        record->findPwdMode = 2;
        (void)record->storeInFlow(navigation.get());
    }
    navigation->pushViewController(ResetPayPasswordNoBindBankCardViewController::nextPageOf(*this), true);
}
