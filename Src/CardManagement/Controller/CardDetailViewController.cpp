#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Src/CardManagement/Controller/CardDetailViewController.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Module/BankCardRecord.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/Model/KVRepaymentCardForm.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <mutex>

using namespace platform;

namespace {

std::string detailAccountName()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->userName() : std::string();
}

std::string detailAccountNo()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->qavAccoutNO() : std::string();
}

} // namespace

std::shared_ptr<CardDetailViewController> CardDetailViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<CardDetailViewController>(new CardDetailViewController());
    page->setTitle("银行卡信息");
    return page;
}

void CardDetailViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<CardDetailViewController>(
            kClassName, "", [] { return CardDetailViewController::create(); });
    });
}

std::shared_ptr<CardDetailViewController> CardDetailViewController::self()
{
    return std::static_pointer_cast<CardDetailViewController>(sharedController());
}

bool CardDetailViewController::limitsPresent() const
{
    return !BankCardRecord::text(cardDict_, "transactionLimit").empty()
        || !BankCardRecord::text(cardDict_, "dayLimit").empty();
}

bool CardDetailViewController::showsOpenQuickPay() const
{
    return BankCardRecord::canOpenQuickPay(cardDict_);
}

void CardDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    std::weak_ptr<CardDetailViewController> weak = self();
    auto manage = ui::Button::create({ { 0, 0 }, { 32, 44 } }, ui::ButtonType::Custom);
    manage->setTitle(std::string("管理"));
    manage->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    manage->setTitleColor(gfx::Color::whiteColor());
    manage->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->moreButtonClick();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(manage));

    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.width, screen.height - 64 } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    if (BankCardRecord::holderDiffers(cardDict_, detailAccountName())) {
        nameNotice_ = makeNameNotice();
        table->setTableFooterView(nameNotice_);
    }
    view()->addSubview(table);
}

void CardDetailViewController::viewDidAppear(bool animated)
{
    setPageTitle("银行卡-我的银行卡-银行卡详情");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::View> CardDetailViewController::makeNameNotice()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto footer = ui::View::create({ { 0, 0 }, { W, 50 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    const auto font = gfx::Font::systemFontOfSize(12);
    gfx::AttributedString text(
        kNameNotice, { .font = font, .foregroundColor = gfx::Color::fromHex(0xA0A0A0) });
    const std::string highlighted = "解除绑定";
    const std::string all = kNameNotice;
    const auto at = all.find(highlighted);
    if (at != std::string::npos)
        text.addAttributes({ .foregroundColor = gfx::Color::fromHex(0xFF7700) },
            { Text::length(all.substr(0, at)), Text::length(highlighted) });
    auto label = ui::Label::create({ { 15, 0 }, { W - 30, 70 } });
    label->setNumberOfLines(0);
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setAttributedText(text);
    auto icon = ui::ImageView::create({ { 3, 2 }, { 12, 12 } });
    icon->setImage(gfx::Image::imageNamed("icon_2"));
    label->addSubview(icon);
    footer->addSubview(label);
    const double needed = std::min(70.0, gfx::TextLayout::boundingSize(text, { W - 30, 70 }).height);
    noticeButton_ = ui::Button::create({ { 15, needed - 20 }, { W - 30, 30 } }, ui::ButtonType::Custom);
    noticeButton_->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<CardDetailViewController> weak = self();
    noticeButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->unBindButtonClick();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(noticeButton_);
    return footer;
}

long CardDetailViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return limitsPresent() ? 3 : 2;
}

long CardDetailViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (section == 0)
        return 1;
    if (section == 1)
        return 2;
    const bool both = !BankCardRecord::text(cardDict_, "transactionLimit").empty()
        && !BankCardRecord::text(cardDict_, "dayLimit").empty();
    return both ? 2 : 1;
}

std::optional<double> CardDetailViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section == 0 ? 63.0 : 44.0;
}

std::optional<double> CardDetailViewController::heightForHeaderInSection(ui::TableView&, long section)
{
    return section == 2 ? 24.0 : 0.1;
}

std::optional<double> CardDetailViewController::heightForFooterInSection(
    ui::TableView& tableView, long section)
{
    if (section == 0)
        return 14.0;
    const bool last = section == numberOfSectionsInTableView(tableView) - 1;
    return last ? 50.0 : 14.0;
}

std::shared_ptr<ui::View> CardDetailViewController::viewForHeaderInSection(
    ui::TableView& tableView, long section)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto header
        = ui::View::create({ { 0, 0 }, { W, heightForHeaderInSection(tableView, section).value_or(0.1) } });
    header->setBackgroundColor(gfx::Color::clearColor());
    if (section == 2) {
        auto label = ui::Label::create({ { 14, 0 }, { W - 28, 24 } });
        label->setText(std::string("银行限额"));
        label->setFont(gfx::Font::boldSystemFontOfSize(13));
        label->setTextColor(gfx::Color::fromHex(0x666666));
        header->addSubview(label);
    }
    return header;
}

