/*
 * Handles the case where the user's identity was already verified by another account. The
 * association page proves control of that account with a code and its pay password: a successful
 * code request stores a ticket in validateId_, and the confirm request sends ticket, code and
 * password together. Two further pages cover a failed verification and a main account without a
 * bound phone. Their confirm buttons leave through relatedEndFlow(), which reports failure to the
 * flow's delegate, while the appeal links share relatedAppeal(). Details of the other account are
 * read from dto_ and masked for display.
 */
#include "Src/RealName/Controller/RelatedVerifyPages.h"

#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"
#include "Src/RealName/Model/RealNameHomePageService.h"
#include "Src/RealName/Model/RelatedVerifyService.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cmath>
#include <mutex>

using namespace platform;

namespace {

// The tags mark the two inputs and their buttons; the handlers in this file tell the fields apart
// by pointer instead.
constexpr long kCodeFieldTag = 100;
constexpr long kCodeButtonTag = 101;
constexpr long kPasswordFieldTag = 200;
constexpr long kPasswordButtonTag = 201;

// The event carries two parallel arrays, names and values, so the code stands at the same index as
// "clickno".
void relatedClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

// An empty message is passed on as an absent one, with kUnknownError as the fallback text.
std::string relatedMessage(const std::string& message)
{
    return PayPasswordRequest::messageOr(message.empty() ? std::nullopt : std::optional<std::string>(message),
        PayPasswordRequest::kUnknownError);
}

// These pages end the flow without a verification: the starter hears NO, so it does not take the
// account for verified.
void relatedEndFlow(const std::shared_ptr<ui::ViewController>& page)
{
    // Inside a flow controller the flow is dismissed and its delegate told; on an ordinary stack
    // the user goes back to the root page and nobody is told.
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(page->navigationController());
    if (!flow) {
        if (auto navigation = page->navigationController())
            navigation->popToRootViewControllerAnimated(true);
        return;
    }
    std::weak_ptr<KVProtocolNavigationController> weak = flow;
    // The report is made from the completion handler, so the delegate hears the result after the
    // dismissal and can go on to its own next step. The flow is held weakly until then.
    flow->dismissViewControllerAnimated(false, [weak] {
        auto finished = weak.lock();
        if (!finished)
            return;
        if (auto delegate = finished->realNameDelegate();
            delegate && delegate->respondsToRealNameFinishedByNavigationController())
            delegate->realNameFinishedByNavigationController(*finished, false, Value());
    });
}

// The appeal opens unless one is already under review.
void relatedAppeal(const std::shared_ptr<CommonViewController>& page)
{
    // The status is queried on each tap, so the decision to open or refuse the appeal rests on a
    // current answer.
    displayImageGifOverFlowView(page);
    std::weak_ptr<CommonViewController> weak = page;
    RealNameHomePageService::beginRealNameMessageGetRequestWith(
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self);
            if (PayPasswordRequest::replyText(reply, "isExistsApply") == "1") {
                presentSheet(self, RelatedVerifyText::kAppealUnderReview);
                return;
            }
            // The appeal reuses the senior page under another title. It is marked as pushed
            // because it joins the current stack, where the home page instead makes it the root of
            // a new flow.
            auto appeal = SeniorRealNameViewController::create("实名申诉");
            appeal->setIsPushType(true);
            if (auto navigation = self->navigationController())
                navigation->pushViewController(appeal, true);
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self);
            presentSheet(self, relatedMessage(message), 200);
        });
}

// The button spans the width less 10 on each side, so 300 of 320. Both background images are set
// up front, so a caller only switches setEnabled() and the look follows.
std::shared_ptr<ui::Button> relatedFooterButton(double width, const std::string& title, bool enabled)
{
    auto button = ui::Button::create({ { 10, 31 }, { width - 20, 40 } });
    button->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"), ui::ControlStateNormal);
    button->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    button->setEnabled(enabled);
    return button;
}

