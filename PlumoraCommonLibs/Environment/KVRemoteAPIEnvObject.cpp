/*
 * Holds the wallet's public keys in one process-wide record behind a mutex, and passes the
 * environment number straight through to KVNetworkSettings, which alone stores it. A key lookup
 * first asks the source function, if one is set, and otherwise picks one of the two stored keys by
 * the number. The object has no fields of its own, so its const methods can still read shared
 * state that setters on other threads change.
 */
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"

#include <mutex>

namespace {

// Built-in public halves; the private halves are not kept anywhere. A deployment sets its servers'
// keys at start-up.
constexpr const char* kBuiltInProductionKey
    = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAx3p7d4WEmkzExavd+e73oJuDEmv+"
      "GQtwjcSONq895qicNXiZSjZLo66dDEdU+EBbohbAQPCdey73vJ/"
      "M+"
      "1J1BM3FDVBoP3yFSH4bMe72j3DVgRYSiG6tKoLGGQ8JykLoUocXmeacl5dgMB9WsPcLowAWVo8eCEqVfxaghlELs3X9oRfDplcGgCE"
      "JFvCymJVw0MVHCJYq3pp/NnZi2vzGk2xtM7ZlRw7AEprXU+drZwxccyYFZ/"
      "keL2uO68+CN7a2HL7yzPv018BZ9w7M02onLAPLuzvQ0+62GABez0PoiZd9MZpIzKwuGnNtq67wAcCHYHV3X2Eai2/"
      "94oZnHVnNvQIDAQAB";
constexpr const char* kBuiltInTestKey
    = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAxZqp9gLI58HDhCqyi53SefJgU9R6glBbs1DkzcgqJ5Ip5p2DACr1VL/"
      "SUzlCI9WbOEPnc6vKHMsyozIzPgviADV9SLtFsK5j17k2NHIjw29ScmXaRi4neNKTsh0dPikjvuHsksvyOnbZMySJZxuZwdsJyhGO3"
      "EKPEkYdgOv7wcHoxrI+heXUcUC2Y0uClXoRi53TuH4/q+Ox/2lS7vO64AJ6Q7FmCslMGciR0UaS/"
      "RohOJODmA5mXtbmdk21bccXqiTbMIBU81/Yj/dshlFigqoPGeKT2YwyIA/pseYFuXZmFXoRV/JBrMDHPropwNyhbglMJhTTwg+/"
      "rqEgmNNM3wIDAQAB";

// The mutex guards the three fields below it. Readers take copies under it, so no caller keeps a
// reference into the record.
struct WalletKeys {
    std::mutex mutex;
    std::string production = kBuiltInProductionKey;
    std::string test = kBuiltInTestKey;
    std::function<std::string()> source;
};

// Built on the first call, which C++ makes safe between threads, so the record is ready whichever
// caller comes first.
WalletKeys& walletKeys()
{
    static WalletKeys instance;
    return instance;
}

} // namespace

KVRemoteAPIEnvObject& KVRemoteAPIEnvObject::shareInstance()
{
    static KVRemoteAPIEnvObject instance;
    return instance;
}

long KVRemoteAPIEnvObject::remoteAPIEnv() const
{
    return KVNetworkSettings::environment();
}

void KVRemoteAPIEnvObject::setRemoteAPIEnv(long number)
{
    KVNetworkSettings::setEnvironment(number);
}

std::string KVRemoteAPIEnvObject::productionPublicKey() const
{
    std::lock_guard lock(walletKeys().mutex);
    return walletKeys().production;
}

void KVRemoteAPIEnvObject::setProductionPublicKey(std::string base64Key)
{
    std::lock_guard lock(walletKeys().mutex);
    walletKeys().production = std::move(base64Key);
}

std::string KVRemoteAPIEnvObject::testPublicKey() const
{
    std::lock_guard lock(walletKeys().mutex);
    return walletKeys().test;
}

void KVRemoteAPIEnvObject::setTestPublicKey(std::string base64Key)
{
    std::lock_guard lock(walletKeys().mutex);
    walletKeys().test = std::move(base64Key);
}

void KVRemoteAPIEnvObject::setWalletPublicKeySource(std::function<std::string()> source)
{
    std::lock_guard lock(walletKeys().mutex);
    walletKeys().source = std::move(source);
}

// With a source set, the number plays no part. Without one, 3 gives the production key, while 0 or
// 7 gives the test key.
std::string KVRemoteAPIEnvObject::walletPublicKeyForEnvironment(long number) const
{
    std::function<std::string()> source;
    {
        std::lock_guard lock(walletKeys().mutex);
        source = walletKeys().source;
    }
    // Asked outside the lock: the source may still be making the key.
    if (source)
        return source();
    // Both getters lock the mutex themselves and std::mutex is not recursive, so the block above
    // must have released it by here.
    return number == KVNetworkSettings::kProductionEnvironment ? productionPublicKey() : testPublicKey();
}

std::string KVRemoteAPIEnvObject::walletPublicKey() const
{
    return walletPublicKeyForEnvironment(remoteAPIEnv());
}

// The settings go back first, outside this mutex. Dropping the source matters as much as restoring
// the keys, since a source left in place would still answer before them.
void KVRemoteAPIEnvObject::reset()
{
    KVNetworkSettings::reset();
    std::lock_guard lock(walletKeys().mutex);
    walletKeys().production = kBuiltInProductionKey;
    walletKeys().test = kBuiltInTestKey;
    walletKeys().source = nullptr;
}
