#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransCashierController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayAmountView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQProtocalView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransCashierContentFrame.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

namespace {

long long wqTransFen(const Value& fee)
{
    if (fee.isNumber())
        return fee.integerValue();
    return fee.isString() ? wq_longLongValue(fee.string()) : 0;
}

} // namespace

std::shared_ptr<WQTransCashierController> WQTransCashierController::create()
{
    return std::shared_ptr<WQTransCashierController>(new WQTransCashierController());
}

WQTransCashierController::WQTransCashierController()
    : WQHalfScreenCashierPage(WQCashierFlow::transfer())
{
}

WQTransCashierController::~WQTransCashierController() = default;

std::shared_ptr<WQTransCashierController> WQTransCashierController::self()
{
    return std::static_pointer_cast<WQTransCashierController>(sharedController());
}

std::shared_ptr<WQTransSelectPayMethodController> WQTransCashierController::selectPayMethodController()
{
    if (!selectPayMethodController_)
        selectPayMethodController_ = WQTransSelectPayMethodController::create();
    return selectPayMethodController_;
}

std::shared_ptr<WQPayAmountView> WQTransCashierController::paymentAmountView()
{
    if (!paymentAmountView_) {
        paymentAmountView_ = WQPayAmountView::initWithFrame(
            contentFrame_ ? contentFrame_->paymentAmountViewF() : gfx::Rect());
        paymentAmountView_->amountLabel()->setText(
            "￥" + wq_formatMoneyWithAmount(WQDataCenter::sharedInstance().payMoney().value_or("")));
    }
    return paymentAmountView_;
}

std::shared_ptr<WQCashierListView> WQTransCashierController::payMethodView()
{
    if (!payMethodView_)
        payMethodView_ = makePayMethodView(contentFrame_ ? contentFrame_->payMethodViewF() : gfx::Rect());
    return payMethodView_;
}

std::shared_ptr<WQProtocalView> WQTransCashierController::protocolView()
{
    if (!protocolView_) {
        const double top = contentFrame_ ? contentFrame_->confirmPaymentButtonF().origin.y - 15 - 15 : 0;
        protocolView_ = WQProtocalView::initWithFrame(gfx::Rect(0, top, view()->bounds().size.width, 15));
    }
    return protocolView_;
}

std::shared_ptr<WQConfirmPayButton> WQTransCashierController::confirmPaymentButton()
{
    if (!confirmPaymentButton_)
        confirmPaymentButton_
            = makeConfirmPaymentButton(contentFrame_ ? contentFrame_->confirmPaymentButtonF() : gfx::Rect(),
                "WQTransCashierController_confirmPaymentButton");
    return confirmPaymentButton_;
}

void WQTransCashierController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    std::weak_ptr<WQTransCashierController> weak = self();
    observeCashierDestroy();
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(gfx::Color::clearColor());
    setUpViews();
    setDefaultPayModeWith(-1, true);
    selectPayMethodController()->setSelectionPayMethodHandler([weak](long index) {
        if (auto page = weak.lock()) {
            page->selectPaymodeIndex_ = index;
            page->setDefaultPayModeWith(index, false);
        }
    });
}

void WQTransCashierController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(WQTransCommon::kCashierPageName);
}

void WQTransCashierController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(WQTransCommon::kCashierPageName);
}

void WQTransCashierController::setUpViews()
{
    if (!contentFrame_)
        return;
    // The transfer panel's line keeps the header's own place.
    installCashierPanel(
        contentFrame_->cashierDeskF(), std::nullopt, "WQTransCashierController_closeCashierDeskButton");
}

void WQTransCashierController::setDefaultPayModeWith(long index, bool defaultModel)
{
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    if (!model)
        return;
    const auto& modes = model->payModeStamp();
    for (long i = 0; i < static_cast<long>(modes.size()); ++i) {
        const auto& mode = modes[i];
        if (!mode)
            continue;
        // As default the last checked mode in list order wins.
        if ((defaultModel && mode->isChecked()) || (!defaultModel && i == index)) {
            payModeStamp_ = mode;
            selectPaymodeIndex_ = i;
        }
    }
    payMethodView()->midLabel()->setText(payModeStamp_ ? payModeStamp_->payModeTitle() : std::string());
    showProtocalView();
    layoutTopViews();
}

