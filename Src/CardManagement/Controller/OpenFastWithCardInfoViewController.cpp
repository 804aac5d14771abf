/*
 * Collects the card and holder data that a quick-pay signing asks for and requests its SMS. The
 * form view is built once from the signing record and the user, and calls back into the page
 * through weak closures and the text field delegate. Each edit runs through
 * setUpNextButtonWithTextFieldType, which decides whether the next button is on. Pressing it
 * validates the input, has a user without real-name status verified first, and then sends the
 * form; a successful answer opens the SMS code page. Names and numbers on file are shown masked,
 * and the masked text is compared again later to decide whether the stored value is sent.
 */
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"

#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenFastCardInfoView.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/RealName/Model/RealNameSettings.h"

#include <algorithm>
#include <mutex>

using namespace platform;

namespace {

using Tag = OpenFastCardInfoView;

} // namespace

std::shared_ptr<OpenFastWithCardInfoViewController> OpenFastWithCardInfoViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<OpenFastWithCardInfoViewController>(new OpenFastWithCardInfoViewController());
    page->setTitle("填写银行卡信息");
    return page;
}

void OpenFastWithCardInfoViewController::registerClass()
{
    static std::once_flag once;
    // create() comes through here for every page, and the registry entry calls create() again, so
    // registration is limited to a single run.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenFastWithCardInfoViewController>(
            kClassName, "", [] { return OpenFastWithCardInfoViewController::create(); });
    });
}

std::shared_ptr<OpenFastWithCardInfoViewController> OpenFastWithCardInfoViewController::self()
{
    return std::static_pointer_cast<OpenFastWithCardInfoViewController>(sharedController());
}

// True for a user record whose flag is 1; without a user record it is false, and the page then
// asks for no name or identity number. It is read afresh at each call, while the form's rows are
// fixed when the view loads.
bool OpenFastWithCardInfoViewController::unverified() const
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && user->Export_User_IdentifyFlag() == 1;
}

// Blank text is refused. Text with an asterisk skips the pattern, which has no place for that
// character, so a masked name passes. Anything else needs 2 to 32 characters from the Chinese
// range or the bullet that separates parts of a name.
bool OpenFastWithCardInfoViewController::validateChineseName(const std::string& name)
{
    if (Text::trimmed(name).empty())
        return false;
    if (name.find('*') != std::string::npos)
        return true;
    return Regex::matches(name, "[\\u4e00-\\u9fa5\\u2022]{2,32}");
}

void OpenFastWithCardInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    sendMessageService_.delegate = page;
    // The form view and the later steps dereference the record, so an empty one takes the place of
    // a missing one.
    if (!cardRequireInfo_)
        cardRequireInfo_ = std::make_shared<CardSignRequireInfoBackDTO>();
    CardManagementPages::paintBackground(*view());
    const auto screen = ui::Screen::mainScreen().bounds().size;
    std::weak_ptr<OpenFastWithCardInfoViewController> weak = page;
    // Turns a member function into a callback for the form view. The page owns the view and the
    // view holds the callback, so a weak pointer avoids an ownership circle; once the page is gone
    // the callback does nothing.
    auto call = [weak](void (OpenFastWithCardInfoViewController::*action)()) {
        return [weak, action] {
            if (auto s = weak.lock())
                ((*s).*action)();
        };
    };
    OpenFastCardInfoView::Owner owner;
    owner.fieldDelegate = page;
    owner.nextButtonClick = call(&OpenFastWithCardInfoViewController::nextButtonClick);
    owner.protocolButtonClick = call(&OpenFastWithCardInfoViewController::protocolButtonClick);
    owner.doneButtonPressed = call(&OpenFastWithCardInfoViewController::doneButtonPressed);
    owner.tableReturnOrigin = call(&OpenFastWithCardInfoViewController::tableReturnOrigin);
    owner.cameraClick = call(&OpenFastWithCardInfoViewController::openFastBtnIndentityCamera);
    OpenFastCardInfoView::Holder holder;
    holder.unverified = unverified();
    if (const auto& user = UserCenter::defaultCenter().userInfoDTO()) {
        holder.userName = user->userName();
        holder.idNo = user->qavAccoutIdNo();
    }
    // Kept for comparison: while a field still equals its masked text, the user has not edited it
    // and the stored value is meant. Both must be made from the same strings that the form
    // receives.
    maskedNamePrefill_ = OpenFastCardInfoView::maskedName(holder.userName);
    maskedIdPrefill_ = OpenFastCardInfoView::maskedIdNo(holder.idNo);
    cardInfoView_ = OpenFastCardInfoView::create(screen.width, *cardRequireInfo_, holder, owner);
    // Leaves 64 points for the bars and 34 for the note below; on a screen 667 points high the
    // form gets 569.
    scrollView_ = ui::ScrollView::create({ { 0, 64 }, { screen.width, screen.height - 64 - 34 } });
    // Room below the form, so a row under the keypad can be scrolled up to it.
    scrollView_->setContentSize({ screen.width, cardInfoView_->frame().size.height + 260 });
    scrollView_->addSubview(cardInfoView_);
    view()->addSubview(scrollView_);
    view()->addSubview(
        CardManagementPages::encryptionNote({ { 0, screen.height - 34 }, { screen.width, 20 } }));
    // No edit is under way, so every field is judged by the text it holds now.
    setUpNextButtonWithTextFieldType(0, "");

    auto& defaults = UserDefaults::standard();
    // The guide to scanning appears once per installation's settings, and only when the user still
    // has to enter a name and the form has that row.
    if (defaults.stringForKey(kFirstKey) != "NO" && holder.unverified && cardInfoView_->nameField()) {
        ocrnewGuideView_ = KVOCRNewGuideView::create(ui::Screen::mainScreen().bounds());
        ocrnewGuideView_->pictureView()->setImage(gfx::Image::imageNamed("OCR_NewGuide_Identify"));
        // The field's position is relative to the form, and the 64 points add the scroll view's
        // start to turn it into a window position.
        ocrnewGuideView_->placePicture(cardInfoView_->nameField()->frame().origin.y + 64, 50);
        ocrnewGuideView_->button()->addAction(
            [weak](ui::Control&) {
                if (auto s = weak.lock(); s && s->ocrnewGuideView_)
                    s->ocrnewGuideView_->setHidden(true);
            },
            ui::ControlEventTouchUpInside);
        if (auto window = ui::Application::shared().keyWindow())
            window->addSubview(ocrnewGuideView_);
        // Stored as soon as the guide has been set up, so it does not return even if the user
        // leaves without pressing its button.
        defaults.setObject(Value("NO"), kFirstKey);
    }
}

// Also runs on the way back from the scanner. It makes the camera button usable again and moves
// the scanned values into the form, skipping those that are missing or null-like and those whose
// row does not exist.
void OpenFastWithCardInfoViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (!cardInfoView_)
        return;
    if (auto camera = cardInfoView_->btnCamera())
        camera->setEnabled(true);
    if (identityNo_ && !CardManagementText::isNullLike(*identityNo_) && cardInfoView_->IDField())
        cardInfoView_->IDField()->setText(*identityNo_);
    if (identityName_ && !CardManagementText::isNullLike(*identityName_) && cardInfoView_->nameField())
        cardInfoView_->nameField()->setText(*identityName_);
}

void OpenFastWithCardInfoViewController::viewDidAppear(bool animated)
{
    setPageTitle("开通快捷-开通快捷2-手机号");
    CommonViewController::viewDidAppear(animated);
}

// Rows that the form does not have read as empty text, so callers need no null check for a field.
// The form view itself must exist.
std::string OpenFastWithCardInfoViewController::textOf(long tag) const
{
    std::shared_ptr<ui::TextField> field;
    switch (tag) {
    case Tag::kNameTag:
        field = cardInfoView_->nameField();
        break;
    case Tag::kIDTag:
        field = cardInfoView_->IDField();
        break;
    case Tag::kPhoneTag:
        field = cardInfoView_->phoneField();
        break;
    case Tag::kDateTag:
        field = cardInfoView_->cardDateField();
        break;
    case Tag::kCvv2Tag:
        field = cardInfoView_->cvv2Field();
        break;
    default:
        break;
    }
    return field ? field->text() : std::string();
}

