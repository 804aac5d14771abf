#include "Sandbox/Backend/Invite/InviteRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdio>
#include <cstdlib>

namespace sandbox {

namespace {

using platform::textOrWholeNumber;
using platform::Value;

constexpr const char* kInviteTables = R"SQL(
CREATE TABLE IF NOT EXISTS invite_codes(alias TEXT PRIMARY KEY NOT NULL, cust_no TEXT, code TEXT UNIQUE NOT NULL);
CREATE TABLE IF NOT EXISTS invitations(code TEXT NOT NULL, invitee TEXT NOT NULL, bind_date TEXT NOT NULL,
  amount_fen INTEGER NOT NULL, seq INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE IF NOT EXISTS invite_settings(name TEXT PRIMARY KEY NOT NULL, value TEXT);
CREATE TABLE IF NOT EXISTS welcome_claims(alias TEXT PRIMARY KEY NOT NULL, device_id TEXT, claimed_at REAL);
CREATE TABLE IF NOT EXISTS gift_claims(alias TEXT PRIMARY KEY NOT NULL, claimed_at REAL);
)SQL";

std::string irSetting(SandboxStore& store, const char* name)
{
    return textOrWholeNumber(
        store.queryRow("SELECT value FROM invite_settings WHERE name = ?", { name }), "value");
}

bool irSetSetting(SandboxStore& store, const char* name, const std::string& value)
{
    return store.execute("INSERT OR REPLACE INTO invite_settings VALUES(?,?)", { name, value });
}

// Equal texts, compared without stopping at the first difference.
bool irSameKey(const std::string& sent, const std::string& expected)
{
    unsigned difference = sent.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i])
            ^ static_cast<unsigned char>(i < sent.size() ? sent[i] : 0);
    return difference == 0;
}

Value irPlainCoded(const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    extra.set("responseCode", code);
    extra.set("responseMsg", message);
    return extra;
}

// An address on the static host for a path, or the text as it is when it is already an address.
std::string irAddress(SandboxServer& server, const std::string& path)
{
    if (path.empty() || path == "null" || path == "(null)" || path.find("://") != std::string::npos)
        return path;
    return server.baseURL(HostRole::StaticResources, true) + path;
}

SandboxServer::Handler irPage(const char* title, const char* body)
{
    const std::string html = std::string(R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>)")
        + title + "</title></head><body><h3>" + title + "</h3><p>" + body + "</p></body></html>";
    return [html](const SandboxRequest&) { return SandboxReply::text(html, "text/html; charset=utf-8"); };
}

std::string irMakeCode()
{
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    for (int i = 0; i < 6; ++i)
        code += kAlphabet[platform::SecureRandom::uniform(sizeof kAlphabet - 1)];
    return code;
}

struct IrContext {
    SandboxServer* server;
    BackendEnvelope* envelope;
};

// Whether the opened "cipher" is the caller's own code.
bool irOwnsCode(SandboxStore& store, const BackendCaller& caller, const std::string& sent)
{
    const Value row = store.queryRow("SELECT code FROM invite_codes WHERE alias = ?", { caller.alias });
    return !sent.empty() && textOrWholeNumber(row, "code") == sent;
}

