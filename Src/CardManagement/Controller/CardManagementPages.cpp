#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Module/BankImageUtil.h"
#include "Src/CardManagement/Module/CardManagementEntries.h"
#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"
#include "Src/Transfer/Model/KVTransferOwnCards.h"

#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/CardManagement/Controller/CardDetailViewController.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/CardManagement/Controller/OpenWithdrawCardViewController.h"
#include "Src/CardManagement/Controller/OpenWithdrawCommitBindViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/Controller/BankAgreementServiceViewController.h"
#include "Src/CardManagement/Controller/OpenFastBankListViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberFromDrawCardViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoFromDrawCardViewController.h"
#include "Src/GesturePassword/Model/GestureLockPages.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"

#include <functional>
#include <mutex>

using namespace platform;

namespace {

// The agreement sheet's answer goes back to the page that asked, if it is still there.
class CardAgreementSheet : public ui::ActionSheetDelegate {
public:
    std::function<void(long)> clicked;
    void clickedButtonAtIndex(ui::ActionSheet&, long buttonIndex) override
    {
        if (clicked)
            clicked(buttonIndex);
    }
};

std::shared_ptr<CardAgreementSheet>& cardAgreementSheetDelegate()
{
    static std::shared_ptr<CardAgreementSheet> delegate;
    return delegate;
}

} // namespace

void CardManagementPages::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The stand-ins first, so these replace them.
        KVNeighbourPages::registerAll();
        OpenFastInputCardNumberViewController::registerClass();
        OpenFastWithCardInfoViewController::registerClass();
        OpenFastValideCodeViewController::registerClass();
        OpenFastSuccessViewController::registerClass();
        KVNewBankManageRootViewController::registerClass();
        // Over the repayment feature's named stand-in of the same class.
        CardDetailViewController::registerClass();
        OpenWithdrawCardViewController::registerClass();
        OpenWithdrawCommitBindViewController::registerClass();
        OpenFastInputCardNumberFromDrawCardViewController::registerClass();
        OpenFastWithCardInfoFromDrawCardViewController::registerClass();
        BankAgreementServiceViewController::registerClass();
        // The real-name pages open the supported banks by name.
        KVPageClassRegistry::registerType<OpenFastBankListViewController>(
            OpenFastBankListViewController::kClassName, "CommonViewController",
            [] { return OpenFastBankListViewController::create(); });
        // The transfer form's card picker lists the user's own cards through the contract query, with
        // the icons of their banks.
        KVTransferOwnCards::setQuery([](std::weak_ptr<KVQuickPayBankCardQueryDelegate> delegate) {
            KVQuickPayBankCardQueryService query;
            query.delegate = std::move(delegate);
            query.quickPayBankCardQueryRequest();
        });
        KVTransferOwnCards::setBankIconAddress(&BankImageUtil::getBankImageURLWithBankNameAbbr);
        // The balance's withdrawal and card list add cards here.
        CardManagementEntries::install(
            [](const std::optional<std::string>& businessType, const std::string& pageTitle) {
                auto page = addCardPage(businessType);
                if (auto common = std::dynamic_pointer_cast<CommonViewController>(page);
                    common && !pageTitle.empty())
                    common->setPageTitle(pageTitle);
                return page;
            },
            &quickPayOnWithdrawCardPage);
    });
}

std::shared_ptr<ui::ViewController> CardManagementPages::addCardPage(
    const std::optional<std::string>& businessType, const std::string& fastCardType)
{
    registerAll();
    Config::currentConfig().setFastCardType(fastCardType);
    auto page = OpenFastInputCardNumberViewController::create();
    page->setBusinessType(businessType);
    return page;
}

std::shared_ptr<ui::ViewController> CardManagementPages::quickPayOnWithdrawCardPage(
    std::shared_ptr<WithdrawCashDTO> card, const std::string& pageTitle)
{
    registerAll();
    Config::currentConfig().setFastCardType(std::string("0"));
    auto page = OpenFastInputCardNumberFromDrawCardViewController::create();
    page->setWithdrawDTO(std::move(card));
    page->setBusinessType(std::string("quickpay"));
    page->setPageTitle(pageTitle);
    return page;
}

