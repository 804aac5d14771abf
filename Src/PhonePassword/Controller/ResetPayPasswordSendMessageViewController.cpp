/*
 * Loading the page builds a one-row table with a footer button and asks at once for a code; a
 * successful send starts the countdown that holds the resend button disabled. The footer button
 * sends the typed code for checking, and the answer picks the next page: isModfyPayPassword_
 * decides first, then findPwdMode of the record in the navigation flow, and last the card list.
 * The record is found through the navigation controller, which is also needed to push the next
 * page. The installed cards query is a single one, shared by all instances of the page.
 */
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordViewController.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordHaveBindBankCardViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordNoBindBankCardViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/Model/ResetPayPasswordService.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <mutex>

using namespace platform;

namespace {

// The wording and click codes for one use of the page. title goes to setTitle and pageName to
// setPageTitle; sendCode is reported on each send, the automatic one at load included, and
// nextCode on each press of the footer button. The members point at string literals, so they stay
// valid for the whole run.
struct SmsPageMode {
    const char* title;
    const char* pageName;
    const char* button;
    const char* sendCode;
    const char* nextCode;
};

constexpr SmsPageMode kSmsChangeMode { "修改支付密码", "账户-密码管理-修改支付密码（短信）", "去修改",
    "108701", "108702" };
constexpr SmsPageMode kSmsSimpleMode { "重置六位支付密码", "账户-密码管理-重置六位支付密码（短信）",
    "验证身份", "109001", "109002" };
constexpr SmsPageMode kSmsComplexMode { "重置支付密码", "账户-密码管理-重置支付密码（短信）", "验证身份",
    "108901", "108902" };

// Set once at launch on the main thread, read there.
ResetPayPasswordSendMessageViewController::QuickVerifyCardsQuery& quickVerifyCardsQuery()
{
    // Built on first use, so the setter does not depend on the order in which other statics are
    // constructed. It starts empty, the case queryQuickBankCardListRequest tests for.
    static ResetPayPasswordSendMessageViewController::QuickVerifyCardsQuery query;
    return query;
}

} // namespace

void ResetPayPasswordSendMessageViewController::setQuickVerifyCardsQuery(QuickVerifyCardsQuery query)
{
    // The helper returns a reference to the stored object, so this assignment replaces any earlier
    // query for pages that already exist as well as for later ones.
    quickVerifyCardsQuery() = std::move(query);
}

std::shared_ptr<ResetPayPasswordSendMessageViewController> ResetPayPasswordSendMessageViewController::create()
{
    // The first create() registers the page class and call_once keeps later calls from doing it
    // again. The registered factory goes through create() too, so pages made by either way are
    // built alike.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ResetPayPasswordSendMessageViewController>(
            kClassName, "", [] { return ResetPayPasswordSendMessageViewController::create(); });
    });
    // The constructor is protected and std::make_shared could not reach it, hence the plain new.
    return std::shared_ptr<ResetPayPasswordSendMessageViewController>(
        new ResetPayPasswordSendMessageViewController());
}

ResetPayPasswordSendMessageViewController::ResetPayPasswordSendMessageViewController() = default;

// The timer exists only after a first successful send and timeToken_ has no meaning before that,
// hence the test. The observer is removed before the stop, so a change raised by stopping finds
// nobody to call.
ResetPayPasswordSendMessageViewController::~ResetPayPasswordSendMessageViewController()
{
    if (codeTimer_) {
        codeTimer_->removeObserver(timeToken_);
        codeTimer_->stop();
    }
}

long ResetPayPasswordSendMessageViewController::findPwdType() const
{
    // Looked up on each call instead of being kept, so the result follows the flow the page is in
    // at that moment. Without a record the result is 0, which smsPageModeOf treats like any type
    // other than 1.
    auto record = FindPayPasswordDTO::inFlow(navigationController().get());
    return record ? static_cast<long>(record->findPwdType) : 0;
}

