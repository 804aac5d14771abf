#include "Src/Balance/View/KVBalanceView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"

using namespace platform;

namespace {

double balanceViewWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

// The larger tip fonts on the 4.7- and 5.5-inch screens' pixel modes.
bool balanceLargeScreenMode()
{
    const auto pixels = ui::Screen::mainScreen().currentModeSize();
    return (pixels.width == 750 && pixels.height == 1334) || (pixels.width == 1242 && pixels.height == 2208);
}

void balanceViewAction(std::weak_ptr<KVBanlanceViewController> owner, ui::Button& button,
    void (KVBanlanceViewController::*action)())
{
    button.addAction(
        [owner, action](ui::Control&) {
            if (auto page = owner.lock())
                ((*page).*action)();
        },
        ui::ControlEventTouchUpInside);
}

std::shared_ptr<ui::Label> balanceViewLabel(
    const std::string& text, gfx::Font font, gfx::Color colour, gfx::Point at)
{
    auto label = ui::Label::create({ at, { 0, 0 } });
    label->setText(text);
    label->setFont(std::move(font));
    label->setTextColor(colour);
    label->setNumberOfLines(0);
    const auto size = label->sizeThatFits({ balanceViewWidth() - 28, 1000 });
    label->setFrame({ at, size });
    return label;
}

} // namespace

KVBalanceView::KVBalanceView(std::weak_ptr<KVBanlanceViewController> owner)
    : owner_(std::move(owner))
{
}

const std::shared_ptr<ui::View>& KVBalanceView::headView()
{
    if (!headView_) {
        headView_ = ui::View::create({ { 0, 64 }, { balanceViewWidth(), 170 } });
        headView_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
        headView_->addSubview(noticeLabel());
        headView_->addSubview(accountLabel());
        headView_->addSubview(helpBtn());
        headView_->addSubview(authAndLevelView());
        setNotice(noticeLabel_->text());
    }
    return headView_;
}

const std::shared_ptr<ui::Label>& KVBalanceView::noticeLabel()
{
    if (!noticeLabel_) {
        noticeLabel_ = ui::Label::create({ { 0, 30 }, { 100, 17 } });
        noticeLabel_->setText("可用余额（元）");
        noticeLabel_->setFont(gfx::Font::systemFontOfSize(14));
        noticeLabel_->setTextColor(gfx::Color::whiteColor());
        noticeLabel_->setTextAlignment(gfx::TextAlignment::Center);
        noticeLabel_->setAccessibilityIdentifier("balance.notice");
    }
    return noticeLabel_;
}

void KVBalanceView::setNotice(const std::string& text)
{
    auto& label = noticeLabel();
    label->setText(text);
    const double width = label->sizeThatFits({ 1000, 100 }).width + 15;
    label->setFrame({ { (balanceViewWidth() - width) / 2, 30 }, { width, 17 } });
    helpBtn()->setFrame({ { label->frame().origin.x + width, 22 }, { 16, 16 } });
    accountLabel()->setFrame({ { 10, 30 + 17 + 20 }, { balanceViewWidth() - 20, 53 } });
}

const std::shared_ptr<ui::Label>& KVBalanceView::accountLabel()
{
    if (!accountLabel_) {
        accountLabel_ = ui::Label::create({ { 10, 67 }, { balanceViewWidth() - 20, 53 } });
        accountLabel_->setText("0.00元");
        accountLabel_->setFont(gfx::Font::systemFontOfSize(44));
        accountLabel_->setTextColor(gfx::Color::fromHex(0xFFD252));
        accountLabel_->setTextAlignment(gfx::TextAlignment::Center);
        accountLabel_->setAccessibilityIdentifier("balance.amount");
    }
    return accountLabel_;
}

const std::shared_ptr<ui::Button>& KVBalanceView::helpBtn()
{
    if (!helpBtn_) {
        helpBtn_ = ui::Button::create({ { 0, 22 }, { 16, 16 } });
        helpBtn_->setImage(gfx::Image::imageNamed("question_mark_icon"));
        helpBtn_->setAccessibilityIdentifier("balance.help");
        balanceViewAction(owner_, *helpBtn_, &KVBanlanceViewController::onHelpBtnClicked);
    }
    return helpBtn_;
}

const std::shared_ptr<ui::View>& KVBalanceView::authAndLevelView()
{
    if (!authAndLevelView_) {
        authAndLevelView_ = ui::View::create({ { 0, 170 - 39 }, { balanceViewWidth(), 39 } });
        authAndLevelView_->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.05));
        authAndLevelView_->addSubview(authAndLevelLabel());
        authAndLevelView_->addSubview(authAndLevelBtn());
    }
    return authAndLevelView_;
}

