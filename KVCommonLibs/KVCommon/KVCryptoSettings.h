#pragma once

#include "Platform/Foundation/Data.h"

#include <string>

// The fixed values the request encryption and the text cipher share with the server: the salt of the
// password-based encryption and the initialisation vector of the DES text cipher. They are settings,
// defined here once with their built-in values, so a host can point them elsewhere at start-up
// instead of copies being compiled into each caller. Thread-safe.
class KVCryptoSettings {
public:
    // "qd731648" until set.
    static std::string pbeSalt();
    static void setPBESalt(std::string salt);

    // The 8 bytes of the DES text cipher's vector, the same for both directions.
    static platform::Data desInitializationVector();
    static void setDESInitializationVector(platform::Data vector);

    // Back to the built-in values (tests).
    static void reset();
};
