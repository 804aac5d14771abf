#include "KVCommonLibs/KVShared/Passcode/KVPasscodeUtility.h"
#include "Src/KVAccount/Controller/KVPaymentManageViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVAccount/Controller/SmallPaySetViewController.h"
#include "Src/KVAccount/Controller/SortBankCardViewController.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/Model/PaymentSettingsService.h"
#include "Src/NavigationController/KVPayPasswordEntries.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <mutex>

using namespace platform;

namespace {

constexpr const char* kRowTitles[] = { "小额免密支付", "当面付免密支付", "自定义优先支付方式" };
constexpr const char* kFaceServerBusy = PayPasswordRequest::kServerBusy;

bool faceIsBlank(const std::optional<std::string>& text)
{
    return !text || text->empty() || *text == "null" || *text == "(null)";
}

std::string faceMessage(const std::optional<std::string>& message)
{
    return faceIsBlank(message) ? std::string(kFaceServerBusy) : *message;
}

double footerTextHeight()
{
    auto label = ui::Label::create();
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setNumberOfLines(0);
    label->setText(KVPaymentManageViewController::kFooterText);
    const double width = ui::Screen::mainScreen().bounds().size.width - 20;
    return label->sizeThatFits({ width, 10000 }).height;
}

} // namespace

std::shared_ptr<KVPaymentManageViewController> KVPaymentManageViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVPaymentManageViewController>(
            kClassName, "", [] { return KVPaymentManageViewController::create(); });
    });
    return std::shared_ptr<KVPaymentManageViewController>(new KVPaymentManageViewController());
}

KVPaymentManageViewController::KVPaymentManageViewController()
{
    setTitle("支付设置");
}

std::shared_ptr<KVPaymentManageViewController> KVPaymentManageViewController::self()
{
    return std::static_pointer_cast<KVPaymentManageViewController>(sharedController());
}

std::string KVPaymentManageViewController::faceToFacePassword(const std::string& digits)
{
    return URLEncoding(md5HexDigest(digits));
}

void KVPaymentManageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 0 }, { screen.size.width, screen.size.height - 20 - 44 + 64 } });
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setHidden(true);
    view()->addSubview(table);
}

void KVPaymentManageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    groupTableView()->setHidden(true);
    querySimplePasswordStatus();
}

void KVPaymentManageViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户_账户首页_支付设置");
    CommonViewController::viewDidAppear(animated);
    queryFaceToFace();
}

void KVPaymentManageViewController::querySimplePasswordStatus()
{
    std::weak_ptr<KVPaymentManageViewController> weak = self();
    displayImageGifOverFlowView(self());
    SimplePasswordService::querySimplePasswordStatusSuccess(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->groupTableView()->setHidden(false);
            if (!reply.isDictionary())
                presentSheet(page, kFaceServerBusy);
            else if (PayPasswordRequest::replyText(reply, "success") != "true")
                presentSheet(page, PayPasswordRequest::replyText(reply, "errorMessage"));
            page->groupTableView()->reloadData();
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->groupTableView()->setHidden(false);
            presentSheet(page, message);
            page->groupTableView()->reloadData();
        });
}

void KVPaymentManageViewController::queryFaceToFace()
{
    std::weak_ptr<KVPaymentManageViewController> weak = self();
    PaymentSettingsService::queryFaceToFaceNoSecret(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            const std::string value = PayPasswordRequest::replyText(reply, "configureFileValue");
            page->configureFileValue_ = value;
            page->serverConfigureFileValue_ = value;
            if (page->faceSwitch_ && (value == "10" || value == "20"))
                page->faceSwitch_->setOn(value == "10");
            page->displayPasswordType_ = PayPasswordRequest::replyText(reply, "status") == "1" ? "10" : "20";
        },
        [weak](const std::optional<std::string>&, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            presentSheet(page, faceMessage(message));
            if (page->faceSwitch_)
                page->faceSwitch_->setOn(true);
        });
}

void KVPaymentManageViewController::applyServerSwitch()
{
    if (!faceSwitch_)
        return;
    if (serverConfigureFileValue_ == "10")
        faceSwitch_->setOn(true);
    else if (serverConfigureFileValue_ == "20")
        faceSwitch_->setOn(false);
}

void KVPaymentManageViewController::faceSwitchChanged()
{
    if (!faceSwitch_)
        return;
    if (faceSwitch_->isOn()) {
        showPasswordInputBox();
        configureFileValue_ = "10";
        return;
    }
    configureFileValue_ = "20";
    passwordContent_.clear();
    sendFaceToFaceSetting();
}

