#include "KVRedPaper/Controller/KVRedPaperPendingPages.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

void KVRedPaperPendingPages::registerAll()
{
    KVPageClassRegistry::registerType<KVRedPaperDetailViewController>("KVRedPaperDetailViewController",
        "CommonViewController", [] { return KVRedPaperDetailViewController::create(); });
    KVPageClassRegistry::registerType<KVAssignmentHallViewController>("KVAssignmentHallViewController",
        "CommonViewController", [] { return KVAssignmentHallViewController::create(); });
    KVPageClassRegistry::registerType<KVMyRedPaperViewController>("KVMyRedPaperViewController",
        "CommonViewController", [] { return KVMyRedPaperViewController::create(); });
    KVPageClassRegistry::registerType<KVRedPaperIntroduceViewController>("KVRedPaperIntroduceViewController",
        "CommonViewController", [] { return KVRedPaperIntroduceViewController::create(); });
    KVPageClassRegistry::registerType<KVRedPaperIntroduceDetailViewController>(
        "KVRedPaperIntroduceDetailViewController", "CommonViewController",
        [] { return KVRedPaperIntroduceDetailViewController::create(); });
    KVPageClassRegistry::registerType<KVRedPaperProtocolViewViewController>(
        "KVRedPaperProtocolViewViewController", "CommonViewController",
        [] { return KVRedPaperProtocolViewViewController::create(); });
    KVPageClassRegistry::registerType<KVRedPaperSetViewController>("KVRedPaperSetViewController",
        "CommonViewController", [] { return KVRedPaperSetViewController::create(); });
}