const std::shared_ptr<ui::Label>& KVBalanceView::authAndLevelLabel()
{
    if (!authAndLevelLabel_) {
        authAndLevelLabel_ = ui::Label::create({ { 14, 0 }, { 230, 38 } });
        authAndLevelLabel_->setText("支付额度说明");
        authAndLevelLabel_->setFont(gfx::Font::systemFontOfSize(13));
        authAndLevelLabel_->setTextColor(gfx::Color::whiteColor());
        authAndLevelLabel_->setAccessibilityIdentifier("balance.limitText");
    }
    return authAndLevelLabel_;
}

const std::shared_ptr<ui::Button>& KVBalanceView::authAndLevelBtn()
{
    if (!authAndLevelBtn_) {
        authAndLevelBtn_ = ui::Button::create({ { balanceViewWidth() - 105, 0 }, { 100, 38 } });
        authAndLevelBtn_->setTitle(std::string("查看详情"));
        authAndLevelBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
        authAndLevelBtn_->setTitleColor(gfx::Color::fromHex(0xFFD252));
        // The arrow sits at the right of the title.
        auto arrow = ui::ImageView::create({ { 100 - 14, 12.5 }, { 8, 13 } });
        arrow->setImage(gfx::Image::imageNamed("ForWard"));
        authAndLevelBtn_->addSubview(arrow);
        authAndLevelBtn_->setAccessibilityIdentifier("balance.limitDetail");
        balanceViewAction(owner_, *authAndLevelBtn_, &KVBanlanceViewController::gotoAuthAndLevelBtn);
    }
    return authAndLevelBtn_;
}

const std::shared_ptr<ui::View>& KVBalanceView::footView()
{
    if (!footView_) {
        footView_ = ui::View::create({ { 0, 0 }, { balanceViewWidth(), 2000 } });
        footView_->setBackgroundColor(gfx::Color::clearColor());
        footView_->addSubview(takeCashBtn());
        footView_->addSubview(rechargeBtn());
    }
    return footView_;
}

const std::shared_ptr<ui::Button>& KVBalanceView::takeCashBtn()
{
    if (!takeCashBtn_) {
        const double w = balanceViewWidth();
        takeCashBtn_ = ui::Button::create({ { 14, 30 }, { (w - 38) / 2, 40 } });
        takeCashBtn_->setTitle(std::string("提现"));
        takeCashBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
        takeCashBtn_->setTitleColor(gfx::Color::fromHex(0x228FFF));
        takeCashBtn_->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
        takeCashBtn_->setBackgroundColor(gfx::Color::whiteColor());
        // The backgrounds keep their rounded corners and stretch their middle.
        auto stretched = [](const char* name) {
            auto image = gfx::Image::imageNamed(name);
            return image ? image->stretchableImageWithLeftCapWidth(10, 10) : image;
        };
        takeCashBtn_->setBackgroundImage(stretched("bt_takecash_bg_enable.png"));
        takeCashBtn_->setBackgroundImage(stretched("bt_takecash_bg_noable.png"), ui::ControlStateDisabled);
        takeCashBtn_->layer().setCornerRadius(5);
        takeCashBtn_->setAccessibilityIdentifier("balance.takeCash");
        balanceViewAction(owner_, *takeCashBtn_, &KVBanlanceViewController::gotoTakeCashCtr);
    }
    return takeCashBtn_;
}

const std::shared_ptr<ui::Button>& KVBalanceView::rechargeBtn()
{
    if (!rechargeBtn_) {
        const double w = balanceViewWidth();
        const auto cash = takeCashBtn()->frame();
        rechargeBtn_
            = ui::Button::create({ { cash.origin.x + cash.size.width + 10, 30 }, { (w - 38) / 2, 40 } });
        rechargeBtn_->setTitle(std::string("充值"));
        rechargeBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
        rechargeBtn_->setTitleColor(gfx::Color::whiteColor());
        rechargeBtn_->setBackgroundColor(gfx::Color::fromHex(0xF2B100));
        rechargeBtn_->layer().setCornerRadius(5);
        rechargeBtn_->setAccessibilityIdentifier("balance.recharge");
        balanceViewAction(owner_, *rechargeBtn_, &KVBanlanceViewController::gotoBalaceRechargeCtr);
    }
    return rechargeBtn_;
}

const std::shared_ptr<ui::View>& KVBalanceView::unrealNameView()
{
    if (!unrealNameView_) {
        unrealNameView_ = ui::View::create({ { 0, 0 }, { balanceViewWidth(), 2000 } });
        unrealNameView_->setBackgroundColor(*gfx::Color::fromHexString("f2f2f2"));
        unrealNameView_->addSubview(tipOfIdentityLbl());
        unrealNameView_->addSubview(tipOfStandardLbl());
        unrealNameView_->addSubview(realNameBtn());
    }
    return unrealNameView_;
}

