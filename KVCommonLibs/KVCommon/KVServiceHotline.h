#pragma once

#include <string>

// The wallet's customer-service hotline: one number for every page that names or dials it (the login
// page's hotline line, the refund advice of transfers and repayments, the unfreeze appeal's tips, the
// chat's no-agent message, the service centre). A page's own hotline setting, when set, overrides it
// for that page; unset, the page shows this one, so the user meets one number throughout. Thread-safe.
class KVServiceHotline {
public:
    static constexpr const char* kDefaultNumber = "400-820-6565";
    static std::string number();
    static void setNumber(std::string number);
    // `own` when it is not empty, else number().
    static std::string orShared(const std::string& own);
    // Back to kDefaultNumber (tests).
    static void reset();
};
