#pragma once

#include <string>

// The red-packet server bases of the four environments (0, 1 and 2 test, 3 production): HTTPS
// addresses that end in "/ridozaze/". Each has a built-in value and can be set at start-up (the app host
// points production at the sandbox's red-packet host), and the message a request gets when it cannot
// be protected (nobody signed in, or no session key), the tip of a copy without a link and that of a picture
// the album did not take. Thread-safe.
class KVRedPaperSettings {
public:
    static constexpr long kProductionEnvironment = 3;

    // The base of an environment; numbers outside 0-3 have none (empty).
    static std::string baseURLOfEnvironment(long environment);
    static void setBaseURLOfEnvironment(long environment, std::string baseURL);

    static std::string notSignedInMessage();
    static void setNotSignedInMessage(std::string message);

    // The tip of a copy when the task has no link to copy.
    static std::string noShareLinkMessage();
    static void setNoShareLinkMessage(std::string message);

    // The tip of a secret-code picture that could not be saved to the album.
    static std::string albumSaveFailedMessage();
    static void setAlbumSaveFailedMessage(std::string message);

    // Back to the built-in values.
    static void reset();
};