static const SmsPageMode& smsPageModeOf(bool modify, long findPwdType)
{
    // The change flag wins over the type, so a change needs no recovery record. In a recovery,
    // type 1 gives the six-digit wording; 0 (no record) and other values give the complex one.
    if (modify)
        return kSmsChangeMode;
    return findPwdType == 1 ? kSmsSimpleMode : kSmsComplexMode;
}

std::string ResetPayPasswordSendMessageViewController::headerText() const
{
    return "已向" + InsureValidate::phonenum(PayPasswordRequest::bindMobile()) + "发送短信验证码";
}

void ResetPayPasswordSendMessageViewController::viewDidLoad()
{
    // Title and button text are taken once, here, so setIsModfyPayPassword must be called before
    // the view loads. A later call would leave the old wording on screen while the click codes and
    // the next page, which read the flag again, follow the new value.
    const auto& mode = smsPageModeOf(isModfyPayPassword_, findPwdType());
    setTitle(mode.title);
    CommonViewController::viewDidLoad();
    setPageTitle(mode.pageName);
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    // The page owns the button and the button owns its action, so a strong capture would be a
    // cycle that keeps the page alive.
    std::weak_ptr<ResetPayPasswordSendMessageViewController> weak
        = std::static_pointer_cast<ResetPayPasswordSendMessageViewController>(sharedController());
    // This call fills nextBtn_, so it has to come before the action is added. Until then nextBtn_
    // is null, which isButtonCanPressed allows for.
    table->setTableFooterView(PayPasswordPages::footerWithButton(screen.size.width, mode.button, nextBtn_));
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->nextBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(table);
    table->reloadData();
    // The first code is requested without a tap. It comes last, when the table is in place,
    // because the request puts its waiting overlay on the page.
    sendSmsRequest();
}

void ResetPayPasswordSendMessageViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
}

// Builds the code row on first use and returns the same cell from then on. Callers depend on that:
// the field read for the check and the button the countdown changes must be the ones on screen.
const std::shared_ptr<ModifyPasswordCell>& ResetPayPasswordSendMessageViewController::verifyCodeCell()
{
    if (inputVerifyCodeCell_)
        return inputVerifyCodeCell_;
    std::weak_ptr<ResetPayPasswordSendMessageViewController> weak
        = std::static_pointer_cast<ResetPayPasswordSendMessageViewController>(sharedController());
    auto cell = ModifyPasswordCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel()->setText("短信验证码");
    auto field = cell->detailTextField();
    field->setPlaceholder("请输入验证码");
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->setDelegate(
        std::static_pointer_cast<ResetPayPasswordSendMessageViewController>(sharedController()));
    field->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->isButtonCanPressed();
        },
        ui::ControlEventEditingChanged);
    auto button = cell->rightButton();
    button->setSelected(false);
    cell->rightButtonWidth = 120;
    cell->rightButtonHight = 40;
    cell->rightButtonTrailWidth = -5;
    // The sizes above are plain fields of the cell, so they are set first and this call then lays
    // the button out with them.
    cell->updaterightButton();
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    // Either image may be missing; its state then keeps the plain background color set below.
    if (auto normal = streImageNamed("KVgetverify_button"))
        button->setBackgroundImage(normal);
    if (auto disabled = streImageNamed("KVgetverify_button_disable"))
        button->setBackgroundImage(disabled, ui::ControlStateDisabled);
    button->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    // The normal title is set only here. The countdown writes the title of the disabled state, so
    // this text comes back by itself when the button is enabled again.
    button->setTitle(std::string("重新发送"));
    button->setTitleColor(gfx::Color::blackColor());
    button->setTitleColor(gfx::Color::grayColor(), ui::ControlStateDisabled);
    button->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->sendSmsRequest();
        },
        ui::ControlEventTouchUpInside);
    inputVerifyCodeCell_ = cell;
    return inputVerifyCodeCell_;
}