void CardManagementPages::showAgreementSheet(ui::ViewController& page, const std::string& bankURL)
{
    std::weak_ptr<ui::ViewController> weak = page.sharedController();
    auto delegate = std::make_shared<CardAgreementSheet>();
    delegate->clicked = [weak, bankURL](long index) {
        auto asking = weak.lock();
        if (!asking || !asking->navigationController())
            return;
        std::string title;
        std::string url;
        if (index == 0) {
            title = "普路摩快捷支付服务及关联服务协议";
            url = RealNameSettings::staticResourceBaseURL()
                + "/bank/QuickPayment/SigningDoc/QAVQuickPayment.htm";
        } else if (index == 1 && !bankURL.empty()) {
            title = "银行服务协议";
            url = bankURL;
        } else {
            return;
        }
        // Only web addresses open; anything else the back end sent is ignored.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
            return;
        auto agreement = BankAgreementServiceViewController::create();
        agreement->setTitle(title);
        agreement->setProtocolURLString(url);
        asking->navigationController()->pushViewController(agreement, true);
    };
    cardAgreementSheetDelegate() = delegate;
    std::vector<std::string> titles { "普路摩快捷协议" };
    if (!bankURL.empty())
        titles.push_back("银行服务协议");
    auto sheet = ui::ActionSheet::create("", delegate, std::string("取消"), std::nullopt, titles);
    sheet->showInView(page.view());
}

bool CardManagementPages::leaveRegistrationFlow(ui::ViewController& page, bool protocolFlow)
{
    auto navigation = page.navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    if (stack.empty() || !KVPageClassRegistry::isKindOfClass(*stack.front(), "RegisteViewController"))
        return false;
    auto login = navigation->presentingViewController();
    // The block is taken now: the login page is gone once the lock is set.
    auto loginFinished = loginPageFinishBlock(login);
    auto presenter = loginFinished ? login->presentingViewController() : nullptr;
    if (!presenter)
        return false;
    auto finished = *loginFinished;
    presenter->dismissViewControllerAnimated(true, [finished, protocolFlow] {
        auto lockPage = KVPageClassRegistry::makePage("LockSettingViewController");
        auto setting = std::dynamic_pointer_cast<KVGestureSettingPage>(lockPage);
        auto window = ui::Application::shared().keyWindow();
        auto tabBar = window ? window->rootViewController() : nullptr;
        if (!setting || !tabBar)
            return;
        std::weak_ptr<ui::ViewController> weakTab = tabBar;
        setting->setPasswordCompletedBlock([weakTab, finished](bool set) {
            auto tab = weakTab.lock();
            if (!tab)
                return;
            tab->dismissViewControllerAnimated(true, [finished, set] {
                if (set && finished)
                    finished(true);
            });
        });
        std::shared_ptr<ui::ViewController> flow;
        if (protocolFlow)
            flow = KVProtocolNavigationController::initWithRootViewController(lockPage);
        else
            flow = KVAuthNavigationController::initWithRootViewController(lockPage);
        tabBar->presentViewController(flow, true);
    });
    return true;
}

std::shared_ptr<ui::Button> CardManagementPages::actionButton(
    const gfx::Rect& frame, const std::string& title)
{
    auto button = ui::Button::create(frame, ui::ButtonType::Custom);
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    button->setBackgroundImage(gfx::Image::imageNamed("button_normal"));
    button->setBackgroundImage(gfx::Image::imageNamed("button_pressed"), ui::ControlStateHighlighted);
    button->setBackgroundImage(gfx::Image::imageNamed("bank_button_disable"), ui::ControlStateDisabled);
    button->layer().setCornerRadius(4);
    // Without the artwork the button shows in the colour.
    if (!gfx::Image::imageNamed("button_normal"))
        button->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    return button;
}

void CardManagementPages::setActionEnabled(ui::Button& button, bool enabled)
{
    button.setEnabled(enabled);
    // Without the artwork the state shows in the colour.
    if (!gfx::Image::imageNamed("button_normal"))
        button.setBackgroundColor(gfx::Color::fromHex(enabled ? 0x228FFF : 0xB8C7D6));
}

std::shared_ptr<ui::View> CardManagementPages::encryptionNote(const gfx::Rect& frame)
{
    auto strip = ui::View::create(frame);
    strip->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    const std::string text = "信息已加密，仅用于银行验证";
    const auto font = gfx::Font::systemFontOfSize(12);
    const double w = gfx::TextLayout::sizeOfLine(text, font).width;
    const double width = frame.size.width;
    auto icon = ui::ImageView::create({ { (width - w) * 0.5 - 6, 2 }, { 13, 16 } });
    icon->setImage(gfx::Image::imageNamed("cm_safeIcon"));
    strip->addSubview(icon);
    auto label = ui::Label::create({ { (width - w) * 0.5 + 10, 2 }, { w, 16 } });
    label->setText(text);
    label->setFont(font);
    label->setTextColor(gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0));
    strip->addSubview(label);
    return strip;
}

void CardManagementPages::paintBackground(ui::View& view)
{
    view.setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
}
