#pragma once

#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

namespace sandbox {

class SandboxServer;

// The static host's bank icons, the pictures the card pages load by a bank's short name:
//   GET /qavClientApp/image/SDKClientBankIcon/<size>px/<ABBR>.png   the bank's mark in its colour
//   GET /qavClientApp/image/SDKClientBankIcon/white<size>px/<ABBR>.png   the mark in white
// Every size is answered with the 80-pixel picture (the page scales it). The pictures are files made
// by scripts/make-bank-icons.py beside this source; a bank without one, a name beyond letters, digits,
// '_' and '-', or another folder answers 404, so the page keeps its own default picture.
class BankIconRole {
public:
    static constexpr const char* kPrefix = "/qavClientApp/image/SDKClientBankIcon/";

    static SandboxReply iconReply(const SandboxRequest& request);
    static void install(SandboxServer& server);
};

} // namespace sandbox
