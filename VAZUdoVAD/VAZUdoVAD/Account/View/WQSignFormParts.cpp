#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQMonthYearPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/Foundation/ValueText.h"

#include <algorithm>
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

namespace {

// "同意《...》": the consent word in grey, the agreement's name in blue.
gfx::AttributedString wqSignAgreementTitle(const std::string& name)
{
    gfx::AttributedString title("同意《" + name + "》",
        gfx::TextAttributes { .font = gfx::Font::systemFontOfSize(14),
            .foregroundColor = gfx::Color(34 / 255.0, 143 / 255.0, 1, 1) });
    title.addAttributes(
        gfx::TextAttributes { .foregroundColor = gfx::Color(0.56, 0.56, 0.58, 1) }, gfx::TextRange { 0, 2 });
    return title;
}

} // namespace

Footer makeFooter(double width, double leftInset, std::function<void()> agreement,
    std::function<void()> confirm, std::vector<FooterLink> links, double confirmGap)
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
    double y = footer.agreementButton->frame().maxY();
    for (auto& link : links) {
        auto button = ui::Button::create(gfx::Rect(leftInset, y, w * 29 / 32, 20));
        button->setTag(link.tag);
        button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        button->setBackgroundColor(gfx::Color::clearColor());
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        button->setAttributedTitle(wqSignAgreementTitle(link.title), ui::ControlStateNormal);
        button->addAction(
            [action = std::move(link.action)](ui::Control&) { action(); }, ui::ControlEventTouchUpInside);
        footer.view->addSubview(button);
        footer.links.push_back(button);
        y += 20;
    }

    auto& button = footer.confirmButton;
    button = ui::Button::create(gfx::Rect(w * 0.046875, y + confirmGap, w * 0.90625, 41));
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

Rows makeRows(const WQMBankBinVerityModel& model, const std::string& idPrefix,
    const std::shared_ptr<WQMontoYearPickViewDelegate>& pickerDelegate, std::function<void()> edited,
    std::function<void()> done)
{
    Rows rows;
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const bool editable = !model.readOnly();
    if (model.bankPropertyInfoList()) {
        for (const auto& element : *model.bankPropertyInfoList()) {
            const std::string key = element->elementKey().value_or("");
            std::shared_ptr<WQRexTextField> field;
            long tag = -1;
            if (key == "credentialsNo") {
                field = WQCustomTextFieldFactory::createCertificateNumInputView4SDKV2();
                tag = kCertificateTag;
                field->setEnabled(editable);
                rows.credentialsNo = element->defultVale();
            } else if (key == "fullName") {
                field = WQCustomTextFieldFactory::createHolderNameInputView();
                tag = kHolderNameTag;
                field->setEnabled(editable);
                rows.fullName = element->defultVale();
            } else if (key == "cellPhone") {
                field = WQCustomTextFieldFactory::createPhoneNumberInputView();
                tag = kPhoneTag;
                rows.cellPhone = element->defultVale();
            } else if (key == "expirationMonth") {
                field = WQCustomTextFieldFactory::createYearAndMonthInputView();
                tag = kExpiryTag;
                rows.picker = WQMonthYearPickerView::initWithDate(std::string("02/15"), true);
                rows.picker->setDelegate(pickerDelegate);
                field->setInputView(rows.picker);
                rows.expiryField = field;
            } else if (key == "CVV2") {
                field = WQCustomTextFieldFactory::createCVV2InputView();
                tag = kCVV2Tag;
            } else {
                continue;
            }
            field->setTag(tag);
            field->setFrame(gfx::Rect(w * 3 / 64, 10, w * 29 / 32, 40));
            field->setAccessibilityIdentifier(idPrefix + key);
            field->setText(element->defultVale().value_or(""));
            field->addAction([edited](ui::Control&) { edited(); },
                ui::ControlEventEditingChanged | ui::ControlEventValueChanged);
            if (tag != kExpiryTag)
                field->displayDoneItem("完成", done);
            rows.views.push_back(field);
        }
    }
    if (model.bankCardTips() && !model.bankCardTips()->empty()) {
        auto tip = ui::Label::create(gfx::Rect(w * 3 / 64, 4, w * 29 / 32, 16));
        tip->setTag(kTipTag);
        tip->setBackgroundColor(gfx::Color::clearColor());
        tip->setFont(gfx::Font::systemFontOfSize(13));
        tip->setAdjustsFontSizeToFitWidth(true);
        tip->setMinimumScaleFactor(0.2);
        tip->setTextColor(gfx::Color(177 / 255.0, 177 / 255.0, 177 / 255.0, 1));
        tip->setTextAlignment(gfx::TextAlignment::Left);
        tip->setText(*model.bankCardTips());
        rows.views.push_back(tip);
    }
    std::stable_sort(rows.views.begin(), rows.views.end(),
        [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
    return rows;
}

std::shared_ptr<WQRexTextField> fieldWithTag(const std::vector<std::shared_ptr<ui::View>>& rows, long tag)
{
    for (const auto& row : rows)
        if (row->tag() == tag)
            return std::dynamic_pointer_cast<WQRexTextField>(row);
    return nullptr;
}

bool rowsFilled(const std::vector<std::shared_ptr<ui::View>>& rows)
{
    return std::none_of(rows.begin(), rows.end(), [](const auto& row) {
        auto field = std::dynamic_pointer_cast<WQRexTextField>(row);
        return field && field->text().empty();
    });
}

std::string shortYear(const std::string& year)
{
    return Text::length(year) == 4 ? Text::substringFrom(year, 2) : year;
}

Value cardRecord(const Value& signing, const WQMBankBinVerityModel* model, const std::string& expYear,
    const std::string& expMonth)
{
    auto text = [&](const char* key) { return platform::stringOnly(signing, key); };
    return Value::dictionary({ { "cardHolderName", text("cardHolderName") },
        { "bankName", model ? model->bankName().value_or("") : "" }, { "certNo", text("certificateNum") },
        { "cardNo", text("cardNum") }, { "cardType", text("cardType") }, { "cvv", text("cvv2") },
        { "mobileNo", text("retainPhoneNo") }, { "expYear", expYear }, { "expMonth", expMonth } });
}

} // namespace WQSignFormParts
