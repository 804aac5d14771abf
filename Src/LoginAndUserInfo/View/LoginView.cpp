#include "Src/LoginAndUserInfo/View/LoginView.h"

#include "KVCommonLibs/KVCommon/KVServiceHotline.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVFoundationsdk.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/SlideSDK/SlideSDKVIew.h"

#include <mutex>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t kLoginBlue = 0x2E8FFD;

std::mutex& loginHotlineMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& loginHotlineValue()
{
    // Empty: the wallet's one hotline.
    static std::string number;
    return number;
}

// Lies under the slide bar: hit testing passes over the bar while it takes no touches, so a finger on
// it lands here.
class IdleSlideCatcher : public ui::View {
public:
    static std::shared_ptr<IdleSlideCatcher> create(const gfx::Rect& frame, std::function<void()> touched)
    {
        auto view = std::shared_ptr<IdleSlideCatcher>(new IdleSlideCatcher(frame));
        view->touched_ = std::move(touched);
        return view;
    }

protected:
    explicit IdleSlideCatcher(const gfx::Rect& frame)
        : View(frame)
    {
        setBackgroundColor(gfx::Color::clearColor());
    }
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override
    {
        if (touched_)
            touched_();
    }

private:
    std::function<void()> touched_;
};

} // namespace

std::string LoginView::customerServiceHotline()
{
    std::lock_guard lock(loginHotlineMutex());
    return KVServiceHotline::orShared(loginHotlineValue());
}

void LoginView::setCustomerServiceHotline(std::string number)
{
    std::lock_guard lock(loginHotlineMutex());
    loginHotlineValue() = std::move(number);
}

std::shared_ptr<LoginView> LoginView::initWithOwnerWithEvent(
    std::weak_ptr<ui::TextFieldDelegate> owner, Touch touch, EditingChanged editingChanged)
{
    std::shared_ptr<LoginView> view(new LoginView());
    view->fieldOwner_ = std::move(owner);
    view->touch_ = std::move(touch);
    view->editingChanged_ = std::move(editingChanged);
    view->build();
    return view;
}

LoginView::LoginView()
    : CommonView(ui::Screen::mainScreen().bounds())
{
}

