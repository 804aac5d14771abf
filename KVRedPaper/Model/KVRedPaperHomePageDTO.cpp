/*
 * Creates the shared lookup result on first use, without ever deleting it.
 */
#include "KVRedPaper/Model/KVRedPaperHomePageDTO.h"

KVRedPaperHomePageDTO& KVRedPaperHomePageDTO::sharedInstance()
{
    static auto* instance = new KVRedPaperHomePageDTO;
    return *instance;
}
