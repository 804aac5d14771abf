#include "Sandbox/Backend/RealName/RealNameRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/Store/SandboxStore.h"

using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

// The main account of the identity the caller checked last.
std::string raMainAlias(SandboxStore& store, const std::string& alias)
{
    auto check = store.queryRow("SELECT id_no FROM realname_checks WHERE alias = ?", { alias });
    return textOrNumber(store.queryRow("SELECT holder_alias FROM realname_identities WHERE id_no = ?",
                            { textOrNumber(check, "id_no") }),
        "holder_alias");
}

} // namespace

LoginRole::Account RealNameRole::primaryAccount()
{
    auto account = unverifiedAccount();
    account.loginName = "13600136000";
    account.accountNo = "8800010000005681";
    account.custNo = "100200304";
    account.bindMobile = "13600136000";
    account.memberId = "M100200304";
    account.name = primaryIdentity().name;
    account.idNo = primaryIdentity().idNo;
    account.authFlag = "3";
    return account;
}

RealNameRole::Identity RealNameRole::primaryIdentity()
{
    Identity identity;
    identity.idNo = "110105199201011229";
    identity.name = "张丽";
    identity.holderAlias = "13600136000";
    return identity;
}

RealNameRole::Identity RealNameRole::heldByDemoIdentity()
{
    const auto demo = LoginRole::demoAccount();
    Identity identity;
    identity.idNo = demo.idNo;
    identity.name = demo.name;
    identity.holderAlias = demo.loginName;
    return identity;
}

RealNameRole::Identity RealNameRole::heldWithoutPhoneIdentity()
{
    Identity identity;
    identity.idNo = "320102198601011231";
    identity.name = "陈静";
    identity.holderAlias = noPhoneAccount().loginName;
    return identity;
}

RealNameRole::Identity RealNameRole::heldByThreeIdentity()
{
    Identity identity;
    identity.idNo = "330106197812125688";
    identity.name = "周敏";
    identity.holderAlias = notActivatedAccount().loginName;
    return identity;
}

std::string RealNameRole::relatedMainAccount(SandboxStore& store, const std::string& alias)
{
    return textOrNumber(
        store.queryRow("SELECT main_alias FROM realname_relations WHERE alias = ?", { alias }), "main_alias");
}

SandboxReply RealNameRole::relateSendSms(SandboxStore& store, const std::string& alias)
{
    const std::string mainAlias = raMainAlias(store, alias);
    auto main = store.queryRow("SELECT bind_mobile FROM login_accounts WHERE alias = ?", { mainAlias });
    const std::string mobile = textOrNumber(main, "bind_mobile");
    if (mainAlias.empty() || mainAlias == alias || mobile.empty())
        return coded("7001", "未找到可关联的已认证账户");
    const std::string validateId = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(12), platform::DataEncoding::HexCase::Lower);
    std::string code;
    for (unsigned char byte : platform::SecureRandom::bytes(6))
        code.push_back(static_cast<char>('0' + byte % 10));
    if (!store.execute(
            "INSERT INTO realname_relate_codes(validate_id, alias, main_alias, mobile, created_at) "
            "VALUES(?,?,?,?,?)",
            { validateId, alias, mainAlias, mobile, platform::Clock::current().now() }))
        return coded("9999", "系统繁忙");
    if (!PaymentCashier::storeSmsCode(store, mobile, kRelateScene, code))
        return coded("9999", "系统繁忙");
    return coded("0000", "成功", Value::dictionary({ { "validateId", validateId } }));
}

SandboxReply RealNameRole::relateSubmit(SandboxStore& store, const std::string& alias, const Value& fields)
{
    if (!fields.isDictionary() || textOrNumber(fields, "flag") != "bzo"
        || textOrNumber(fields, "idType") != "131000000010" || textOrNumber(fields, "deviceId").empty())
        return coded("0002", "请求参数有误");
    auto caller = store.queryRow("SELECT account_no FROM login_accounts WHERE alias = ?", { alias });
    if (textOrNumber(fields, "accountNo") != textOrNumber(caller, "account_no"))
        return coded("0002", "请求参数有误");
    auto ticket = store.queryRow("SELECT * FROM realname_relate_codes WHERE validate_id = ? AND alias = ?",
        { textOrNumber(fields, "validateId"), alias });
    const double age = platform::Clock::current().now() - ticket["created_at"].doubleValue();
    const auto code = PaymentCashier::latestSmsCode(store, textOrNumber(ticket, "mobile"), kRelateScene);
    if (ticket.isNull() || ticket["used"].integerValue() != 0 || age > kCodeLifetime || !code
        || *code != textOrNumber(fields, "validateCode"))
        return coded("7002", "验证码错误或已过期");
    const std::string mainAlias = textOrNumber(ticket, "main_alias");
    if (textOrNumber(fields, "mainAuthUserAlias") != mainAlias)
        return coded("0002", "请求参数有误");
    auto identity = store.queryRow("SELECT * FROM realname_identities WHERE id_no = ? AND holder_alias = ?",
        { textOrNumber(fields, "idNo"), mainAlias });
    if (identity.isNull())
        return coded("7004", "身份信息与已认证账户不一致");
    // The main account's pay password, as the cashier keeps it; wrong entries count towards its lock.
    auto payment = store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { mainAlias });
    if (payment["locked"].integerValue() != 0)
        return coded("7005", "支付密码输入错误次数过多，已被锁定");
    const std::string hash = textOrNumber(payment, "complex_hash");
    if (hash.empty()
        || PaymentCashier::passwordHash(
               textOrNumber(payment, "complex_salt"), textOrNumber(fields, "password"))
            != hash) {
        // A wrong entry that cannot be counted is refused as a failure of the service, so no entry
        // goes uncounted towards the lock.
        if (!store.execute("UPDATE payment_accounts SET wrong_tries = wrong_tries + 1, "
                           "locked = CASE WHEN wrong_tries + 1 >= ? THEN 1 ELSE locked END WHERE alias = ?",
                { Value(static_cast<long long>(PaymentCashier::kMaxPayTries)), mainAlias }))
            return coded("9999", "系统繁忙");
        return coded("7003", "已认证账户的支付密码错误");
    }
    const auto related
        = store.queryRow("SELECT COUNT(*) AS n FROM realname_relations WHERE main_alias = ?", { mainAlias });
    if (related["n"].integerValue() + 1 >= kAccountsPerIdentity)
        return coded("7006", "您的身份证已经被三个账户认证");
    const std::string mainLevel = level(store, mainAlias);
    const bool ok = store.transaction([&](SandboxStore& s) {
        return s.execute("UPDATE realname_relate_codes SET used = 1 WHERE validate_id = ?",
                   { textOrNumber(ticket, "validate_id") })
            && s.execute("UPDATE payment_accounts SET wrong_tries = 0 WHERE alias = ?", { mainAlias })
            && s.execute("INSERT OR REPLACE INTO realname_relations(alias, main_alias) VALUES(?,?)",
                { alias, mainAlias })
            && s.execute("UPDATE login_accounts SET name = ?, id_no = ? WHERE alias = ?",
                { textOrNumber(identity, "name"), textOrNumber(identity, "id_no"), alias })
            && setLevel(s, alias, mainLevel.empty() ? "01" : mainLevel);
    });
    if (!ok)
        return coded("9999", "系统繁忙");
    return coded("0000", "成功");
}

} // namespace sandbox
