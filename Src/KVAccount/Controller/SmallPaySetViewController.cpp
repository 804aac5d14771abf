#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Src/KVAccount/Controller/SmallPaySetViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVAccount/View/SmallPaySetView.h"
#include "Src/More/Model/PaymentSettingsService.h"
#include "Src/NavigationController/KVPayPasswordEntries.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <mutex>

using namespace platform;

namespace {

constexpr const char* kWrongPasswordCode = "error.user.payment.passworderror";
constexpr const char* kLockedCode = "error.user.payment.passwordvalidetimes";
constexpr const char* kLockedText = "您的账户支付功能已锁，请于明日零点后重试或通过PC找回支付密码解锁";

std::string smallPayMessage(const std::optional<std::string>& message)
{
    return PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy);
}

} // namespace

std::shared_ptr<SmallPaySetViewController> SmallPaySetViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<SmallPaySetViewController>(
            kClassName, "", [] { return SmallPaySetViewController::create(); });
    });
    return std::shared_ptr<SmallPaySetViewController>(new SmallPaySetViewController());
}

SmallPaySetViewController::SmallPaySetViewController()
{
    setTitle("小额免密支付");
}

std::shared_ptr<SmallPaySetViewController> SmallPaySetViewController::self()
{
    return std::static_pointer_cast<SmallPaySetViewController>(sharedController());
}

long SmallPaySetViewController::defaultIndex(std::size_t count)
{
    if (count == 0)
        return -1;
    return count >= 2 ? 1 : 0;
}

std::string SmallPaySetViewController::wrongPasswordPlaceholder(const std::string& message)
{
    const auto comma = message.find("，");
    return "支付密码错误," + (comma == std::string::npos ? message : message.substr(0, comma));
}

void SmallPaySetViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    view()->setBackgroundColor(gfx::Color::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0));
    smallPaySetView_ = SmallPaySetView::create(screen);
    std::weak_ptr<SmallPaySetViewController> weak = self();
    smallPaySetView_->pressed = [weak](long tag) {
        if (auto page = weak.lock())
            page->buttonPressed(tag);
    };
    smallPaySetView_->smallPaySwitch()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->switchChanged();
        },
        ui::ControlEventTouchUpInside);
    auto table = tableView();
    table->setFrame({ { 5, 0 }, { screen.size.width - 10, screen.size.height - 20 - 44 + 64 } });
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setTableFooterView(smallPaySetView_->footerView());
    view()->addSubview(table);
    smallPaySetView_->showOn(false);
    SimplePasswordService::querySimplePasswordStatusSuccess(
        [weak](const Value& reply) {
            if (auto page = weak.lock())
                page->isSimplePwdReachable_ = reply.isDictionary()
                    && PayPasswordRequest::replyText(reply, "responseCode") == "0000"
                    && PayPasswordRequest::replyText(reply["respMsg"], "status") == "1";
        },
        [weak](long, const std::string&) {
            if (auto page = weak.lock())
                page->isSimplePwdReachable_ = false;
        });
}

void SmallPaySetViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    querySmallPayStatus();
}

void SmallPaySetViewController::viewDidAppear(bool animated)
{
    setPageTitle("支付设置-小额免密支付-支付设置");
    CommonViewController::viewDidAppear(animated);
}

void SmallPaySetViewController::querySmallPayStatus()
{
    auto page = self();
    std::weak_ptr<SmallPaySetViewController> weak = page;
    displayImageGifOverFlowView(page);
    SmallPayService::querySmallPayStatusSuccess(
        [weak](bool ok, const std::optional<std::string>& message, const std::optional<Value>& record) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            std::vector<std::string> amounts;
            if (ok && record)
                for (const auto& entry : (*record)["graduates"].arrayItems())
                    amounts.push_back(entry.isString() ? entry.string() : "");
            // Without a limit to choose the page cannot save anything.
            if (!ok || amounts.empty()) {
                presentSheet(owner, ok ? PayPasswordRequest::kServerBusy : smallPayMessage(message), 100);
                return;
            }
            owner->acuontmainList_ = amounts;
            if ((*record)["open"].boolValue()) {
                owner->smallPayStatus_ = owner->smallOldPayStatus_ = "1";
                owner->smallPayAcount_ = PayPasswordRequest::replyText(*record, "amount");
            } else {
                owner->smallPayStatus_ = owner->smallOldPayStatus_ = "0";
                owner->smallPayAcount_ = amounts[defaultIndex(amounts.size())];
            }
            owner->smallPaySetView_->setAcuontList(amounts);
            owner->reloadChooser();
            owner->tableView()->reloadData();
        },
        [weak](long, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            presentSheet(owner, smallPayMessage(message), 100);
        });
}

