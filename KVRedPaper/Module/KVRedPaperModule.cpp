#include "KVRedPaper/Module/KVRedPaperModule.h"

#include "KVRedPaper/Module/KVRedPaperControl.h"
#include "Platform/Injection/InjectionModule.h"

void KVRedPaperModule::configure(platform::Injector& binder)
{
    binder.bindClass<KVRedPaperProtocol, KVRedPaperControl>();
}

INJECTION_MODULE(KVRedPaperModule)
{
    KVRedPaperModule::configure(binder);
}
