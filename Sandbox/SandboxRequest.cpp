/*
 * Looks up single values in a parsed request, giving the empty text for a cookie that is absent.
 */
#include "Sandbox/SandboxRequest.h"

namespace sandbox {

std::string SandboxRequest::field(std::string_view name) const
{
    // Presence decides, not content: with "?a=" in the query and a=1 in the form, the result is
    // empty.
    if (queryFields.contains(name))
        return queryFields[name].string();
    return formFields[name].string();
}

std::string SandboxRequest::cookie(std::string_view name) const
{
    std::string header = headers.valueOr("Cookie");
    std::size_t start = 0;
    while (start < header.size()) {
        auto end = header.find(';', start);
        if (end == std::string::npos)
            end = header.size();
        std::string pair = header.substr(start, end - start);
        while (!pair.empty() && pair.front() == ' ')
            pair.erase(0, 1);
        auto equals = pair.find('=');
        if (equals != std::string::npos && pair.compare(0, equals, name) == 0 && equals == name.size())
            return pair.substr(equals + 1);
        // For "a=1; b=2" the first pair ends at 3, so the next starts at 4 with a space, trimmed
        // above.
        start = end + 1;
    }
    return {};
}

} // namespace sandbox