void SmallPaySetViewController::reloadChooser()
{
    long selected = -1;
    for (std::size_t i = 0; i < acuontmainList_.size() && i < SmallPaySetView::kMaxButtons; ++i)
        if (acuontmainList_[i] == smallPayAcount_)
            selected = static_cast<long>(i);
    smallPaySetView_->selectButton(selected);
}

std::shared_ptr<ui::TableViewCell> SmallPaySetViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("smallPayCellIdentifier");
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "smallPayCellIdentifier");
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto previous = cell->contentView()->subviews();
    for (const auto& subview : previous)
        subview->removeFromSuperview();
    auto& parts = *smallPaySetView_;
    for (const auto& part : { std::static_pointer_cast<ui::View>(parts.backGroundUPImageView()),
             std::static_pointer_cast<ui::View>(parts.cellImageView()),
             std::static_pointer_cast<ui::View>(parts.smallPayTitleLabel()),
             std::static_pointer_cast<ui::View>(parts.smallPaySwitch()) }) {
        part->removeFromSuperview();
        cell->contentView()->addSubview(part);
    }
    const bool on = smallPayStatus_ == "1";
    parts.smallPaySwitch()->setOn(on, true);
    parts.showOn(on);
    return cell;
}

void SmallPaySetViewController::switchChanged()
{
    auto& parts = *smallPaySetView_;
    if (parts.smallPaySwitch()->isOn()) {
        const long index = defaultIndex(acuontmainList_.size());
        smallPayAcount_ = index >= 0 ? acuontmainList_[index] : std::string();
        smallPayStatus_ = "1";
        parts.setSaveEnabled(index >= 0);
        reloadChooser();
        tableView()->reloadData();
        return;
    }
    smallPayStatus_ = "0";
    smallPayAcount_ = "0";
    parts.setSaveEnabled(false);
    tableView()->reloadData();
    auto page = self();
    std::weak_ptr<SmallPaySetViewController> weak = page;
    displayImageGifOverFlowView(page);
    SmallPayService::setupSmallPayWithInfo(
        Value::dictionary({ { "password", "" }, { "amount", "0" }, { "status", "0" } }),
        [weak](bool ok, const std::optional<std::string>&, const std::optional<std::string>& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            if (ok) {
                if (auto navigation = owner->navigationController())
                    navigation->popViewControllerAnimated(true);
                return;
            }
            owner->smallPayStatus_ = "1";
            owner->tableView()->reloadData();
            presentSheet(owner, smallPayMessage(message), 100);
        },
        [weak](long, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            owner->smallPayStatus_ = "1";
            owner->tableView()->reloadData();
            presentSheet(owner, message, 100);
        });
}

void SmallPaySetViewController::buttonPressed(long tag)
{
    if (tag == SmallPaySetView::kSaveTag) {
        if (isSimplePwdReachable_) {
            if (!simplepwdView_) {
                simplepwdView_ = KVPasscodeView::simplePasscodeView();
                simplepwdView_->setPasscodeDelegate(std::static_pointer_cast<KVPasscodeDelegate>(self()));
            }
            simplepwdView_->show();
        } else {
            openComplexAlert();
        }
        return;
    }
    if (tag < 0 || static_cast<std::size_t>(tag) >= acuontmainList_.size())
        return;
    smallPaySetView_->selectButton(tag);
    smallPayAcount_ = acuontmainList_[tag];
    smallPayStatus_ = "1";
    smallPaySetView_->setSaveEnabled(true);
}

void SmallPaySetViewController::onSaved()
{
    if (smallPaySetView_->smallPaySwitch()->isOn())
        presentWindowSheet(smallOldPayStatus_ == "0" ? kOpenedText : kChangedText, 100);
}

void SmallPaySetViewController::simplePasscodeDidEndInput(const std::string& passcode)
{
    if (passcode.empty())
        return;
    std::weak_ptr<SmallPaySetViewController> weak = self();
    SmallPayService::setupSmallPayWithInfo(
        Value::dictionary({ { "password", passcode }, { "amount", smallPayAcount_ + "00" },
            { "status", smallPayStatus_ }, { "passwordType", "00" } }),
        [weak](bool ok, const std::optional<std::string>&, const std::optional<std::string>& message) {
            auto owner = weak.lock();
            if (!owner || !owner->simplepwdView_)
                return;
            auto sheet = owner->simplepwdView_;
            if (!ok) {
                sheet->clearPasscodeTextFeild();
                presentSheet(sheet, smallPayMessage(message), 100);
                return;
            }
            owner->onSaved();
            sheet->dismissAnimated(true, 0.2, [weak](bool) {
                if (auto page = weak.lock())
                    if (auto navigation = page->navigationController())
                        navigation->popViewControllerAnimated(true);
            });
        },
        [weak](long, const std::string& message) {
            auto owner = weak.lock();
            if (!owner || !owner->simplepwdView_)
                return;
            owner->simplepwdView_->clearPasscodeTextFeild();
            presentSheet(owner->simplepwdView_, message, 100);
        });
}