// Decides the next button from all required fields. An edit is judged before the field takes it
// over, so the caller passes the edited field's tag with the text it is about to hold. For the
// eleventh phone digit the field still reads 10 characters while the passed text has 11, and the
// button turns on with that keystroke.
void OpenFastWithCardInfoViewController::setUpNextButtonWithTextFieldType(long tag, const std::string& text)
{
    if (!cardInfoView_)
        return;
    auto judged = [&](long fieldTag) { return tag == fieldTag ? text : textOf(fieldTag); };
    bool ok = true;
    // 18 characters are the full length of an identity number. If the rows are missing, both texts
    // are empty and the button stays off.
    if (unverified())
        ok = ok && Text::length(judged(Tag::kNameTag)) >= 2 && Text::length(judged(Tag::kIDTag)) >= 18;
    // The security code and the expiry count only where their rows exist.
    if (cardInfoView_->cvv2Field())
        ok = ok && Text::length(judged(Tag::kCvv2Tag)) == 3;
    if (cardInfoView_->cardDateField())
        ok = ok && !judged(Tag::kDateTag).empty();
    // A phone number is required only if the signing template asks for it.
    if (cardRequireInfo_->templateAsks("cellPhone"))
        ok = ok && Text::length(judged(Tag::kPhoneTag)) == 11;
    // Complete fields are not enough; the agreement has to be ticked too.
    CardManagementPages::setActionEnabled(*cardInfoView_->nextButton(), ok && cardInfoView_->agreeFlag());
}

bool OpenFastWithCardInfoViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The text after the edit. The limits below apply to it, so a paste is measured by its result
    // and not by the length of what is pasted.
    std::string wouldBe = Text::replacingCharacters(field.text(), range, replacement);
    const long tag = field.tag();
    if (tag == Tag::kNameTag) {
        if (field.text() == maskedNamePrefill_ && !maskedNamePrefill_.empty()) {
            // The typed text replaces the masked name on file.
            field.setText(std::string());
            wouldBe = replacement;
        }
        // Allows 32 characters, the upper bound of the pattern in validateChineseName.
        if (Text::length(wouldBe) >= 33)
            return false;
    } else if (tag == Tag::kIDTag) {
        const long length = Text::length(wouldBe);
        if (length > 18)
            return false;
        // Digits are accepted at any length, but the letter X only when the edit brings the text
        // to 18 characters, as it can occur only as the check character. A deletion has an empty
        // replacement and passes the loop.
        bool allowed = true;
        for (char c : replacement)
            if (!std::isdigit(static_cast<unsigned char>(c)) && !(length == 18 && (c == 'x' || c == 'X')))
                allowed = false;
        setUpNextButtonWithTextFieldType(tag, wouldBe);
        return allowed;
    } else if (tag == Tag::kPhoneTag) {
        if (Text::length(wouldBe) >= 12)
            return false;
    } else if (tag == Tag::kCvv2Tag) {
        if (Text::length(wouldBe) >= 4)
            return false;
    }
    setUpNextButtonWithTextFieldType(tag, wouldBe);
    return true;
}

// The field still holds its text at this point, so judging it would count the old value; the
// button is switched off directly.
bool OpenFastWithCardInfoViewController::textFieldShouldClear(ui::TextField&)
{
    CardManagementPages::setActionEnabled(*cardInfoView_->nextButton(), false);
    return true;
}

// Checks the name when the user leaves the field and tells them at once; nextButtonClick checks it
// again before anything is sent.
void OpenFastWithCardInfoViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (field.tag() == Tag::kNameTag && !validateChineseName(field.text()))
        presentSheet(sharedController(), kNameRefusal);
}

// Return leads from the name to the identity number and on to the phone. From other fields, or
// when the next row does not exist, it closes the keypad.
bool OpenFastWithCardInfoViewController::textFieldShouldReturn(ui::TextField& field)
{
    if (field.tag() == Tag::kNameTag && cardInfoView_->IDField())
        cardInfoView_->IDField()->becomeFirstResponder();
    else if (field.tag() == Tag::kIDTag && cardInfoView_->phoneField())
        cardInfoView_->phoneField()->becomeFirstResponder();
    else
        field.resignFirstResponder();
    return true;
}

// Covers the phone, security code and expiry fields; a keypad open for the name or identity number
// is left alone. Rows that do not exist are null and skipped.
void OpenFastWithCardInfoViewController::closeKeypads()
{
    for (const auto& field :
        { cardInfoView_->phoneField(), cardInfoView_->cvv2Field(), cardInfoView_->cardDateField() })
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
}