std::shared_ptr<ui::TableViewCell> ResetPayPasswordSendMessageViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // The table has one row, so the kept cell is returned without reuse, and a reload does not
    // lose the typed code.
    return verifyCodeCell();
}

std::shared_ptr<ui::View> ResetPayPasswordSendMessageViewController::viewForHeaderInSection(
    ui::TableView&, long)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, 30 } });
    auto label = ui::Label::create({ { 14, 10 }, { width - 28, 20 } });
    // The text is built each time the table asks for the header, so a reload picks up the bound
    // mobile as it is then.
    label->setText(headerText());
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    label->setBackgroundColor(gfx::Color::clearColor());
    header->addSubview(label);
    return header;
}

void ResetPayPasswordSendMessageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

bool ResetPayPasswordSendMessageViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The delegate is asked before the edit is applied, so the resulting length is worked out: 9
    // characters with 2 selected and 3 pasted give 9 + 3 - 2 = 10, which is accepted; 4 pasted
    // would give 11 and be refused.
    return Text::length(field.text()) + Text::length(replacement) - range.length <= 10;
}

void ResetPayPasswordSendMessageViewController::textFieldDidEndEditing(ui::TextField&)
{
    isButtonCanPressed();
}

bool ResetPayPasswordSendMessageViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void ResetPayPasswordSendMessageViewController::isButtonCanPressed()
{
    // The cell can be asked for through inputVerifyCodeCell() before viewDidLoad has made the
    // button.
    if (!nextBtn_)
        return;
    // Only the length is judged here: 3 characters leave the button off, 4 turn it on. Whether the
    // code is right is decided by the check request.
    PayPasswordPages::setButtonEnabled(
        *nextBtn_, Text::length(verifyCodeCell()->detailTextField()->text()) >= 4);
}

void ResetPayPasswordSendMessageViewController::timeChanged(double elapsed)
{
    // The fraction is cut off, so 12.7 s elapsed gives 60 - 12 = 48 and 59.9 s still gives 1; the
    // wait ends at the first change with 60 s or more.
    const int remaining = 60 - static_cast<int>(elapsed);
    auto button = verifyCodeCell()->rightButton();
    if (remaining <= 0) {
        // Calls come only from the observer on codeTimer_, so the timer exists here. Without the
        // stop it would go on reporting after the wait is over.
        codeTimer_->stop();
        button->setEnabled(true);
        return;
    }
    // The title is set for the disabled state before the button enters it, so no earlier count
    // shows.
    button->setTitle(std::to_string(remaining) + "s后重新发送", ui::ControlStateDisabled);
    button->setEnabled(false);
}

void ResetPayPasswordSendMessageViewController::sendSmsRequest()
{
    // Serves the first send at load and each tap on resend alike, so both are reported with the
    // same code.
    PayPasswordPages::reportClick(smsPageModeOf(isModfyPayPassword_, findPwdType()).sendCode);
    auto self = std::static_pointer_cast<ResetPayPasswordSendMessageViewController>(sharedController());
    std::weak_ptr<ResetPayPasswordSendMessageViewController> weak = self;
    displayImageGifOverFlowView(self);
    ResetPayPasswordService::beginSendValidateCodeRequest(
        [weak](bool, const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // Timer and observer are made once and used again for later sends. A new observer per
            // send would run timeChanged several times for each change, and timeToken_ could name
            // only the last one for removal.
            if (!page->codeTimer_) {
                page->codeTimer_ = Calculagraph::create();
                // The page owns the timer, so an observer with a strong pointer would keep the
                // page from being destroyed and its destructor from stopping the timer.
                std::weak_ptr<ResetPayPasswordSendMessageViewController> inner = page;
                page->timeToken_
                    = page->codeTimer_->addObserver("time", [inner](const KeyValueChange& change) {
                          if (auto owner = inner.lock())
                              owner->timeChanged(change.newValue.doubleValue());
                      });
            }
            // Reached only when the send succeeded. After a failure no countdown begins and the
            // resend button stays as it was.
            page->codeTimer_->start();
        },
        [self](const std::string&, const std::string& message) {
            removeImageGifOverFlowView(self);
            presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
        });
}

