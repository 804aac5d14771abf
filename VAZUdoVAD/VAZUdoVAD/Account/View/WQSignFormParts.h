#pragma once

#include <functional>
#include <memory>
#include <string>

class WQMBankBinVerityModel;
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

// The parts the legacy and transfer signing forms of a new card share: the sawtooth header with the
// bank's logo, the card and the amount; the row cell over the card-middle background; the footer with
// the agreement link, "确认开通并支付" (disabled at first) and the encryption note. Main thread only.
namespace WQSignFormParts {

struct Header {
    std::shared_ptr<platform::ui::View> view;
    std::shared_ptr<platform::ui::Label> label;
};
// "%@%@ ( 尾号%@ ) \n支付:%@元": bank, card type, tail and the order's total in yuan.
Header makeHeader(const std::shared_ptr<WQMBankBinVerityModel>& model, const std::string& totalFeeFen);

struct Footer {
    std::shared_ptr<platform::ui::View> view;
    std::shared_ptr<platform::ui::Button> agreementButton;
    std::shared_ptr<platform::ui::Button> confirmButton;
};
Footer makeFooter(
    double width, double leftInset, std::function<void()> agreement, std::function<void()> confirm);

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

// A reused cell loses every content subview that is not an image view; the row view goes on top.
std::shared_ptr<platform::ui::TableViewCell> cellWithRow(
    platform::ui::TableView& tableView, const std::shared_ptr<platform::ui::View>& row, double height);

} // namespace WQSignFormParts
