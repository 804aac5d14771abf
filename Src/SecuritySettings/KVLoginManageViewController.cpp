#include "Src/SecuritySettings/KVLoginManageViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/Service/GesturePasswordService.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDService.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

constexpr long kGestureSwitchTag = 1;
constexpr long kTraceSwitchTag = 3;
constexpr long kTouchSwitchTag = 4;
// The gesture pages are the device lock's own, opened by their class names (registered at launch).
constexpr const char* kChangeGesturePageClass = "ChangeGesureViewController";
constexpr const char* kLockSettingPageClass = "LockSettingViewController";

} // namespace

void registerSecuritySettingsPages()
{
    if (!KVPageClassRegistry::isRegistered("KVLoginManageViewController"))
        KVPageClassRegistry::registerType<KVLoginManageViewController>("KVLoginManageViewController",
            "CommonViewController", [] { return KVLoginManageViewController::create(); });
}

std::shared_ptr<KVLoginManageViewController> KVLoginManageViewController::create()
{
    return std::shared_ptr<KVLoginManageViewController>(new KVLoginManageViewController());
}

KVLoginManageViewController::KVLoginManageViewController()
{
    setTitle("安全设置");
}

std::shared_ptr<KVLoginManageViewController> KVLoginManageViewController::self()
{
    return std::static_pointer_cast<KVLoginManageViewController>(sharedController());
}

void KVLoginManageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    touchSupportedAtLoad_ = KVTouchIDService::isSupportTouchID();
    cellInfoArray_ = { { "绑定手机" }, { "手势密码", "修改手势密码", "显示手势轨迹" } };
    if (touchSupportedAtLoad_)
        cellInfoArray_.push_back({ "指纹解锁" });
    auto table = groupTableView();
    table->setFrame(view()->bounds());
    // The rows start under the navigation bar.
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(table);
}

void KVLoginManageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (isOpenGesturePhonePassword_)
        KVTouchIDManager::sharedInstance().updateTouchIDOpenData(TouchIDOpenDataDTO { {}, false });
    reloadSecurityTable();
}

void KVLoginManageViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-账户首页-安全设置");
    CommonViewController::viewDidAppear(animated);
}

void KVLoginManageViewController::reloadSecurityTable()
{
    isOpenGesturePhonePassword_ = GesturePasswordDataSourceManager::sharedInstance().getStartLock();
    switches_.clear();
    groupTableView()->reloadData();
}

std::string KVLoginManageViewController::boundPhoneText() const
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    const std::string phone = record ? record->isBindMobile() : std::string();
    if (phone.empty() || phone == "null" || phone == "(null)")
        return "未绑定";
    if (InsureValidate::isValidateEmail(phone))
        return InsureValidate::email(phone);
    return InsureValidate::phonenum(phone);
}

long KVLoginManageViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(cellInfoArray_.size());
}

long KVLoginManageViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (section == 1)
        return isOpenGesturePhonePassword_ ? 3 : 1;
    if (section < 0 || section >= static_cast<long>(cellInfoArray_.size()))
        return 0;
    return static_cast<long>(cellInfoArray_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> KVLoginManageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("cellIdentifier");
    if (!cell)
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "cellIdentifier");
    for (auto subview : std::vector<std::shared_ptr<ui::View>>(cell->contentView()->subviews()))
        subview->removeFromSuperview();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryView(nullptr);
    const double width = tableView.bounds().size.width;
    const std::string& title = cellInfoArray_[static_cast<std::size_t>(indexPath.section)]
                                             [static_cast<std::size_t>(indexPath.row)];
    auto label = ui::Label::create({ 14, 0, 160, 44 });
    label->setText(title);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setTextColor(gfx::Color::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0));
    cell->contentView()->addSubview(label);
    auto arrow = [&] {
        auto image = ui::ImageView::create({ width - 24, 15, 8, 14 });
        image->setImage(gfx::Image::imageNamed("seting_rightarrow.png"));
        cell->contentView()->addSubview(image);
    };
    std::weak_ptr<KVLoginManageViewController> weak = self();
    auto addSwitch = [&](long tag, bool on, unsigned events) {
        auto control = ui::Switch::create({ width - 65, 7, 51, 31 });
        control->setTag(tag);
        control->setOn(on);
        control->addAction(
            [weak](ui::Control& sender) {
                if (auto page = weak.lock())
                    page->switchChangeAction(static_cast<ui::Switch&>(sender));
            },
            events);
        cell->contentView()->addSubview(control);
        switches_.push_back(control);
    };
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    if (indexPath.section == 0) {
        auto phone = ui::Label::create({ width - 190, 0, 160, 44 });
        phone->setText(boundPhoneText());
        phone->setFont(gfx::Font::systemFontOfSize(14));
        phone->setTextColor(gfx::Color::fromHex(0x909090));
        phone->setTextAlignment(gfx::TextAlignment::Right);
        cell->contentView()->addSubview(phone);
        arrow();
    } else if (indexPath.section == 1 && indexPath.row == 0) {
        addSwitch(kGestureSwitchTag, keeper.getStartLock(), ui::ControlEventValueChanged);
    } else if (indexPath.section == 1 && indexPath.row == 1) {
        arrow();
    } else if (indexPath.section == 1 && indexPath.row == 2) {
        addSwitch(kTraceSwitchTag, keeper.getShowGesture(), ui::ControlEventValueChanged);
    } else if (indexPath.section == 2) {
        addSwitch(kTouchSwitchTag, KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1,
            ui::ControlEventValueChanged);
    }
    return cell;
}

std::optional<double> KVLoginManageViewController::heightForHeaderInSection(ui::TableView&, long)
{
    return 14;
}

std::optional<double> KVLoginManageViewController::heightForFooterInSection(ui::TableView&, long section)
{
    return section == 1 && !isOpenGesturePhonePassword_ ? 39 : 0.1;
}

std::shared_ptr<ui::View> KVLoginManageViewController::viewForFooterInSection(
    ui::TableView& tableView, long section)
{
    if (section != 1 || isOpenGesturePhonePassword_)
        return nullptr;
    auto footer = ui::View::create({ 0, 0, tableView.bounds().size.width, 39 });
    auto label = ui::Label::create({ 14, 0, tableView.bounds().size.width - 28, 39 });
    label->setText(kGestureFooter);
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color::fromHex(0x909090));
    footer->addSubview(label);
    return footer;
}

void KVLoginManageViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.section == 0) {
        deviceLockClick("100701");
        auto record = UserCenter::defaultCenter().userInfoDTO();
        const bool bound = record && !record->isBindMobile().empty();
        if (!bound)
            UserCenter::defaultCenter().setWherefrom(7);
        if (auto page = KVPageClassRegistry::makePage(
                bound ? "ModifyBoundPhoneViewController" : "SetBoundPhoneViewController"))
            navigation->pushViewController(page, true);
    } else if (indexPath.section == 1 && indexPath.row == 1) {
        deviceLockClick("100702");
        if (auto page = KVPageClassRegistry::makePage(kChangeGesturePageClass)) {
            page->setHidesBottomBarWhenPushed(true);
            navigation->pushViewController(page, true);
        }
    }
}

void KVLoginManageViewController::restoreSwitch(long tag, bool on)
{
    if (auto control = switchWithTag(tag))
        control->setOn(on, true);
}

std::shared_ptr<ui::Switch> KVLoginManageViewController::switchWithTag(long tag) const
{
    // The newest switch of the tag whose cell is on the table (reused cells leave older ones behind).
    for (auto it = switches_.rbegin(); it != switches_.rend(); ++it) {
        const auto& control = *it;
        if (control->tag() != tag || !control->window())
            continue;
        return control;
    }
    return nullptr;
}

