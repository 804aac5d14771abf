/*
 * Builds two fixed demo accounts and stores them through the login role. seed looks each login
 * name up first, so running it again on the same store adds nothing and leaves changed accounts as
 * they are.
 */
#include "Sandbox/Backend/PayPassword/AccountSettingsDemo.h"

#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

LoginRole::Account AccountSettingsDemo::sixDigitUnsetAccount()
{
    LoginRole::Account account;
    account.loginName = "13900005555";
    account.password = "Wallet2026";
    account.name = "赵晓宁";
    account.accountNo = "8800010000005701";
    account.custNo = "100200401";
    account.bindMobile = "13900005555";
    account.idNo = "110105198803155512";
    account.memberId = "M100200401";
    account.payPassword = "Pay5555pwd";
    return account;
}

LoginRole::Account AccountSettingsDemo::emailAccount()
{
    // bindMobile is left unset here, which is what makes this the account without a bound phone.
    LoginRole::Account account;
    account.loginName = "kvdemo@example.com";
    account.password = "Wallet2026";
    account.name = "钱晓月";
    account.accountNo = "8800010000005702";
    account.custNo = "100200402";
    account.idNo = "110105198806205528";
    account.emailStatus = "1";
    account.memberId = "M100200402";
    account.payPassword = "Pay6666pwd";
    return account;
}

bool AccountSettingsDemo::seed(SandboxStore& store, LoginRole& login, std::string* error)
{
    // Stops at the first account that cannot be stored; one stored before it stays, and the next
    // run skips it.
    for (const auto& account : { sixDigitUnsetAccount(), emailAccount() }) {
        if (!store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { account.loginName })
                 .isNull())
            continue;
        if (!login.seedAccount(account, error))
            return false;
    }
    return true;
}

} // namespace sandbox