std::shared_ptr<ui::View> CardDetailViewController::viewForFooterInSection(
    ui::TableView& tableView, long section)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto footer
        = ui::View::create({ { 0, 0 }, { W, heightForFooterInSection(tableView, section).value_or(14) } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    const bool last = section != 0 && section == numberOfSectionsInTableView(tableView) - 1;
    if (last && showsOpenQuickPay()) {
        if (!openFastPayBtn_) {
            openFastPayBtn_ = CardManagementPages::actionButton({ { 15, 14 }, { W - 30, 36 } }, "开通快捷");
            openFastPayBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
            std::weak_ptr<CardDetailViewController> weak = self();
            openFastPayBtn_->addAction(
                [weak](ui::Control&) {
                    if (auto s = weak.lock())
                        s->openFastPayBtnClick();
                },
                ui::ControlEventTouchUpInside);
        }
        footer->addSubview(openFastPayBtn_);
    }
    return footer;
}

std::shared_ptr<ui::TableViewCell> CardDetailViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const std::string identifier = "cellIdentifier" + std::to_string(indexPath.row + 2 * indexPath.section);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (cell)
        return cell;
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto content = cell->contentView();
    if (indexPath.section == 0) {
        bankLogoImageView_ = EGOImageViewEx::create({ { 14, 16.5 }, { 35, 35 } });
        bankLogoImageView_->setBackgroundColor(gfx::Color::whiteColor());
        bankLogoImageView_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        const std::string icon = BankCardRecord::text(cardDict_, "iconUrl");
        bankLogoImageView_->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
        content->addSubview(bankLogoImageView_);
        // The labels are a little taller than their fonts so the glyphs are not cut.
        bankNameLabel_ = ui::Label::create({ { 63, 12 }, { W - 63 - 80, 20 } });
        bankNameLabel_->setFont(gfx::Font::systemFontOfSize(16));
        bankNameLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
        bankNameLabel_->setText(BankCardRecord::text(cardDict_, "bankName"));
        content->addSubview(bankNameLabel_);
        cardTypeLabel_ = ui::Label::create({ { 63, 12 + 20 + 6 }, { W - 63 - 80, 17 } });
        cardTypeLabel_->setFont(gfx::Font::systemFontOfSize(13));
        cardTypeLabel_->setTextColor(gfx::Color::fromHex(0x999999));
        cardTypeLabel_->setText(
            BankCardRecord::kindText(BankCardRecord::text(cardDict_, "cardType")).value_or(""));
        content->addSubview(cardTypeLabel_);
        if (BankCardRecord::canRepay(cardDict_)) {
            creditCardPayBtn_ = ui::Button::create({ { W - 60, 18 }, { 45, 25 } }, ui::ButtonType::Custom);
            creditCardPayBtn_->setBackgroundColor(gfx::Color::clearColor());
            creditCardPayBtn_->setTitle(std::string("还款"));
            creditCardPayBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
            creditCardPayBtn_->setTitleColor(gfx::Color::fromHex(0x3399FF));
            creditCardPayBtn_->layer().setBorderWidth(0.5);
            creditCardPayBtn_->layer().setBorderColor(gfx::Color::fromHex(0x3399FF));
            creditCardPayBtn_->layer().setCornerRadius(5);
            std::weak_ptr<CardDetailViewController> weak = self();
            creditCardPayBtn_->addAction(
                [weak](ui::Control&) {
                    if (auto s = weak.lock())
                        s->repayment();
                },
                ui::ControlEventTouchUpInside);
            content->addSubview(creditCardPayBtn_);
        }
        return cell;
    }
    std::string title;
    std::string value;
    if (indexPath.section == 1) {
        title = indexPath.row == 0 ? "持卡人" : "卡尾号";
        value = indexPath.row == 0 ? BankCardRecord::text(cardDict_, "cardHolderName")
                                   : BankCardRecord::cardTail(cardDict_);
    } else {
        const std::string single = BankCardRecord::text(cardDict_, "transactionLimit");
        if (indexPath.row == 0 && !single.empty()) {
            title = "单笔限额";
            value = single;
        } else {
            title = "单日限额";
            value = BankCardRecord::text(cardDict_, "dayLimit");
        }
    }
    auto left = ui::Label::create({ { 14, 12 }, { 120, 20 } });
    left->setFont(gfx::Font::systemFontOfSize(16));
    left->setTextColor(gfx::Color::fromHex(0x353644));
    left->setText(title);
    content->addSubview(left);
    auto right = ui::Label::create({ { 134, 12 }, { W - 134 - 14, 20 } });
    right->setFont(gfx::Font::systemFontOfSize(15));
    right->setTextColor(gfx::Color::fromHex(0x666666));
    right->setTextAlignment(gfx::TextAlignment::Right);
    right->setText(value);
    content->addSubview(right);
    return cell;
}

