#include "Src/Neighbours/KVRedPaperControl.h"

#include "Platform/Injection/InjectionModule.h"
#include "Src/Neighbours/NeighbourCallLog.h"

#include <string>

void KVRedPaperControl::setRedPaperRemoteAPIEnv(long environment)
{
    environment_ = environment;
    NeighbourCallLog::shared().record("KVRedPaper setRedPaperRemoteAPIEnv " + std::to_string(environment));
}

// Binds itself when the module loads.
void bindRedPaperControl(platform::Injector& binder)
{
    binder.bind<KVRedPaperProtocol>(std::make_shared<KVRedPaperControl>());
}
