#pragma once

#include <string_view>

// Four yes/no validators with the rules of their InsureValidate namesakes. Stateless; any thread.
class VauleStringBoolUnit {
public:
    static bool validateUnsignInterger(std::string_view text);
    static bool validateNumber(std::string_view text);
    static bool validateCard(std::string_view text);
    static bool validateTourLine(std::string_view text);
};
