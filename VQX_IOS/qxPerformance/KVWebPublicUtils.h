#pragma once

#include <string>

// The two small operations the web-view capture uses: the time text and the device identifier.
class KVWebPublicUtils {
public:
    // Now as "yyyyMMddHHmmssSSS" (Gregorian calendar, ASCII digits, local time).
    static std::string getTime();
    // The device identifier of the keychain item "VQXUUID" / "zur.irevudedu", made and stored when
    // missing or empty; one identifier that could not be stored is kept for the process and stored
    // again later.
    static std::string UUID();
};