void SmallPaySetViewController::closeBtnClicked(ui::Button&)
{
    if (simplepwdView_)
        simplepwdView_->dismissAnimated(true, 0.2, nullptr);
}

void SmallPaySetViewController::findPwdBtnClicked(ui::Button&)
{
    if (simplepwdView_)
        simplepwdView_->dismissAnimated(false, 0, nullptr);
    KVPayPasswordEntries::startRecovery(self(), 1, nullptr);
}

void SmallPaySetViewController::openComplexAlert()
{
    auto content = ui::View::create({ 0, 0, 280, 40 });
    customView_ = ui::ImageView::create({ 30, 0, 230, 35 });
    customView_->setImage(gfx::Image::imageNamed("textField_frame"));
    customView_->setUserInteractionEnabled(true);
    content->addSubview(customView_);
    erroImage_ = ui::ImageView::create({ 5, 10, 14, 14 });
    erroImage_->setImage(gfx::Image::imageNamed("icon_wrong.png"));
    erroImage_->setHidden(true);
    customView_->addSubview(erroImage_);
    passwordTextField_ = ui::TextField::create({ 23, 2, 210, 30 });
    passwordTextField_->setSecureTextEntry(true);
    passwordTextField_->setPlaceholder(kPlaceholder);
    passwordTextField_->setFont(gfx::Font::systemFontOfSize(15));
    passwordTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    passwordTextField_->setAccessibilityIdentifier("smallPay.payPassword");
    passwordTextField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    customView_->addSubview(passwordTextField_);
    auto& bundle = Bundle::main();
    auto alert = BBAlertView::initWithStyle(1, std::nullopt, std::string("请输入支付密码"), content, {},
        bundle.localizedString("Cancel", "Cancel"), bundle.localizedString("Done", "Done"));
    alert->setShouldDismissAfterConfirm(false);
    std::weak_ptr<SmallPaySetViewController> weak = self();
    // What the alert saves is what was chosen when it opened.
    const std::string amount = smallPayAcount_;
    const std::string status = smallPayStatus_;
    alert->setConfirmBlock([weak, amount, status] {
        auto page = weak.lock();
        if (!page)
            return;
        const std::string typed = page->passwordTextField_ ? page->passwordTextField_->text() : std::string();
        if (typed.empty()) {
            presentSheet(page, "请输入支付密码!", 70);
            return;
        }
        page->saveWithComplexPassword(typed, amount, status);
    });
    alert->show();
    alertview_ = alert;
}

void SmallPaySetViewController::saveWithComplexPassword(
    const std::string& password, const std::string& amount, const std::string& status)
{
    auto page = self();
    std::weak_ptr<SmallPaySetViewController> weak = page;
    displayImageGifOverFlowView(page);
    SmallPayService::setupSmallPayWithInfo(
        Value::dictionary({ { "password", password }, { "amount", amount + "00" }, { "status", status },
            { "passwordType", "01" } }),
        [weak](bool ok, const std::optional<std::string>& code, const std::optional<std::string>& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            auto alert = owner->alertview();
            if (ok) {
                if (alert) {
                    alert->setShouldDismissAfterConfirm(true);
                    alert->dismiss();
                }
                owner->onSaved();
                if (auto navigation = owner->navigationController())
                    navigation->popViewControllerAnimated(true);
                return;
            }
            if (code.value_or("") == kWrongPasswordCode) {
                auto field = owner->passwordTextField_;
                field->resignFirstResponder();
                owner->erroImage_->setHidden(false);
                owner->customView_->setImage(gfx::Image::imageNamed("editErroBg.png"));
                field->setSecureTextEntry(false);
                field->setText("");
                field->setPlaceholder(wrongPasswordPlaceholder(message.value_or("")));
                return;
            }
            if (alert)
                alert->dismiss();
            presentSheet(owner,
                code.value_or("") == kLockedCode ? std::string(kLockedText) : smallPayMessage(message), 100);
        },
        [weak](long, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            presentSheet(owner, message, 100);
        });
}

void SmallPaySetViewController::moveAlert(double dy)
{
    auto alert = alertview();
    if (!alert)
        return;
    ui::View::animateWithDuration(0.2, 0, ui::AnimationOptionAllowUserInteraction,
        [alert, dy] { alert->setTransform(alert->transform().translated(0, dy)); });
}

void SmallPaySetViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    field.setPlaceholder(kPlaceholder);
    if (erroImage_)
        erroImage_->setHidden(true);
    if (customView_)
        customView_->setImage(gfx::Image::imageNamed("textField_frame"));
    field.setSecureTextEntry(true);
    moveAlert(-70);
}

bool SmallPaySetViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    moveAlert(70);
    return true;
}

bool SmallPaySetViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (replacement.empty())
        return true;
    return Text::length(field.text()) - range.length + Text::length(replacement) <= 20;
}
