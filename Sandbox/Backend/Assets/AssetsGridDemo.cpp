/*
 * Describes one demo member and writes it into the store: first the sign-in account, then a pay
 * fund holding, then the asset figures, and last the member's own layout "B". That layout row
 * doubles as the mark that seeding is finished. AssetsRole later reads the same rows to answer the
 * Mine tab.
 */
#include "Sandbox/Backend/Assets/AssetsGridDemo.h"

#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

LoginRole::Account AssetsGridDemo::account()
{
    LoginRole::Account account;
    account.loginName = "13600136001";
    account.password = "Wallet2026";
    account.name = "钱锦程";
    account.accountNo = "8800010000007001";
    account.custNo = "100200701";
    account.memberId = "M100200701";
    account.bindMobile = "13600136001";
    account.idNo = "110105199107078813";
    // In fen, so 888800 is 8,888.00.
    account.balanceFen = 888800;
    account.simplePayPassword = "135790";
    account.payPassword = "Pay2026pwd";
    return account;
}

// Returns true without writing once the layout row exists. The login name serves as the alias of
// every row.
bool AssetsGridDemo::seed(SandboxStore& store, LoginRole& login, std::string* error)
{
    const auto grid = account();
    // The layout is stored last, so a run whose later writes failed stores them all again.
    if (!store
             .queryRow("SELECT value FROM assets_figures WHERE alias = ? AND key = 'layout.useProject'",
                 { grid.loginName })
             .isNull())
        return true;
    if (!login.seedAccount(grid, error))
        return false;
    FundRole::Holding payFund;
    payFund.companyId = "1";
    payFund.holdingFen = 300000;
    payFund.incomeFen = 2600;
    payFund.payFund = true;
    // The && chain stops at the first failed write, so the layout row is stored only after all the
    // others. Total assets then come to 888800 + 300000 + 200000 + 150000 + 30000 = 1568800 fen;
    // the credit limit is not part of that sum.
    const bool stored = FundRole::seedProducts(store) && FundRole::setHolding(store, grid.loginName, payFund)
        && AssetsRole::setFigure(store, grid.loginName, "wealth.fen", "200000")
        && AssetsRole::setFigure(store, grid.loginName, "wealth.yesterday.fen", "52")
        && AssetsRole::setFigure(store, grid.loginName, "funds.fen", "150000")
        && AssetsRole::setFigure(store, grid.loginName, "funds.yesterday.fen", "31")
        && AssetsRole::setFigure(store, grid.loginName, "crowdfunding.fen", "30000")
        && AssetsRole::setFigure(store, grid.loginName, "crowdfunding.yesterday.fen", "8")
        && AssetsRole::setFigure(store, grid.loginName, "credit.status", "0000")
        && AssetsRole::setFigure(store, grid.loginName, "credit.fen", "500000")
        && AssetsRole::setFigure(store, grid.loginName, "policy.count", "1")
        && AssetsRole::setMemberVariant(store, grid.loginName, "B");
    if (!stored && error)
        *error = "the grid layout's demo account was not stored";
    return stored;
}

} // namespace sandbox
