#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "Src/CardManagement/Controller/OpenFastBankListViewController.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/AddBankCardDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <mutex>

using namespace platform;

namespace {

// The help centre is a web page of the settings' help pages: opened by its class name, which the service
// centre's pages register at launch, and given its address through the web container's set-up.
constexpr const char* kHelpCenterPageClass = "HelpCenterWebViewController";

} // namespace

std::shared_ptr<OpenFastInputCardNumberViewController> OpenFastInputCardNumberViewController::create()
{
    registerClass();
    auto page
        = std::shared_ptr<OpenFastInputCardNumberViewController>(new OpenFastInputCardNumberViewController());
    page->setTitle("添加银行卡");
    return page;
}

void OpenFastInputCardNumberViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenFastInputCardNumberViewController>(
            kClassName, "", [] { return OpenFastInputCardNumberViewController::create(); });
    });
}

std::shared_ptr<OpenFastInputCardNumberViewController> OpenFastInputCardNumberViewController::self()
{
    return std::static_pointer_cast<OpenFastInputCardNumberViewController>(sharedController());
}

OpenFastInputCardNumberViewController::InputRule OpenFastInputCardNumberViewController::cardNumberRule(
    const std::string& wouldBeText)
{
    const long length = Text::length(CardManagementText::withoutSpaces(wouldBeText));
    return { length >= 14, length <= 19 };
}

void OpenFastInputCardNumberViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    checkCardNumService_.delegate = page;
    // The web container's card binding presents this page as the root of a flow that reports back to
    // the asking web page; the flow's end reads the setting to take that road.
    if (auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController()); flow
        && flow->addBankCardDelegate() && !flow->viewControllers().empty()
        && flow->viewControllers().front().get() == this) {
        isFromWebView_ = true;
        Config::currentConfig().setFastCardType(std::string("1"));
    }
    CardManagementPages::paintBackground(*view());
    std::weak_ptr<OpenFastInputCardNumberViewController> weak = page;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto help = ui::Button::create({ { width - 60 - 14, 15 }, { 80, 25 } }, ui::ButtonType::Custom);
    help->setTitle(std::string("帮助中心"));
    help->setTitleColor(gfx::Color::whiteColor());
    help->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    help->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->helpClickBtn();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(help));
    buildInputView();

    auto& defaults = UserDefaults::standard();
    if (defaults.stringForKey(kFirstKey) != "NO") {
        ocrnewGuideView_ = KVOCRNewGuideView::create(ui::Screen::mainScreen().bounds());
        ocrnewGuideView_->placePicture(94, 50);
        ocrnewGuideView_->button()->addAction(
            [weak](ui::Control&) {
                if (auto s = weak.lock())
                    s->newGuidebtnClick();
            },
            ui::ControlEventTouchUpInside);
        if (auto window = ui::Application::shared().keyWindow())
            window->addSubview(ocrnewGuideView_);
    }
    defaults.setObject(Value("NO"), kFirstKey);
}

void OpenFastInputCardNumberViewController::buildInputView()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double width = screen.width;
    auto page = self();
    std::weak_ptr<OpenFastInputCardNumberViewController> weak = page;
    auto input = ui::View::create({ { 0, 64 }, { width, screen.height - 20 - 44 } });
    CardManagementPages::paintBackground(*input);
    auto frameImage = ui::View::create({ { 0, 35 }, { width, 44 } });
    frameImage->setBackgroundColor(gfx::Color::whiteColor());
    input->addSubview(frameImage);
    auto title = ui::Label::create({ { 14, 14 }, { width - 140, 12 } });
    title->setText(std::string("请输入持卡人本人的信息"));
    title->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    title->setFont(gfx::Font::systemFontOfSize(13));
    input->addSubview(title);
    auto cardLabel = ui::Label::create({ { 14, 36 }, { 75, 42 } });
    cardLabel->setText(std::string("卡号："));
    cardLabel->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    cardLabel->setFont(gfx::Font::systemFontOfSize(16));
    input->addSubview(cardLabel);
    cardField_ = KVPatternTextField::create({ { 59, 35 }, { width - 100, 44 } });
    cardField_->setPlaceholder("请输入您的银行卡号");
    cardField_->setPattern(kCardPattern);
    cardField_->setFont(gfx::Font::boldSystemFontOfSize(15));
    cardField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    cardField_->setKeyboardType(ui::KeyboardType::NumberPad);
    cardField_->setAccessibilityIdentifier("openfast.cardNo");
    cardField_->setDelegate(page);
    std::weak_ptr<KVPatternTextField> weakField = cardField_;
    displayDoneItem(*cardField_, "完成", page, [weakField](ui::BarButtonItem&) {
        if (auto field = weakField.lock())
            field->resignFirstResponder();
    });
    input->addSubview(cardField_);

    const double fontSize = width >= 414 ? 14 : width >= 375 ? 13 : 12;
    const auto tipFont = gfx::Font::systemFontOfSize(fontSize);
    const std::string tip = "支持交通银行、中国银行、工商银行、邮政银行，";
    const double tipWidth = gfx::TextLayout::sizeOfLine(tip, tipFont).width;
    tipLabel_ = ui::Label::create({ { 14, 35 + 50 }, { tipWidth, 30 } });
    tipLabel_->setText(tip);
    tipLabel_->setFont(tipFont);
    tipLabel_->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    input->addSubview(tipLabel_);
    bankListButton_ = ui::Button::create({ { tipWidth + 14, 35 + 50 }, { 50, 30 } }, ui::ButtonType::Custom);
    bankListButton_->setTitle(std::string("更多"));
    bankListButton_->setTitleColor(gfx::Color::colorWithRed(51 / 255.0, 153 / 255.0, 1.0));
    bankListButton_->titleLabel()->setFont(tipFont);
    bankListButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->banklistButtonClick();
        },
        ui::ControlEventTouchUpInside);
    input->addSubview(bankListButton_);
    if (isFromWebView_) {
        tipLabel_->setHidden(true);
        bankListButton_->setHidden(true);
    }
    nextButton_ = CardManagementPages::actionButton({ { 15, 130 }, { width - 30, 41 } }, "下一步");
    CardManagementPages::setActionEnabled(*nextButton_, false);
    nextButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->nextButtonClick();
        },
        ui::ControlEventTouchUpInside);
    input->addSubview(nextButton_);
    btnCamera_ = ui::Button::create({ { width - 40, 35 }, { 30, 40 } }, ui::ButtonType::Custom);
    btnCamera_->setImage(gfx::Image::imageNamed("scan_camera"));
    btnCamera_->setAccessibilityIdentifier("openfast.camera");
    btnCamera_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->fastViewBtnCamera();
        },
        ui::ControlEventTouchUpInside);
    input->addSubview(btnCamera_);
    input->addSubview(
        CardManagementPages::encryptionNote({ { 0, screen.height - 20 - 44 - 40 }, { width, 40 } }));
    view()->addSubview(input);
}

void OpenFastInputCardNumberViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (btnCamera_)
        btnCamera_->setEnabled(true);
    if (cardNo_ && !CardManagementText::isNullLike(*cardNo_) && cardField_) {
        cardField_->setText(KVPatternTextField::formattedText(kCardPattern, *cardNo_).value_or(*cardNo_));
        CardManagementPages::setActionEnabled(*nextButton_, true);
    }
}

void OpenFastInputCardNumberViewController::viewDidAppear(bool animated)
{
    setPageTitle("开通快捷-开通快捷1-银行卡");
    CommonViewController::viewDidAppear(animated);
}

bool OpenFastInputCardNumberViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const auto rule = cardNumberRule(Text::replacingCharacters(field.text(), range, replacement));
    if (rule.allowed)
        CardManagementPages::setActionEnabled(*nextButton_, rule.nextEnabled);
    return rule.allowed;
}

bool OpenFastInputCardNumberViewController::textFieldShouldClear(ui::TextField&)
{
    CardManagementPages::setActionEnabled(*nextButton_, false);
    return true;
}

void OpenFastInputCardNumberViewController::nextButtonClick()
{
    cardField_->resignFirstResponder();
    cardNo_ = cardField_->text();
    displayImageGifOverFlowView(sharedController());
    checkCardNumService_.beginCheckCardSignRequireInfoWithCardNO(
        CardManagementText::withoutSpaces(cardField_->text()), businessType_);
}

void OpenFastInputCardNumberViewController::checkCardRequireInfoCompleteResult(bool result,
    const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result || !backDTO) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    backDTO->cardNO = CardManagementText::withoutSpaces(cardField_->text());
    auto next = OpenFastWithCardInfoViewController::create();
    next->setCardRequireInfo(backDTO);
    if (auto navigation = navigationController())
        navigation->pushViewController(next, true);
}

void OpenFastInputCardNumberViewController::fastViewBtnCamera()
{
    KVFormPage::reportClick("600000");
    auto navigation = navigationController();
    if (!navigation || !btnCamera_->isEnabled())
        return;
    btnCamera_->setEnabled(false);
    auto scanner = KVQCRViewController::create();
    scanner->setType(1);
    scanner->setStrType("快捷支付卡");
    std::weak_ptr<OpenFastInputCardNumberViewController> weak = self();
    scanner->receiveObject([weak](const Value& result) {
        if (auto page = weak.lock())
            page->cardNo_ = CardManagementText::replyText(result, "CardNumber");
    });
    navigation->pushViewController(scanner, true);
}

void OpenFastInputCardNumberViewController::banklistButtonClick()
{
    KVFormPage::reportClick("300501");
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto list = OpenFastBankListViewController::create();
    list->setIsDepositCard(businessType_ && *businessType_ == "withdraw");
    navigation->pushViewController(list, true);
}

void OpenFastInputCardNumberViewController::helpClickBtn()
{
    auto navigation = navigationController();
    auto help
        = std::dynamic_pointer_cast<KVWebViewController>(KVPageClassRegistry::makePage(kHelpCenterPageClass));
    if (!navigation || !help)
        return;
    help->configureWithUrl(RealNameSettings::staticResourceBaseURL() + "/html/help/index.html?helpType=12#2");
    navigation->pushViewController(help, true);
}

void OpenFastInputCardNumberViewController::newGuidebtnClick()
{
    if (ocrnewGuideView_)
        ocrnewGuideView_->setHidden(true);
}

void OpenFastInputCardNumberViewController::backNavItemTapped()
{
    if (isFromWebView_) {
        if (auto navigation = navigationController())
            navigation->dismissViewControllerAnimated(true, [] {});
        return;
    }
    if (CardManagementPages::leaveRegistrationFlow(*this, false))
        return;
    CommonViewController::backNavItemTapped();
}
