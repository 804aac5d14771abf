#pragma once

#include <string>

// The pages that coupons and reward cards open come from server data: they open only as http or
// https addresses on the hosts the app is configured with (the back end and the static-page host).
class CouponLinkPolicy {
public:
    static bool isAllowed(const std::string& address);
};
