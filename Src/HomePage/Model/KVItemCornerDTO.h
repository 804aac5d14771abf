#pragma once

#include <string>

// One remembered corner mark: the item code and the upper-case MD5 digest of the corner picture's
// address that the user has seen.
class KVItemCornerDTO {
public:
    std::string appFunctionCode;
    std::string cornerImageUrlMD5;

    // 32 upper-case hexadecimal digits of the address's UTF-8 bytes.
    static std::string digestOfAddress(const std::string& address);
};
