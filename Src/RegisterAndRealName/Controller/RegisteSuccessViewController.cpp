#include "Src/RegisterAndRealName/Controller/RegisteSuccessViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/DeviceLock/KVGestureSettingPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

using namespace platform;

namespace {

// The gesture set page is the gesture feature's, registered at launch.
constexpr const char* kGestureSetPage = "LockSettingViewController";

void successRecordClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

} // namespace

std::shared_ptr<RegisteSuccessHeadTableViewCell> RegisteSuccessHeadTableViewCell::create()
{
    auto cell = std::shared_ptr<RegisteSuccessHeadTableViewCell>(new RegisteSuccessHeadTableViewCell());
    cell->install();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    cell->setFrame({ { 0, 0 }, { width, 243 } });
    auto content = cell->contentView();
    auto picture = ui::ImageView::create(gfx::Rect { { (width - 30 - 120) / 2, 20 }, { 30, 30 } });
    picture->setImage(gfx::Image::imageNamed("redeem_success.png"));
    content->addSubview(picture);
    auto title = ui::Label::create({ { (width - 30 - 120) / 2 + 38, 25 }, { 120, 20 } });
    title->setText("注册成功");
    title->setFont(gfx::Font::boldSystemFontOfSize(17));
    content->addSubview(title);
    cell->successAccountLb_ = ui::Label::create({ { 14, 62 }, { width - 28, 20 } });
    cell->successAccountLb_->setTextAlignment(gfx::TextAlignment::Center);
    cell->successAccountLb_->setFont(gfx::Font::systemFontOfSize(14));
    content->addSubview(cell->successAccountLb_);
    auto invitation = ui::Label::create({ { 14, 90 }, { width - 28, 40 } });
    invitation->setNumberOfLines(0);
    invitation->setFont(gfx::Font::systemFontOfSize(13));
    invitation->setTextColor(gfx::Color::fromHex(0x909090));
    invitation->setText(kInvitation);
    content->addSubview(invitation);
    cell->immediateBtn_ = ui::Button::create({ { 14, 145 }, { width - 28, 40 } });
    cell->immediateBtn_->setTag(1000);
    cell->immediateBtn_->setTitle(std::string("立即实名认证"));
    cell->immediateBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    cell->immediateBtn_->setTitleColor(gfx::Color::whiteColor());
    cell->immediateBtn_->layer().setBorderWidth(0.5);
    cell->immediateBtn_->layer().setCornerRadius(5);
    cell->immediateBtn_->layer().setBorderColor(gfx::Color::fromHex(0x0DDDDD));
    cell->goFirstBtn_ = ui::Button::create({ { 14, 195 }, { width - 28, 40 } });
    cell->goFirstBtn_->setTag(2000);
    cell->goFirstBtn_->setTitle(std::string("先去逛逛"));
    cell->goFirstBtn_->setTitleColor(gfx::Color::fromHex(0x353D44));
    cell->goFirstBtn_->layer().setBorderWidth(0.5);
    cell->goFirstBtn_->layer().setCornerRadius(5);
    cell->goFirstBtn_->layer().setBorderColor(gfx::Color::fromHex(0x909090));
    std::weak_ptr<RegisteSuccessHeadTableViewCell> weak = cell;
    for (const auto& button : { cell->immediateBtn_, cell->goFirstBtn_ }) {
        button->addAction(
            [weak](ui::Control& sender) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (auto delegate = self->delegate_.lock())
                    delegate->touchAllBtnClick(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        content->addSubview(button);
    }
    return cell;
}

void RegisteSuccessHeadTableViewCell::setCell(const std::string& account)
{
    successAccountLb_->setText("账户名为 " + account);
}

std::shared_ptr<RegisteSuccessViewController> RegisteSuccessViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RegisteSuccessViewController>(
            kClassName, "", [] { return RegisteSuccessViewController::create(); });
    });
    return std::shared_ptr<RegisteSuccessViewController>(new RegisteSuccessViewController());
}

const std::shared_ptr<RegisteSuccessHeadTableViewCell>& RegisteSuccessViewController::headCell()
{
    if (!headCell_) {
        headCell_ = RegisteSuccessHeadTableViewCell::create();
        headCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        headCell_->setDelegate(std::static_pointer_cast<RegisteSuccessViewController>(sharedController()));
    }
    return headCell_;
}

void RegisteSuccessViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    setTitle("注册成功");
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true, true);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    const auto screen = ui::Screen::mainScreen().bounds();
    const double width = screen.size.width;
    const double height = screen.size.height;
    footerView_ = ui::View::create({ { 0, 0 }, { width, height - 243 - 64 } });
    footerView_->setBackgroundColor(gfx::Color::whiteColor());
    const double logoY = height - 243 - 28 - 20 - 64;
    auto bazaro = ui::ImageView::create(gfx::Rect { { (width - 200) / 2, logoY }, { 90, 28 } });
    bazaro->setImage(gfx::Image::imageNamed("bazaro_logo"));
    auto plumora = ui::ImageView::create(gfx::Rect { { (width - 200) / 2 + 90 + 20, logoY }, { 90, 28 } });
    plumora->setImage(gfx::Image::imageNamed("plumorra_logo"));
    auto caption = ui::Label::create({ { (width - 158) / 2, logoY + 28 - 15 - 20 - 20 }, { 158, 20 } });
    caption->setText("此账号可以用于特萨罗以下服务");
    caption->setFont(gfx::Font::systemFontOfSize(12));
    caption->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    caption->setBackgroundColor(gfx::Color::clearColor());
    const double ruleY = caption->frame().origin.y + 10;
    auto left = ui::View::create({ { caption->frame().origin.x - 5 - 20, ruleY }, { 20, 0.5 } });
    auto right = ui::View::create({ { caption->frame().origin.x + 158 + 5, ruleY }, { 20, 0.5 } });
    for (const auto& rule : { left, right })
        rule->setBackgroundColor(gfx::Color::colorWithRed(221 / 255.0, 221 / 255.0, 221 / 255.0));
    for (const auto& part :
        std::initializer_list<std::shared_ptr<ui::View>> { bazaro, plumora, caption, left, right })
        footerView_->addSubview(part);
    auto table = tableView();
    table->setFrame({ { 0, 64 }, { width, height - 64 } });
    table->setTableFooterView(footerView_);
    view()->addSubview(table);
    table->reloadData();
}

void RegisteSuccessViewController::viewDidAppear(bool animated)
{
    setPageTitle("普路摩-注册-注册成功页");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> RegisteSuccessViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    headCell()->setCell(registerBackqavAccoutNO_);
    return headCell();
}

void RegisteSuccessViewController::touchAllBtnClick(ui::Button& button)
{
    const bool signedIn = UserCenter::defaultCenter().isLogined();
    std::weak_ptr<RegisteSuccessViewController> weak
        = std::static_pointer_cast<RegisteSuccessViewController>(sharedController());
    if (button.tag() == 2000) {
        successRecordClick("701001");
        if (signedIn)
            setGesturePassword([weak] {
                if (auto page = weak.lock())
                    page->dismissRegisterModule();
            });
        else
            backToLoginPage();
        return;
    }
    if (button.tag() == 1000) {
        successRecordClick("701002");
        if (!signedIn) {
            backToLoginPage();
            return;
        }
        auto root = KVRealNameEntries::rootViewControllerWithType(1);
        if (!root)
            return;
        auto flow = KVProtocolNavigationController::initWithRootViewController(root);
        flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
            KVProtocolNavigationController::kCompleteAndPrimaryRealname);
        flow->setCompleteInfoDelegate(
            std::static_pointer_cast<RegisteSuccessViewController>(sharedController()));
        presentViewController(flow, true);
    }
}

void RegisteSuccessViewController::backToLoginPage()
{
    // Nobody is signed in: back to the login page with the registered number filled in; its finish
    // block does not run, as no sign-in happened.
    auto navigation = navigationController();
    auto presenter = navigation ? navigation->presentingViewController() : nullptr;
    if (returnToLoginPageWithAccount(presenter, registerBackqavAccoutNO_))
        return;
    if (presenter)
        navigation->dismissViewControllerAnimated(true);
}

void RegisteSuccessViewController::setGesturePassword(std::function<void()> completion)
{
    auto page = KVPageClassRegistry::makePage(kGestureSetPage);
    auto lock = std::dynamic_pointer_cast<KVGestureSettingPage>(page);
    if (!lock)
        return;
    lock->setPasswordCompletedBlock([completion](bool set) {
        if (set && completion)
            completion();
    });
    lock->setIsFromRegisteView(true);
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void RegisteSuccessViewController::dismissRegisterModule()
{
    auto navigation = navigationController();
    auto presenter = navigation ? navigation->presentingViewController() : nullptr;
    auto outer = presenter ? presenter->presentingViewController() : nullptr;
    if (!outer)
        return;
    std::weak_ptr<ui::ViewController> weakPresenter = presenter;
    outer->dismissViewControllerAnimated(true, [weakPresenter] {
        auto block = loginPageFinishBlock(weakPresenter.lock());
        if (block && *block)
            (*block)(true);
    });
}

void RegisteSuccessViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    if (!result)
        return;
    std::weak_ptr<RegisteSuccessViewController> weak
        = std::static_pointer_cast<RegisteSuccessViewController>(sharedController());
    if (UserCenter::defaultCenter().isLogined())
        setGesturePassword([weak] {
            if (auto page = weak.lock())
                page->dismissRegisterModule();
        });
    else
        dismissRegisterModule();
}
