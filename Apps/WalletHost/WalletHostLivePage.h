#pragma once

#include <string>

// The live page's HTML, with its style and script inline (the server serves nothing else but the
// screen's PNG, its text and the event stream).
const std::string& walletHostLivePageHTML();
