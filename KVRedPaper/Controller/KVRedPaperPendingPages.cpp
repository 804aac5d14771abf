/*
 * Registers seven page classes of the red-packet module by name, each with a factory that makes a
 * fresh page. KVRedPaperLaunchViewController::load() calls it while the program starts, so it must
 * not depend on anything set up in main().
 */
#include "KVRedPaper/Controller/KVRedPaperPendingPages.h"

#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"

void KVRedPaperPendingPages::registerAll()
{
    // The name is a plain string that the compiler cannot check against the type beside it. When a
    // class is renamed or added, both have to be changed together, or a lookup by the new name
    // finds nothing.
    KVPageRegistration::registerType<KVRedPaperDetailViewController>("KVRedPaperDetailViewController",
        "CommonViewController", [] { return KVRedPaperDetailViewController::create(); });
    KVPageRegistration::registerType<KVAssignmentHallViewController>("KVAssignmentHallViewController",
        "CommonViewController", [] { return KVAssignmentHallViewController::create(); });
    KVPageRegistration::registerType<KVMyRedPaperViewController>("KVMyRedPaperViewController",
        "CommonViewController", [] { return KVMyRedPaperViewController::create(); });
    KVPageRegistration::registerType<KVRedPaperIntroduceViewController>("KVRedPaperIntroduceViewController",
        "CommonViewController", [] { return KVRedPaperIntroduceViewController::create(); });
    KVPageRegistration::registerType<KVRedPaperIntroduceDetailViewController>(
        "KVRedPaperIntroduceDetailViewController", "CommonViewController",
        [] { return KVRedPaperIntroduceDetailViewController::create(); });
    KVPageRegistration::registerType<KVRedPaperProtocolViewViewController>(
        "KVRedPaperProtocolViewViewController", "CommonViewController",
        [] { return KVRedPaperProtocolViewViewController::create(); });
    KVPageRegistration::registerType<KVRedPaperSetViewController>("KVRedPaperSetViewController",
        "CommonViewController", [] { return KVRedPaperSetViewController::create(); });
}
