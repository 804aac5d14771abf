#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's view of a wallet balance: the income and expense details, the frozen amounts, the
// available balance and the account's payment-limit level, plus the purse interface's withdrawal bank
// list, card check and binding.
//
// Every change of a wallet balance is written here by the code that makes it (recharge, transfer in,
// withdrawal, a cashier payment from the balance): one ledger row each with the balance after it. A
// withdrawal also freezes its amount as "提现" until it arrives (kWithdrawArrivalSeconds on the sandbox
// clock); other freezes are set by tests or the demo seed.
//
// Every operation acts for the caller's session only: the account is the session's, never one the
// request names.
//
// Tables (role "balance.home"):
//   balance_ledger(id, alias, trantype, direction (1 income, -1 expense), amount_fen, ledger_fen,
//       serial_no, order_no, bill_type_name, pay_type_name, remark, created_at)
//   balance_freezes(id, alias, business_type, amount_fen, request_id, instructions, created_at,
//       releases_at (NULL: until unfrozen))
//   balance_auth_levels(alias PRIMARY KEY, level, tip, form): overrides of the level by real name
class BalanceHomeRole {
public:
    static constexpr const char* kTables = "balance.home";
    static constexpr const char* kDetailPath = "/ridozaze/balance/queryPayDetailListByJH.do";
    static constexpr const char* kUnavailablePath = "/ridozaze/account/queryAccountBalance.do";
    static constexpr const char* kAuthLevelPath = "/ridozaze/account/queryUserAuthAndLevel.do";
    static constexpr const char* kFreezePath = "/ridozaze/account/queryAccountFreezeBalance.do";
    static constexpr const char* kAvailablePath = "/ridozaze/balance/plmAccountBalance.do";
    static constexpr const char* kPursePath = "/ridozaze/purse/purseAppdataHandleCommon.do";
    static constexpr const char* kWithdrawType = "提现";
    static constexpr double kWithdrawArrivalSeconds = 2 * 3600;
    static constexpr int kFreezePageSize = 10;

    // After the balance-transfer role: the purse services not of this role go on to its handler.
    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    // A balance change already applied to the account tables, by the wallet's kind of movement
    // ("recharge", "transfer_in", "transfer_out", "withdraw", "payment", "refund"). Nothing when the
    // role's tables are not defined. False when the store did not keep the record.
    [[nodiscard]] static bool recordMovement(SandboxStore& store, const std::string& alias,
        long long deltaFen, const std::string& kind, const std::string& orderNo,
        const std::string& title = {});

    struct Freeze {
        std::string businessType;
        long long amountFen = 0;
        std::string requestId;
        std::string instructions;
        double createdAt = 0;
        double releasesAt = 0; // 0: until unfrozen
    };
    static bool addFreeze(SandboxStore& store, const std::string& alias, const Freeze& freeze);
    // Level "0", "1", "2" (or another) with its two limit texts, instead of the one by real name.
    static bool setAuthLevel(SandboxStore& store, const std::string& alias, const std::string& level,
        const std::string& tip, const std::string& form);

    // State for tests.
    static std::vector<platform::Value> ledger(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> activeFreezes(SandboxStore& store, const std::string& alias);
    // "yyyyMMddHHmmss" of a moment on the back end's calendar.
    static std::string compactTime(double seconds);
};

} // namespace sandbox
