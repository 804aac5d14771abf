/*
 * Collects the one missing value, the phone number reserved at the bank, and requests the signing
 * SMS for a withdrawal card. The card comes in through initWithCardInfo and the signing record
 * through its setter; viewDidLoad then builds the table, whose rows and footer create the controls
 * on demand. The field handlers switch the next button, which leads to beginSendMessge. The
 * service's answer returns to sendMessageServiceCompleteResult, which shows an error sheet or
 * pushes the SMS code page with the reply, the sent form and the bank identifier.
 */
#include "Src/CardManagement/Controller/OpenFastWithCardInfoFromDrawCardViewController.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace platform;

namespace {

// Takes components from 0 to 255 and scales them to the 0 to 1 range of the colour class; 51, 153,
// 255 becomes 0.2, 0.6, 1.0.
gfx::Color rgb(int r, int g, int b)
{
    return gfx::Color::colorWithRed(r / 255.0, g / 255.0, b / 255.0);
}

// A label's frame grown to its font's line height around the same middle, so no glyph is cut.
gfx::Rect fitted(gfx::Rect frame, const gfx::Font& font)
{
    // With a line height of 18.4, a 16-point frame at y 15 grows to 19 points and moves up by half
    // the gain, to y 13.5. A frame that is already tall enough stays as it is.
    const double height = std::max(frame.size.height, std::ceil(font.lineHeight()));
    frame.origin.y -= (height - frame.size.height) / 2;
    frame.size.height = height;
    return frame;
}

// "下一步" on or off; without the disabled artwork the off state shows faded.
void setPayEnabled(ui::Button& button, bool enabled)
{
    button.setEnabled(enabled);
    button.setAlpha(enabled || gfx::Image::imageNamed("bank_button_disable") ? 1.0 : 0.5);
}

} // namespace

std::shared_ptr<OpenFastWithCardInfoFromDrawCardViewController>
OpenFastWithCardInfoFromDrawCardViewController::initWithCardInfo(std::shared_ptr<WithdrawCashDTO> card)
{
    registerClass();
    // Uses new because make_shared could not reach the protected constructor.
    auto page = std::shared_ptr<OpenFastWithCardInfoFromDrawCardViewController>(
        new OpenFastWithCardInfoFromDrawCardViewController());
    page->setTitle("开通快捷支付");
    // A null card becomes an empty one, so the rows can dereference drawCardDto_ without a check.
    // The factory in registerClass relies on this, as it passes nullptr.
    page->drawCardDto_ = card ? std::move(card) : std::make_shared<WithdrawCashDTO>();
    return page;
}

void OpenFastWithCardInfoFromDrawCardViewController::registerClass()
{
    // initWithCardInfo calls this for every page, so the flag keeps the registration to a single
    // run.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenFastWithCardInfoFromDrawCardViewController>(kClassName, "",
            [] { return OpenFastWithCardInfoFromDrawCardViewController::initWithCardInfo(nullptr); });
    });
}

std::shared_ptr<OpenFastWithCardInfoFromDrawCardViewController>
OpenFastWithCardInfoFromDrawCardViewController::self()
{
    // The downcast is unchecked; it holds because the object behind the shared pointer was created
    // as this class.
    return std::static_pointer_cast<OpenFastWithCardInfoFromDrawCardViewController>(sharedController());
}

// Formats an identity number for display only: "123456789012345678" gives "123456 7890 1234 5678",
// and a 15-character number ends in a group of one. Empty input gives empty text. The blanks make
// the result unfit for sending, so beginSendMessge takes the number from the user record again.
std::string OpenFastWithCardInfoFromDrawCardViewController::normalPernalIDCard(const std::string& idNo)
{
    const std::string plain = CardManagementText::withoutSpaces(idNo);
    const long length = Text::length(plain);
    // Both lengths are clamped to what is left, so a number shorter than six characters or with an
    // incomplete last group does not read past its end.
    std::string shown = Text::substringTo(plain, std::min<long>(6, length));
    for (long start = 6; start < length; start += 4)
        shown += " " + Text::substring(plain, { start, std::min<long>(4, length - start) });
    return shown;
}

void OpenFastWithCardInfoFromDrawCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The answer to the SMS request arrives through this delegate, so it has to be set before the
    // next button can be pressed.
    sendMessageService_.delegate = self();
    // The rows, the agreement sheet and the form all dereference the record; an empty one keeps
    // them working when none was set.
    if (!cardRequireInfo_)
        cardRequireInfo_ = std::make_shared<CardSignRequireInfoBackDTO>();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    auto table = groupTableView();
    table->setFrame({ { 0, 0 }, { W, H } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    // The room of the bars, which the system would leave above a full-screen table.
    table->setContentInset({ 64, 0, 0, 0 });
    // Starts scrolled by the height of the top inset, so the first row rests just below the bars.
    table->setContentOffset({ 0, -64 });
    view()->addSubview(table);
    // Added after the table, so it is drawn over the table's lower edge.
    auto note = CardManagementPages::encryptionNote({ { 0, H - 34 }, { W, 20 } });
    note->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(note);
    // Comes last because building the rows reads the record and the card prepared above.
    table->reloadData();
}

std::optional<double> OpenFastWithCardInfoFromDrawCardViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // The bank row needs more height: its logo ends at 16.5 + 35 = 51.5 and its second line of
    // text starts at 41.
    return indexPath.section == 0 ? 63.0 : 44.0;
}

