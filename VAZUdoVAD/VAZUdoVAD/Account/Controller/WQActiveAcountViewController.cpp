#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQAreaModels.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQRegistSimplePwdModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQActiveAccountRowViews.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAreaPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQRowViewTable.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCannotPerfrormActionTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQFindComplexPwdInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQOccupationPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Switch.h"

using namespace platform;

namespace {

constexpr const char* kActivationCellIdentifier = "WQAcountDisplayCell";

bool wqIsActivationRefusal(const std::string& code)
{
    return code == "0041" || code == "0042" || code == "0043" || code == "0044" || code == "0045";
}

} // namespace

std::shared_ptr<WQActiveAcountViewController> WQActiveAcountViewController::create()
{
    return std::shared_ptr<WQActiveAcountViewController>(new WQActiveAcountViewController());
}

WQActiveAcountViewController::~WQActiveAcountViewController()
{
    // The typed password lives no longer than the page.
    if (complexPwdInputView_)
        complexPwdInputView_->complexPwdTextField()->clearTextfieldText();
}

std::shared_ptr<WQActiveAcountViewController> WQActiveAcountViewController::self()
{
    return std::static_pointer_cast<WQActiveAcountViewController>(sharedController());
}

void WQActiveAcountViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    contentBgView()->setHidden(true);
    setTitle("补全资料");
    const gfx::Color grey(0.949, 0.949, 0.949);
    view()->setBackgroundColor(grey);

    acountNameView_ = WQAccountNameView::create();
    acountNameView_->plumoraAccountLabel()->setText(
        WQPasswdUtil::hideAccount(WQDataCenter::sharedInstance().userInfo_userName()));
    complexPwdInputView_ = WQAcComplexPwdInputView::create();
    addressView_ = WQAcAddressView::create();
    professionView_ = WQAcProfessionView::create();

    std::weak_ptr<WQActiveAcountViewController> weak = self();
    auto password = complexPwdInputView_->complexPwdTextField()->passcodeTextField();
    password->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    password->setInputAccessoryView(wqMakeDoneBar("完成", [weak] {
        if (auto page = weak.lock())
            page->view()->endEditing(true);
    }));
    complexPwdInputView_->switchButton()->addAction(
        [weak](ui::Control& control) {
            auto page = weak.lock();
            auto toggle = dynamic_cast<ui::Switch*>(&control);
            if (page && toggle)
                page->complexPwdInputView_->complexPwdTextField()->showsPassword(toggle->isOn());
        },
        ui::ControlEventValueChanged);
    const auto refresh = [weak](ui::Control&) {
        if (auto page = weak.lock())
            page->setNextButtonStaus();
    };
    password->addAction(refresh, ui::ControlEventEditingChanged);
    addressView_->detailAddressInputView()->inputField()->addAction(refresh, ui::ControlEventEditingChanged);
    addressView_->areaInputView()->setConfirmHandler([weak](const std::optional<WQAreapickerResult>&) {
        if (auto page = weak.lock())
            page->setNextButtonStaus();
    });
    professionView_->professionInputView()->pickerView()->setConfirmHandler(
        [weak](const std::optional<std::string>& occupation) {
            auto page = weak.lock();
            if (!page)
                return;
            auto field = page->professionView_->professionInputView()->professionInputfeild();
            if (occupation && !occupation->empty())
                field->setText(*occupation);
            field->resignFirstResponder();
            page->setNextButtonStaus();
        });

    tableViewDataSource_ = { acountNameView_, complexPwdInputView_, addressView_, professionView_ };
    auto table = tableView();
    table->setTableFooterView(createTableFooterView());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(grey);
    table->reloadData();
    setNextButtonStaus();
}

std::shared_ptr<ui::View> WQActiveAcountViewController::createTableFooterView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto footer = ui::View::create(gfx::Rect(0, 0, w, 0));
    footer->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<WQActiveAcountViewController> weak = self();
    completeBtn_ = createNextStepBtnWithTitle("完成", [weak] {
        if (auto page = weak.lock())
            page->completeAction();
    });
    auto frame = completeBtn_->frame();
    completeBtn_->setFrame(gfx::Rect(w * 0.03125, 30, w * 0.9375, frame.size.height));
    completeBtn_->setEnabled(false);
    footer->addSubview(completeBtn_);
    auto benefit = ui::Label::create(gfx::Rect(0, completeBtn_->frame().maxY() + 30, w, 44));
    benefit->setText("完善资料您将享有更多的会员权益");
    benefit->setFont(gfx::Font::systemFontOfSize(13));
    benefit->setTextColor(gfx::Color(0.604, 0.604, 0.604));
    benefit->setTextAlignment(gfx::TextAlignment::Center);
    footer->addSubview(benefit);
    footer->setFrame(gfx::Rect(0, 0, w, benefit->frame().maxY() + 10));
    return footer;
}

