#pragma once

#include <string_view>

namespace platform::net {

// Whether a request's agent text is the one the app registered for its web views (the "UserAgent"
// default): the web engine sends it, with a blank before the app's token where the registered text
// has "; " (the engine takes no semicolon between product tokens). Code that tells a web view's
// request by its agent asks this beside the phone's agent pattern, which the engine's agent lacks.
bool isRegisteredWebViewAgent(std::string_view agent);

} // namespace platform::net
