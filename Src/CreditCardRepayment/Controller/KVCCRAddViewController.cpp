#include "Src/CreditCardRepayment/Controller/KVCCRAddViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/TableView.h"
#include "Src/CreditCardRepayment/Controller/KVCCRAddWriteViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRBankListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRAddCardRules.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRAddView.h"
#include "Src/NavigationController/KVAuthNavigationController.h"

std::shared_ptr<KVCCRAddViewController> KVCCRAddViewController::create()
{
    return std::shared_ptr<KVCCRAddViewController>(new KVCCRAddViewController());
}

KVCCRAddViewController::KVCCRAddViewController()
{
    setTitle("添加信用卡");
}

KVCCRCardbinService& KVCCRAddViewController::cardBinService()
{
    if (!cardBinService_) {
        cardBinService_ = std::make_unique<KVCCRCardbinService>();
        cardBinService_->delegate = std::static_pointer_cast<KVCCRAddViewController>(sharedController());
    }
    return *cardBinService_;
}

const std::shared_ptr<KVCCRAddView>& KVCCRAddViewController::addView()
{
    if (!addView_) {
        addView_ = KVCCRAddView::create(view()->bounds().size.width);
        auto self = std::static_pointer_cast<KVCCRAddViewController>(sharedController());
        std::weak_ptr<KVCCRAddViewController> weak = self;
        addView_->cardTF()->setDelegate(self);
        // Both the typed text and the reformatted one re-evaluate "下一步".
        addView_->cardTF()->addAction(
            [weak](platform::ui::Control&) {
                if (auto page = weak.lock())
                    page->validNextButtonEnable();
            },
            platform::ui::ControlEventEditingChanged | platform::ui::ControlEventValueChanged);
        addView_->bankListBtn()->addAction(
            [weak](platform::ui::Control&) {
                if (auto page = weak.lock())
                    page->bankListBtnClick();
            },
            platform::ui::ControlEventTouchUpInside);
        addView_->nextBtn()->addAction(
            [weak](platform::ui::Control&) {
                if (auto page = weak.lock())
                    page->nextBtnClick();
            },
            platform::ui::ControlEventTouchUpInside);
    }
    return addView_;
}

void KVCCRAddViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto visible = visibleBoundsShowNav(true, false);
    visible.origin.y = 64;
    addTableView_ = platform::ui::TableView::create(visible, platform::ui::TableViewStyle::Plain);
    addTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    addTableView_->setBackgroundColor(platform::gfx::Color::clearColor());
    addTableView_->setTableHeaderView(addView());
    view()->addSubview(addTableView_);
}

void KVCCRAddViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (addView()->cardTF()->text().empty())
        addView()->nextBtn()->setEnabled(false);
}

void KVCCRAddViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

void KVCCRAddViewController::viewWillDisappear(bool animated)
{
    addView()->cardTF()->resignFirstResponder();
    CommonViewController::viewWillDisappear(animated);
}

void KVCCRAddViewController::validNextButtonEnable()
{
    addView()->nextBtn()->setEnabled(KVCCRAddCardRules::cardNumberComplete(addView()->cardTF()->text()));
}

void KVCCRAddViewController::bankListBtnClick()
{
    addView()->cardTF()->resignFirstResponder();
    auto navigation
        = KVAuthNavigationController::initWithRootViewController(KVCCRBankListViewController::create());
    presentViewController(navigation, true);
}

void KVCCRAddViewController::nextBtnClick()
{
    addView()->cardTF()->resignFirstResponder();
    displayImageGifOverFlowView(sharedController());
    cardNo_ = KVCCRAddCardRules::withoutBlanks(addView()->cardTF()->text());
    cardBinService().repaymentCardbinRequest(cardNo_);
}

void KVCCRAddViewController::repaymentCardbinWithResult(
    bool result, const std::optional<std::string>& errorCode, const std::shared_ptr<KVCCRCardbinDTO>& dto)
{
    removeImageGifOverFlowView(sharedController());
    if (!result || !dto) {
        presentSheet(sharedController(), errorCode.value_or(""));
        return;
    }
    if (auto problem = KVCCRAddCardRules::validCardNumText(addView()->cardTF()->text())) {
        presentSheet(sharedController(), *problem);
        return;
    }
    if (dto->matched()) {
        cardbinDTO_ = dto;
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kSavedCardText), nullptr,
            std::static_pointer_cast<KVCCRAddViewController>(sharedController()), std::string("稍后再说"),
            std::string("立即还款"));
        alert->show();
        return;
    }
    auto write = KVCCRAddWriteViewController::create();
    write->setAddInfoDTO(dto);
    dto->cardNo = cardNo_;
    if (navigationController())
        navigationController()->pushViewController(write, true);
}

void KVCCRAddViewController::alertViewDidDismissWithButtonIndex(BBAlertView&, long buttonIndex)
{
    if (buttonIndex != 1 || !cardbinDTO_)
        return;
    auto form = KVCCRViewController::create();
    auto card = form->repaymentDTO() ? form->repaymentDTO() : std::make_shared<KVMyCreditCardQueryDTO>();
    const auto& from = *cardbinDTO_;
    card->bankName = from.bankName.value_or("");
    card->cardNo = from.cardNo.value_or("");
    card->cardHolderName = from.cardHolderName.value_or("");
    card->productId = from.productId.value_or("");
    card->iconUrl = from.iconUrl.value_or("");
    card->remindId = from.remindId.value_or("");
    card->bankCode = from.bankCode.value_or("");
    form->setRepaymentDTO(card);
    if (navigationController())
        navigationController()->pushViewController(form, true);
}

bool KVCCRAddViewController::shouldChangeCharactersInRange(
    platform::ui::TextField& field, platform::Range range, const std::string& replacement)
{
    const std::string result = platform::Text::replacingCharacters(field.text(), range, replacement);
    return KVCCRAddCardRules::cardNumberChangeAllowed(result);
}

void KVCCRAddViewController::textFieldDidEndEditing(platform::ui::TextField&)
{
    validNextButtonEnable();
}

bool KVCCRAddViewController::textFieldShouldClear(platform::ui::TextField&)
{
    addView()->nextBtn()->setEnabled(false);
    return true;
}

bool KVCCRAddViewController::textFieldShouldReturn(platform::ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}