void LoginView::build()
{
    // Decided before any field exists: the name field's width depends on it.
    appFirstLaunch_ = Config::currentConfig().username().empty();
    setBackgroundColor(gfx::Color::whiteColor());
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto table = tpGroupTableView();
    table->setFrame({ { 17, 0 }, { screen.width - 34, screen.height } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setTableHeaderView(headerView());
    table->setTableFooterView(footerView());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setContentInset({ 0, 0, 0, 0 });
    table->setShowsVerticalScrollIndicator(false);
    // A form: a touch on a field goes to the field at once.
    table->setDelaysContentTouches(false);
    // While a field is typed in, the slide bar that signs in shows above the keyboard with it.
    platform::ui::KeyboardAvoidance::keepInReach(table, slideSDKVIew());
    addSubview(table);
    addSubview(backButton());
    addSubview(registerBtn());
}

double LoginView::tableWidth() const
{
    return ui::Screen::mainScreen().bounds().size.width - 34;
}

void LoginView::report(ui::Button& sender)
{
    if (touch_)
        touch_(sender);
}

std::shared_ptr<ui::Button> LoginView::makeLinkButton(
    const std::string& title, double fontSize, const gfx::Rect& frame, long tag)
{
    auto button = ui::Button::create(frame);
    button->setTitle(title);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(fontSize));
    button->setTitleColor(gfx::Color::fromHex(kLoginBlue));
    button->setTag(tag);
    std::weak_ptr<LoginView> weak = std::static_pointer_cast<LoginView>(sharedView());
    button->addAction(
        [weak](ui::Control& control) {
            if (auto self = weak.lock())
                self->report(static_cast<ui::Button&>(control));
        },
        ui::ControlEventTouchUpInside);
    return button;
}

const std::shared_ptr<ui::Button>& LoginView::backButton()
{
    if (!backButton_) {
        backButton_ = makeLinkButton("", 16, { { 7, 27 }, { 44, 44 } }, kBackTag);
        backButton_->setTitle(std::nullopt);
        backButton_->setImage(gfx::Image::imageNamed("close_22"));
        backButton_->setAccessibilityIdentifier("login.close");
    }
    return backButton_;
}

const std::shared_ptr<ui::View>& LoginView::headerView()
{
    if (!headerView_) {
        headerView_ = ui::View::create({ { 0, 0 }, { tableWidth(), 109 } });
        headerView_->setBackgroundColor(gfx::Color::clearColor());
        headerView_->addSubview(logoImageView());
    }
    return headerView_;
}

const std::shared_ptr<ui::ImageView>& LoginView::logoImageView()
{
    if (!logoImageView_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        logoImageView_ = ui::ImageView::create({ { (width - 40 - 129) / 2, 70 }, { 129, 39 } });
        logoImageView_->setImage(gfx::Image::imageNamed("plumoraLogo.png"));
    }
    return logoImageView_;
}

const std::shared_ptr<ui::ImageView>& LoginView::usernameIV()
{
    if (!usernameIV_) {
        usernameIV_ = ui::ImageView::create({ { 0, 14 }, { 19, 19 } });
        usernameIV_->setImage(gfx::Image::imageNamed("user_account.png"));
    }
    return usernameIV_;
}

const std::shared_ptr<ui::ImageView>& LoginView::passwordIV()
{
    if (!passwordIV_) {
        passwordIV_ = ui::ImageView::create({ { 0, 14 }, { 19, 19 } });
        passwordIV_->setImage(gfx::Image::imageNamed("user_password.png"));
    }
    return passwordIV_;
}

const std::shared_ptr<ui::ImageView>& LoginView::verificationCodeIV()
{
    if (!verificationCodeIV_) {
        verificationCodeIV_ = ui::ImageView::create({ { 0, 14 }, { 19, 19 } });
        verificationCodeIV_->setImage(gfx::Image::imageNamed("verificationCode.png"));
    }
    return verificationCodeIV_;
}

std::shared_ptr<ui::TextField> LoginView::makeField(double width, const std::string& placeholder)
{
    auto field = ui::TextField::create({ { kFieldX, 0 }, { width, kRowHeight } });
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setBackgroundColor(gfx::Color::clearColor());
    field->setFont(gfx::Font::systemFontOfSize(16));
    field->setTextColor(gfx::Color::fromHex(0x353D44));
    field->setTintColor(gfx::Color::fromHex(kLoginBlue));
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->traits().autocapitalizationType = ui::TextAutocapitalizationType::None;
    field->setReturnKeyType(ui::ReturnKeyType::Next);
    field->traits().enablesReturnKeyAutomatically = true;
    gfx::TextAttributes attributes;
    attributes.font = gfx::Font::systemFontOfSize(16);
    attributes.foregroundColor = gfx::Color::fromHex(0xBCBCBC);
    field->setPlaceholder(placeholder);
    field->setAttributedPlaceholder(gfx::AttributedString(placeholder, attributes));
    field->setDelegate(fieldOwner_);
    std::weak_ptr<LoginView> weak = std::static_pointer_cast<LoginView>(sharedView());
    field->addAction(
        [weak](ui::Control& control) {
            auto self = weak.lock();
            if (self && self->editingChanged_)
                self->editingChanged_(static_cast<ui::TextField&>(control));
        },
        ui::ControlEventEditingChanged);
    return field;
}

const std::shared_ptr<ui::TextField>& LoginView::usernameTextField()
{
    if (!usernameTextField_) {
        // A stored name leaves room for the drop-down arrow at the row's right end.
        const double width = tableWidth() - 19 - kFieldX - (appFirstLaunch_ ? 0 : 40);
        usernameTextField_ = makeField(width, platform::Bundle::main().localizedString("input User Name"));
        usernameTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
        usernameTextField_->setAccessibilityIdentifier("login.username");
    }
    return usernameTextField_;
}

const std::shared_ptr<ui::TextField>& LoginView::passwordTextField()
{
    if (!passwordTextField_) {
        passwordTextField_ = makeField(tableWidth() - 19 - kFieldX - 40, "请输入登录密码");
        passwordTextField_->setSecureTextEntry(true);
        passwordTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
        passwordTextField_->setAccessibilityIdentifier("login.password");
    }
    return passwordTextField_;
}

const std::shared_ptr<ui::TextField>& LoginView::verificationCodeTextField()
{
    if (!verificationCodeTextField_) {
        verificationCodeTextField_ = makeField(tableWidth() - 19 - kFieldX - 100, "请输入验证码");
        verificationCodeTextField_->setText("");
        verificationCodeTextField_->traits().autocorrectionType = ui::TextAutocorrectionType::No;
        verificationCodeTextField_->setKeyboardType(ui::KeyboardType::Default);
        verificationCodeTextField_->setAccessibilityIdentifier("login.code");
    }
    return verificationCodeTextField_;
}

const std::shared_ptr<ui::ImageView>& LoginView::verifyCodeImgView()
{
    if (!verifyCodeImgView_) {
        const auto& field = verificationCodeTextField();
        const auto frame = field->frame();
        verifyCodeImgView_
            = ui::ImageView::create({ { frame.origin.x + frame.size.width, 10.5 }, { 100, 30 } });
        verifyCodeImgView_->setUserInteractionEnabled(true);
        verifyCodeImgView_->setImage(gfx::Image::imageNamed("VerifyPlaceholde"));
        verifyCodeImgView_->setAccessibilityIdentifier("login.codeImage");
    }
    return verifyCodeImgView_;
}

const std::shared_ptr<ui::Button>& LoginView::downButton()
{
    if (!downButton_) {
        downButton_ = makeLinkButton("", 16, { { tableWidth() - 30, 10 }, { 30, 30 } }, kDownButtonTag);
        downButton_->setTitle(std::nullopt);
        downButton_->setImage(gfx::Image::imageNamed("Dropdown.png"));
        downButton_->setAccessibilityIdentifier("login.down");
    }
    return downButton_;
}

const std::shared_ptr<ui::Button>& LoginView::secureEyeButton()
{
    if (!secureEyeButton_) {
        secureEyeButton_ = ui::Button::create({ { tableWidth() - 30, 10 }, { 30, 30 } });
        secureEyeButton_->setImage(gfx::Image::imageNamed("secureEye_close"));
        secureEyeButton_->setAccessibilityIdentifier("login.eye");
        std::weak_ptr<LoginView> weak = std::static_pointer_cast<LoginView>(sharedView());
        secureEyeButton_->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->secureEyeClicked();
            },
            ui::ControlEventTouchUpInside);
    }
    return secureEyeButton_;
}

