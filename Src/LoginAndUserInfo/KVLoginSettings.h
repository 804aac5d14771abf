#pragma once

#include <functional>
#include <string>

// The outside addresses and keys of the login subsystem, each defined once here with a built-in value
// and settable at start-up (the app host points them at the sandbox). Thread-safe.
//
// The back end's base is the host setting of the common network settings (scheme, host, port). Paths
// come in two forms, relative ("loginc/loginByUserAlias.do") and absolute ("/ridozaze/register/..."):
// backEndURL() resolves both against the one base and never doubles "/ridozaze/", also when the base
// itself was given with it. Operations that once went over plain HTTP use the HTTPS base unless a plain
// base was set on purpose.
class KVLoginSettings {
public:
    // "<base>/ridozaze/<path>" for either path form.
    static std::string backEndURL(const std::string& path);
    // The same with the plain-HTTP base when one is set, else the HTTPS one.
    static std::string plainBackEndURL(const std::string& path);
    static std::string plainBackEndBaseURL();
    static void setPlainBackEndBaseURL(std::string url);
    // "<passport host>/ids<path>", never doubling "/ids".
    static std::string passportURL(const std::string& path);

    // The Base64 SubjectPublicKeyInfo (392 characters) of the login key, and the key file it is kept in.
    static std::string loginPublicKey();
    static void setLoginPublicKey(std::string base64Key);
    // A back end that makes its login key at the first sign-in hands over where to ask for it: set, it
    // is asked at each use instead of the key set above (empty unsets it).
    static void setLoginPublicKeySource(std::function<std::string()> source);
    static constexpr const char* kLoginKeyFileName = "sec_qav_passport.pub";

    // The wallet's web site, named in the frozen-account alert.
    static std::string walletWebSiteAddress();
    static void setWalletWebSiteAddress(std::string address);

    static void reset();

    static constexpr const char* kBackEndPathPrefix = "/ridozaze/";
    static constexpr const char* kPassportPathPrefix = "/ids";
};