void CardDetailViewController::moreButtonClick()
{
    manageSheet_ = ui::ActionSheet::create("", std::static_pointer_cast<ui::ActionSheetDelegate>(self()),
        std::string("取消"), std::string("删除银行卡"));
    manageSheet_->showInView(view());
}

void CardDetailViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.destructiveButtonIndex())
        showUnbindCardAlert();
}

const std::shared_ptr<PasswordAlertView>& CardDetailViewController::passwordView()
{
    if (!passwordView_) {
        passwordView_ = PasswordAlertView::initWithFrame(ui::Screen::mainScreen().bounds());
        passwordView_->alertDelegate = std::static_pointer_cast<PasswordAlertViewDelegate>(self());
    }
    return passwordView_;
}

void CardDetailViewController::showUnbindCardAlert()
{
    if (!BankCardRecord::isQuickPayCard(cardDict_)) {
        passwordView()->setType(1);
        passwordView()->showInScreen();
        return;
    }
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<CardDetailViewController> weak = self();
    SimplePasswordService::querySimplePasswordStatusSuccess(
        [weak](const Value& reply) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            s->isSimplePwdReachable_ = SimplePasswordService::isUsableStatus(reply);
            s->deleteCardOfQuickpay();
        },
        [weak](long, const std::string&) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            s->isSimplePwdReachable_ = false;
            s->deleteCardOfQuickpay();
        });
}

void CardDetailViewController::deleteCardOfQuickpay()
{
    if (!isSimplePwdReachable_) {
        passwordView()->setType(0);
        passwordView()->showInScreen();
        return;
    }
    if (!simplepwdView_) {
        simplepwdView_ = KVPasscodeView::simplePasscodeView();
        simplepwdView_->setPasscodeDelegate(std::static_pointer_cast<KVPasscodeDelegate>(self()));
    }
    simplepwdView_->show();
}

void CardDetailViewController::simplePasscodeDidEndInput(const std::string& passcode)
{
    if (CardManagementText::isNullLike(passcode))
        return;
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<CardDetailViewController> weak = self();
    SimplePasswordService::validateSimplePassword(
        passcode,
        [weak](bool ok, const std::optional<std::string>& message) {
            if (auto s = weak.lock()) {
                removeImageGifOverFlowView(s->sharedController());
                s->verifyPasswordServiceCompleteResult(ok, message);
            }
        },
        [weak](long, const std::string& message) {
            if (auto s = weak.lock()) {
                removeImageGifOverFlowView(s->sharedController());
                s->verifyPasswordServiceCompleteResult(false, message);
            }
        });
}

void CardDetailViewController::okButtonDelegateMethod(PasswordAlertView& alert)
{
    // Missing identifiers are empty texts here, never "(null)".
    const std::string cardId = BankCardRecord::text(cardDict_, "cardId");
    const std::string quickAuthId = BankCardRecord::text(cardDict_, "quickAuthId");
    if (cardId.empty() || !quickAuthId.empty()) {
        std::string password = alert.textField1()->text();
        alert.clearPassword();
        if (CardManagementText::isNullLike(password) || Text::length(password) < 6)
            return;
        displayImageGifOverFlowView(sharedController());
        if (!unBindService_) {
            unBindService_ = std::make_shared<UnbindCardService>();
            unBindService_->delegate = std::static_pointer_cast<UnbindCardServiceDelegate>(self());
        }
        unBindService_->beginCheckUserPaymentPasswordWithAccountNO(detailAccountNo(), std::move(password));
        return;
    }
    displayImageGifOverFlowView(sharedController());
    if (!unBindService_) {
        unBindService_ = std::make_shared<UnbindCardService>();
        unBindService_->delegate = std::static_pointer_cast<UnbindCardServiceDelegate>(self());
    }
    unBindService_->beginUnbindCardWithCardID(cardId, "");
}

void CardDetailViewController::cancelButtonDelegateMethod(PasswordAlertView& alert)
{
    alert.clearPassword();
}

void CardDetailViewController::verifyPasswordServiceCompleteResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    if (result) {
        if (!unBindService_) {
            unBindService_ = std::make_shared<UnbindCardService>();
            unBindService_->delegate = std::static_pointer_cast<UnbindCardServiceDelegate>(self());
        }
        unBindService_->beginUnbindCardWithCardID(
            BankCardRecord::text(cardDict_, "cardId"), BankCardRecord::text(cardDict_, "quickAuthId"));
        return;
    }
    removeImageGifOverFlowView(sharedController());
    const std::string message = errorMsg.value_or("");
    if (sheetIsUp()) {
        simplepwdView_->clearPasscodeTextFeild();
        if (!message.empty())
            presentSheet(std::static_pointer_cast<ui::View>(simplepwdView_), message);
        return;
    }
    presentSheet(
        sharedController(), message.empty() ? std::string(CardManagementText::kServerBusy) : message);
}