void OpenFastWithCardInfoViewController::doneButtonPressed()
{
    closeKeypads();
    tableReturnOrigin();
}

// Scrolls the edited row to 120 points below the top of the scroll view: a field at y 300 gives an
// offset of 180, while one at y 100 is held at 0. The name row stays where it is.
void OpenFastWithCardInfoViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    if (field.tag() == Tag::kPhoneTag)
        cardInfoView_->setKeyboardToolBarTag(3101);
    else if (field.tag() == Tag::kCvv2Tag)
        cardInfoView_->setKeyboardToolBarTag(3100);
    // The rows under the name go up so the keypad leaves them in sight.
    if (field.tag() != Tag::kNameTag && scrollView_)
        scrollView_->setContentOffset({ 0, std::max(0.0, field.frame().origin.y - 120) }, false);
}

// Also copies the picked expiry into its field, whichever field was being edited. This comes
// before the last call because the button is judged by the text in that field.
void OpenFastWithCardInfoViewController::tableReturnOrigin()
{
    if (scrollView_)
        scrollView_->setContentOffset({ 0, 0 }, false);
    if (auto date = cardInfoView_->cardDateField())
        date->setText(cardInfoView_->pickedExpiry());
    setUpNextButtonWithTextFieldType(0, "");
}

// Gives the stored number while the field still shows its masked form, otherwise what was typed.
// Upper case turns a final x into X in both cases.
std::string OpenFastWithCardInfoViewController::holderIdNo() const
{
    const std::string typed = textOf(Tag::kIDTag);
    // A field is "on file" only while it still holds the masked pre-fill.
    if (!maskedIdPrefill_.empty() && typed == maskedIdPrefill_) {
        const auto& user = UserCenter::defaultCenter().userInfoDTO();
        return Text::uppercase(user ? user->qavAccoutIdNo() : std::string());
    }
    return Text::uppercase(typed);
}

// Same choice as in holderIdNo: an untouched masked name stands for the stored one, so asterisks
// from the pre-fill are not sent.
std::string OpenFastWithCardInfoViewController::holderName() const
{
    const std::string typed = textOf(Tag::kNameTag);
    if (!maskedNamePrefill_.empty() && typed == maskedNamePrefill_) {
        const auto& user = UserCenter::defaultCenter().userInfoDTO();
        return user ? user->userName() : std::string();
    }
    return typed;
}

// Checks identity number, name and phone in turn and stops at the first refusal with its own
// message. After that an unverified user goes through the name and number check first, and others
// go straight to the SMS request.
void OpenFastWithCardInfoViewController::nextButtonClick()
{
    closeKeypads();
    auto page = sharedController();
    if (unverified()) {
        const std::string idText = textOf(Tag::kIDTag);
        // The masked number would fail the certificate check, so an untouched pre-fill is exempt
        // from it.
        const bool onFile = !maskedIdPrefill_.empty() && idText == maskedIdPrefill_;
        if (!onFile) {
            if (ValueStringUnit::validateCertificate(idText) != ValueStringUnit::kSuccess) {
                presentSheet(page, kIdRefusal);
                return;
            }
        }
        const std::string nameText = textOf(Tag::kNameTag);
        const bool nameOnFile = !maskedNamePrefill_.empty() && nameText == maskedNamePrefill_;
        if (!nameOnFile && !validateChineseName(nameText)) {
            presentSheet(page, kNameRefusal);
            return;
        }
    }
    // The button rule only counted characters; here the number must be a 1 followed by ten digits,
    // so "12345678901" passes and "22345678901" is refused.
    if (cardRequireInfo_->templateAsks("cellPhone")
        && !Regex::matches(textOf(Tag::kPhoneTag), "1[0-9]{10}")) {
        presentSheet(page, kPhoneRefusal);
        return;
    }
    if (unverified()) {
        // The SMS is not requested yet; relativeAuthServiceCompleteResult goes on with it once
        // this check succeeds.
        displayImageGifOverFlowView(page);
        sendMessageService_.beginRelativeVerifyWithName(holderName(), holderIdNo());
        return;
    }
    beginSendMessge();
}

