#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"

KVRedPaperShareVersionDTO& KVRedPaperShareVersionDTO::sharedInstance()
{
    static auto* instance = new KVRedPaperShareVersionDTO;
    return *instance;
}
