#pragma once

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"

#include <functional>
#include <string>

// The process-wide number of the server environment: 3 is production, every other number a test
// environment; 0 until the app shell sets it at launch. It picks the hosts of KVNetworkSettings and the
// wallet's RSA public key (the production key for 3, the test key otherwise). The keys are the Base64
// text of a 2048-bit key's DER SubjectPublicKeyInfo; each has a built-in value and can be set at
// start-up. Thread-safe; set once at launch, before the first request.
class KVRemoteAPIEnvObject {
public:
    static KVRemoteAPIEnvObject& shareInstance();

    long remoteAPIEnv() const;
    void setRemoteAPIEnv(long number);
    bool isProduction() const { return remoteAPIEnv() == KVNetworkSettings::kProductionEnvironment; }

    // The hosts of the environment in use, or of a given one.
    KVServerAddresses addresses() const { return KVNetworkSettings::addresses(); }
    KVServerAddresses addressesOfEnvironment(long number) const
    {
        return KVNetworkSettings::addressesOfEnvironment(number);
    }
    void setAddressesOfEnvironment(long number, KVServerAddresses addresses)
    {
        KVNetworkSettings::setAddressesOfEnvironment(number, std::move(addresses));
    }

    std::string productionPublicKey() const;
    void setProductionPublicKey(std::string base64Key);
    std::string testPublicKey() const;
    void setTestPublicKey(std::string base64Key);
    // A back end that makes its wallet key while the app launches hands over where to ask for it: set,
    // it answers the wallet key of every environment at each use (empty unsets it).
    void setWalletPublicKeySource(std::function<std::string()> source);
    // The production key when the environment is 3, else the test key.
    std::string walletPublicKey() const;
    std::string walletPublicKeyForEnvironment(long number) const;

    // The key file both wallet keys are kept in, in the RSA key folder.
    static constexpr const char* kWalletPublicKeyFileName = "sec_qav_root.pub";

    // Back to the built-in values: environment 0, built-in hosts and keys.
    void reset();

private:
    KVRemoteAPIEnvObject() = default;
};
