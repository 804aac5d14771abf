#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQMBankBinVerityModel;
class WQMonthYearPickerView;
class WQMontoYearPickViewDelegate;
class WQRexTextField;
namespace platform {
class Value;
}
namespace platform::gfx {
struct Rect;
}
namespace platform::ui {
class Button;
class TextField;
class Label;
class TableView;
class TableViewCell;
class View;
} // namespace platform::ui

// The parts the signing forms of a new card share: the sawtooth header with the
// bank's logo, the card and the amount; the row cell over the card-middle background; the footer with
// the agreement link, "确认开通并支付" (disabled at first) and the encryption note. Main thread only.
namespace WQSignFormParts {

struct Header {
    std::shared_ptr<platform::ui::View> view;
    std::shared_ptr<platform::ui::Label> label;
};
// "%@%@ ( 尾号%@ ) \n支付:%@元": bank, card type, tail and the order's total in yuan.
Header makeHeader(const std::shared_ptr<WQMBankBinVerityModel>& model, const std::string& totalFeeFen);

// A further agreement under the bank's: "同意《title》", tagged, 20 points high.
struct FooterLink {
    std::string title;
    long tag = 0;
    std::function<void()> action;
};
struct Footer {
    std::shared_ptr<platform::ui::View> view;
    std::shared_ptr<platform::ui::Button> agreementButton;
    std::vector<std::shared_ptr<platform::ui::Button>> links;
    std::shared_ptr<platform::ui::Button> confirmButton;
};
// The confirm button sits `confirmGap` points under the last agreement link.
Footer makeFooter(double width, double leftInset, std::function<void()> agreement,
    std::function<void()> confirm, std::vector<FooterLink> links = {}, double confirmGap = 30);

// The card-number field of the card-adding pages: the field background, no border, the clear button, a
// 10-point blank on the left, the number pad, "请输入银行卡号", "完成" over the keyboard; `edited` hears
// every edit and the grouping that follows it.
void configureCardNumberField(const std::shared_ptr<WQRexTextField>& field, const platform::gfx::Rect& frame,
    std::function<void()> done, std::function<void(platform::ui::TextField*)> edited);

// The number as sent to a card check: every white-space character removed.
std::string cardNumberWithoutBlanks(const std::string& text);

// A new card's check of the current order: its pay order id, order type and merchant order ids with
// the number as typed less its blanks.
platform::Value cardCheckParameters(const std::string& typedNumber);

// The rows of the 2.0 and transfer signing forms, by tag: they fix the display order whatever order the
// card check lists its elements in.
constexpr long kHolderNameTag = 0;
constexpr long kCertificateTag = 1;
constexpr long kTipTag = 2;
constexpr long kCVV2Tag = 4;
constexpr long kExpiryTag = 8;
constexpr long kPhoneTag = 16;

struct Rows {
    // Sorted by tag.
    std::vector<std::shared_ptr<platform::ui::View>> views;
    std::shared_ptr<WQMonthYearPickerView> picker;
    std::shared_ptr<WQRexTextField> expiryField;
    // The defaults the check sent for the name, ID number and phone (sent back as empty text).
    std::optional<std::string> fullName;
    std::optional<std::string> credentialsNo;
    std::optional<std::string> cellPhone;
};
// One field per element the form knows ("fullName", "credentialsNo", "CVV2", "expirationMonth",
// "cellPhone"), each with its default, then the bank's tip line when there is one. The name and ID
// fields are read-only when the check says so; the expiry field takes the month-year picker; every
// other field gets "完成" over its keyboard (`done`). `edited` hears every edit. Accessibility ids are
// `idPrefix` + the element key.
Rows makeRows(const WQMBankBinVerityModel& model, const std::string& idPrefix,
    const std::shared_ptr<WQMontoYearPickViewDelegate>& pickerDelegate, std::function<void()> edited,
    std::function<void()> done);
std::shared_ptr<WQRexTextField> fieldWithTag(
    const std::vector<std::shared_ptr<platform::ui::View>>& rows, long tag);
// Every field of the rows has text (the tip line always has).
bool rowsFilled(const std::vector<std::shared_ptr<platform::ui::View>>& rows);
// A picked year as the form shows and sends it: a four-digit year keeps its last two digits.
std::string shortYear(const std::string& year);
// The nine-text card record of a 2.0 or transfer signing ("cardHolderName", "bankName", "certNo",
// "cardNo", "cardType", "cvv", "mobileNo", "expYear", "expMonth") from the signing values, each the
// empty text when missing.
platform::Value cardRecord(const platform::Value& signing, const WQMBankBinVerityModel* model,
    const std::string& expYear, const std::string& expMonth);

// A reused cell loses every content subview that is not an image view; the row view goes on top.
std::shared_ptr<platform::ui::TableViewCell> cellWithRow(
    platform::ui::TableView& tableView, const std::shared_ptr<platform::ui::View>& row, double height);

} // namespace WQSignFormParts
