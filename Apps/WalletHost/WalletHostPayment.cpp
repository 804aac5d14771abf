/*
 * Makes a demo order in the sandbox store and hands it to the payment component, with a small
 * child controller on the current page that waits for the outcome. payDemoOrder fills the order by
 * its kind, stores it, places the caller on the page and submits last: a transfer goes through
 * KvpaySDK, the other kinds through VAZUdoVAD. The outcome comes back through one of the three
 * delegate methods, and each of them ends in showResult, which updates the stored text and the
 * label together.
 */
#include "Apps/WalletHost/WalletHostPayment.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "Sandbox/Store/SandboxStore.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

std::shared_ptr<WalletHostPaymentCaller> WalletHostPaymentCaller::create()
{
    // The constructor is protected, which std::make_shared could not reach; a member function may
    // call new on it.
    return std::shared_ptr<WalletHostPaymentCaller>(new WalletHostPaymentCaller());
}

// The label does not exist until this has run, so code that touches resultLabel_ has to load the
// view first. The text set here stands until an outcome arrives.
void WalletHostPaymentCaller::viewDidLoad()
{
    view()->setBackgroundColor(platform::gfx::Color(1, 1, 0.85, 1));
    resultLabel_ = platform::ui::Label::create(view()->bounds());
    resultLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    resultLabel_->setFont(platform::gfx::Font::systemFontOfSize(15));
    resultLabel_->setText("支付中");
    resultLabel_->setAccessibilityIdentifier("WalletHostPaymentCaller_result");
    view()->addSubview(resultLabel_);
}

// Loading the view before setText matters: an outcome may come before the view was ever shown,
// when resultLabel_ would still be null. It also lets viewDidLoad write its waiting text first, so
// the outcome overwrites it and not the other way round.
void WalletHostPaymentCaller::showResult(std::string text)
{
    resultText_ = std::move(text);
    loadViewIfNeeded();
    resultLabel_->setText(resultText_);
}

void WalletHostPaymentCaller::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // A null result still counts as a success; just the order id is left out of the text.
    showResult("支付成功 " + (result ? result->payOrderID() : std::string()));
}

void WalletHostPaymentCaller::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    showResult("支付失败 " + message.value_or(""));
}

void WalletHostPaymentCaller::didCanceSDKPayment()
{
    showResult("支付已取消");
}

std::shared_ptr<WalletHostPaymentCaller> payDemoOrder(sandbox::SandboxStore& store,
    platform::ui::ViewController& currentPage, const std::string& payOrderId, long long totalFen,
    WalletHostDemoOrderKind kind, const std::string& payer)
{
    using Kind = WalletHostDemoOrderKind;
    // Serves as both the alias and the mobile number of the payee's account made below, and as the
    // payee named in the transfer order.
    constexpr const char* payee = "13900001111";
    sandbox::PaymentCashier::Order order;
    order.payOrderId = payOrderId;
    order.merchantOrderId = "M-" + payOrderId;
    // A guest order keeps its alias unset. The other kinds belong to the payer, or to the demo
    // account when the payer is empty.
    if (kind != Kind::Guest)
        order.alias = payer.empty() ? sandbox::LoginRole::demoAccount().loginName : payer;
    order.title = kind == Kind::Transfer ? "演示转账"
        : kind == Kind::Overseas         ? "海外购演示订单"
                                         : "演示订单";
    order.totalFen = totalFen;
    // Kinds that need no extra field here, such as Guest and Legacy, take the default. Transfer
    // does too, because its fields may need an account in the store and are filled in below.
    switch (kind) {
    case Kind::Overseas:
        order.overseas = true;
        break;
    case Kind::Senior:
        order.advancedRealName = true;
        break;
    case Kind::Category:
        // Ten yuan, the smallest category's single-payment limit: the demo order is over it.
        order.categoryBalanceLimitFen = 1000;
        break;
    case Kind::CardPromotion:
        order.cardPromotions = { "工商银行新卡首笔支付立减5元", "建设银行储蓄卡支付随机立减" };
        break;
    case Kind::DebitOnly:
        order.debitCardsOnly = true;
        order.notice = "本订单为储值类商品，信用卡暂不可用";
        break;
    default:
        break;
    }
    if (kind == Kind::Transfer) {
        order.kind = "transfer";
        order.orderText = "transfer-" + payOrderId;
        order.payee = payee;
        // The payee's payment account, made once so that its balance carries over between runs.
        if (store.queryRow("SELECT alias FROM payment_accounts WHERE alias = ?", { payee }).isNull()) {
            sandbox::PaymentCashier::Account account;
            account.alias = payee;
            account.mobile = payee;
            account.memberId = "M-" + std::string(payee);
            account.userName = "收款人";
            if (!sandbox::PaymentCashier::seedAccount(store, account))
                return nullptr;
        }
    }
    // The order has to be stored before it is submitted, as the component is given its id or order
    // text and not the order itself. A refusal returns before the page gets its child controller.
    if (!sandbox::PaymentCashier::createOrder(store, order))
        return nullptr;
    auto caller = WalletHostPaymentCaller::create();
    currentPage.addChildViewController(caller);
    auto page = currentPage.view();
    caller->view()->setFrame({ 0, page->bounds().size.height - 44, page->bounds().size.width, 44 });
    page->addSubview(caller->view());
    // Comes last of the containment steps: the child is added, its view is placed in the page, and
    // then the child is told that the move is complete.
    caller->didMoveToParentViewController(currentPage.sharedController());
    // A transfer is handed over by its order text, "transfer-" and the order id, and returns here
    // without building a request.
    if (kind == Kind::Transfer) {
        KvpaySDK::transQavOrderWith(order.orderText, std::string("120001"), caller);
        return caller;
    }
    KVMPayRequest request;
    // Legacy sends an order string in place of the merchant app id and the cashier type; the pay
    // order id goes into both forms.
    if (kind == Kind::Legacy) {
        request.setOrderString("demo-order-" + payOrderId);
    } else {
        request.setMerchantAppId("A0001");
        request.setShowCashierType(4);
    }
    request.setPayOrderId(payOrderId);
    VAZUdoVAD::submitOrderRequest(request, caller);
    return caller;
}