const std::shared_ptr<ui::Label>& KVBalanceView::tipOfIdentityLbl()
{
    if (!tipOfIdentityLbl_)
        tipOfIdentityLbl_ = balanceViewLabel("进一步完善身份验证信息",
            gfx::Font::systemFontOfSize(balanceLargeScreenMode() ? 16 : 15),
            *gfx::Color::fromHexString("353d44"), { 14, 20 });
    return tipOfIdentityLbl_;
}

const std::shared_ptr<ui::Label>& KVBalanceView::tipOfStandardLbl()
{
    if (!tipOfStandardLbl_) {
        const auto identity = tipOfIdentityLbl()->frame();
        tipOfStandardLbl_ = balanceViewLabel("能更有效的保障您的用款安全，同时满足监管部门的相关规范。",
            gfx::Font::systemFontOfSize(balanceLargeScreenMode() ? 13 : 11),
            *gfx::Color::fromHexString("909090"), { 14, identity.origin.y + identity.size.height + 10 });
    }
    return tipOfStandardLbl_;
}

const std::shared_ptr<ui::Button>& KVBalanceView::realNameBtn()
{
    if (!realNameBtn_) {
        const auto standard = tipOfStandardLbl()->frame();
        realNameBtn_ = ui::Button::create(
            { { 14, standard.origin.y + standard.size.height + 30 }, { balanceViewWidth() - 28, 40 } });
        realNameBtn_->setTitle(std::string("实名认证"));
        realNameBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
        realNameBtn_->setTitleColor(gfx::Color::whiteColor());
        realNameBtn_->setBackgroundImage(gfx::Image::imageNamed("button"));
        realNameBtn_->setBackgroundImage(
            gfx::Image::imageNamed("button_pressed"), ui::ControlStateHighlighted);
        realNameBtn_->setBackgroundImage(gfx::Image::imageNamed("button_pressed"), ui::ControlStateSelected);
        realNameBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
        realNameBtn_->layer().setCornerRadius(5);
        realNameBtn_->setAccessibilityIdentifier("balance.realName");
        balanceViewAction(owner_, *realNameBtn_, &KVBanlanceViewController::btnTargetOpenRealName);
    }
    return realNameBtn_;
}

const std::shared_ptr<ui::View>& KVBalanceView::encryptionView()
{
    if (!encryptionView_) {
        const double w = balanceViewWidth();
        const double h = ui::Screen::mainScreen().bounds().size.height;
        encryptionView_ = ui::View::create({ { 0, h - 70 }, { w, 80 } });
        encryptionView_->setBackgroundColor(*gfx::Color::fromHexString("f2f2f2"));
        UpdateTextButton_ = ui::Button::create({ { 0, 15 }, { 0, 15 } });
        UpdateTextButton_->setTitle(std::string("账户升级，提升余额支付额度"));
        UpdateTextButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
        UpdateTextButton_->setTitleColor(*gfx::Color::fromHexString("1f86ed"));
        UpdateTextButton_->setAccessibilityIdentifier("balance.upgrade");
        balanceViewAction(owner_, *UpdateTextButton_, &KVBanlanceViewController::btnTargeOpenZeroCharge);
        const double linkWidth = UpdateTextButton_->titleLabel()->sizeThatFits({ 1000, 20 }).width;
        const double linkStart = (w - 15 - 4 - linkWidth) / 2;
        UpdateIcon_ = ui::ImageView::create({ { linkStart, 15 }, { 15, 15 } });
        UpdateIcon_->setImage(gfx::Image::imageNamed("accountUpdate"));
        UpdateTextButton_->setFrame({ { linkStart + 19, 15 }, { linkWidth, 15 } });
        encryptionView_->addSubview(UpdateIcon_);
        encryptionView_->addSubview(UpdateTextButton_);
        auto safe = ui::Label::create();
        safe->setText("信息已加密，保障你的账户安全");
        safe->setFont(gfx::Font::systemFontOfSize(12));
        safe->setTextColor(gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0));
        const double safeWidth = safe->sizeThatFits({ 1000, 20 }).width;
        const double safeStart = (w - 13 - 4 - safeWidth) / 2;
        auto shield = ui::ImageView::create({ { safeStart, 40 }, { 13, 16 } });
        shield->setImage(gfx::Image::imageNamed("cm_safeIcon"));
        safe->setFrame({ { safeStart + 17, 40 }, { safeWidth, 16 } });
        encryptionView_->addSubview(shield);
        encryptionView_->addSubview(safe);
    }
    return encryptionView_;
}

const std::shared_ptr<ui::Button>& KVBalanceView::UpdateTextButton()
{
    encryptionView();
    return UpdateTextButton_;
}

void KVBalanceView::SetUpdateHidden(bool hidden)
{
    encryptionView();
    UpdateTextButton_->setHidden(hidden);
    UpdateIcon_->setHidden(hidden);
}