// Right-aligned with a margin of 10: a link 180 wide on a page 320 wide starts at 130 and ends at
// 310. Its top of 76 is below the footer button, which ends at 31 + 40 = 71.
std::shared_ptr<ui::Button> relatedLink(double width, double linkWidth, const std::string& title)
{
    auto link = ui::Button::create({ { width - linkWidth - 10, 76 }, { linkWidth, 40 } });
    link->setTitle(title);
    link->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    link->setTitleColor(gfx::Color::colorWithRed(0.2, 0.6, 1.0));
    return link;
}

} // namespace

// The validator answers with a word, not a bool, and "Success" marks an email address. A text with
// any other answer is masked as a phone number.
std::string RelatedVerifyText::accountHiddenBit(const std::string& text)
{
    if (ValueStringUnit::ValidateEmail(text) == "Success")
        return InsureValidate::email(text);
    return InsureValidate::phonenum(text);
}

// The association page

std::shared_ptr<RelatedVerifyViewController> RelatedVerifyViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RelatedVerifyViewController>(
            kClassName, "", [] { return RelatedVerifyViewController::create(); });
    });
    auto page = std::shared_ptr<RelatedVerifyViewController>(new RelatedVerifyViewController());
    page->setTitle("实名认证");
    return page;
}

// The timer exists only after a first successful code request, hence the test. Stopping it and
// removing the observer leaves nothing running on behalf of a closed page.
RelatedVerifyViewController::~RelatedVerifyViewController()
{
    if (codeTimer_) {
        codeTimer_->stop();
        codeTimer_->removeObserver(timeToken_);
    }
}

void RelatedVerifyViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // A freshly loaded view starts without a ticket, so a code must be requested before
    // confirming.
    validateId_.clear();
    auto self = std::static_pointer_cast<RelatedVerifyViewController>(sharedController());
    std::weak_ptr<RelatedVerifyViewController> weak = self;
    // Wraps a member function as a control handler that holds the page weakly; the page owns the
    // controls, so a strong capture would be a cycle. shared_ptr has no ->* operator, hence the
    // get().
    auto on = [weak](void (RelatedVerifyViewController::*action)()) {
        return [weak, action](ui::Control&) {
            if (auto page = weak.lock())
                (page.get()->*action)();
        };
    };

    // The inputs are members built here, not in the cells, because cellForRowAtIndexPath() makes a
    // new cell on each call; the typed text thus survives a reload.
    verifyCodeTextFld_ = ui::TextField::create({ { 14, 7 }, { 180, 36 } });
    verifyCodeTextFld_->setTag(kCodeFieldTag);
    verifyCodeTextFld_->setPlaceholder("请输入验证码");
    verifyCodeTextFld_->setKeyboardType(ui::KeyboardType::NumberPad);
    verifyCodeTextFld_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    // The x of 0 is provisional, here and for the display button; cellForRowAtIndexPath() moves
    // both to the right edge.
    verifyCodeBtn_ = ui::Button::create({ { 0, 10 }, { 110, 30 } });
    verifyCodeBtn_->setTag(kCodeButtonTag);
    verifyCodeBtn_->setTitle(std::string("获取验证码"));
    verifyCodeBtn_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    verifyCodeBtn_->setTitleColor(gfx::Color::fromHex(0x909090), ui::ControlStateDisabled);
    verifyCodeBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    verifyCodeBtn_->addAction(
        on(&RelatedVerifyViewController::getVerifyBtnPressed), ui::ControlEventTouchUpInside);

    payPasswordTextFld_ = ui::TextField::create({ { 14, 7 }, { 220, 36 } });
    payPasswordTextFld_->setTag(kPasswordFieldTag);
    payPasswordTextFld_->setPlaceholder("请输入已认证账户的支付密码");
    payPasswordTextFld_->setSecureTextEntry(true);
    payPasswordTextFld_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    payPasswordIsDisplayBtn_ = ui::Button::create({ { 0, 10 }, { 50, 30 } });
    payPasswordIsDisplayBtn_->setTag(kPasswordButtonTag);
    payPasswordIsDisplayBtn_->setTitle(std::string("显示"));
    payPasswordIsDisplayBtn_->setTitle(std::string("隐藏"), ui::ControlStateSelected);
    payPasswordIsDisplayBtn_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    payPasswordIsDisplayBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    // Selected means that the password is visible, so this matches the secure entry set above.
    payPasswordIsDisplayBtn_->setSelected(false);
    payPasswordIsDisplayBtn_->addAction(
        on(&RelatedVerifyViewController::passwordIsDisplayBtnPressed), ui::ControlEventTouchUpInside);
    // Both fields share one delegate and one change handler, because the confirm button depends on
    // the two lengths together.
    for (const auto& field : { verifyCodeTextFld_, payPasswordTextFld_ }) {
        field->setFont(gfx::Font::systemFontOfSize(15));
        field->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
        field->addAction(
            on(&RelatedVerifyViewController::textFieldEditingChange), ui::ControlEventEditingChanged);
    }

    auto table = tpGroupTableView();
    const auto bounds = view()->bounds();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    auto footer = ui::View::create({ { 0, 0 }, { bounds.size.width, 120 } });
    // Disabled until textFieldEditingChange() finds both inputs long enough.
    verifyRelatedBtn_ = relatedFooterButton(bounds.size.width, "确认关联", false);
    verifyRelatedBtn_->addAction(
        on(&RelatedVerifyViewController::verifyRelateBtnPressed), ui::ControlEventTouchUpInside);
    footer->addSubview(verifyRelatedBtn_);
    shensuBtn_ = relatedLink(bounds.size.width, 180, "该账户不是我的? 申请撤销实名");
    shensuBtn_->addAction(on(&RelatedVerifyViewController::shensuBtnClick), ui::ControlEventTouchUpInside);
    footer->addSubview(shensuBtn_);
    table->setTableFooterView(footer);
    view()->addSubview(table);
    table->reloadData();
}

void RelatedVerifyViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-实名认证5.6版本-实名认证（关联认证）");
    CommonViewController::viewDidAppear(animated);
}

// Section 0 carries the explanation and is 65 high; any other section gets a blank strip of 10.
// Without dto_ the sentence is still built, from an empty alias.
std::shared_ptr<ui::View> RelatedVerifyViewController::viewForHeaderInSection(
    ui::TableView& tableView, long section)
{
    const double width = tableView.bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, section == 0 ? 65.0 : 10.0 } });
    if (section != 0)
        return header;
    auto label = ui::Label::create({ { 14, 10 }, { width - 28, 40 } });
    label->setNumberOfLines(0);
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color::fromHex(0x909090));
    label->setText("您的身份信息已被账户"
        + RelatedVerifyText::accountHiddenBit(dto_ ? dto_->mainAuthUserAlias : "")
        + "完成认证,您可对两账户进行关联,关联通过后认证完成");
    header->addSubview(label);
    return header;
}

// Row 0 of a section names something the other account is known by, and the next row holds the
// input that proves it: bound phone and code in section 0, account name and pay password in
// section 1.
std::shared_ptr<ui::TableViewCell> RelatedVerifyViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = tableView.bounds().size.width;
    if (indexPath.row == 0) {
        const bool phone = indexPath.section == 0;
        auto title = ui::Label::create({ { 14, 15 }, { phone ? 260.0 : 220.0, 20 } });
        title->setFont(gfx::Font::systemFontOfSize(15));
        title->setTextColor(gfx::Color::fromHex(0x353D44));
        const std::string value
            = dto_ ? (phone ? dto_->mainBindMobile : dto_->mainAuthUserAlias) : std::string();
        title->setText(std::string(phone ? "已认证账户绑定手机" : "已认证账户名") + " "
            + RelatedVerifyText::accountHiddenBit(value));
        cell->contentView()->addSubview(title);
        return cell;
    }
    const auto& field = indexPath.section == 0 ? verifyCodeTextFld_ : payPasswordTextFld_;
    const std::shared_ptr<ui::Button>& button
        = indexPath.section == 0 ? verifyCodeBtn_ : payPasswordIsDisplayBtn_;
    // The width is taken from the table, so x is set here: at 320 the code button, 110 wide, lands
    // at 200 and the display button, 50 wide, at 260.
    auto frame = button->frame();
    frame.origin.x = width - frame.size.width - 10;
    button->setFrame(frame);
    cell->contentView()->addSubview(field);
    cell->contentView()->addSubview(button);
    return cell;
}

