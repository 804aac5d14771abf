#include "Src/QuickConfirm/IdentifySuccess/Controller/ConfirmQuickPayBankInfoViewController.h"

#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"

#include <algorithm>
#include <cmath>

using namespace platform;

void ConfirmQuickPayBankInfoViewController::registerClass()
{
    KVPageClassRegistry::registerType<ConfirmQuickPayBankInfoViewController>(
        kClassName, "", [] { return ConfirmQuickPayBankInfoViewController::create(); });
}

std::shared_ptr<ConfirmQuickPayBankInfoViewController> ConfirmQuickPayBankInfoViewController::create()
{
    return std::shared_ptr<ConfirmQuickPayBankInfoViewController>(
        new ConfirmQuickPayBankInfoViewController());
}

void ConfirmQuickPayBankInfoViewController::takeIdentity(const IdentityInformationDTO& identity,
    const std::shared_ptr<IdentityInformationRqestBackDTO>& reply, int gotoVerifyMode)
{
    setIdentityInformationDTO(identity);
    setConfirmQuickDto(reply);
    setGotoVerifyMode(gotoVerifyMode);
}

void ConfirmQuickPayBankInfoViewController::viewDidLoad()
{
    setTitle("实名认证");
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto note = ui::Label::create({ { 14, 64 + 14 }, { width - 28, 34 } });
    note->setText(std::string("您的身份已绑定以下快捷支付银行卡，确认后即可完成实名认证"));
    note->setNumberOfLines(0);
    note->setFont(gfx::Font::systemFontOfSize(13));
    // Three lines on a narrow screen: the note takes their height (the card below starts at 120).
    const double noteHeight = std::ceil(note->sizeThatFits({ width - 28, 10000 }).height);
    note->setFrame({ { 14, 64 + 14 }, { width - 28, std::clamp(noteHeight, 34.0, 42.0) } });
    view()->addSubview(note);
    auto card = ui::Label::create({ { 14, 64 + 56 }, { width - 28, 44 } });
    card->setBackgroundColor(gfx::Color::whiteColor());
    if (confirm_)
        card->setText(BankInformationViewController::cardTitle(confirm_->bankName, confirm_->bankcardType)
            + "  " + confirm_->bankcardNo);
    view()->addSubview(card);
    auto footer = KVFormPage::footerWithButton(width, "确定", confirmButton_);
    footer->setFrame({ { 0, 64 + 110 }, footer->frame().size });
    KVFormPage::setButtonEnabled(*confirmButton_, true);
    std::weak_ptr<ConfirmQuickPayBankInfoViewController> weak
        = std::static_pointer_cast<ConfirmQuickPayBankInfoViewController>(sharedController());
    confirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->confirm();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(footer);
}

void ConfirmQuickPayBankInfoViewController::confirm()
{
    if (auto user = UserCenter::defaultCenter().userInfoDTO()) {
        user->setIDIdentifyStatusFlag(3);
        user->setExport_User_IdentifyFlag(2);
        user->setUserName(confirm_ ? confirm_->userName : identity_.name);
    }
    // The real-name flow's last page, in its primary-success mode (a new page's).
    auto next = KVPageClassRegistry::makePage(BankInformationViewController::kVerifySuccessClass);
    if (!next)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(next, false);
}