std::shared_ptr<ui::TableViewCell> OpenFastWithCardInfoFromDrawCardViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Each row has an identifier of its own: the bank row gets 0 and the three holder rows get 2,
    // 3 and 4. A reused cell therefore already carries the right controls and is returned
    // untouched, which also means that later changes to the record do not reach it. A third row in
    // section 0 would get 2 as well and collide with the name row.
    const std::string identifier = "cellIdentifier" + std::to_string(indexPath.section * 2 + indexPath.row);
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier))
        return cell;
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto content = cell->contentView();
    const auto& record = *cardRequireInfo_;
    if (indexPath.section == 0) {
        bankLogoImageView_ = EGOImageViewEx::create({ { 14, 16.5 }, { 35, 35 } });
        bankLogoImageView_->setBackgroundColor(gfx::Color::whiteColor());
        bankLogoImageView_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        // Without an icon path the default picture is set as the image itself, not just as the
        // placeholder for a load.
        if (!record.bankIconPath.empty())
            bankLogoImageView_->setImageURL(record.bankIconPath);
        else
            bankLogoImageView_->setImage(gfx::Image::imageNamed("BANK_default.png"));
        content->addSubview(bankLogoImageView_);
        bankNameLabel_
            = ui::Label::create(fitted({ { 63, 15 }, { W - 63, 16 } }, gfx::Font::systemFontOfSize(16)));
        // The bank name comes from the withdrawal card, while the icon and the card type come from
        // the signing record. A missing or null-like name shows as empty text.
        const auto& bank = drawCardDto_->bankName;
        bankNameLabel_->setText(bank && !CardManagementText::isNullLike(*bank) ? *bank : std::string());
        bankNameLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
        bankNameLabel_->setFont(gfx::Font::systemFontOfSize(16));
        bankNameLabel_->setBackgroundColor(gfx::Color::clearColor());
        content->addSubview(bankNameLabel_);
        cardTypeLabel_
            = ui::Label::create(fitted({ { 63, 41 }, { W - 63, 13 } }, gfx::Font::systemFontOfSize(13)));
        // Any type other than "1" or "2" leaves the line blank.
        cardTypeLabel_->setText(std::string(record.cardType == "1" ? "储蓄卡"
                : record.cardType == "2"                           ? "信用卡"
                                                                   : ""));
        cardTypeLabel_->setTextColor(gfx::Color::fromHex(0x999999));
        cardTypeLabel_->setFont(gfx::Font::systemFontOfSize(13));
        cardTypeLabel_->setBackgroundColor(gfx::Color::clearColor());
        content->addSubview(cardTypeLabel_);
        return cell;
    }
    // Indexed by row; the clamp below keeps the lookup inside these three entries.
    static const char* const kTitles[] = { "姓名", "身份证号", "手机号" };
    auto title = ui::Label::create(fitted({ { 14, 14 }, { W - 14, 16 } }, gfx::Font::systemFontOfSize(16)));
    title->setText(std::string(kTitles[std::clamp<long>(indexPath.row, 0, 2)]));
    title->setTextColor(gfx::Color::fromHex(0x353644));
    title->setFont(gfx::Font::systemFontOfSize(16));
    title->setBackgroundColor(gfx::Color::clearColor());
    content->addSubview(title);
    // Shared by the name, identity and phone values, so the three rows keep the same look.
    auto styleValue = [](ui::TextField& field) {
        field.setTextColor(gfx::Color::fromHex(0x666666));
        field.setFont(gfx::Font::systemFontOfSize(15));
        field.setTextAlignment(gfx::TextAlignment::Right);
        field.setBackgroundColor(gfx::Color::clearColor());
    };
    // Null when no user record is present; the identity row then stays empty.
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (indexPath.row == 0 || indexPath.row == 1) {
        auto value = ui::TextField::create({ { 0, 14 }, { W - 14, 15 } });
        styleValue(*value);
        // These two values are for reading only. They get no delegate and no tag, so the phone
        // handlers are not concerned with them.
        value->setEnabled(false);
        value->setUserInteractionEnabled(false);
        if (indexPath.row == 0) {
            value->setText(WithdrawCashDTO::text(drawCardDto_->cardHolderName));
            nameValueField_ = value;
        } else {
            value->setText(normalPernalIDCard(user ? user->qavAccoutIdNo() : std::string()));
            cardValueField_ = value;
        }
        content->addSubview(value);
        return cell;
    }
    // The field ends at W - 37 + 0, which leaves 6 points before the tip button that starts at W -
    // 31.
    phoneValueField_ = KVPatternTextField::create({ { 0, 14 }, { W - 37, 15 } });
    styleValue(*phoneValueField_);
    phoneValueField_->setPlaceholder("银行预留手机号");
    phoneValueField_->setPattern(kPhonePattern);
    phoneValueField_->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneValueField_->setDelegate(self());
    // The field handlers check this tag before they touch the next button.
    phoneValueField_->setTag(kPhoneTag);
    phoneValueField_->setReturnKeyType(ui::ReturnKeyType::Done);
    phoneValueField_->setAccessibilityIdentifier("openfastdraw.phone");
    // The page owns the field and the buttons, and they own these closures. A strong capture would
    // close that circle and keep the page alive; with the weak one a late tap simply does nothing.
    std::weak_ptr<OpenFastWithCardInfoFromDrawCardViewController> weak = self();
    displayDoneItem(*phoneValueField_, "完成", self(), [weak](ui::BarButtonItem&) {
        if (auto page = weak.lock())
            page->doneButtonPressed();
    });
    content->addSubview(phoneValueField_);
    btnPhoneDetails_ = ui::Button::create({ { W - 31, 12 }, { 18, 18 } }, ui::ButtonType::Custom);
    btnPhoneDetails_->setImage(gfx::Image::imageNamed("cm_tipPhone"));
    btnPhoneDetails_->setAccessibilityIdentifier("openfastdraw.phoneTip");
    btnPhoneDetails_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->PhoneDetailsClick();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(btnPhoneDetails_);
    return cell;
}