SandboxReply irCode(IrContext context, const SandboxRequest& request)
{
    SandboxStore& store = context.server->store();
    if (request.field("service") != "suis_query_cipher")
        return BackendCaller::coded(*context.envelope, request, "0002", "服务不存在");
    auto caller = BackendCaller::signedIn(store, *context.envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const auto text = BackendEnvelope::decrypt(request.field("data"), context.envelope->envelopeKey(request));
    if (!text)
        return BackendEnvelope::sessionTimeout();
    // The whole "custNum=<n>" travels percent-encoded.
    const std::string plain = platform::net::URL::percentDecode(*text);
    const std::string prefix = "custNum=";
    const std::string custNo = textOrWholeNumber(caller->login, "cust_no");
    if (plain.rfind(prefix, 0) != 0 || plain.substr(prefix.size()) != custNo || custNo.empty())
        return BackendCaller::coded(*context.envelope, request, "0003", "客户号有误");
    const std::string code = InviteRole::codeOf(store, caller->alias, custNo);
    return BackendCaller::coded(
        *context.envelope, request, "0000", "成功", Value::dictionary({ { "userCode", code } }));
}

SandboxReply irCharge(IrContext context, const SandboxRequest& request, bool list)
{
    SandboxStore& store = context.server->store();
    if (request.field("service") != "suis_query_commision")
        return BackendCaller::coded(*context.envelope, request, "0002", "服务不存在");
    auto caller = BackendCaller::withFields(store, *context.envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const std::string code = textOrWholeNumber(caller->fields, "cipher");
    if (!irOwnsCode(store, *caller, code))
        return BackendCaller::coded(*context.envelope, request, "0004", "邀请码有误");
    if (!list) {
        const Value sum = store.queryRow(
            "SELECT COALESCE(SUM(amount_fen), 0) AS fen FROM invitations WHERE code = ?", { code });
        return BackendCaller::coded(*context.envelope, request, "0000", "成功",
            Value::dictionary({ { "totalAmount", yuanText(sum["fen"].integerValue()) } }));
    }
    const long long page = std::atoll(textOrWholeNumber(caller->fields, "pageNumber").c_str());
    const long long size = std::atoll(textOrWholeNumber(caller->fields, "pageSize").c_str());
    if (page < 1 || size < 1 || size > 50)
        return BackendCaller::coded(*context.envelope, request, "0005", "查询参数有误");
    const long long total
        = store.queryRow("SELECT COUNT(*) AS n FROM invitations WHERE code = ?", { code })["n"]
              .integerValue();
    const auto rows = store.query(
        "SELECT * FROM invitations WHERE code = ? ORDER BY bind_date DESC, seq DESC LIMIT ? OFFSET ?",
        { code, Value(size), Value((page - 1) * size) });
    Value items = Value::array();
    for (const auto& row : rows)
        items.append(Value::dictionary({ { "userAlias", textOrWholeNumber(row, "invitee") },
            { "bindDate", textOrWholeNumber(row, "bind_date") },
            { "amount", yuanText(row["amount_fen"].integerValue()) } }));
    return BackendCaller::coded(*context.envelope, request, "0000", "成功",
        Value::dictionary({ { "totalRecord", std::to_string(total) },
            { "totalPage", std::to_string((total + size - 1) / size) }, { "pageSize", std::to_string(size) },
            { "pageNumber", std::to_string(page) }, { "commisionDetailList", items } }));
}

// A coupon of the programme's gifts, valid for 30 days from now.
CouponRole::Coupon irGiftCoupon(const std::string& prefix, const std::string& alias, const char* name,
    const char* rule, const char* amount, const char* label, const char* kind)
{
    const double now = platform::Clock::current().now();
    CouponRole::Coupon coupon;
    coupon.couponNo = prefix + platform::SecureRandom::uuidString().substr(0, 8);
    coupon.alias = alias;
    coupon.name = name;
    coupon.ruleName = rule;
    coupon.amount = amount;
    coupon.balance = amount;
    coupon.promotionLabel = label;
    coupon.kind = kind;
    coupon.beginAt = now;
    coupon.endAt = now + 30 * 86400.0;
    return coupon;
}

enum class IrClaim { Given, Refused, Failed };

// Marks the account's claim in `table` and writes the coupons, all in one transaction; an account
// that claimed before is refused and gets nothing, however often it asks.
IrClaim irClaimOnce(SandboxStore& store, const char* table, const std::string& alias,
    const std::string& device, const std::vector<CouponRole::Coupon>& coupons)
{
    bool refused = false;
    const bool stored = store.transaction([&](SandboxStore& s) {
        const double now = platform::Clock::current().now();
        const bool marked = std::string(table) == "welcome_claims"
            ? s.execute("INSERT OR IGNORE INTO welcome_claims VALUES(?,?,?)", { alias, device, now })
            : s.execute("INSERT OR IGNORE INTO gift_claims VALUES(?,?)", { alias, now });
        if (!marked)
            return false;
        if (s.changes() == 0) {
            refused = true;
            return false;
        }
        for (const auto& coupon : coupons)
            if (!CouponRole::addCoupon(s, coupon))
                return false;
        return true;
    });
    return refused ? IrClaim::Refused : stored ? IrClaim::Given : IrClaim::Failed;
}

SandboxReply irClaim(IrContext context, const SandboxRequest& request)
{
    SandboxStore& store = context.server->store();
    if (request.field("service") != "putCouponsList")
        return SandboxReply::json(irPlainCoded("0002", "服务不存在"));
    auto caller = BackendCaller::signedIn(store, *context.envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const auto data = Value::fromJSON(request.field("data"));
    if (!data || !data->isDictionary() || textOrWholeNumber(*data, "terminalId") != "32"
        || textOrWholeNumber(*data, "terminalChildId") != "334"
        || textOrWholeNumber(*data, "deviceId").empty())
        return SandboxReply::json(irPlainCoded("0005", "请求参数有误"));
    CouponRole::Coupon wallet = irGiftCoupon(
        "NEW-", caller->alias, "新人福利立减券", "满20减10", "10.00", "单笔支付满20元可用", "welcome");
    CouponRole::Coupon phone = irGiftCoupon(
        "NEW-", caller->alias, "新人话费立减券", "满30减5", "5.00", "手机充值满30元可用", "welcome");
    const IrClaim claim = irClaimOnce(
        store, "welcome_claims", caller->alias, textOrWholeNumber(*data, "deviceId"), { wallet, phone });
    if (claim == IrClaim::Refused)
        return SandboxReply::json(irPlainCoded("0001", InviteRole::kClaimedMessage));
    if (claim == IrClaim::Failed)
        return SandboxReply::json(irPlainCoded("9999", "领取失败，请稍后再试"));
    return SandboxReply::json(irPlainCoded("0000", InviteRole::kClaimMessage));
}

SandboxReply irGift(IrContext context, const SandboxRequest& request)
{
    SandboxStore& store = context.server->store();
    // The key travels only over TLS; a key sent in the clear is refused like a wrong one.
    if (!request.secure || !irSameKey(request.field("activitySecretKey"), InviteRole::kTestActivitySecretKey))
        return SandboxReply::json(irPlainCoded("0006", "活动密钥有误"));
    if (request.field("service") != "givePreLcCouponse" || request.field("activityId") != "201601200000491174"
        || request.field("couponAmount") != "10.00")
        return SandboxReply::json(irPlainCoded("0005", "请求参数有误"));
    const std::string member = request.field("memberId");
    const Value account = member.empty()
        ? Value()
        : store.queryRow(
            "SELECT alias FROM login_accounts WHERE alias = ? OR cust_no = ?", { member, member });
    const std::string alias = textOrWholeNumber(account, "alias");
    if (alias.empty())
        return SandboxReply::json(irPlainCoded("0007", "会员不存在"));
    CouponRole::Coupon wealth
        = irGiftCoupon("GIFT-", alias, "注册理财红包", "理财抵扣", "10.00", "购买理财产品可抵扣", "register");
    wealth.category = "0";
    wealth.couponType = "理财券";
    const IrClaim claim = irClaimOnce(store, "gift_claims", alias, "", { wealth });
    if (claim == IrClaim::Refused)
        return SandboxReply::json(irPlainCoded("0001", "红包已领取"));
    if (claim == IrClaim::Failed)
        return SandboxReply::json(irPlainCoded("9999", "发放失败"));
    return SandboxReply::json(irPlainCoded("0000", "成功"));
}

SandboxReply irSwitch(const IrContext& context)
{
    const std::string on = irSetting(context.server->store(), "friendActivitySet");
    return SandboxReply::json(irPlainCoded(
        "0000", "成功", Value::dictionary({ { "friendActivitySet", on.empty() ? std::string("1") : on } })));
}

SandboxReply irOffer(const IrContext& context, const SandboxRequest& request)
{
    if (request.field("service") != "giveCouponsList")
        return SandboxReply::json(irPlainCoded("0002", "服务不存在"));
    SandboxStore& store = context.server->store();
    Value body = Value::dictionary();
    const std::string picture = irAddress(*context.server, irSetting(store, "offerPicture"));
    const std::string rules = irAddress(*context.server, irSetting(store, "offerRules"));
    if (!picture.empty())
        body.set("couponsPicUrl", picture);
    if (!rules.empty())
        body.set("couponsUrl", rules);
    return SandboxReply::json(irPlainCoded("0000", "成功", Value::dictionary({ { "responseBody", body } })));
}

// A text set centred on the point's x.
void irCentred(platform::gfx::DrawingContext& context, const std::string& text, double centreX, double y,
    const platform::gfx::Font& font, const platform::gfx::Color& colour)
{
    const platform::gfx::TextLayout layout(text, font, colour);
    layout.draw(context, { centreX - layout.size().width / 2, y });
}

// One coupon of the welcome claim: the amount on the left, its name and condition beside it.
void irOfferCoupon(platform::gfx::DrawingContext& context, double y, const std::string& amount,
    const std::string& name, const std::string& condition)
{
    namespace gfx = platform::gfx;
    context.drawRectShadow(
        { { 30, y }, { 315, 96 } }, 10, { 0, 3 }, 8, gfx::Color::colorWithRed(0.45, 0, 0, 0.35));
    context.setFillColor(gfx::Color::fromHex(0xFFF6E5));
    context.beginPath();
    context.addRoundedRect({ { 30, y }, { 315, 96 } }, 10);
    context.fillPath();
    context.setStrokeColor(gfx::Color::fromHex(0xF5B9A0));
    context.setLineWidth(1);
    context.setLineDash(0, { 4, 4 });
    context.beginPath();
    context.moveTo({ 130, y + 12 });
    context.lineTo({ 130, y + 84 });
    context.strokePath();
    context.setLineDash(0, {});
    irCentred(context, "¥", 62, y + 34, gfx::Font::boldSystemFontOfSize(18), gfx::Color::fromHex(0xE8412F));
    irCentred(
        context, amount, 90, y + 22, gfx::Font::boldSystemFontOfSize(40), gfx::Color::fromHex(0xE8412F));
    context.drawString(
        name, { 146, y + 24 }, gfx::Font::boldSystemFontOfSize(18), gfx::Color::fromHex(0x353D44));
    context.drawString(
        condition, { 146, y + 56 }, gfx::Font::systemFontOfSize(14), gfx::Color::fromHex(0x909090));
}

// The new-user area's offer: a red poster with the two welcome coupons the claim gives and the steps.
platform::Data irOfferPictureData()
{
    namespace gfx = platform::gfx;
    constexpr double kWidth = 375;
    constexpr double kHeight = 700;
    gfx::DrawingContext context({ kWidth, kHeight }, true, 2);
    context.save();
    context.clipToRect({ { 0, 0 }, { kWidth, kHeight } });
    context.drawLinearGradient({ { gfx::Color::fromHex(0xF6533F), gfx::Color::fromHex(0xC8202B) }, { 0, 1 } },
        { 0, 0 }, { 0, kHeight });
    context.restore();
    // Gold coins in the margins, clear of the texts, the cards and the page's rule tab.
    const struct {
        double x, y, r;
    } coins[] = { { 34, 44, 15 }, { 352, 34, 12 }, { 357, 300, 9 }, { 18, 420, 9 } };
    for (const auto& coin : coins) {
        context.setFillColor(gfx::Color::fromHex(0xFFCF5C));
        context.fillEllipseInRect({ { coin.x - coin.r, coin.y - coin.r }, { coin.r * 2, coin.r * 2 } });
        context.setFillColor(gfx::Color::fromHex(0xFFE59C));
        context.fillEllipseInRect(
            { { coin.x - coin.r * 0.65, coin.y - coin.r * 0.65 }, { coin.r * 1.3, coin.r * 1.3 } });
    }
    irCentred(context, "新人专享礼包", kWidth / 2, 78, gfx::Font::boldSystemFontOfSize(40),
        gfx::Color::fromHex(0xFFE7A8));
    irCentred(context, "注册普路摩钱包 · 一键领取两张立减券", kWidth / 2, 136,
        gfx::Font::systemFontOfSize(16), gfx::Color::whiteColor());
    irOfferCoupon(context, 196, "10", "新人福利立减券", "单笔支付满20元可用");
    irOfferCoupon(context, 312, "5", "新人话费立减券", "手机充值满30元可用");
    context.setFillColor(gfx::Color::colorWithRed(1, 1, 1, 0.14));
    context.beginPath();
    context.addRoundedRect({ { 30, 436 }, { 315, 176 } }, 10);
    context.fillPath();
    context.drawString(
        "领取说明", { 48, 452 }, gfx::Font::boldSystemFontOfSize(17), gfx::Color::fromHex(0xFFE7A8));
    const char* steps[] = { "1. 点击下方“一键领取”，券即发到您的账户", "2. 在“我的-电子券”查看已领的券",
        "3. 付款时满足条件即自动抵扣", "4. 每个账户、每台设备限领一次" };
    double y = 486;
    for (const char* step : steps) {
        context.drawString(step, { 48, y }, gfx::Font::systemFontOfSize(14), gfx::Color::whiteColor());
        y += 28;
    }
    const auto image = context.makeImage();
    return image ? image->pngData() : platform::Data();
}

SandboxReply irOfferPicture(const SandboxRequest&)
{
    // Drawn once: the poster is the same for everybody.
    static const platform::Data data = irOfferPictureData();
    return SandboxReply::text(std::string(data.begin(), data.end()), "image/png");
}

} // namespace

void InviteRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kInviteTables);
}

void InviteRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    defineTables(server.store());
    CouponRole::defineTables(server.store());
    IrContext context { &server, &envelope };
    const HostRole B = HostRole::BackEnd;
    server.handle(B, "POST", kCodePath, [context](const SandboxRequest& r) { return irCode(context, r); });
    server.handle(
        B, "GET", kChargePath, [context](const SandboxRequest& r) { return irCharge(context, r, false); });
    server.handle(
        B, "GET", kChargeListPath, [context](const SandboxRequest& r) { return irCharge(context, r, true); });
    server.handle(B, "GET", kSwitchPath, [context](const SandboxRequest&) { return irSwitch(context); });
    server.handle(B, "GET", kOfferPath, [context](const SandboxRequest& r) { return irOffer(context, r); });
    server.handle(B, "GET", kClaimPath, [context](const SandboxRequest& r) { return irClaim(context, r); });
    server.handle(B, "GET", kGiftPath, [context](const SandboxRequest& r) { return irGift(context, r); });

    const HostRole S = HostRole::StaticResources;
    server.handle(S, "GET", kRulesPage,
        irPage("邀请好友规则",
            "好友注册时填写你的邀请码，好友完成注册后你可获得现金佣金，佣金可在“佣金明细”中查看。"));
    server.handle(S, "GET", kInviteDownloadPage,
        irPage("注册普路摩钱包，领10元新人红包",
            "下载普路摩钱包，注册时输入好友的邀请码，即可领取10元新人红包。"));
    server.handle(S, "GET", kRedbagDownloadPage,
        irPage("普路摩钱包新人红包", "注册普路摩钱包，即可领取10元新人红包。"));
    server.handle(S, "GET", kRegisterRulesPage,
        irPage("新人红包规则", "新注册用户可领取10元新人红包，每个手机号限领一次。"));
    server.handle(S, "GET", kOfferRulesPage,
        irPage("新人福利规则", "新用户一键领取新人券，每个账户限领一次，新人券可在“电子券”中查看。"));
    server.handle(S, "GET", kOfferPicture, irOfferPicture);
}

