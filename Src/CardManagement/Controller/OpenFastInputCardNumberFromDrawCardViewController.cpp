#include "Src/CardManagement/Controller/OpenFastInputCardNumberFromDrawCardViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoFromDrawCardViewController.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/View/OpenFastInputNumFromDrawCardView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<OpenFastInputCardNumberFromDrawCardViewController>
OpenFastInputCardNumberFromDrawCardViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<OpenFastInputCardNumberFromDrawCardViewController>(
        new OpenFastInputCardNumberFromDrawCardViewController());
    page->setTitle("开通快捷支付");
    return page;
}

void OpenFastInputCardNumberFromDrawCardViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenFastInputCardNumberFromDrawCardViewController>(
            kClassName, "", [] { return OpenFastInputCardNumberFromDrawCardViewController::create(); });
    });
}

const std::shared_ptr<OpenFastInputNumFromDrawCardView>&
OpenFastInputCardNumberFromDrawCardViewController::openFastView()
{
    if (!openFastView_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        std::weak_ptr<OpenFastInputCardNumberFromDrawCardViewController> weak
            = std::static_pointer_cast<OpenFastInputCardNumberFromDrawCardViewController>(sharedController());
        if (!withdrawDTO_)
            withdrawDTO_ = std::make_shared<WithdrawCashDTO>();
        openFastView_ = OpenFastInputNumFromDrawCardView::initWithFrame(
            { { 0, 64 }, { screen.width, screen.height - 20 - 44 } },
            [weak] {
                if (auto s = weak.lock())
                    s->nextButtonClick();
            },
            *withdrawDTO_);
    }
    return openFastView_;
}

void OpenFastInputCardNumberFromDrawCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    checkCardNumService_.delegate
        = std::static_pointer_cast<OpenFastInputCardNumberFromDrawCardViewController>(sharedController());
    CardManagementPages::paintBackground(*view());
    view()->addSubview(openFastView());
}

void OpenFastInputCardNumberFromDrawCardViewController::readyTest()
{
    if (openFastView_ && openFastView_->hasCardAndName())
        CardManagementPages::setActionEnabled(*openFastView_->nextButton(), true);
}

void OpenFastInputCardNumberFromDrawCardViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    readyTest();
}

void OpenFastInputCardNumberFromDrawCardViewController::viewDidAppear(bool animated)
{
    setPageTitle("开通快捷-开通快捷1-银行卡");
    readyTest();
    CommonViewController::viewDidAppear(animated);
}

void OpenFastInputCardNumberFromDrawCardViewController::nextButtonClick()
{
    const std::string shown = openFastView()->cardTextLabel()->text();
    cardNo_ = shown;
    displayImageGifOverFlowView(sharedController());
    checkCardNumService_.beginCheckCardSignRequireInfoWithCardNO(
        CardManagementText::withoutSpaces(shown), businessType_);
}

void OpenFastInputCardNumberFromDrawCardViewController::checkCardRequireInfoCompleteResult(bool result,
    const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result || !backDTO) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    backDTO->cardNO = CardManagementText::withoutSpaces(openFastView()->cardTextLabel()->text());
    auto next = OpenFastWithCardInfoFromDrawCardViewController::initWithCardInfo(withdrawDTO_);
    next->setCardRequireInfo(backDTO);
    if (auto navigation = navigationController())
        navigation->pushViewController(next, true);
}

void OpenFastInputCardNumberFromDrawCardViewController::backNavItemTapped()
{
    if (CardManagementPages::leaveRegistrationFlow(*this, false))
        return;
    CommonViewController::backNavItemTapped();
}
