#include "Sandbox/Backend/WebPages/ScanOrderPageRole.h"

#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxMarkup.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"

#include <string>

namespace sandbox {

namespace {

// The heading and the line of the page for the order's payment state.
struct PaymentState {
    const char* heading;
    const char* line;
};

PaymentState paymentStateOf(const std::string& status)
{
    if (status == "paid")
        return { "支付成功", "商户已收到您的付款，请留意商品与服务的交付。" };
    if (status.empty())
        return { "订单不存在", "请确认扫描的是商户的收款订单。" };
    return { "等待支付", "订单尚未完成支付。" };
}

SandboxReply orderPage(SandboxStore& store, const SandboxRequest& request)
{
    const std::string payOrderId = request.field("payOrderId");
    const PaymentState state
        = paymentStateOf(payOrderId.empty() ? std::string() : PaymentCashier::orderStatus(store, payOrderId));
    std::string body = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>订单详情</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f4f4f6; color: #333; }
.card { margin: 16px; padding: 24px 16px; background: #fff; border-radius: 8px; text-align: center; }
h1 { margin: 8px 0 12px; font-size: 22px; color: #f05a40; }
p { margin: 6px 0; font-size: 15px; line-height: 1.5; }
.order { color: #888; font-size: 13px; }
</style></head><body>
<div class="card"><h1 id="state">)HTML";
    body += htmlEscaped(state.heading);
    body += "</h1><p>";
    body += htmlEscaped(state.line);
    body += "</p>";
    if (!payOrderId.empty())
        body += "<p class=\"order\" id=\"order\">订单号 " + htmlEscaped(payOrderId) + "</p>";
    body += "</div></body></html>";
    return SandboxReply::text(body, "text/html; charset=utf-8");
}

} // namespace

void ScanOrderPageRole::install(SandboxServer& server)
{
    SandboxServer* s = &server;
    server.handle(HostRole::ContentHost, "GET", kOrderPagePath,
        [s](const SandboxRequest& request) { return orderPage(s->store(), request); });
}

bool ScanOrderPageRole::seedDemoOrder(SandboxStore& store, const std::string& alias)
{
    if (!PaymentCashier::orderStatus(store, kDemoPayOrderId).empty())
        return true;
    PaymentCashier::Order order;
    order.payOrderId = kDemoPayOrderId;
    order.merchantOrderId = "M-PQDEMOPOS1";
    order.alias = alias;
    order.title = "门店收银";
    order.totalFen = 1234;
    return PaymentCashier::createOrder(store, order)
        && QRCodeRole::addOrderCode(store, kDemoOrderCode, "qrpospay", kDemoPayOrderId);
}

} // namespace sandbox
