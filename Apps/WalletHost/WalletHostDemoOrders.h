#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Which road the host's demo order takes: the 2.0 cashier (a merchant app id), the legacy 1.x cashier
// (none), the transfer cashier (a transfer to the payee account "13900001111"), the 2.0 cashier for an
// order made without a payer, which the payer signs in for inside the cashier, and 2.0 orders the server
// says more of: an overseas purchase (refused for an account not activated or not verified, with the
// steps to get there), one that needs advanced real name, one over the balance limit of the payer's
// account category (the balance row's tip links to the category page), one with card promotions and one
// for savings cards only, both shown on the new-card page.
enum class WalletHostDemoOrderKind {
    Cashier,
    Legacy,
    Transfer,
    Guest,
    Overseas,
    Senior,
    Category,
    CardPromotion,
    DebitOnly
};

struct WalletHostDemoOrderName {
    WalletHostDemoOrderKind kind;
    const char* name; // as --pay-demo-order, the script step and the live page take it
    const char* label; // what the live page shows
};

// Every kind, the plain 2.0 order first.
inline constexpr std::array<WalletHostDemoOrderName, 9> kWalletHostDemoOrderNames = { {
    { WalletHostDemoOrderKind::Cashier, "cashier", "an order (2.0 cashier)" },
    { WalletHostDemoOrderKind::Legacy, "legacy", "a 1.x order (legacy cashier)" },
    { WalletHostDemoOrderKind::Transfer, "transfer", "a transfer to 13900001111" },
    { WalletHostDemoOrderKind::Guest, "guest", "an order without payer" },
    { WalletHostDemoOrderKind::Overseas, "overseas", "an overseas order" },
    { WalletHostDemoOrderKind::Senior, "senior",
        "an order that needs advanced real name (ask it as 13600136000)" },
    { WalletHostDemoOrderKind::Category, "category", "over a II-class balance limit (as 13600136000)" },
    { WalletHostDemoOrderKind::CardPromotion, "promotion", "an order with card promotions" },
    { WalletHostDemoOrderKind::DebitOnly, "debit", "an order for savings cards only" },
} };

inline std::optional<WalletHostDemoOrderKind> walletHostDemoOrderKind(std::string_view name)
{
    for (const auto& entry : kWalletHostDemoOrderNames)
        if (name == entry.name)
            return entry.kind;
    return std::nullopt;
}

// "cashier|legacy|..." for usage lines.
inline std::string walletHostDemoOrderNameList()
{
    std::string list;
    for (const auto& entry : kWalletHostDemoOrderNames)
        list += (list.empty() ? "" : "|") + std::string(entry.name);
    return list;
}
