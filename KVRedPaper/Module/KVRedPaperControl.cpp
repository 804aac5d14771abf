#include "KVRedPaper/Module/KVRedPaperControl.h"

#include "KVRedPaper/Module/KVRedPaperSettings.h"

#include <atomic>

namespace {

// Written at launch on the main thread, before any page of the module exists; read by every request.
std::atomic<long> kvRedPaperEnvironment { KVRedPaperSettings::kProductionEnvironment };

} // namespace

void KVRedPaperControl::setRedPaperRemoteAPIEnv(long environment)
{
    if (environment < 0 || environment > 3)
        return;
    kvRedPaperEnvironment = environment;
}

long KVRedPaperControl::currentEnvironment()
{
    return kvRedPaperEnvironment;
}

void KVRedPaperControl::resetEnvironment()
{
    kvRedPaperEnvironment = KVRedPaperSettings::kProductionEnvironment;
}

std::string redPaperServerBaseURL()
{
    return KVRedPaperSettings::baseURLOfEnvironment(kvRedPaperEnvironment);
}
