#pragma once

// A page of a real-name flow that holds typed secrets (pay password, CVV2, expiry): they are cleared
// when the flow ends.
class RealNameSecretHolder {
public:
    virtual ~RealNameSecretHolder() = default;
    virtual void clearSecrets() = 0;
};