void OpenFastWithCardInfoViewController::relativeAuthServiceCompleteResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    if (result) {
        // The wait display is left up, because the second request follows directly and its answer
        // removes it.
        beginSendMessge();
        return;
    }
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), errorMsg.value_or(""));
}

void OpenFastWithCardInfoViewController::beginSendMessge()
{
    auto dto = quickSignFormForCard(*cardRequireInfo_);
    dto->bankCardName = cardRequireInfo_->bankName;
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    // An unverified user is sent with the name and number from the form, others with those on
    // file. The isRealCert text tells the two cases apart.
    if (unverified()) {
        dto->certNO = holderIdNo();
        dto->cardName = holderName();
        dto->isRealCert = "True";
    } else {
        dto->certNO = user ? user->qavAccoutIdNo() : std::string();
        dto->cardName = user ? user->userName() : std::string();
        dto->isRealCert = "False";
    }
    const std::string expiry = textOf(Tag::kDateTag);
    // The month is read from the first two characters and the year from the last two, so "08/27"
    // gives month "08" and year "27". Shorter text, or a form without the row, leaves both as
    // quickSignFormForCard set them.
    if (cardInfoView_->cardDateField() && Text::length(expiry) >= 4) {
        dto->validYear = Text::substringFrom(expiry, Text::length(expiry) - 2);
        dto->validMonth = Text::substringTo(expiry, 2);
    }
    dto->cvv2 = cardInfoView_->cvv2Field() ? textOf(Tag::kCvv2Tag) : std::string();
    dto->mobileNO = cardRequireInfo_->templateAsks("cellPhone") ? textOf(Tag::kPhoneTag) : std::string();
    // Kept until the answer arrives, because the code page is given the form that was sent.
    sendDTO_ = dto;
    displayImageGifOverFlowView(sharedController());
    sendMessageService_.beginSendMessageWithDTO(*dto);
}

void OpenFastWithCardInfoViewController::sendMessageServiceCompleteResult(bool result,
    const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    // Success without a reply object is treated as a failure, as there would be nothing to hand to
    // the code page.
    if (!result || !backDTO) {
        presentSheet(sharedController(), errorMsg.value_or(CardManagementText::kServerBusy));
        return;
    }
    // Stays empty when the template asks for no phone number, even though the code page still
    // opens.
    backDTO->phoneNumber
        = cardRequireInfo_->templateAsks("cellPhone") ? textOf(Tag::kPhoneTag) : std::string();
    auto next = OpenFastValideCodeViewController::create();
    next->setPageTitle("银行卡-添加银行卡-提现卡/快捷卡-快捷卡-添加快捷卡流程");
    next->setSendMessageBackDTO(backDTO);
    next->setSendDTO(sendDTO_);
    next->setBankIdentifier(cardRequireInfo_->bankNameAbbr);
    if (auto navigation = navigationController())
        navigation->pushViewController(next, true);
}

void OpenFastWithCardInfoViewController::protocolButtonClick()
{
    // Closes an open keypad before the agreement sheet comes up.
    closeKeypads();
    CardManagementPages::showAgreementSheet(*this, cardRequireInfo_->dealURL());
}

void OpenFastWithCardInfoViewController::openFastBtnIndentityCamera()
{
    // Reported ahead of the checks below, so a tap that opens nothing is reported as well.
    KVFormPage::reportClick("600001");
    auto camera = cardInfoView_->btnCamera();
    auto navigation = navigationController();
    // Checked before the button is switched off; otherwise it could stay off with no scanner
    // opened and no return to switch it on again.
    if (!camera || !navigation || !camera->isEnabled())
        return;
    // Keeps a quick second tap from pushing another scanner; viewWillAppear switches it on again.
    camera->setEnabled(false);
    auto scanner = KVQCRViewController::create();
    scanner->setType(2);
    std::weak_ptr<OpenFastWithCardInfoViewController> weak = self();
    // The result is only stored here, and viewWillAppear writes it into the fields when the page
    // comes back. The weak pointer keeps the scanner from holding on to this page.
    scanner->receiveObject([weak](const Value& result) {
        if (auto page = weak.lock()) {
            page->identityNo_ = CardManagementText::replyText(result, "InputIdNoStr");
            page->identityName_ = CardManagementText::replyText(result, "InputNameStr");
        }
    });
    navigation->pushViewController(scanner, true);
}
