#pragma once

#include <string>

// The process-wide addresses and public key the component reads, chosen by VAZUdoVAD::setSDKRemoteAPIEnv
// from VAZUdoVADSettings. Until an environment is chosen they are the production values of the settings
// (the 2.0 base being its own production host). Main thread.

std::string WQSDKServiceBaseURL();
std::string WQSDKServiceWebBaseURL();
std::string WQStaticPageBaseURL();
std::string WQTrustLoginURL();
std::string WQWalletWapBaseURL();
std::string WQRSAPublicKey();

class WQEnvironment {
public:
    // 0-3 replace all six values at once (both bases the environment's SDK-service base); any other
    // number changes nothing. Answers whether the values changed.
    static bool select(long env);
    // The environment chosen, or -1 while none is.
    static long selected();
    // Back to "none chosen" (tests).
    static void reset();

    static long userType();
    static void setUserType(long type);
};