std::shared_ptr<ui::View> OpenFastWithCardInfoFromDrawCardViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    // The gap between the two sections; its 14 points match heightForFooterInSection.
    if (section == 0) {
        auto spacer = ui::View::create({ { 0, 0 }, { W, 14 } });
        spacer->setBackgroundColor(gfx::Color::clearColor());
        return spacer;
    }
    // The footer is built once and reused. A new one at every reload would replace openFastPayBtn_
    // and put it back to disabled while a number is already typed.
    if (protocolFooter_)
        return protocolFooter_;
    // The 90 points match heightForFooterInSection; the button inside ends at 52 + 36 = 88.
    protocolFooter_ = ui::View::create({ { 0, 0 }, { W, 90 } });
    protocolFooter_->setBackgroundColor(gfx::Color::clearColor());
    auto agree = ui::Label::create({ { 15, 24 }, { 26, 25 } });
    agree->setText(std::string("同意"));
    agree->setTextColor(rgb(144, 144, 144));
    agree->setFont(gfx::Font::systemFontOfSize(13));
    agree->setBackgroundColor(gfx::Color::clearColor());
    protocolFooter_->addSubview(agree);
    std::weak_ptr<OpenFastWithCardInfoFromDrawCardViewController> weak = self();
    auto protocol = ui::Button::create({ { 42, 24 }, { 90, 25 } }, ui::ButtonType::Custom);
    protocol->setTitle(std::string("《服务协议》"));
    protocol->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    protocol->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    protocol->setTitleColor(rgb(51, 153, 255));
    protocol->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->protocolButtonClick();
        },
        ui::ControlEventTouchUpInside);
    protocolFooter_->addSubview(protocol);
    openFastPayBtn_ = ui::Button::create({ { 15, 52 }, { W - 30, 36 } }, ui::ButtonType::Custom);
    openFastPayBtn_->setTitle(std::string("下一步"));
    openFastPayBtn_->setBackgroundColor(gfx::Color::clearColor());
    openFastPayBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    // This picture may be absent; setPayEnabled then fades the button instead.
    openFastPayBtn_->setBackgroundImage(
        gfx::Image::imageNamed("bank_button_disable"), ui::ControlStateDisabled);
    openFastPayBtn_->setTitleShadowColor(gfx::Color::whiteColor());
    openFastPayBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->openFastPayBtnClick();
        },
        ui::ControlEventTouchUpInside);
    // Nothing has been typed yet, so the button starts off and waits for the phone handlers.
    setPayEnabled(*openFastPayBtn_, false);
    protocolFooter_->addSubview(openFastPayBtn_);
    return protocolFooter_;
}

// Runs before the text changes and refuses no keystroke; its one effect is on the next button. The
// button is checked for null because it comes with the footer, not with the phone row.
bool OpenFastWithCardInfoFromDrawCardViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range, const std::string&)
{
    // The rule counts what the field shows before the keystroke, blanks included.
    if (field.tag() == kPhoneTag && openFastPayBtn_)
        setPayEnabled(*openFastPayBtn_, Text::length(field.text()) >= 10);
    return true;
}

// Can turn the button on but not off: text of exactly 11 characters, such as 11 digits without
// blanks, enables it, and any other length leaves the state as it was.
void OpenFastWithCardInfoFromDrawCardViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (field.tag() == kPhoneTag && openFastPayBtn_ && Text::length(field.text()) == 11)
        setPayEnabled(*openFastPayBtn_, true);
}

void OpenFastWithCardInfoFromDrawCardViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    // Only the 3.5-inch screen lifts the rows above the keypad; nothing moves them back.
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    // Compared with the resting offset of -64, the table moves up by 104 points.
    if (field.tag() == kPhoneTag && mode.width == 640 && mode.height == 960)
        groupTableView()->setContentOffset({ 0, 40 }, true);
}

// Serves the toolbar's done item and the agreement button. The phone field is null until its row
// has been built, hence the check.
void OpenFastWithCardInfoFromDrawCardViewController::doneButtonPressed()
{
    if (phoneValueField_ && phoneValueField_->isFirstResponder())
        phoneValueField_->resignFirstResponder();
}

