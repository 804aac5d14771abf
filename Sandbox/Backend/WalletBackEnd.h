#pragma once

#include <memory>
#include <string>

namespace sandbox {

class BackendEnvelope;
class LoginRole;
class RealNameRole;
class RegisterRole;
class SandboxServer;
class WalletKeyPair;

// The whole wallet back end on one running sandbox server: every role the app talks to, the demo
// account, and the description that a client started elsewhere reads to point its settings here. The
// app host embeds it; the sandbox program serves it to a host started with --backend.
class WalletBackEnd {
public:
    // Installs the roles on a started server; the login key pair is kept in `folder`. Null with
    // `error` when the keys or the demo account cannot be made.
    static std::unique_ptr<WalletBackEnd> install(
        SandboxServer& server, const std::string& folder, std::string* error = nullptr);
    ~WalletBackEnd();

    LoginRole& login() { return *login_; }
    RealNameRole& realName() { return *realName_; }
    RegisterRole& registration() { return *registration_; }
    const std::shared_ptr<const WalletKeyPair>& loginKeys() const { return loginKeys_; }
    // The secret that signs the unfreeze document uploads, made at install; an embedding host hands it
    // to its client's settings. Never part of the description.
    const std::string& unfreezeSigningSecret() const { return unfreezeSecret_; }

    // The client's view of this back end, JSON: the HTTPS base of each host role under "hosts" (by
    // the role's name), the CA that signs them ("caPEM") and the hosts it is trusted for
    // ("trustedHosts"), the public keys of the login, the wallet and the payment server, the payment
    // server's base path and envelope salt.
    std::string describe() const;
    // The same without the public keys, whose pairs are read or made at their first use: for a client in
    // this process, which asks for them then (SandboxServer::walletKeys(), loginKeys(),
    // PaymentServer::keys()).
    std::string describeWithoutKeysMadeWhenUsed() const;
    // The same of a server before its roles are installed (the description names only its hosts and
    // authority).
    static std::string describeWithoutKeysMadeWhenUsed(const SandboxServer& server);

private:
    WalletBackEnd(SandboxServer& server, std::shared_ptr<const WalletKeyPair> loginKeys);

    SandboxServer& server_;
    std::shared_ptr<const WalletKeyPair> loginKeys_;
    std::unique_ptr<BackendEnvelope> envelope_;
    std::unique_ptr<LoginRole> login_;
    std::unique_ptr<RealNameRole> realName_;
    std::unique_ptr<RegisterRole> registration_;
    std::string unfreezeSecret_;
};

} // namespace sandbox