std::string InviteRole::codeOf(SandboxStore& store, const std::string& alias, const std::string& custNo)
{
    const std::string known = textOrWholeNumber(
        store.queryRow("SELECT code FROM invite_codes WHERE alias = ?", { alias }), "code");
    if (!known.empty())
        return known;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string code = irMakeCode();
        if (store.execute("INSERT OR IGNORE INTO invite_codes VALUES(?,?,?)", { alias, custNo, code })
            && store.changes() == 1)
            return code;
        const std::string raced = textOrWholeNumber(
            store.queryRow("SELECT code FROM invite_codes WHERE alias = ?", { alias }), "code");
        if (!raced.empty())
            return raced;
    }
    return {};
}

bool InviteRole::addInvitation(SandboxStore& store, const std::string& code, const Invitation& invitation)
{
    return store.execute("INSERT INTO invitations(code, invitee, bind_date, amount_fen) VALUES(?,?,?,?)",
        { code, invitation.invitee, invitation.bindDate, Value(invitation.amountFen) });
}

bool InviteRole::setOffer(SandboxStore& store, const std::string& picture, const std::string& rules)
{
    return irSetSetting(store, "offerPicture", picture) && irSetSetting(store, "offerRules", rules);
}

bool InviteRole::setActivitySwitch(SandboxStore& store, bool on)
{
    return irSetSetting(store, "friendActivitySet", on ? "1" : "0");
}

bool InviteRole::hasClaimedWelcome(SandboxStore& store, const std::string& alias)
{
    return !store.queryRow("SELECT alias FROM welcome_claims WHERE alias = ?", { alias }).isNull();
}

bool InviteRole::seedDemo(SandboxStore& store, const std::string& demoAlias, const std::string& demoCustNo)
{
    defineTables(store);
    if (irSetting(store, "offerPicture").empty() && !setOffer(store, kOfferPicture, kOfferRulesPage))
        return false;
    if (!store.queryRow("SELECT code FROM invite_codes WHERE alias = ?", { demoAlias }).isNull())
        return true;
    return store.transaction([&](SandboxStore& s) {
        return s.execute("INSERT INTO invite_codes VALUES(?,?,?)", { demoAlias, demoCustNo, kDemoCode })
            && addInvitation(s, kDemoCode, { "13812345678", "2016-03-18 09:12:40", 1000 })
            && addInvitation(s, kDemoCode, { "lily.chen@example.com", "2016-03-02 20:05:11", 1000 })
            && addInvitation(s, kDemoCode, { "13987654321", "2016-02-26 14:30:00", 500 });
    });
}

} // namespace sandbox
