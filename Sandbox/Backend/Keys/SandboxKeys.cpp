#include "Sandbox/Backend/Keys/SandboxKeys.h"

#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"

#include <memory>

namespace sandbox {

bool SandboxKeys::keepIn(SandboxServer& server, const std::string& folder, std::string* error)
{
    // Each pair is read, or made and stored, at its first use: the wallet's when the launch checks its
    // patch, the login's at a sign-in, the payment server's at a payment.
    if (!server.walletKeys()) {
        if (error)
            *error = "the wallet key pair could not be kept in " + folder;
        return false;
    }
    PaymentServer::setKeys(WalletKeyPair::ensureWhenUsed(folder + "/" + kPaymentKeyFolder));
    return true;
}

} // namespace sandbox