// The explanation is added to the key window and not to the page's view, so it also covers the
// bars. It reports its button back through phoneNumberIntroButtonClicked.
void OpenFastWithCardInfoFromDrawCardViewController::PhoneDetailsClick()
{
    phoneIntroView_ = PhoneNumberIntroView::create();
    phoneIntroView_->delegate = self();
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(phoneIntroView_);
}

void OpenFastWithCardInfoFromDrawCardViewController::phoneNumberIntroButtonClicked()
{
    if (phoneIntroView_)
        phoneIntroView_->setHidden(true);
}

void OpenFastWithCardInfoFromDrawCardViewController::protocolButtonClick()
{
    // The keypad goes down first, so it is not open while the sheet is up.
    doneButtonPressed();
    CardManagementPages::showAgreementSheet(*this, cardRequireInfo_->dealURL());
}

// Sends without a further look at the number; what holds a press back is the enabled state that
// the field handlers keep.
void OpenFastWithCardInfoFromDrawCardViewController::openFastPayBtnClick()
{
    beginSendMessge();
}

// The field shows the number in groups, so the blanks come out before it is sent: "123 4567 8901"
// becomes "12345678901". Gives empty text while the phone row does not exist.
std::string OpenFastWithCardInfoFromDrawCardViewController::phoneDigits() const
{
    return phoneValueField_ ? CardManagementText::withoutSpaces(phoneValueField_->text()) : std::string();
}

// Builds a new form from the signing record and fills in the holder from the user record, not from
// the rows, because the identity row holds blanks for display. This page has no rows for expiry or
// security code, so those go out as empty text.
void OpenFastWithCardInfoFromDrawCardViewController::beginSendMessge()
{
    auto dto = quickSignFormForCard(*cardRequireInfo_);
    dto->bankCardName = cardRequireInfo_->bankCardName;
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    dto->certNO = user ? user->qavAccoutIdNo() : std::string();
    dto->cardName = user ? user->userName() : std::string();
    dto->isRealCert = "False";
    dto->validYear = std::string();
    dto->validMonth = std::string();
    dto->cvv2 = std::string();
    dto->mobileNO = phoneDigits();
    // Kept for the SMS code page, which receives it once the service has answered.
    sendDTO_ = dto;
    // Shown before the request starts, so the answer handler has something to remove however
    // quickly it is called.
    displayImageGifOverFlowView(sharedController());
    sendMessageService_.beginSendMessageWithDTO(*dto);
}

void OpenFastWithCardInfoFromDrawCardViewController::relativeAuthServiceCompleteResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    // This page asks for no real-name check; an answer is handled as the card information page does.
    if (result) {
        beginSendMessge();
        return;
    }
    // The success path above leaves the wait display in place for the SMS request; here nothing
    // follows, so it is removed.
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), errorMsg.value_or(""));
}

void OpenFastWithCardInfoFromDrawCardViewController::sendMessageServiceCompleteResult(bool result,
    const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO, const std::optional<std::string>& errorMsg)
{
    // Removed ahead of the checks, so the error sheet and the next page both appear without it.
    removeImageGifOverFlowView(sharedController());
    // A positive result without a reply object counts as a failure, since the code page is built
    // around that reply. The general busy text stands in when the service gave no message.
    if (!result || !backDTO) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    // Written into the reply object itself before it is handed over, so the code page finds the
    // number there.
    backDTO->phoneNumber = phoneDigits();
    auto next = OpenFastValideCodeViewController::create();
    next->setPageTitle("银行卡-添加银行卡-提现卡/快捷卡-快捷卡-添加快捷卡流程");
    next->setSendMessageBackDTO(backDTO);
    next->setSendDTO(sendDTO_);
    next->setBankIdentifier(cardRequireInfo_->bankNameAbbr);
    // Outside a navigation stack there is nowhere to push, and the new page is simply released.
    if (auto navigation = navigationController())
        navigation->pushViewController(next, true);
}
