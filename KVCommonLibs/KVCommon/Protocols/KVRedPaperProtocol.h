#pragma once

// The seam through which the launch reaches the red-packet module: the module binds its control
// object to it in the default injector when it loads.
class KVRedPaperProtocol {
public:
    virtual ~KVRedPaperProtocol() = default;
    // The module's server environment, once at launch; 3 is production.
    virtual void setRedPaperRemoteAPIEnv(long environment) = 0;
};
