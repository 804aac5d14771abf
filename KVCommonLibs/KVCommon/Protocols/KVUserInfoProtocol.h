#pragma once

#include <string>

// The seam through which the request encryption, the payment component and the red-packet module reach
// the signed-in session: the container binds the session singleton to it at start-up. The texts are
// never absent: empty when nobody is signed in or the value is missing or null-like. The getters other
// than getRandomString() have bodies (signed out) so that a stand-in only writes what it uses.
class KVUserInfoProtocol {
public:
    virtual ~KVUserInfoProtocol() = default;
    virtual bool getIsLogined() { return false; }
    virtual std::string getLoginId() { return {}; }
    virtual std::string getUserName() { return {}; }
    virtual std::string getQavAccoutNO() { return {}; }
    // The session random key, 16 characters; the empty text when none is held. Kept in memory only.
    virtual std::string getRandomString() = 0;
    virtual void setRandomString(const std::string& randomString) = 0;
};