void KVLoginManageViewController::twoButtonAlert(const std::string& message, const std::string& cancel,
    const std::string& other, std::function<void()> onCancel, std::function<void()> onOther)
{
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {}, cancel, other);
    alert->setCancelBlock(std::move(onCancel));
    alert->setConfirmBlock(std::move(onOther));
    alert->show();
}

void KVLoginManageViewController::switchChangeAction(ui::Switch& sender)
{
    std::weak_ptr<KVLoginManageViewController> weak = self();
    const bool on = sender.isOn();
    switch (sender.tag()) {
    case kGestureSwitchTag:
        if (!on) {
            twoButtonAlert(
                "若关闭手势密码，登录客户端将无手势密码安全保障，请确认是否关闭。", "取消", "关闭",
                [weak] {
                    if (auto page = weak.lock())
                        page->restoreSwitch(kGestureSwitchTag, true);
                },
                [weak] {
                    if (auto page = weak.lock()) {
                        GesturePasswordDataSourceManager::sharedInstance().closeGesture();
                        page->reloadSecurityTable();
                    }
                });
        } else if (KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1) {
            twoButtonAlert(
                "继续开启手势解锁将关闭指纹密码解锁", "取消", "确认",
                [weak] {
                    if (auto page = weak.lock())
                        page->restoreSwitch(kGestureSwitchTag, false);
                },
                [weak] {
                    if (auto page = weak.lock())
                        page->showPasswordPrompt(kGestureSwitchTag, true);
                });
        } else {
            showPasswordPrompt(kGestureSwitchTag, true);
        }
        break;
    case kTraceSwitchTag:
        deviceLockClick("100703");
        GesturePasswordDataSourceManager::sharedInstance().updataIsShowGesture(on ? "1" : "0");
        break;
    case kTouchSwitchTag:
        platform::UserDefaults::standard().setObject(
            platform::Value("isGuideShow"), Config::currentConfig().username());
        if (on && !GesturePasswordDataSourceManager::sharedInstance().getStartLock()) {
            fingerprintCheck(true);
        } else if (on) {
            twoButtonAlert(
                "继续开启指纹解锁将关闭手势密码解锁", "取消", "继续",
                [weak] {
                    if (auto page = weak.lock())
                        page->restoreSwitch(kTouchSwitchTag, false);
                },
                [weak] {
                    if (auto page = weak.lock())
                        page->fingerprintCheck(true);
                });
        } else {
            twoButtonAlert(
                "若关闭指纹解锁，登录客户端将无指纹解锁安全保障，请确认是否关闭。", "取消", "关闭",
                [weak] {
                    if (auto page = weak.lock())
                        page->restoreSwitch(kTouchSwitchTag, true);
                },
                [weak] {
                    if (auto page = weak.lock())
                        page->fingerprintCheck(false);
                });
        }
        break;
    default:
        break;
    }
}

