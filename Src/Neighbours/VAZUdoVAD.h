#pragma once

// The payment component's entry, until the component is built: the launch sets its server environment.
class VAZUdoVAD {
public:
    // 3 is production.
    static void setSDKRemoteAPIEnv(long environment);
    static long sdkRemoteAPIEnv();
};
