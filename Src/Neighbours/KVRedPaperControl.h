#pragma once

#include "KVCommonLibs/KVCommon/Protocols/KVRedPaperProtocol.h"

// The red-packet module's control object, until the module is built: bound to KVRedPaperProtocol in
// the default injector at start-up; records the environment it is given.
class KVRedPaperControl final : public KVRedPaperProtocol {
public:
    void setRedPaperRemoteAPIEnv(long environment) override;
    long redPaperRemoteAPIEnv() const { return environment_; }

private:
    long environment_ = -1;
};
