#pragma once

#include <string>

// The seam through which the request encryption and the payment component reach the signed-in
// session: the container binds the session singleton to it at start-up.
class KVUserInfoProtocol {
public:
    virtual ~KVUserInfoProtocol() = default;
    // The session random key, 16 characters; the empty text when none is held. Kept in memory only.
    virtual std::string getRandomString() = 0;
    virtual void setRandomString(const std::string& randomString) = 0;
};