void KVPaymentManageViewController::showPasswordInputBox()
{
    // The kind follows the server's latest answer: a pop-up of the other kind is replaced.
    const long wanted = displayPasswordType_ == "10" ? 0 : 1;
    if (!passwordInputBox_ || passwordInputBox_->type() != wanted) {
        if (passwordInputBox_)
            passwordInputBox_->removeFromSuperview();
        passwordInputBox_ = wanted == 0 ? KVPasscodeUtility::simplePasscodeView()
                                        : KVPasscodeUtility::complexPasscodeView();
        passwordInputBox_->setPasscodeDelegate(std::static_pointer_cast<KVPasscodeDelegate>(self()));
    }
    if (passwordInputBox_->isAnimatiing()) {
        // Still going away after the last entry: shown again when that has finished.
        std::weak_ptr<KVPaymentManageViewController> weak = self();
        reshowTimer_ = Timer::scheduled(0.25, false, [weak](Timer&) {
            if (auto page = weak.lock())
                page->showPasswordInputBox();
        });
        return;
    }
    passwordInputBox_->show();
}

void KVPaymentManageViewController::simplePasscodeDidEndInput(const std::string& passcode)
{
    if (!passcode.empty())
        passwordContent_ = faceToFacePassword(passcode);
    if (passwordInputBox_)
        passwordInputBox_->dismiss();
    sendFaceToFaceSetting();
}

void KVPaymentManageViewController::complexPasscodeDidEndInput(const std::string& passcode)
{
    passwordContent_ = URLEncoding(passcode);
    if (passwordInputBox_)
        passwordInputBox_->dismiss();
    sendFaceToFaceSetting();
}

void KVPaymentManageViewController::closeBtnClicked(ui::Button&)
{
    if (configureFileValue_ == "10") {
        configureFileValue_ = "20";
        if (faceSwitch_)
            faceSwitch_->setOn(false);
    } else if (configureFileValue_ == "20") {
        configureFileValue_ = "10";
        if (faceSwitch_)
            faceSwitch_->setOn(true);
    }
}

void KVPaymentManageViewController::sendFaceToFaceSetting()
{
    auto page = self();
    std::weak_ptr<KVPaymentManageViewController> weak = page;
    displayImageGifOverFlowView(page);
    PaymentSettingsService::sendFaceToFaceNoSecretSetting(
        displayPasswordType_, passwordContent_, configureFileValue_,
        [weak](const Value&) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            owner->serverConfigureFileValue_ = owner->configureFileValue_;
            owner->applyServerSwitch();
        },
        [weak](const std::optional<std::string>& code, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            owner->onSettingFailed(code, message);
        });
    // The password served its one request.
    passwordContent_.clear();
}

void KVPaymentManageViewController::onSettingFailed(
    const std::optional<std::string>& code, const std::string& message)
{
    std::weak_ptr<KVPaymentManageViewController> weak = self();
    const std::string value = code.value_or("");
    if (value == "7404" || value == "4001") {
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, message, nullptr, {}, std::string("重试"), std::string("忘记密码"));
        alert->setCancelBlock([weak] {
            if (auto page = weak.lock())
                page->showPasswordInputBox();
        });
        alert->setConfirmBlock([weak] {
            if (auto page = weak.lock())
                page->beginFindPassword();
        });
        alert->show();
        return;
    }
    if (value == "7405" || value == "4002") {
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, faceMessage(message), nullptr, {}, std::string("取消"), std::string("忘记密码"));
        alert->setCancelBlock([weak] {
            if (auto page = weak.lock()) {
                page->configureFileValue_ = page->serverConfigureFileValue_;
                page->applyServerSwitch();
            }
        });
        alert->setConfirmBlock([weak] {
            if (auto page = weak.lock())
                page->beginFindPassword();
        });
        alert->show();
        return;
    }
    configureFileValue_ = serverConfigureFileValue_;
    applyServerSwitch();
    presentSheet(self(), faceMessage(message));
}

void KVPaymentManageViewController::beginFindPassword()
{
    const long kind = displayPasswordType_ == "10" ? 1 : 2;
    std::weak_ptr<KVPaymentManageViewController> weak = self();
    KVPayPasswordEntries::startRecovery(self(), kind, [weak, kind](KVProtocolNavigationController& flow) {
        auto page = weak.lock();
        if (!page)
            return;
        if (kind == 2) {
            flow.setFindComplexPayPasswordDelegate(page);
            flow.setIsPayPassword(true);
        } else {
            flow.setFindSimplePayPasswordDelegate(page);
            flow.setIsPayPassword(false);
        }
    });
}