void KVLoginManageViewController::showPasswordPrompt(long tag, bool turnOn)
{
    auto content = ui::View::create({ 0, 0, 280, 40 });
    auto background = ui::ImageView::create({ 20, 2, 240, 35 });
    background->setImage(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    content->addSubview(background);
    passwordField_ = ui::TextField::create({ 28, 2, 224, 35 });
    passwordField_->setSecureTextEntry(true);
    passwordField_->setPlaceholder("请输入登录密码");
    passwordField_->setReturnKeyType(ui::ReturnKeyType::Done);
    passwordField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    passwordField_->setAccessibilityIdentifier("security.loginPassword");
    content->addSubview(passwordField_);
    alertview_ = BBAlertView::initWithStyle(1, "普路摩账户:", Config::currentConfig().username(), content, {},
        platform::Bundle::main().localizedString("Cancel", "取消"), "确定");
    std::weak_ptr<KVLoginManageViewController> weak = self();
    alertview_->setCancelBlock([weak, tag, turnOn] {
        auto page = weak.lock();
        if (!page)
            return;
        if (page->passwordField_)
            page->passwordField_->setText("");
        page->restoreSwitch(tag, !turnOn);
    });
    alertview_->setConfirmBlock([weak, tag, turnOn] {
        auto page = weak.lock();
        if (!page)
            return;
        // The typed password leaves with the prompt.
        std::string typed = page->passwordField_ ? page->passwordField_->text() : std::string();
        if (page->passwordField_)
            page->passwordField_->setText("");
        if (typed.empty()) {
            page->restoreSwitch(tag, !turnOn);
            return;
        }
        page->checkPassword(typed, tag, turnOn);
    });
    alertview_->show();
}

void KVLoginManageViewController::checkPassword(const std::string& password, long tag, bool turnOn)
{
    displayImageGifOverFlowView(sharedController());
    gestureService_ = GesturePasswordService::create();
    std::weak_ptr<KVLoginManageViewController> weak = self();
    gestureService_->beginSendGesturePasswordRequestWithPassword(
        password,
        [weak, tag] {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto control = page->switchWithTag(tag);
            if (control && control->isOn())
                page->gotoSetGestureView();
            else
                GesturePasswordDataSourceManager::sharedInstance().closeGesture();
            page->reloadSecurityTable();
        },
        [weak, tag, turnOn](const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->restoreSwitch(tag, !turnOn);
            auto alert = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {},
                platform::Bundle::main().localizedString("Done", "确定"), std::nullopt);
            alert->setCancelBlock([weak, tag, turnOn] {
                auto page = weak.lock();
                if (!page)
                    return;
                page->restoreSwitch(tag, turnOn);
                page->showPasswordPrompt(tag, turnOn);
            });
            alert->show();
        });
}

void KVLoginManageViewController::gotoSetGestureView()
{
    // A new gesture page starts at its first drawing.
    auto page = KVPageClassRegistry::makePage(kLockSettingPageClass);
    if (!page)
        return;
    page->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void KVLoginManageViewController::fingerprintCheck(bool turnOn)
{
    std::weak_ptr<KVLoginManageViewController> weak = self();
    KVTouchIDService::startTouchIDWithTitle(
        "",
        [weak, turnOn](bool success, long) {
            auto page = weak.lock();
            if (!page)
                return;
            auto& manager = KVTouchIDManager::sharedInstance();
            if (success) {
                manager.updateTouchIDOpenData(TouchIDOpenDataDTO { {}, turnOn });
                page->restoreSwitch(kTouchSwitchTag, turnOn);
                if (turnOn) {
                    GesturePasswordDataSourceManager::sharedInstance().closeGesture();
                    page->reloadSecurityTable();
                }
                showTipViewAtCenter(page->view(), turnOn ? "指纹解锁开启成功" : "指纹解锁关闭成功");
                deviceLockClick(turnOn ? "100704" : "100705");
                return;
            }
            manager.updateTouchIDOpenData(TouchIDOpenDataDTO { {}, !turnOn });
            page->restoreSwitch(kTouchSwitchTag, !turnOn);
            showTipViewAtCenter(
                page->view(), turnOn ? "指纹解锁开启失败，请重试" : "指纹解锁关闭失败，请重试");
        },
        [weak](long) {
            auto page = weak.lock();
            if (!page)
                return;
            auto alert = BBAlertView::initWithStyle(2, std::nullopt,
                "设备尚未录入Touch ID\n请至”设置-Touch ID与密码“中添加指纹后开启", nullptr, {}, "我知道了",
                std::nullopt);
            alert->show();
            page->restoreSwitch(kTouchSwitchTag, false);
        });
}

bool KVLoginManageViewController::shouldChangeCharactersInRange(
    ui::TextField& field, platform::Range range, const std::string& replacement)
{
    if (replacement.empty())
        return true;
    const long now = platform::Text::length(field.text());
    return now - range.length + platform::Text::length(replacement) <= 20;
}

bool KVLoginManageViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}