// Requests a code and, on success, starts the countdown and keeps the ticket. A failure does
// neither, so the button stays usable and an earlier ticket stays in place.
void RelatedVerifyViewController::getVerifyBtnPressed()
{
    relatedClick("300301");
    auto self = std::static_pointer_cast<RelatedVerifyViewController>(sharedController());
    displayImageGifOverFlowView(self);
    std::weak_ptr<RelatedVerifyViewController> weak = self;
    RelatedVerifyService::beginRelatedVerifyMessageCodeRequestWith(
        verifyCodeTextFld_->text(),
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // One timer with one observer serves later requests too; adding an observer each time
            // would run timeChanged() several times per tick.
            if (!page->codeTimer_) {
                page->codeTimer_ = Calculagraph::create();
                // The page owns the timer, and the timer holds this callback, so the capture has
                // to be weak as well.
                std::weak_ptr<RelatedVerifyViewController> inner = page;
                page->timeToken_
                    = page->codeTimer_->addObserver("time", [inner](const KeyValueChange& change) {
                          if (auto self = inner.lock())
                              self->timeChanged(change.newValue.doubleValue());
                      });
            }
            page->codeTimer_->start();
            // Each success replaces the ticket, so verifyRelateBtnPressed() sends the one from the
            // latest answer.
            page->validateId_ = PayPasswordRequest::replyText(reply, "validateId");
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            presentSheet(page, relatedMessage(message), 200);
            removeImageGifOverFlowView(page);
        });
}

// Receives the elapsed time from the "time" observer. At 12.6 it rounds to 13 and leaves 47; at
// 59.5 it rounds to 60, leaves 0 and ends the wait.
void RelatedVerifyViewController::timeChanged(double time)
{
    const long left = 60 - std::lround(time);
    if (left <= 0) {
        codeTimer_->stop();
        verifyCodeBtn_->setEnabled(true);
        verifyCodeBtn_->setTitle(std::string("获取验证码"), ui::ControlStateNormal);
        return;
    }
    // The count is written to the title of the disabled state, the state the next line puts the
    // button in.
    verifyCodeBtn_->setTitle(std::to_string(left) + "s后重新获取", ui::ControlStateDisabled);
    verifyCodeBtn_->setEnabled(false);
}

void RelatedVerifyViewController::passwordIsDisplayBtnPressed()
{
    relatedClick("300302");
    // The selected flag is flipped first and the field follows it, so caption and masking cannot
    // drift apart.
    payPasswordIsDisplayBtn_->setSelected(!payPasswordIsDisplayBtn_->isSelected());
    payPasswordTextFld_->setSecureTextEntry(!payPasswordIsDisplayBtn_->isSelected());
}

// Runs on edits of either field. Five characters of password or three of code keep the button
// disabled; the press handler checks the ticket and dto_ but not these minimums.
void RelatedVerifyViewController::textFieldEditingChange()
{
    verifyRelatedBtn_->setEnabled(
        Text::length(payPasswordTextFld_->text()) >= 6 && Text::length(verifyCodeTextFld_->text()) >= 4);
}

// Judges the text as it would be after the edit: in a password of 18 characters, pasting 5 over 3
// selected gives 20 and passes, while pasting 5 with nothing selected gives 23 and is refused.
// Deleting from the password is allowed at any length; the code must end at 10 or fewer.
bool RelatedVerifyViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long resulting = Text::length(Text::replacingCharacters(field.text(), range, replacement));
    if (&field == payPasswordTextFld_.get())
        return replacement.empty() || resulting <= 20;
    if (&field == verifyCodeTextFld_.get())
        return resulting <= 10;
    return true;
}

// Emptying either field breaks its minimum length, so the confirm button can be disabled here
// without looking at the other one.
bool RelatedVerifyViewController::textFieldShouldClear(ui::TextField&)
{
    verifyRelatedBtn_->setEnabled(false);
    return true;
}

