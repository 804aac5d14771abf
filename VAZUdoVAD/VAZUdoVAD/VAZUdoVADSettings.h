#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The payment component's configuration: the server addresses of environments 0 to 3, the RSA public
// keys, the salt of the order-key encryption, the allowed hosts and the wallet's App Store id. Each
// value has a compiled-in default defined once here, and the host may override it at start (pointing
// an environment at its sandbox, say). None of these values is ever logged. Thread-safe.
class VAZUdoVADSettings {
public:
    static VAZUdoVADSettings& shared();

    // The addresses and key one environment replaces. Bases keep their paths ("/sdkservice",
    // "/qavClientApp", "/ids/trustLogin", "/qvwm/").
    struct Environment {
        std::string sdkServiceBase;
        std::string staticPageBase;
        std::string trustLoginURL;
        std::string walletWapBase;
        // Base64 of a 2048-bit SubjectPublicKeyInfo without PEM marker lines.
        std::string rsaPublicKey;
    };

    static constexpr long kEnvironmentCount = 4;
    // 0 test, 1 pre-production, 2 SDB, 3 production. Out of range: production.
    Environment environment(long env) const;
    void setEnvironment(long env, Environment values);
    // A back end that makes its key pair at its first payment hands over where to ask for its public
    // key: set, the chosen environment's key is asked of it at each use (empty unsets it).
    std::function<std::string()> rsaPublicKeySource() const;
    void setRSAPublicKeySource(std::function<std::string()> source);

    // The 2.0 client's own production base, in force until an environment is chosen.
    std::string productionWebBase() const;
    void setProductionWebBase(std::string base);

    // The salt the order key is stretched with for request payloads.
    std::string payloadSalt() const;
    void setPayloadSalt(std::string salt);

    // The wallet app's App Store id.
    std::string appStoreId() const;
    void setAppStoreId(std::string id);

    // The wallet's registration page, the one address the component hands to the system browser (the
    // login's hint link) and the back address of the account-category page. It does not follow the
    // environment.
    std::string registrationURL() const;
    void setRegistrationURL(std::string url);

    // The host ("https://host[:port]") of the wallet web pages' three success addresses; empty: the
    // host of the chosen environment's wallet mobile-web base.
    std::string successMarkerHost() const;
    void setSuccessMarkerHost(std::string host);

    // Hosts the component may talk to; empty allows any host. TLS is verified for every host either way.
    std::vector<std::string> allowedHosts() const;
    void setAllowedHosts(std::vector<std::string> hosts);
    bool isHostAllowed(const std::string& url) const;

    // Back to the compiled-in defaults.
    void reset();

private:
    VAZUdoVADSettings();
    struct State;
    std::unique_ptr<State> state_;
};
