#include "Sandbox/Store/SettleOnce.h"

#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

using platform::Value;

SettleOnce::Outcome SettleOnce::run(SandboxStore& store, std::string_view claim,
    const std::vector<Value>& parameters, const std::function<bool(SandboxStore&)>& settle)
{
    Outcome outcome = Outcome::Refused;
    const bool committed = store.transaction([&](SandboxStore& s) {
        if (!s.execute(claim, parameters))
            return false;
        if (s.changes() != 1) {
            outcome = Outcome::AlreadySettled;
            return false;
        }
        if (!settle(s))
            return false;
        outcome = Outcome::Settled;
        return true;
    });
    // A settlement whose commit failed moved nothing.
    if (!committed && outcome == Outcome::Settled)
        outcome = Outcome::Refused;
    return outcome;
}

bool SettleOnce::hasWalletBalances(const SandboxStore& store)
{
    return !store.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'login_accounts'")
                .empty();
}

bool SettleOnce::debitWallet(SandboxStore& store, const std::string& alias, long long fen)
{
    if (fen < 0)
        return false;
    if (!store.execute(
            "UPDATE payment_accounts SET balance_fen = balance_fen - ? WHERE alias = ? AND balance_fen >= ?",
            { Value(fen), alias, Value(fen) })
        || store.changes() != 1)
        return false;
    // The wallet back end keeps a balance of its own, which follows when its tables are there (a store
    // of the payment server alone has none).
    if (hasWalletBalances(store)
        && !store.execute(
            "UPDATE login_accounts SET balance_fen = balance_fen - ? WHERE alias = ?", { Value(fen), alias }))
        return false;
    return true;
}

bool SettleOnce::useCredit(SandboxStore& store, const std::string& alias, long long fen)
{
    if (fen < 0)
        return false;
    return store.execute("UPDATE payment_accounts SET credit_used_fen = credit_used_fen + ? WHERE alias = ? "
                         "AND credit_limit_fen - credit_used_fen >= ?",
               { Value(fen), alias, Value(fen) })
        && store.changes() == 1;
}

} // namespace sandbox