bool RelatedVerifyViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void RelatedVerifyViewController::verifyRelateBtnPressed()
{
    relatedClick("300303");
    auto self = std::static_pointer_cast<RelatedVerifyViewController>(sharedController());
    // The ticket is text taken from a reply, so a null-like value counts as missing too.
    if (validateId_.empty() || isNullLikeValue(Value(validateId_))) {
        presentSheet(self, RelatedVerifyText::kNoTicket);
        return;
    }
    // Both the request and the success handler dereference dto_, so nothing is sent without it.
    if (!dto_)
        return;
    displayImageGifOverFlowView(self);
    std::weak_ptr<RelatedVerifyViewController> weak = self;
    RelatedVerifyService::beginSendRelatedVerifyRequestWithPassWord(
        payPasswordTextFld_->text(), validateId_, verifyCodeTextFld_->text(), *dto_,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // Brings the local record in line without a new query: flag 2 is what the real-name
            // home page shows as the primary level, and the name becomes the one verified on the
            // other account. With no record this step is skipped and the result page still opens.
            if (auto user = UserCenter::defaultCenter().userInfoDTO()) {
                user->setIDIdentifyStatusFlag(3);
                user->setExport_User_IdentifyFlag(2);
                user->setUserName(page->dto_->mainAuthName);
            }
            // The pay password of the other account is not kept past its use.
            page->clearSecrets();
            auto result = VerifySuccessViewController::create();
            result->setRealNameSuccessType(0);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(result, false);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            // The inputs and the ticket are left as they are, so the user can correct a value and
            // press again.
            removeImageGifOverFlowView(page);
            presentSheet(page, relatedMessage(message), 200);
        });
}

void RelatedVerifyViewController::shensuBtnClick()
{
    relatedClick("300304");
    relatedAppeal(sharedPage());
}

// May be called before viewDidLoad() has made the field, hence the test. It empties the password;
// code and ticket stay.
void RelatedVerifyViewController::clearSecrets()
{
    if (payPasswordTextFld_)
        payPasswordTextFld_->setText(std::string());
}

// The failure page

std::shared_ptr<RelatedVerifyFailViewController> RelatedVerifyFailViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RelatedVerifyFailViewController>(
            kClassName, "", [] { return RelatedVerifyFailViewController::create(); });
    });
    auto page = std::shared_ptr<RelatedVerifyFailViewController>(new RelatedVerifyFailViewController());
    page->setTitle("实名认证");
    // The back button is hidden in both places, which leaves the confirm button, with its report
    // to the flow, as the way out the page offers.
    page->setIsHidenBackBtn(true);
    page->navigationItem()->setHidesBackButton(true);
    return page;
}

void RelatedVerifyFailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    const double width = view()->bounds().size.width;
    auto content = ui::View::create({ { 0, 64 }, { width, view()->bounds().size.height - 64 } });
    auto background = ui::ImageView::create({ { 0, 0 }, { width, 130 } });
    background->setImage(gfx::Image::imageNamed("payServiceTop_background"));
    content->addSubview(background);
    // Centres icon, gap and text as one block of 30 + 14 + 210 = 254: on a width of 320 it starts
    // at 33, and the text at 33 + 44 = 77.
    const double x = (width - 30 - 14 - 210) / 2;
    auto icon = ui::ImageView::create({ { x, 32 }, { 30, 30 } });
    icon->setImage(gfx::Image::imageNamed("icon_wrong.png"));
    content->addSubview(icon);
    auto heading = ui::Label::create({ { x + 44, 32 }, { 210, 20 } });
    heading->setText(std::string("实名认证失败"));
    heading->setFont(gfx::Font::systemFontOfSize(16));
    heading->setTextColor(gfx::Color::fromHex(0x353D44));
    // The tip is placed by the heading's measured height, so the heading must be resized before
    // the tip is created.
    heading->setFrame({ heading->frame().origin, { 210, heading->sizeThatFits({ 210, 2000 }).height } });
    content->addSubview(heading);
    gfx::ParagraphStyle paragraph;
    paragraph.lineSpacing = 5;
    gfx::TextAttributes style;
    style.font = gfx::Font::systemFontOfSize(13);
    style.foregroundColor = gfx::Color::fromHex(0x909090);
    style.paragraphStyle = paragraph;
    auto tip = ui::Label::create(
        { { x + 44, heading->frame().origin.y + heading->frame().size.height + 10 }, { 210, 40 } });
    tip->setNumberOfLines(0);
    tip->setAttributedText(gfx::AttributedString(kExplanation, style));
    // Measured after the styled text is set, since font and line spacing decide the height; the 40
    // given at creation is just a start.
    tip->setFrame({ tip->frame().origin, { 210, tip->sizeThatFits({ 210, 2000 }).height } });
    content->addSubview(tip);
    confirmBtn_ = ui::Button::create({ { 10, 160 }, { width - 20, 40 } });
    confirmBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    confirmBtn_->setTitle(std::string("确定"));
    confirmBtn_->setTitleColor(gfx::Color::whiteColor());
    std::weak_ptr<RelatedVerifyFailViewController> weak
        = std::static_pointer_cast<RelatedVerifyFailViewController>(sharedController());
    confirmBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->confirmVerify();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(confirmBtn_);
    view()->addSubview(content);
}