void KVPaymentManageViewController::findSimplePaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    if (result)
        groupTableView()->reloadData();
}

void KVPaymentManageViewController::findComplexPaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
}

void KVPaymentManageViewController::openPayTypeOrder()
{
    auto page = self();
    std::weak_ptr<KVPaymentManageViewController> weak = page;
    displayImageGifOverFlowView(page);
    PaymentSettingsService::queryUserPayTypes(
        [weak](const Value& reply) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            auto order = SortBankCardViewController::create();
            const Value& data = reply["responseData"];
            order->setSortpayTypesNSMArray(
                data["sortpayTypes"].isArray() ? data["sortpayTypes"] : Value::array());
            order->setSwitchType(PayPasswordRequest::replyText(data, "isAvailable"));
            if (auto navigation = owner->navigationController())
                navigation->pushViewController(order, true);
        },
        [weak](long, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            presentSheet(owner, faceMessage(message));
        });
}

std::optional<double> KVPaymentManageViewController::heightForFooterInSection(ui::TableView&, long section)
{
    return section == 1 ? footerTextHeight() + 26 : 0.1;
}

std::shared_ptr<ui::View> KVPaymentManageViewController::viewForHeaderInSection(ui::TableView&, long)
{
    auto header = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 10 } });
    header->setBackgroundColor(gfx::Color::clearColor());
    return header;
}

std::shared_ptr<ui::View> KVPaymentManageViewController::viewForFooterInSection(ui::TableView&, long section)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    if (section != 1) {
        auto empty = ui::View::create({ { 0, 0 }, { width, 0.1 } });
        empty->setBackgroundColor(gfx::Color::clearColor());
        return empty;
    }
    const double height = footerTextHeight();
    auto footer = ui::View::create({ { 0, 0 }, { width, height + 26 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    auto label = ui::Label::create({ { 14, 10 }, { width - 20, height } });
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color::fromHex(0x909090));
    label->setNumberOfLines(0);
    label->setText(kFooterText);
    footer->addSubview(label);
    return footer;
}

std::shared_ptr<ui::TableViewCell> KVPaymentManageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("cellIdentifier");
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "cellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto previous = cell->contentView()->subviews();
    for (const auto& subview : previous)
        subview->removeFromSuperview();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto title = ui::Label::create({ { 14, 0 }, { 200, 44 } });
    title->setFont(gfx::Font::systemFontOfSize(16));
    title->setTextColor(gfx::Color::colorWithRed(0.2, 0.2, 0.2));
    const long section = indexPath.section >= 0 && indexPath.section < 3 ? indexPath.section : 0;
    title->setText(kRowTitles[section]);
    cell->contentView()->addSubview(title);
    if (section == 1) {
        // Made anew on each build, in the state the server confirmed last.
        faceSwitch_ = ui::Switch::create({ { width - 14 - 51, 7 }, { 51, 30 } });
        faceSwitch_->setOn(serverConfigureFileValue_ != "20");
        faceSwitch_->setAccessibilityIdentifier("paymentSettings.faceToFace");
        std::weak_ptr<KVPaymentManageViewController> weak = self();
        faceSwitch_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->faceSwitchChanged();
            },
            ui::ControlEventTouchUpInside);
        cell->contentView()->addSubview(faceSwitch_);
    } else {
        auto arrow = ui::ImageView::create({ { width - 14 - 6.5, 17 }, { 6.5, 10 } });
        arrow->setImage(gfx::Image::imageNamed("seting_rightarrow.png"));
        cell->contentView()->addSubview(arrow);
    }
    return cell;
}

void KVPaymentManageViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    auto navigation = navigationController();
    if (indexPath.section == 0 && navigation)
        navigation->pushViewController(SmallPaySetViewController::create(), true);
    else if (indexPath.section == 2)
        openPayTypeOrder();
}

void KVPaymentManageViewController::backNavItemTapped()
{
    auto& center = UserCenter::defaultCenter();
    auto navigation = navigationController();
    if (center.wherefrom() == 15 || (navigation && navigation->viewControllers().size() == 1)) {
        center.setWherefrom(-1);
        dismissViewControllerAnimated(true, nullptr);
        return;
    }
    CommonViewController::backNavItemTapped();
}
