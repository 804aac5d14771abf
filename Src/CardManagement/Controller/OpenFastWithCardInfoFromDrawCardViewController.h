/*
 * Declares a two-section table page that gathers what a signing SMS request needs. The page is its
 * own table source, text field delegate and service delegate, so user input and service answers
 * both end in its methods. The card is given at creation and the signing record by setter before
 * the view loads. Controls are created with their rows and footer, so their accessors return null
 * until the table has asked for them.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/OpenFastSendMessageService.h"
#include "Src/CardManagement/View/CardFieldIntroViews.h"

#include <memory>
#include <optional>
#include <string>

// Held through shared_ptr only, so declarations suffice; the service is a member by value and
// needs its full header.
class CardSignRequireInfoBackDTO;
class EGOImageViewEx;
class KVPatternTextField;
class WithdrawCashDTO;
struct OpenFastSendMessageDTO;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The holder-data step of opening quick pay on a withdrawal card: the bank, the holder (the signed-in
// user) and the identity number on file are shown read-only; only the phone number reserved at the bank
// is typed, then the signing SMS is requested and the SMS code page opens.
class OpenFastWithCardInfoFromDrawCardViewController : public CommonViewController,
                                                       public platform::ui::TextFieldDelegate,
                                                       public SendMessageDelegate,
                                                       public PhoneNumberIntroConfirmDelegate {
public:
    static constexpr const char* kClassName = "OpenFastWithCardInfoFromDrawCardViewController";
    // Marks the phone field, so the shared text field handlers can tell it from other fields.
    static constexpr long kPhoneTag = 12000;
    // Three digits and a blank, then twice four digits and a blank: 11 digits in a 3-4-4 grouping.
    // The blanks count in the field's text length, so the digits have to be stripped out before
    // sending.
    static constexpr const char* kPhonePattern = "^(\\d{3}(?: )){1}(\\d{4}(?: )){2}$";
    // Accepts null and then works with an empty card.
    static std::shared_ptr<OpenFastWithCardInfoFromDrawCardViewController> initWithCardInfo(
        std::shared_ptr<WithdrawCashDTO> card);
    static void registerClass();

    const std::shared_ptr<WithdrawCashDTO>& drawCardDto() const { return drawCardDto_; }
    const std::shared_ptr<CardSignRequireInfoBackDTO>& cardRequireInfo() const { return cardRequireInfo_; }
    // Call this before the view loads. viewDidLoad replaces a null record with an empty one just
    // once, and rows that are already built do not pick up a later record.
    void setCardRequireInfo(std::shared_ptr<CardSignRequireInfoBackDTO> record)
    {
        cardRequireInfo_ = std::move(record);
    }
    // Null until the first SMS request; afterwards the form of the latest one.
    const std::shared_ptr<OpenFastSendMessageDTO>& sendDTO() const { return sendDTO_; }

    // Blanks removed; the first six characters, then groups of four, each after one blank.
    static std::string normalPernalIDCard(const std::string& idNo);

    const std::shared_ptr<EGOImageViewEx>& bankLogoImageView() const { return bankLogoImageView_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardTypeLabel() const { return cardTypeLabel_; }
    // The read-only values of the name and identity rows.
    const std::shared_ptr<platform::ui::TextField>& nameValueField() const { return nameValueField_; }
    const std::shared_ptr<platform::ui::TextField>& cardValueField() const { return cardValueField_; }
    const std::shared_ptr<KVPatternTextField>& phoneValueField() const { return phoneValueField_; }
    const std::shared_ptr<platform::ui::Button>& btnPhoneDetails() const { return btnPhoneDetails_; }
    const std::shared_ptr<platform::ui::Button>& openFastPayBtn() const { return openFastPayBtn_; }
    const std::shared_ptr<PhoneNumberIntroView>& phoneIntroView() const { return phoneIntroView_; }

    void openFastPayBtnClick();
    void protocolButtonClick();
    void doneButtonPressed();
    void PhoneDetailsClick();
    // Needs the signing record in place, as it dereferences it to build the form.
    void beginSendMessge();

    void phoneNumberIntroButtonClicked() override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;

    // Continues with the SMS request on success; on failure it ends the wait display and shows the
    // message.
    void relativeAuthServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override;
    void sendMessageServiceCompleteResult(bool result,
        const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    // One bank row, then name, identity number and phone. The cell builder picks its content by
    // these row numbers, so a change here has to be made there as well.
    long numberOfRowsInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 1 : 3;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    // A sliver of 0.1 point, so the space between the sections comes from the footers.
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.1; }
    // Must agree with the view sizes in viewForFooterInSection: a 14-point gap, then 90 points for
    // the agreement line and the button.
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 14.0 : 90.0;
    }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;

protected:
    // Protected, so pages are made through initWithCardInfo, which guarantees a card that is not
    // null.
    OpenFastWithCardInfoFromDrawCardViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<OpenFastWithCardInfoFromDrawCardViewController> self();
    // The typed number without its blanks, or empty text before the phone row exists.
    std::string phoneDigits() const;

    std::shared_ptr<WithdrawCashDTO> drawCardDto_;
    // Not null once the view has loaded, unless the setter is given null later.
    std::shared_ptr<CardSignRequireInfoBackDTO> cardRequireInfo_;
    OpenFastSendMessageService sendMessageService_;
    std::shared_ptr<OpenFastSendMessageDTO> sendDTO_;
    std::shared_ptr<EGOImageViewEx> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> cardTypeLabel_;
    std::shared_ptr<platform::ui::TextField> nameValueField_;
    std::shared_ptr<platform::ui::TextField> cardValueField_;
    std::shared_ptr<KVPatternTextField> phoneValueField_;
    std::shared_ptr<platform::ui::Button> btnPhoneDetails_;
    // Created together with protocolFooter_; the field handlers check it because a row may exist
    // before the footer does.
    std::shared_ptr<platform::ui::Button> openFastPayBtn_;
    // Cached so that a table reload keeps the same button and its state.
    std::shared_ptr<platform::ui::View> protocolFooter_;
    std::shared_ptr<PhoneNumberIntroView> phoneIntroView_;
};
