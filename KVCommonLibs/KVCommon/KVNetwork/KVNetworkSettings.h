#pragma once

#include <string>
#include <vector>

// The outside hosts of one server environment: base addresses with scheme, host and port and no
// trailing slash.
struct KVServerAddresses {
    std::string backEndBaseURL; // failures tagged "f"
    std::string payPassportBaseURL; // failures tagged "p"
    std::string passportBaseURL; // failures tagged "e"
    std::string staticBaseURL; // version lists and web-page packages

    bool operator==(const KVServerAddresses&) const = default;
};

// The network settings both HTTP clients read: which server environment (0-3, 3 production) is in
// use, the hosts of each environment, the login addresses that must never wait for a silent sign-in,
// the "login expired" message and the screen scale of the user agent. Each has a built-in value and
// can be set at start-up (the app host points them at the sandbox). Thread-safe.
class KVNetworkSettings {
public:
    static constexpr long kEnvironmentCount = 4;
    static constexpr long kProductionEnvironment = 3;

    // The environment in use; 0 until the app shell sets it.
    static long environment();
    static void setEnvironment(long number);

    // The hosts of an environment; numbers outside 0-3 stand for test environments and use those of 0.
    static KVServerAddresses addressesOfEnvironment(long number);
    static void setAddressesOfEnvironment(long number, KVServerAddresses addresses);
    // The hosts of the environment in use.
    static KVServerAddresses addresses();
    static std::string backEndBaseURL();
    static std::string payPassportBaseURL();
    static std::string passportBaseURL();
    static std::string staticBaseURL();
    // Change one host of the environment in use.
    static void setBackEndBaseURL(std::string url);
    static void setPayPassportBaseURL(std::string url);
    static void setPassportBaseURL(std::string url);
    static void setStaticBaseURL(std::string url);

    // The addresses of the password login and the automatic login (filled by the login subsystem). A
    // session time-out answered to one of them fails at once: the request that would renew the session
    // cannot wait for its own renewal. An address matches when the request's address, without its
    // query, equals it.
    static std::vector<std::string> loginAddresses();
    static void setLoginAddresses(std::vector<std::string> addresses);
    static bool isLoginAddress(const std::string& url);

    // The message a request gets when its session could not be renewed (code 5015).
    static std::string loginExpiredMessage();
    static void setLoginExpiredMessage(std::string message);

    // The main screen's scale, written into the user agent (the host sets it from its screen).
    static double screenScale();
    static void setScreenScale(double scale);

    // Back to the built-in values (environment 0 included).
    static void reset();
};
