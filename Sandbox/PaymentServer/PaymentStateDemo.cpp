#include "Sandbox/PaymentServer/PaymentStateDemo.h"

#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

namespace {

// A wallet account that signs in as any other (a phone on file, so no binding is forced after the login),
// numbered apart from the other demo accounts.
LoginRole::Account paymentStateLogin(const std::string& loginName, const std::string& name, int number)
{
    LoginRole::Account account;
    account.loginName = loginName;
    account.password = "Wallet2026";
    account.name = name;
    account.accountNo = "880001000000610" + std::to_string(number);
    account.custNo = "10020060" + std::to_string(number);
    account.memberId = "M" + account.custNo;
    account.bindMobile = "1350013500" + std::to_string(number);
    return account;
}

PaymentStateDemo::Entry paymentStateEntry(const char* state, const char* road, LoginRole::Account login)
{
    PaymentStateDemo::Entry entry { state, road, login, LoginRole::paymentAccount(login) };
    // The payment server's user name is the login name, which the activation pages show and bind by.
    entry.payment.userName = login.loginName;
    return entry;
}

} // namespace

std::vector<PaymentStateDemo::Entry> PaymentStateDemo::accounts()
{
    std::vector<Entry> entries;

    // Pays with a new card (no pay password yet); the success page leads to the activation form.
    auto notActivated = paymentStateEntry(kNotActivated,
        "a payment by a new card ends on the success page that leads to the activation form",
        paymentStateLogin("13500135001", "孙未央", 1));
    notActivated.payment.activated = false;
    notActivated.payment.openPhonePwd = false;
    entries.push_back(notActivated);

    // Pays with its complex password; the six digits are offered after the payment.
    // With a card of its own and an ID number, so its complex pay password can also be recovered.
    auto login = paymentStateLogin("13500135002", "周六一", 2);
    login.payPassword = "Pay2026pwd";
    login.balanceFen = 50000;
    login.idNo = "110105199002024414";
    login.cardBank = "中国工商银行";
    login.cardTail = "7788";
    login.cardNo = "6222020200155667788";
    auto sixDigits = paymentStateEntry(kNeverOfferedSixDigits,
        "a payment with the complex password (Pay2026pwd) is followed by the six-digit offer", login);
    sixDigits.payment.openPhonePwd = false;
    sixDigits.payment.firstSimplePwd = false;
    entries.push_back(sixDigits);

    login = paymentStateLogin("13500135003", "吴可邦", 3);
    login.simplePayPassword = "135790";
    login.payPassword = "Pay2026pwd";
    login.balanceFen = 50000;
    auto bindable = paymentStateEntry(kBindable,
        "a payment with the six digits (135790) is followed by the login-free binding offer", login);
    bindable.payment.canBindQavUser = true;
    entries.push_back(bindable);

    // Signs in with a name that is no phone number and has no phone at the payment server.
    auto noPhone = paymentStateEntry(kNoSecurityPhone,
        "a payment by a new card ends on the success page that leads to the security-phone binding",
        paymentStateLogin("paydemo04", "郑无机", 4));
    noPhone.payment.activated = false;
    noPhone.payment.openPhonePwd = false;
    noPhone.payment.aliasType = "1";
    noPhone.payment.bindPhone = false;
    noPhone.payment.mobile.clear();
    entries.push_back(noPhone);

    auto email = paymentStateEntry(kEmailLogin,
        "a legacy payment by a new card leads to the phone binding and the pay-password setting",
        paymentStateLogin("paydemo05@example.com", "冯邮箱", 5));
    email.payment.activated = false;
    email.payment.openPhonePwd = false;
    email.payment.aliasType = "1";
    email.payment.bindPhone = false;
    email.payment.mobile.clear();
    entries.push_back(email);

    // A wallet login only: the payment server knows no account of it until the registration page.
    entries.push_back(paymentStateEntry(kNoPaymentAccount,
        "an overseas order leads through the registration and the identity pages to the pay modes",
        paymentStateLogin("13500135006", "王新户", 6)));
    return entries;
}

PaymentStateDemo::Entry PaymentStateDemo::accountInState(const std::string& state)
{
    for (auto& entry : accounts())
        if (entry.state == state)
            return entry;
    return {};
}

bool PaymentStateDemo::seed(SandboxStore& store, LoginRole& login, std::string* error)
{
    for (const auto& entry : accounts()) {
        if (!store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { entry.login.loginName })
                 .isNull())
            continue;
        // The login stores an ordinary payment side; the state's own replaces it.
        if (!login.seedAccount(entry.login, error))
            return false;
        if (!store.hasTables("payment.cashier"))
            continue;
        const bool stored = entry.state == kNoPaymentAccount
            ? store.execute("DELETE FROM payment_accounts WHERE alias = ?", { entry.login.loginName })
            : PaymentCashier::seedAccount(store, entry.payment);
        if (!stored) {
            if (error)
                *error = "the payment account of " + entry.login.loginName + " was not stored";
            return false;
        }
    }
    return true;
}

} // namespace sandbox
