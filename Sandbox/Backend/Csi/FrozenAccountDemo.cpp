#include "Sandbox/Backend/Csi/FrozenAccountDemo.h"

#include "Sandbox/Backend/Csi/CsiRole.h"
#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

LoginRole::Account FrozenAccountDemo::cardFraudAccount()
{
    LoginRole::Account account;
    account.loginName = "13300133000";
    account.password = "Wallet2026";
    account.name = "孙晓冬";
    account.accountNo = "8800010000006601";
    account.custNo = "100200501";
    account.bindMobile = "13300133000";
    account.idNo = "110105198501205536";
    account.accountFreezeStatus = "1";
    account.memberId = "M100200501";
    account.payPassword = "Pay3300pwd";
    return account;
}

bool FrozenAccountDemo::seed(SandboxStore& store, LoginRole& login, std::string* error)
{
    const auto account = cardFraudAccount();
    // The freeze is stored last, so a run whose freeze write failed stores both again.
    if (!store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { account.loginName }).isNull()
        && !CsiRole::freezeDetails(store, account.accountNo).isNull())
        return true;
    if (!login.seedAccount(account, error))
        return false;
    CsiRole::Freeze freeze;
    freeze.accountNo = account.accountNo;
    if (CsiRole::setFreeze(store, freeze))
        return true;
    if (error)
        *error = "the frozen demo account's freeze was not stored";
    return false;
}

} // namespace sandbox