void ResetPayPasswordSendMessageViewController::nextBtnPressed()
{
    PayPasswordPages::reportClick(smsPageModeOf(isModfyPayPassword_, findPwdType()).nextCode);
    auto self = std::static_pointer_cast<ResetPayPasswordSendMessageViewController>(sharedController());
    std::weak_ptr<ResetPayPasswordSendMessageViewController> weak = self;
    displayImageGifOverFlowView(self);
    ResetPayPasswordService::beginCheckValidateCodeRequestWith(
        verifyCodeCell()->detailTextField()->text(),
        [self](bool, const Value&) {
            // The overlay of the check goes first, since the cards query below puts up one of its
            // own.
            removeImageGifOverFlowView(self);
            // The page may have left its navigation controller while the request ran; then there
            // is nothing to push on and the answer is dropped.
            auto navigation = self->navigationController();
            if (!navigation)
                return;
            if (self->isModfyPayPassword_) {
                // Reported in addition to the code sent at the press, and only once the typed code
                // has been accepted.
                PayPasswordPages::reportClick("170001");
                navigation->pushViewController(ModifyPayPasswordViewController::create(), true);
                return;
            }
            auto record = FindPayPasswordDTO::inFlow(navigation.get());
            // Mode 1 goes straight to the ID page. Other modes, and a flow without a record, ask
            // for the cards first.
            if (record && record->findPwdMode == 1) {
                navigation->pushViewController(ResetPayPasswordNoBindBankCardViewController::create(), true);
                return;
            }
            self->queryQuickBankCardListRequest();
        },
        [weak](const std::string&, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
        });
}

void ResetPayPasswordSendMessageViewController::queryQuickBankCardListRequest()
{
    auto self = std::static_pointer_cast<ResetPayPasswordSendMessageViewController>(sharedController());
    std::weak_ptr<ResetPayPasswordSendMessageViewController> weak = self;
    // Shown before the query is tested, because the failure path removes the overlay and can run
    // at once, within this call.
    displayImageGifOverFlowView(self);
    // Shared by a missing query and a failed one, so both end with the overlay gone and a message.
    // The code is not used.
    auto failure = [weak](long, const std::string& message) {
        auto page = weak.lock();
        if (!page)
            return;
        removeImageGifOverFlowView(page);
        presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError), 200);
    };
    const QuickVerifyCardsQuery& query = quickVerifyCardsQuery();
    if (!query) {
        failure(0, std::string());
        return;
    }
    query(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto navigation = page->navigationController();
            if (!navigation)
                return;
            // Only a non-empty array counts as having cards; an empty one, or a value of another
            // kind, leads to the ID page.
            const Value& cards = reply["authList"];
            if (cards.isArray() && cards.size() > 0) {
                auto next = ResetPayPasswordHaveBindBankCardViewController::create();
                // Only the first entry is handed on: with three cards in the list, the next page
                // gets cards[0] and the other two are not used.
                next->setBankCardDic(cards[0]);
                navigation->pushViewController(next, true);
                return;
            }
            navigation->pushViewController(ResetPayPasswordNoBindBankCardViewController::create(), true);
        },
        failure);
}

void ResetPayPasswordSendMessageViewController::backNavItemTapped()
{
    auto& application = ui::Application::shared();
    auto window = application.keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    auto navigation = navigationController();
    // Tests whether the window's root presents something, not whether it presents this very flow.
    // With no key window, root or navigation controller, the base class handles the tap.
    if (root && root->presentedViewController() && navigation) {
        navigation->dismissViewControllerAnimated(false);
        return;
    }
    CommonViewController::backNavItemTapped();
}
