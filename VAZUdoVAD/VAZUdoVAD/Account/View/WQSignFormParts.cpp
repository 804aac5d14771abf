#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <cctype>

using namespace platform;

namespace {

gfx::Color wqSignGrey(int level)
{
    return gfx::Color(level / 255.0, level / 255.0, level / 255.0, 1);
}

} // namespace

namespace WQSignFormParts {

Header makeHeader(const std::shared_ptr<WQMBankBinVerityModel>& model, const std::string& totalFeeFen)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    Header header;
    header.view = ui::View::create(gfx::Rect(0, 0, w, 80));
    auto sawtooth = ui::ImageView::create(gfx::Rect(w / 64, 15, w * 0.96875, 65));
    sawtooth->setImage(kvmpImageForName("cell_background_image_sawtooth"));
    header.view->addSubview(sawtooth);
    auto logo = ui::ImageView::create(gfx::Rect(w * 0.03125, 14, 18, 18));
    logo->setBackgroundColor(gfx::Color::clearColor());
    logo->setImage(kvmpImageForName("bank_default_logo"));
    // The server's logo address is loaded only over http(s).
    if (model && model->bankIconUrl()
        && WQBankAgreementServiceViewController::isLoadableAddress(*model->bankIconUrl()))
        if (auto url = net::URL::parse(*model->bankIconUrl()))
            setWQImageWithURL(logo, *url, kvmpImageForName("bank_default_logo"));
    sawtooth->addSubview(logo);
    header.label = ui::Label::create(gfx::Rect(logo->frame().maxX() + 2, 0, w * 0.875, 65));
    header.label->setTextAlignment(gfx::TextAlignment::Left);
    header.label->setBackgroundColor(gfx::Color::clearColor());
    header.label->setFont(gfx::Font::systemFontOfSize(14));
    header.label->setTextColor(wqSignGrey(102));
    header.label->setNumberOfLines(0);
    const std::string amount = wq_trim(wq_formatMoneyWithAmount(totalFeeFen));
    header.label->setText((model ? model->bankName().value_or("") : "")
        + (model ? model->cardTypeCn().value_or("") : "") + " ( 尾号"
        + (model ? model->cardTailNum().value_or("") : "") + " ) \n支付:" + amount + "元");
    sawtooth->addSubview(header.label);
    return header;
}

Footer makeFooter(
    double width, double leftInset, std::function<void()> agreement, std::function<void()> confirm)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    Footer footer;
    footer.view = ui::View::create(gfx::Rect(0, 0, width, 0));
    footer.view->setBackgroundColor(gfx::Color::clearColor());
    auto background = ui::ImageView::create();
    background->setImage(wqresizeImage("tableview_bg_bottom"));
    footer.view->addSubview(background);

    footer.agreementButton = ui::Button::create(gfx::Rect(leftInset, 7, 250, 20));
    footer.agreementButton->setTag(1);
    footer.agreementButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    footer.agreementButton->setBackgroundColor(gfx::Color::clearColor());
    footer.agreementButton->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    footer.agreementButton->setTitle(std::string("同意《快捷支付及相关联服务协议》"), ui::ControlStateNormal);
    footer.agreementButton->setTitleColor(gfx::Color(34 / 255.0, 143 / 255.0, 1, 1), ui::ControlStateNormal);
    footer.agreementButton->addAction(
        [agreement](ui::Control&) { agreement(); }, ui::ControlEventTouchUpInside);
    footer.view->addSubview(footer.agreementButton);

    auto& button = footer.confirmButton;
    button = ui::Button::create(
        gfx::Rect(w * 0.046875, footer.agreementButton->frame().maxY() + 30, w * 0.90625, 41));
    button->setTag(2);
    button->setTitle(std::string("确认开通并支付"), ui::ControlStateNormal);
    button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    button->setEnabled(false);
    button->setBackgroundImage(wqresizeImage("button_disable"), ui::ControlStateDisabled);
    button->setBackgroundImage(wqresizeImage("button"), ui::ControlStateNormal);
    button->setBackgroundImage(wqresizeImage("button_pressed"), ui::ControlStateHighlighted);
    button->setBackgroundImage(wqresizeImage("button_pressed"), ui::ControlStateSelected);
    button->addAction([confirm](ui::Control&) { confirm(); }, ui::ControlEventTouchUpInside);
    footer.view->addSubview(button);

    auto line = ui::Label::create(
        gfx::Rect(button->frame().origin.x + 5, button->frame().maxY() + 10, w * 0.78125, 20));
    line->setFont(gfx::Font::systemFontOfSize(12));
    line->setBackgroundColor(gfx::Color::clearColor());
    line->setTextColor(wqSignGrey(153));
    line->setText("以上信息经过加密处理,仅用于银行验证");
    footer.view->addSubview(line);

    const double height = line->frame().maxY() + 5;
    footer.view->setFrame(gfx::Rect(0, 0, width, height));
    background->setFrame(gfx::Rect(w / 64, 0, w * 0.96875, height));
    return footer;
}

void configureCardNumberField(const std::shared_ptr<WQRexTextField>& field, const gfx::Rect& frame,
    std::function<void()> done, std::function<void(ui::TextField*)> edited)
{
    field->setFrame(frame);
    field->setBackground(wqresizeImage("textfield_bg"));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setClearButtonMode(ui::TextFieldViewMode::Always);
    field->setLeftView(ui::View::create(gfx::Rect(0, 0, 10, frame.size.height)));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->setPlaceholder("请输入银行卡号");
    field->displayDoneItem("完成", std::move(done));
    field->addAction([edited](ui::Control& control) { edited(dynamic_cast<ui::TextField*>(&control)); },
        // The grouping blanks arrive after the edit, as a value change.
        ui::ControlEventEditingChanged | ui::ControlEventValueChanged);
}

std::string cardNumberWithoutBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

platform::Value cardCheckParameters(const std::string& typedNumber)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    return platform::Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "merchantOrderIds", platform::Value(dataCenter.orderInfo_merchantOrderIds()) },
        { "cardNo", cardNumberWithoutBlanks(typedNumber) } });
}

std::shared_ptr<ui::TableViewCell> cellWithRow(
    ui::TableView& tableView, const std::shared_ptr<ui::View>& row, double height)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
    if (cell) {
        auto subviews = cell->contentView()->subviews();
        for (const auto& subview : subviews)
            if (!std::dynamic_pointer_cast<ui::ImageView>(subview))
                subview->removeFromSuperview();
    } else {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "cell");
        cell->setBackgroundColor(gfx::Color::clearColor());
        cell->contentView()->setBackgroundColor(gfx::Color::clearColor());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        auto background = ui::ImageView::create(gfx::Rect(w / 64, 0, w * 0.96875, height));
        background->setImage(wqresizeImage("tableview_bg_center"));
        cell->contentView()->addSubview(background);
    }
    if (row)
        cell->contentView()->addSubview(row);
    return cell;
}

} // namespace WQSignFormParts
