#include "Src/CardManagement/Controller/OpenWithdrawCardViewController.h"

#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenWithdrawCommitBindViewController.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenWithdrawInputNumView.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <mutex>

using namespace platform;

namespace {

std::string withdrawPageHolder()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string name = user ? user->userName() : std::string();
    return CardManagementText::isNullLike(name) ? std::string() : name;
}

} // namespace

std::shared_ptr<OpenWithdrawCardViewController> OpenWithdrawCardViewController::create()
{
    registerClass();
    return std::shared_ptr<OpenWithdrawCardViewController>(new OpenWithdrawCardViewController());
}

void OpenWithdrawCardViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenWithdrawCardViewController>(
            kClassName, "", [] { return OpenWithdrawCardViewController::create(); });
    });
}

OpenWithdrawCardViewController::OpenWithdrawCardViewController()
{
    setTitle("添加提现卡");
    const auto screen = ui::Screen::mainScreen().bounds().size;
    withdrawInputView_ = OpenWithdrawInputNumView::initWithFrame(
        { { 0, 64 }, { screen.width, screen.height - 20 - 44 } }, withdrawPageHolder());
}

std::shared_ptr<OpenWithdrawCardViewController> OpenWithdrawCardViewController::self()
{
    return std::static_pointer_cast<OpenWithdrawCardViewController>(sharedController());
}

OpenWithdrawCardViewController::InputRule OpenWithdrawCardViewController::cardNumberRule(
    const std::string& wouldBeText)
{
    const long count = Text::length(CardManagementText::withoutSpaces(wouldBeText));
    return { count >= 14, count < 20 };
}

void OpenWithdrawCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    CardManagementPages::paintBackground(*view());
    auto page = self();
    std::weak_ptr<OpenWithdrawCardViewController> weak = page;
    auto field = withdrawInputView_->cardNumField();
    field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(page));
    displayDoneItem(*field, "完成", page, [weak](ui::BarButtonItem&) {
        if (auto s = weak.lock())
            s->doneButtonPressed();
    });
    withdrawInputView_->btnCamera()->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->drawInputBtnCamera();
        },
        ui::ControlEventTouchUpInside);
    withdrawInputView_->nextButton()->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->nextButtonClick();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(withdrawInputView_);

    auto& defaults = UserDefaults::standard();
    if (defaults.stringForKey(kFirstKey) != "NO") {
        ocrnewGuideView_ = KVOCRNewGuideView::create(ui::Screen::mainScreen().bounds());
        const double cameraTop = 64 + withdrawInputView_->btnCamera()->frame().origin.y;
        ocrnewGuideView_->placePicture(cameraTop + 60, 50);
        ocrnewGuideView_->button()->addAction(
            [weak](ui::Control&) {
                if (auto s = weak.lock(); s && s->ocrnewGuideView_)
                    s->ocrnewGuideView_->setHidden(true);
            },
            ui::ControlEventTouchUpInside);
        if (auto window = ui::Application::shared().keyWindow())
            window->addSubview(ocrnewGuideView_);
    }
    defaults.setObject(Value("NO"), kFirstKey);
}

void OpenWithdrawCardViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    withdrawInputView_->btnCamera()->setEnabled(true);
    if (strNo_ && !CardManagementText::isNullLike(*strNo_)) {
        const auto& pattern = OpenWithdrawInputNumView::kCardPattern;
        withdrawInputView_->cardNumField()->setText(
            KVPatternTextField::formattedText(pattern, *strNo_).value_or(*strNo_));
        CardManagementPages::setActionEnabled(*withdrawInputView_->nextButton(), true);
    }
}

void OpenWithdrawCardViewController::viewDidAppear(bool animated)
{
    setPageTitle("银行卡-我的银行卡-添加提现卡（输入卡号）");
    CommonViewController::viewDidAppear(animated);
}

bool OpenWithdrawCardViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const auto rule = cardNumberRule(Text::replacingCharacters(field.text(), range, replacement));
    if (rule.allowed)
        CardManagementPages::setActionEnabled(*withdrawInputView_->nextButton(), rule.nextEnabled);
    return rule.allowed;
}

bool OpenWithdrawCardViewController::textFieldShouldClear(ui::TextField&)
{
    CardManagementPages::setActionEnabled(*withdrawInputView_->nextButton(), false);
    return true;
}

void OpenWithdrawCardViewController::doneButtonPressed()
{
    withdrawInputView_->cardNumField()->resignFirstResponder();
}

void OpenWithdrawCardViewController::drawInputBtnCamera()
{
    KVFormPage::reportClick("610000");
    auto navigation = navigationController();
    auto camera = withdrawInputView_->btnCamera();
    if (!navigation || !camera->isEnabled())
        return;
    camera->setEnabled(false);
    auto scanner = KVQCRViewController::create();
    scanner->setType(1);
    scanner->setStrType("提现银行卡");
    std::weak_ptr<OpenWithdrawCardViewController> weak = self();
    scanner->receiveObject([weak](const Value& result) {
        if (auto page = weak.lock())
            page->strNo_ = CardManagementText::replyText(result, "CardNumber");
    });
    navigation->pushViewController(scanner, true);
}

void OpenWithdrawCardViewController::nextButtonClick()
{
    auto field = withdrawInputView_->cardNumField();
    field->resignFirstResponder();
    strNo_ = field->text();
    PLATFORM_LOG_TEXT(LogFlag::Debug, "withdraw card-BIN query sent");
    displayImageGifOverFlowView(sharedController());
    if (!withdrawService_) {
        withdrawService_ = std::make_shared<CardWithdrawService>();
        withdrawService_->delegate = std::static_pointer_cast<CardWithdrawServiceDelegate>(self());
    }
    withdrawService_->beginCheckCardBin(CardManagementText::withoutSpaces(field->text()));
}

void OpenWithdrawCardViewController::checkCardBinServiceCompleteResult(
    bool result, const std::shared_ptr<WithdrawDTO>& backDTO, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result || !backDTO) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    backDTO->cardNo = CardManagementText::withoutSpaces(withdrawInputView_->cardNumField()->text());
    auto confirm = OpenWithdrawCommitBindViewController::create();
    confirm->setWithdrawDTO(backDTO);
    confirm->setType(type_);
    if (auto navigation = navigationController())
        navigation->pushViewController(confirm, true);
}