void LoginView::secureEyeClicked()
{
    auto& field = passwordTextField();
    field->setSecureTextEntry(!field->isSecureTextEntry());
    field->becomeFirstResponder();
    field->setNeedsDisplay();
    secureEyeButton()->setImage(
        gfx::Image::imageNamed(field->isSecureTextEntry() ? "secureEye_close" : "secureEye"));
}

const std::shared_ptr<ui::View>& LoginView::footerView()
{
    if (!footerView_) {
        footerView_ = ui::View::create({ { 0, 0 }, { tableWidth(), 300 } });
        footerView_->setBackgroundColor(gfx::Color::clearColor());
        footerView_->addSubview(findPassWordBtn());
        std::weak_ptr<LoginView> weak = std::static_pointer_cast<LoginView>(sharedView());
        idleSlideCatcher_ = IdleSlideCatcher::create(slideSDKVIew()->frame(), [weak] {
            auto self = weak.lock();
            if (self && self->idleSlideTouch_)
                self->idleSlideTouch_();
        });
        footerView_->addSubview(idleSlideCatcher_);
        footerView_->addSubview(slideSDKVIew());
        footerView_->addSubview(telephoneLbl());
    }
    return footerView_;
}

void LoginView::setIdleSlideTouchHandler(std::function<void()> handler)
{
    idleSlideTouch_ = std::move(handler);
}

const std::shared_ptr<ui::Button>& LoginView::findPassWordBtn()
{
    if (!findPassWordBtn_) {
        findPassWordBtn_
            = makeLinkButton("忘记密码?", 16, { { tableWidth() - 80, 6 }, { 80, 51 } }, kFindPasswordTag);
    }
    return findPassWordBtn_;
}

const std::shared_ptr<SlideSDKVIew>& LoginView::slideSDKVIew()
{
    if (!slideSDKVIew_) {
        const auto below = findPassWordBtn()->frame();
        slideSDKVIew_ = SlideSDKVIew::initWithFrame(
            { { 0, below.origin.y + below.size.height + 10 }, { tableWidth(), 44 } });
        slideSDKVIew_->setUserInteractionEnabled(false);
        slideSDKVIew_->setAccessibilityIdentifier("login.slide");
    }
    return slideSDKVIew_;
}

const std::shared_ptr<ui::Label>& LoginView::telephoneLbl()
{
    if (!telephoneLbl_) {
        const auto bar = slideSDKVIew()->frame();
        telephoneLbl_
            = ui::Label::create({ { bar.origin.x, bar.origin.y + bar.size.height + 5 }, { 200, 25 } });
        telephoneLbl_->setText("客服电话：" + customerServiceHotline());
        telephoneLbl_->setFont(gfx::Font::systemFontOfSize(14));
        telephoneLbl_->setTextColor(
            UIColorKVFoundationsdk::colorWithHexString("bcbcbc").value_or(gfx::Color::grayColor()));
        telephoneLbl_->setNumberOfLines(0);
    }
    return telephoneLbl_;
}

const std::shared_ptr<ui::Button>& LoginView::registerBtn()
{
    if (!registerBtn_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        registerBtn_ = makeLinkButton("新用户，马上注册", 17,
            { { (screen.width - 140) / 2, screen.height - 48 }, { 140, 20 } }, kRegisterTag);
    }
    return registerBtn_;
}