std::vector<std::shared_ptr<ui::TextField>> WQActiveAcountViewController::textFieldList() const
{
    if (!complexPwdInputView_)
        return {};
    return { complexPwdInputView_->complexPwdTextField()->passcodeTextField(),
        addressView_->detailAddressInputView()->inputField(), addressView_->areaInputView()->areaInputfeild(),
        professionView_->professionInputView()->professionInputfeild() };
}

void WQActiveAcountViewController::setNextButtonStaus()
{
    if (!completeBtn_)
        return;
    bool ready = true;
    for (const auto& field : textFieldList())
        ready = ready && !field->text().empty();
    ready = ready
        && Text::length(complexPwdInputView_->complexPwdTextField()->passcodeTextField()->text())
            >= WQFindComplexPwdInputView::kMinLength;
    completeBtn_->setEnabled(ready);
}

Value WQActiveAcountViewController::completeParameters(const std::optional<std::string>& authPk,
    const std::string& payPwd, const std::optional<std::string>& phoneNo,
    const std::optional<std::string>& smsCode, const WQAreapickerResult& area, const std::string& address,
    const std::string& occupation)
{
    // A municipality's second column holds its districts: the province is sent as the city.
    const std::string city = area.isDirectlyUnderGovernment ? area.provinceName : area.cityName;
    const std::string district = area.isDirectlyUnderGovernment ? area.cityName : area.districtName;
    return Value::dictionary({ { "quickAuthId", wqRegistText(authPk) }, { "payPwd", wqRegistText(payPwd) },
        { "phoneNo", wqRegistText(phoneNo) }, { "smsCode", wqRegistText(smsCode) },
        { "province", wqRegistText(area.provinceName) }, { "city", wqRegistText(city) },
        { "district", wqRegistText(district) }, { "address", wqRegistText(address) },
        { "occupation", wqRegistText(occupation) } });
}

void WQActiveAcountViewController::completeAction()
{
    tableView()->endEditing(true);
    const std::string password = complexPwdInputView_->complexPwdTextField()->passcodeTextField()->text();
    if (!WQPasswdUtil::verifyLoginPassword(password)) {
        presentSheet(Value(kPasswordRuleText));
        return;
    }
    const WQDataCenter& center = WQDataCenter::sharedInstance();
    doCompleteUserInfoWithParameters(completeParameters(center.authPk(), password, willBeBindPhone_,
        center.smsCode(), addressView_->areaInputView()->pickerview()->selectAreaResult(),
        addressView_->detailAddressInputView()->inputField()->text(),
        professionView_->professionInputView()->professionInputfeild()->text()));
}

void WQActiveAcountViewController::doCompleteUserInfoWithParameters(const Value& parameters)
{
    showLoading();
    std::weak_ptr<WQActiveAcountViewController> weak = self();
    WQNetWorkClient::doCompleteUserInfoWithParameters(
        parameters,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(Value("账户激活成功"));
            DispatchQueue::main().after(2.0, [weak] {
                if (auto later = weak.lock())
                    later->closeOnce();
            });
        },
        [weak](const std::string& code, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            if (!wqIsActivationRefusal(code)) {
                page->presentSheet(message ? Value(*message) : Value());
                return;
            }
            auto alert = ui::AlertView::create(" ", message.value_or(""),
                std::static_pointer_cast<ui::AlertViewDelegate>(page), std::string("确定"));
            alert->setTag(kRefusalAlertTag);
            alert->show();
        });
}

void WQActiveAcountViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() != kRefusalAlertTag) {
        WQBaseTableViewController::clickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    closeOnce();
}

void WQActiveAcountViewController::closeOnce()
{
    // The order was paid before this page: it is reported once, however the page ends.
    if (closing_)
        return;
    closing_ = true;
    WQPayCommon::closeAfterPaymentPage(*this);
}

long WQActiveAcountViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(tableViewDataSource_.size());
}

std::shared_ptr<ui::TableViewCell> WQActiveAcountViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    return wqRowViewCell(tableView, kActivationCellIdentifier, tableViewDataSource_, indexPath,
        [] { return WQAcountDisplayCell::create(kActivationCellIdentifier); });
}

std::optional<double> WQActiveAcountViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return wqRowViewHeight(tableViewDataSource_, indexPath);
}

bool WQActiveAcountViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (complexPwdInputView_
        && &field == complexPwdInputView_->complexPwdTextField()->passcodeTextField().get())
        return WQFindComplexPwdInputView::allowsChange(field.text(), range, replacement);
    return WQBaseTableViewController::shouldChangeCharactersInRange(field, range, replacement);
}

bool WQActiveAcountViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return false;
}