void WQTransCashierController::showProtocalView()
{
    bool agreement = false;
    if (payModeStamp_) {
        if (payModeStamp_->payMode() == std::optional<std::string>("CreditPay"))
            agreement = !(payModeStamp_->activeStatus() == std::optional<std::string>("00")
                && payModeStamp_->autoRepayStatus() == std::optional<std::string>("00"));
        else
            agreement = payModeStamp_->protocolUrl().has_value();
    }
    auto links = protocolView();
    if (agreement) {
        if (links->superview() != cashierContentView_ && cashierContentView_)
            cashierContentView_->addSubview(links);
        links->setProtocolList({ std::make_shared<WQProtocolModel>(
            payModeStamp_->name().value_or("") + "使用协议", payModeStamp_->protocolUrl().value_or("")) });
    } else {
        links->removeFromSuperview();
        links->setProtocolList({});
    }
    confirmPaymentButton()->setNormalText(links->protocolList().empty() ? "确认支付" : "同意协议并支付");
}

void WQTransCashierController::layoutTopViews()
{
    if (!contentFrame_ || !cashierContentView_)
        return;
    placeOnPanel(paymentAmountView(), contentFrame_->paymentAmountViewF());
    placeOnPanel(payMethodView(), contentFrame_->payMethodViewF());
    placeOnPanel(confirmPaymentButton(), contentFrame_->confirmPaymentButtonF());
}

Value WQTransCashierController::makePayDictionary()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    // The six-digit form is "1"; the complex, no-password and face-free schemes all send "2".
    dataCenter.setSimPassMode(model && model->currentViewScheme() == 0 ? "1" : "2");
    const auto qpay = payModeStamp_ ? payModeStamp_->qpayStamp() : nullptr;
    auto text = [](const std::optional<std::string>& v) { return Value(v.value_or("")); };
    Value entry = Value::dictionary({
        { "rcsCode", payModeStamp_ ? text(payModeStamp_->rcsCode()) : Value("") },
        { "quickAuthId", qpay ? text(qpay->quikAuthId()) : Value("") },
        { "providerCode", payModeStamp_ ? text(payModeStamp_->providerCode()) : Value("") },
        { "payTypeCode", payModeStamp_ ? text(payModeStamp_->payTypeCode()) : Value("") },
        { "payChannelCode", payModeStamp_ ? text(payModeStamp_->channelCode()) : Value("") },
        { "bankName", qpay ? text(qpay->bankName()) : Value("") },
        { "payMoney", model && model->orderInfo() ? wqTransFen(model->orderInfo()->totalFee()) : 0LL },
    });
    return Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() }, { "orderType", "00" },
        { "payPwd", "" }, { "payMode", Value::array({ entry }) },
        { "simplePass", dataCenter.simPassMode().value_or("") } });
}

void WQTransCashierController::submitToPayAction()
{
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    if (!model || model->currentViewScheme() != 2) {
        navigatorToEnterPayPasswordViewController();
        return;
    }
    if (isSubmitting())
        return;
    submitFromPanel(makePayDictionary());
}

void WQTransCashierController::navigatorToEnterPayPasswordViewController()
{
    auto model = contentFrame_ ? contentFrame_->cashierViewModel() : nullptr;
    auto page = WQTransEnterPayPasswordViewController::create();
    page->setPayModeStamp(payModeStamp_);
    page->setCurrentViewScheme(model ? model->currentViewScheme() : 0);
    page->setPayRequestDictionary(makePayDictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

void WQTransCashierController::showSubmitRefusal(const std::optional<std::string>& message)
{
    presentBaseSheet(message ? Value(*message) : Value());
}

void WQTransCashierController::changePayMethod()
{
    auto list = selectPayMethodController();
    list->setIsFirstIn(false);
    if (auto nav = navigationController())
        nav->pushViewController(list, true);
}

void WQTransCashierController::changePayMethodWhenFirstIn()
{
    auto list = selectPayMethodController();
    list->setIsFirstIn(true);
    if (auto nav = navigationController())
        nav->pushViewController(list, false);
}

void WQTransCashierController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    const long tag = alertView.tag();
    if (answerOrderEndingAlert(tag))
        return;
    if (buttonIndex == 1) {
        if (tag == WQTransCommon::kTagOtherPayMethod) {
            changePayMethod();
            return;
        }
        std::weak_ptr<WQTransCashierController> weak = self();
        DispatchQueue::main().after(0.5, [weak] {
            if (auto page = weak.lock()) {
                WQTransCommon::forgetPasscodeHandel(*page);
                page->canclePayment();
            }
        });
        return;
    }
    if (tag == WQTransCommon::kTagCancelOrRecover || tag == WQTransCommon::kTagOtherPayMethod)
        canclePayment();
}
