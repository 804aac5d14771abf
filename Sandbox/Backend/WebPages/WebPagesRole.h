#pragma once

#include <string>

namespace sandbox {

class SandboxServer;

// The web pages of the app's web container and their logins, over the shared store:
// - content host: the wealth portal "/lcportal/app/index.htm" and the news page "/m/ytg/index.html"
//   (their inline scripts use the bridge and define "payResult", "authCheck" and "dealResult"; the
//   portal links to the member passport's login for "/h5/member/target.html", opens the purchase page
//   through the unit "Finance" with its "financeUrl" and the fund-backed loan through the unit
//   "ShuoYue"), and that target page,
//   which shows whether its "ticket" is a service ticket the member passport issued, sets the text
//   button "分享" ("share" with "100") and offers "转账" through the unit "TransferAccounts";
// - content host: the shop's order page "/h5/pay/order.html" (linked from the portal as "商城订单"),
//   which shows the order text of its "order" field (letters, digits, "-" and "_", at most 40; else
//   kWebPayOrderText) and the link "立即支付" asking the wallet to pay it through the bridge handler
//   "payForSDKV2" with "orderInfo"; its "payResult" records each result in `results` and shows the last
//   one as "支付结果：" + result;
// - passport: "/ids/login" (its HTML login page) and "/ids/trustLogin", which checks the wallet
//   session ("JSESSIONID") and redirects to "targetUrl" with "ticket=" a new service ticket, or to the
//   login page without a session;
// - member passport: "/ids/login" with "viewType=json", the ticket exchange: the "ticket" must name a
//   live wallet session ("login_tickets" of the login role) and answers "res_code" "0" with "service"
//   (the target, percent-encoded) and "st"; a stale ticket "1"/"badCredentials"; an account whose flag
//   is not bound "1"/"trustLoginUserNotBinding". Without "viewType=json" it is the member login page;
// - back end: "finishMobileTrustLogin.do", the finishing page of the wallet's trust login.
// Tables "web_trust_bindings" (alias, bound) and "web_service_tickets" (st, alias, service).
class WebPagesRole {
public:
    static constexpr const char* kWealthPage = "/lcportal/app/index.htm";
    // Linked from the portal with "navigationType=LinkClicked": buttons call "fundZhuanRu" with "0", "1"
    // and "2", and "关闭" calls "closeWebView".
    static constexpr const char* kWealthBuyPage = "/lcportal/app/buy.htm";
    static constexpr const char* kNewsPage = "/m/ytg/index.html";
    static constexpr const char* kTargetPage = "/h5/member/target.html";
    static constexpr const char* kPayOrderPage = "/h5/pay/order.html";
    static constexpr const char* kWebPayOrderText = "H5-ORDER-0001";
    static constexpr const char* kPassportLogin = "/ids/login";
    static constexpr const char* kPassportTrustLogin = "/ids/trustLogin";
    static constexpr const char* kMemberLogin = "/ids/login";
    static constexpr const char* kFinishTrustLogin = "/ridozaze/finishMobileTrustLogin.do";

    static void install(SandboxServer& server);
    // The account's flag of a bound shopping-site account (bound unless set otherwise).
    [[nodiscard]] static bool setBound(SandboxServer& server, const std::string& alias, bool bound);
    // Whether the service ticket was issued (by either passport) for the account.
    static bool isServiceTicket(SandboxServer& server, const std::string& ticket);
};

} // namespace sandbox