void RelatedVerifyFailViewController::confirmVerify()
{
    relatedEndFlow(sharedController());
}

// The page of a main account without a bound phone

std::shared_ptr<MainAuthUserNoBoundPhoneViewController> MainAuthUserNoBoundPhoneViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<MainAuthUserNoBoundPhoneViewController>(
            kClassName, "", [] { return MainAuthUserNoBoundPhoneViewController::create(); });
    });
    auto page = std::shared_ptr<MainAuthUserNoBoundPhoneViewController>(
        new MainAuthUserNoBoundPhoneViewController());
    page->setTitle("实名认证");
    return page;
}

// Called while the view is being built, so dto_ has to be set before then; otherwise the sentence
// is formed from an empty alias.
std::string MainAuthUserNoBoundPhoneViewController::explanation() const
{
    return "您的身份信息已经被账户" + RelatedVerifyText::accountHiddenBit(dto_ ? dto_->mainAuthUserAlias : "")
        + "完成认证，您可登录该账户绑定手机后，返回当前账户进行关联，关联通过后即可完成实名认证。";
}

void MainAuthUserNoBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const double width = view()->bounds().size.width;
    auto content = ui::View::create({ { 0, 64 }, { width, view()->bounds().size.height - 64 } });
    auto box = ui::View::create({ { 0, 14 }, { width, 200 } });
    box->setBackgroundColor(gfx::Color::whiteColor());
    auto label = ui::Label::create({ { 14, 20 }, { width - 28, 160 } });
    label->setTag(100);
    label->setNumberOfLines(0);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setTextColor(gfx::Color::fromHex(0x353D44));
    label->setText(explanation());
    // The box of 200 holds the label's initial 160 with 20 above and below; fitting the label to
    // its text leaves the box as it is.
    label->setFrame(
        { label->frame().origin, { width - 28, label->sizeThatFits({ width - 28, 160 }).height } });
    box->addSubview(label);
    content->addSubview(box);
    // The box ends at 14 + 200 = 214, so the footer follows right beneath it.
    auto footer = ui::View::create({ { 0, 215 }, { width, 120 } });
    std::weak_ptr<MainAuthUserNoBoundPhoneViewController> weak
        = std::static_pointer_cast<MainAuthUserNoBoundPhoneViewController>(sharedController());
    // There is nothing to fill in on this page, so the button is enabled from the start.
    auto confirm = relatedFooterButton(width, "确认", true);
    confirm->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->getVerifyBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(confirm);
    auto link = relatedLink(width, 140, "该账户不是我的? 去申诉");
    link->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->shensuBtnClick();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(link);
    content->addSubview(footer);
    view()->addSubview(content);
}

void MainAuthUserNoBoundPhoneViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-实名认证（绑定手机不存在）");
    CommonViewController::viewDidAppear(animated);
}

// Despite the name no code is requested here: the phone has to be bound in the other account
// first, so the flow ends unverified and the user comes back to it later.
void MainAuthUserNoBoundPhoneViewController::getVerifyBtnPressed()
{
    relatedEndFlow(sharedController());
}

void MainAuthUserNoBoundPhoneViewController::shensuBtnClick()
{
    relatedAppeal(sharedPage());
}
