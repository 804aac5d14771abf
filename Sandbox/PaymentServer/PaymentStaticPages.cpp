/*
 * Answers GET requests with small built-in HTML pages: help texts and bank agreements looked up in
 * two fixed tables, and wallet pages that move an account forward or show its category. install
 * binds the paths to the functions above it. A wallet step is a pair: a page whose link carries
 * backUrl on to a done address, which writes to payment_accounts and then redirects to backUrl.
 * The state is all in the store, where the JSESSIONID cookie leads through login_sessions to the
 * member. Handlers that need the store reach it through a pointer to the server, so the server has
 * to outlive them.
 */
#include "Sandbox/PaymentServer/PaymentStaticPages.h"
#include "Sandbox/SandboxMarkup.h"

#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "Platform/Net/URL.h"

#include <map>

namespace sandbox {

namespace {

// Both arguments go into the markup as they are. Text taken from a request has to pass htmlEscaped
// before it gets here, as the callers do with backUrl.
std::string paymentStaticPage(const std::string& title, const std::string& body)
{
    return "<html><head><meta charset=\"utf-8\"><title>" + title
        + "</title><style>body{background-color:#ffffff}</style></head><body>" + body + "</body></html>";
}

// The keys are complete file names with their extension, unlike those of paymentAgreements, and
// are matched case-sensitively. The map is built on the first call and shared by later ones.
const std::map<std::string, std::string>& paymentHelpPages()
{
    static const std::map<std::string, std::string> pages = {
        { "MobileMsg.html",
            "<p>1. 请确认手机号码为银行预留手机号。</p><p>2. 请检查短信是否被拦截。</p><p>3. "
            "网络繁忙时短信可能延迟，请稍后再试。</p>" },
        { "bankMobile.html", "<p>校验码已发送至您在银行预留的手机号，如已更换号码，请联系发卡银行。</p>" },
        { "QAVMobile.html", "<p>校验码已发送至您的普路摩账户绑定手机，请检查短信是否被拦截。</p>" },
    };
    return pages;
}

// The keys are file names without ".htm", so a request for "ICBC.htm" finds "ICBC". The value
// serves as both the page title and its heading.
const std::map<std::string, std::string>& paymentAgreements()
{
    static const std::map<std::string, std::string> agreements = {
        { "QAVQuickPayment", "快捷支付协议" },
        { "ICBC", "工商银行快捷支付服务协议" },
        { "CCB", "建设银行快捷支付服务协议" },
        { "ABC", "农业银行快捷支付服务协议" },
        { "BOC", "中国银行快捷支付服务协议" },
        { "CMB", "招商银行快捷支付服务协议" },
    };
    return agreements;
}

// Gives the text after the last slash: "/html/remind/MobileMsg.html" becomes "MobileMsg.html". A
// path without a slash comes back whole, and one ending in a slash gives an empty name, which
// neither table holds.
std::string paymentLastComponent(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One wallet step as a page and the address that finishes it. The members point at string
// constants, so a copy held by a handler stays valid.
struct WalletStep {
    const char* pagePath;
    const char* donePath;
    const char* title;
    const char* body;
    const char* action;
    // What finishing the step changes on the account of the wallet session; null: nothing.
    const char* update;
};

// Each update statement is given one value, the member's alias; the registration uses it five
// times through ?1. INSERT OR IGNORE leaves an existing payment account as it is when the
// registration is finished twice. The real_name = '0' condition of the identity step keeps an
// account already at level '2' from dropping back to '1'.
constexpr WalletStep kWalletSteps[] = {
    { PaymentStaticPages::kRegistPagePath, "/qvwm/regist/done.htm", "注册普路摩账户",
        "<p>请填写手机号并设置登录密码。</p>", "完成注册",
        // The member's new payment account, its phone its name: registered with its profile (the page
        // after it is the identity check), not yet verified.
        "INSERT OR IGNORE INTO payment_accounts(alias, member_id, user_name, nick_name, mobile, is_activate, "
        "alias_type, real_name, balance_fen, open_phone_pwd, open_jot_pay, jot_amount_fen, face_free, "
        "first_simple_pwd, bind_phone, can_bind_qav_user) "
        "VALUES(?1, ?1, ?1, ?1, ?1, 1, '2', '0', 0, 0, 0, 0, 0, 1, 1, 0)" },
    { PaymentStaticPages::kCompletePagePath, "/qvwm/complete/done.htm", "完善个人信息",
        "<p>请填写真实姓名、证件号码及职业信息。</p>", "提交信息",
        "UPDATE payment_accounts SET is_activate = 1 WHERE alias = ?" },
    { PaymentStaticPages::kIdentityPagePath, "/qvwm/identity/done.htm", "实名认证",
        "<p>请核对身份信息并完成实名认证。</p>", "完成认证",
        "UPDATE payment_accounts SET real_name = '1' WHERE alias = ? AND real_name = '0'" },
};

// Only the three success markers are followed on: a step page never sends a payer elsewhere.
bool paymentIsSuccessMarker(const std::string& address)
{
    // An address that cannot be parsed, an empty one included, counts as no marker. The path must
    // equal one of the three constants, so "/paysdk/auth/success.html?x=1" is turned away for its
    // query.
    const auto url = platform::net::URL::parse(address);
    if (!url || url->scheme() != "https" || url->query() || url->fragment())
        return false;
    const std::string path = url->path();
    return path == PaymentStaticPages::kRegistSuccessPath || path == PaymentStaticPages::kActivateSuccessPath
        || path == PaymentStaticPages::kAuthSuccessPath;
}

// Gives the alias behind a session that has not ended, or an empty string for a missing cookie, an
// unknown session or an ended one. Callers answer the empty string with the 403 sign-in page.
std::string paymentWalletMember(SandboxStore& store, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty())
        return {};
    const auto row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    return row["alias"].isString() ? row["alias"].string() : std::string();
}

// A step's page: its one link leads to its "done" address, keeping the success marker to return to.
SandboxReply paymentStepPage(const WalletStep& step, const SandboxRequest& request)
{
    // backUrl is put into the link's query without percent-encoding. That holds together because
    // the marker test has already refused addresses with a query or fragment of their own, which
    // would mix with those of the link.
    const std::string back = request.field("backUrl");
    if (!paymentIsSuccessMarker(back))
        return SandboxReply::text("missing backUrl", "text/plain;charset=UTF-8", 400);
    return SandboxReply::text(
        paymentStaticPage(step.title,
            "<h3>" + std::string(step.title) + "</h3>" + step.body + "<a href=\"" + step.donePath
                + "?backUrl=" + htmlEscaped(back) + "\">" + step.action + "</a>"),
        "text/html;charset=UTF-8");
}

// A step finished: the account of the wallet session is marked, and the payer goes back to the marker.
SandboxReply paymentStepDone(SandboxStore& store, const WalletStep& step, const SandboxRequest& request)
{
    // The done address can be requested without the step page before it, so backUrl is tested here
    // again.
    const std::string back = request.field("backUrl");
    if (!paymentIsSuccessMarker(back))
        return SandboxReply::text("missing backUrl", "text/plain;charset=UTF-8", 400);
    const std::string member = paymentWalletMember(store, request);
    if (member.empty())
        return SandboxReply::text(
            paymentStaticPage(step.title, "<p>请先登录普路摩账户。</p>"), "text/html;charset=UTF-8", 403);
    // The write comes before the redirect, so the payer is sent on to the marker after the store
    // has accepted the change and gets a 500 otherwise.
    if (step.update && !store.execute(step.update, { member }))
        return SandboxReply::text("store refused", "text/plain;charset=UTF-8", 500);
    return SandboxReply::redirect(back);
}

SandboxReply paymentSuccessMarker(const SandboxRequest&)
{
    return SandboxReply::text(
        paymentStaticPage("完成", "<p>操作已完成，请返回继续支付。</p>"), "text/html;charset=UTF-8");
}

// The wallet mobile web's advanced real-name page: its one link leads to the return page it was given,
// as finishing the check on the real site does.
SandboxReply paymentAdvancedRealAuth(const SandboxRequest& request)
{
    const std::string back = request.field("backUrl");
    // rfind with position 0 looks at the start of the text alone, which makes it a prefix test; an
    // empty or missing backUrl fails it.
    if (back.rfind("https://", 0) != 0)
        return SandboxReply::text("missing backUrl", "text/plain;charset=UTF-8", 400);
    return SandboxReply::text(
        paymentStaticPage("高级实名认证",
            "<p>请上传身份证照片完成高级实名认证。</p><a href=\"" + htmlEscaped(back) + "\">完成认证</a>"),
        "text/html;charset=UTF-8");
}

// The account categories by the payment account's real-name level: advanced, verified, not verified.
struct AccountCategory {
    // Compared as text with payment_accounts.real_name.
    const char* realName;
    const char* name;
    const char* limit;
};
// The order of the rows is the order in which the categories appear in the comparison list.
constexpr AccountCategory kAccountCategories[] = {
    { "2", "I类账户", "余额支付不限额" },
    { "1", "II类账户", "余额支付单日限额1万元" },
    { "0", "III类账户", "余额支付单笔限额10元" },
};

// The category page the cashier's pay-method tip links to: the category of the wallet session's
// account, the others for comparison, and the way up, which leads to the "backUrl" the page was given.
SandboxReply paymentAccountCategory(SandboxStore& store, const SandboxRequest& request)
{
    const std::string back = request.field("backUrl");
    if (back.rfind("https://", 0) != 0)
        return SandboxReply::text("missing backUrl", "text/plain;charset=UTF-8", 400);
    const std::string member = paymentWalletMember(store, request);
    if (member.empty())
        return SandboxReply::text(
            paymentStaticPage("账户类别", "<p>请先登录普路摩账户。</p>"), "text/html;charset=UTF-8", 403);
    const auto row = store.queryRow("SELECT real_name FROM payment_accounts WHERE alias = ?", { member });
    // A member without a payment account is treated as level "0" and sees the third category as
    // its own.
    const std::string level = row["real_name"].isString() ? row["real_name"].string() : "0";
    std::string body = "<h3>账户类别</h3>";
    std::string others;
    // One pass sorts the rows into the member's own sentence and the list. Level "1" puts II类账户
    // into the sentence and leaves I类账户 and III类账户 for the list; a level found in no row gives no
    // sentence and a list of all three.
    for (const auto& category : kAccountCategories) {
        const std::string line = std::string(category.name) + "：" + category.limit;
        if (level == category.realName)
            body += "<p>您当前为" + line + "</p>";
        else
            others += "<li>" + line + "</li>";
    }
    body += "<ul>" + others + "</ul><a href=\"" + htmlEscaped(back) + "\">提升账户类别</a>";
    return SandboxReply::text(paymentStaticPage("账户类别", body), "text/html;charset=UTF-8");
}

SandboxReply paymentHelpPage(const SandboxRequest& request)
{
    const auto found = paymentHelpPages().find(paymentLastComponent(request.path));
    if (found == paymentHelpPages().end())
        return SandboxReply::notFound();
    return SandboxReply::text(
        paymentStaticPage(PaymentStaticPages::kHelpTitle, found->second), "text/html;charset=UTF-8");
}

SandboxReply paymentAgreement(const SandboxRequest& request)
{
    std::string name = paymentLastComponent(request.path);
    const std::string suffix = ".htm";
    // The length test comes first because the subtraction would wrap around on a name shorter than
    // the suffix; it also refuses a bare ".htm". "ICBC.html" fails the comparison, as its last
    // four characters are "html".
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return SandboxReply::notFound();
    name.resize(name.size() - suffix.size());
    const auto found = paymentAgreements().find(name);
    if (found == paymentAgreements().end())
        return SandboxReply::notFound();
    return SandboxReply::text(
        paymentStaticPage(found->second,
            "<h3>" + found->second + "</h3><p>用户在使用快捷支付服务前，应仔细阅读本协议。</p>"),
        "text/html;charset=UTF-8");
}

} // namespace

void PaymentStaticPages::install(SandboxServer& server)
{
    // The handlers run after install has returned, so they copy this pointer instead of referring
    // to the parameter.
    SandboxServer* owner = &server;
    for (const WalletStep& step : kWalletSteps) {
        server.handle(HostRole::ContentHost, "GET", step.pagePath,
            [step](const SandboxRequest& request) { return paymentStepPage(step, request); });
        server.handle(
            HostRole::ContentHost, "GET", step.donePath, [step, owner](const SandboxRequest& request) {
                return paymentStepDone(owner->store(), step, request);
            });
    }
    // Each marker is answered with and without a trailing slash by the same page.
    for (const char* marker : { kRegistSuccessPath, kActivateSuccessPath, kAuthSuccessPath }) {
        for (const std::string& path : { std::string(marker), std::string(marker) + "/" })
            server.handle(HostRole::ContentHost, "GET", path, paymentSuccessMarker);
    }
    server.handle(HostRole::ContentHost, "GET", kAdvancedRealAuthPath, paymentAdvancedRealAuth);
    server.handle(HostRole::ContentHost, "GET", kAccountCategoryPath,
        [owner](const SandboxRequest& request) { return paymentAccountCategory(owner->store(), request); });
    const std::string base = kBasePath;
    server.handle(HostRole::StaticResources, "GET", base + "/html/remind/*", paymentHelpPage);
    server.handle(
        HostRole::StaticResources, "GET", base + "/bank/QuickPayment/SigningDoc/*", paymentAgreement);
}

} // namespace sandbox
