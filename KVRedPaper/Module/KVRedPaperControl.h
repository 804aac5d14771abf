#pragma once

#include "KVCommonLibs/KVCommon/Protocols/KVRedPaperProtocol.h"

#include <string>

// The red-packet module's face to the shell, bound to KVRedPaperProtocol: the injector hands out a new
// one on every request. It holds nothing itself; every instance acts on the one process-wide server
// environment, which starts as production.
class KVRedPaperControl final : public KVRedPaperProtocol {
public:
    // 0 to 3 choose the environment whose base the module's requests use; other numbers change nothing.
    void setRedPaperRemoteAPIEnv(long environment) override;

    // The environment in use (3 until one is chosen).
    static long currentEnvironment();
    // Back to production (a test's set-up).
    static void resetEnvironment();
};

// The base to which every operation path of the module is appended: the chosen environment's.
std::string redPaperServerBaseURL();
