#pragma once

#include <memory>

struct KVSavedRequest;

// The seam through which the HTTP clients and the payment component reach the login control.
class KVLoginProtocol {
public:
    virtual ~KVLoginProtocol() = default;
    // Signs in again silently after a session time-out and replays the saved request on success.
    virtual void loginForSessionTimeout(const std::shared_ptr<KVSavedRequest>& savedRequest) = 0;
};
