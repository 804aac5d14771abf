#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

class SandboxStore;

// Settles a keyed record (an order, a sub-task, a pending payment) once, however often and however
// concurrently it is submitted. In one transaction of the store, `claim` moves the record out of its
// unsettled state ("UPDATE payment_orders SET status = 'paid' ... WHERE pay_order_id = ? AND status =
// 'unpaid'"); only when that statement changed a row does `settle` run the debits and credits, and only
// when `settle` answers true does any of it commit. A claim that changes nothing means another
// submission settled the record first: nothing is moved and the caller answers the settled state.
//
// The debit helpers lower a balance only where it covers the amount, so a check made before the
// transaction can never turn into an overdraft when submissions race.
class SettleOnce {
public:
    enum class Outcome {
        Settled, // the claim changed the record and everything committed
        AlreadySettled, // the claim changed nothing: settled before (or by a concurrent submission)
        Refused, // `settle` answered false, or the store failed: nothing changed
    };

    static Outcome run(SandboxStore& store, std::string_view claim,
        const std::vector<platform::Value>& parameters, const std::function<bool(SandboxStore&)>& settle);

    // Lowers the wallet balance of `alias` by `fen` in the payment accounts (and in the wallet back
    // end's own account row when that table is there), only when the balance covers it. Call inside a
    // transaction; false when it does not cover (nothing changed).
    [[nodiscard]] static bool debitWallet(SandboxStore& store, const std::string& alias, long long fen);
    // Whether the store holds the wallet back end's own account rows (a payment server alone has none).
    static bool hasWalletBalances(const SandboxStore& store);
    // Raises the consumer credit used by `fen` when the credit left covers it.
    [[nodiscard]] static bool useCredit(SandboxStore& store, const std::string& alias, long long fen);
};

} // namespace sandbox