void CardDetailViewController::unbindServiceCompleteResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    presentSheet(sharedController(), "删除成功");
    if (simplepwdView_)
        simplepwdView_->dismissAnimated(true, 0.2, nullptr);
    // The page stays alive until it leaves.
    auto page = self();
    RunLoop::main().addTimer(1.0, false, [page] { page->leaveAfterUnbind(); });
}

void CardDetailViewController::leaveAfterUnbind()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    const auto stack = navigation->viewControllers();
    for (const auto& page : stack)
        if (KVPageClassRegistry::isKindOfClass(*page, "KVNewBankManageRootViewController")
            || KVPageClassRegistry::isKindOfClass(*page, "QuickConfirmModifyBoundPhoneViewController")) {
            navigation->popToViewController(page, true);
            return;
        }
    // Neither below: the removed card must not stay on screen.
    if (navigation->topViewController().get() == this)
        navigation->popViewControllerAnimated(true);
}

void CardDetailViewController::closeBtnClicked(ui::Button&)
{
    if (simplepwdView_)
        simplepwdView_->dismissAnimated(true, 0.2, nullptr);
}

void CardDetailViewController::findPwdBtnClicked(ui::Button&)
{
    if (!simplepwdView_)
        return;
    std::weak_ptr<CardDetailViewController> weak = self();
    simplepwdView_->dismissAnimated(false, 0, [weak](bool) {
        if (auto s = weak.lock())
            s->resetSimplePassword();
    });
}

void CardDetailViewController::resetSimplePassword()
{
    auto page = self();
    FindPayPasswordService::beginGetFindMode(
        1,
        [page](bool ok, std::shared_ptr<ui::ViewController> first, std::optional<FindPayPasswordDTO> record,
            const std::optional<std::string>& message) {
            removeImageGifOverFlowView(page->sharedController());
            if (!ok || !first || !record) {
                presentSheet(page->sharedController(),
                    message && !CardManagementText::isNullLike(*message)
                        ? *message
                        : std::string(CardManagementText::kServerBusy));
                return;
            }
            auto flow = KVProtocolNavigationController::initWithRootViewController(first);
            (void)record->storeInFlow(flow.get());
            page->presentViewController(flow, true);
        },
        [page](long, const std::string& message) {
            removeImageGifOverFlowView(page->sharedController());
            presentSheet(page->sharedController(),
                CardManagementText::isNullLike(message) ? std::string(CardManagementText::kServerBusy)
                                                        : message);
        });
}

void CardDetailViewController::openFastPayBtnClick()
{
    auto card = std::make_shared<WithdrawCashDTO>();
    card->iconUrl = BankCardRecord::text(cardDict_, "iconUrl");
    card->bankName = BankCardRecord::text(cardDict_, "bankName");
    card->cardHolderName = BankCardRecord::text(cardDict_, "cardHolderName");
    // The quick-pay page shows and checks the number it holds: the full one where the list has it.
    const std::string full = BankCardRecord::text(cardDict_, "cardFullNo");
    card->cardNo = full.empty() ? BankCardRecord::text(cardDict_, "cardNo") : full;
    auto page = CardManagementPages::quickPayOnWithdrawCardPage(card, "银行卡-添加快捷卡");
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void CardDetailViewController::repayment()
{
    PLATFORM_LOG_TEXT(LogFlag::Debug, "点击了还款");
    auto card = std::make_shared<KVMyCreditCardQueryDTO>();
    card->bankName = BankCardRecord::text(cardDict_, "bankName");
    card->cardNo = BankCardRecord::text(cardDict_, "cardNo");
    card->cardHolderName = BankCardRecord::text(cardDict_, "cardHolderName");
    card->remindId = BankCardRecord::text(cardDict_, "remindId");
    card->cardType = BankCardRecord::text(cardDict_, "cardType");
    card->iconUrl = BankCardRecord::text(cardDict_, "iconUrl");
    card->bankColour = BankCardRecord::text(cardDict_, "color");
    card->bankCode = "";
    card->remindDay = "";
    card->productId = BankCardRecord::text(cardDict_, "productId");
    auto page = KVPageClassRegistry::makePage(KVRepaymentCardForm::kClassName);
    auto form = std::dynamic_pointer_cast<KVRepaymentCardForm>(page);
    if (!form)
        return;
    form->setRepaymentDTO(card);
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}
