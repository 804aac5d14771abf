#pragma once

#include <memory>
#include <string>
#include <vector>

class VAZUdoVADDelegate;

// The 2.0 cashier opening. This first form records what it is handed (the description, the kind and
// the caller) and keeps the order in the data centre for re-entry; the cashier itself opens from it
// once the half-screen cashier exists.
class WQPayPortal {
public:
    struct Submission {
        std::string description;
        long showCashierType = 0;
        std::weak_ptr<VAZUdoVADDelegate> delegate;
    };

    static void submitOrder(const std::string& description, long showCashierType,
        const std::shared_ptr<VAZUdoVADDelegate>& delegate);

    static const std::vector<Submission>& submissions();
    static void clearSubmissions();
};
