#include "Sandbox/Backend/Keys/SandboxKeys.h"

#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"

#include <future>
#include <memory>

namespace sandbox {

bool SandboxKeys::keepIn(SandboxServer& server, const std::string& folder, std::string* error)
{
    using Keys = std::shared_ptr<const WalletKeyPair>;
    auto wallet = std::async(std::launch::async, [&server] { return server.walletKeys(); });
    auto login = std::async(
        std::launch::async, [folder] { return WalletKeyPair::ensure(folder + "/" + kLoginKeyFolder); });
    std::string paymentError;
    Keys payment = WalletKeyPair::ensure(folder + "/" + kPaymentKeyFolder, &paymentError);
    const Keys walletKeys = wallet.get();
    const Keys loginKeys = login.get();
    if (!walletKeys || !loginKeys || !payment) {
        if (error)
            *error = !payment ? paymentError : "the wallet or login key pair could not be kept in " + folder;
        return false;
    }
    PaymentServer::setKeys(payment);
    return true;
}

} // namespace sandbox
