/*
 * Fixes the pulled header's height and alpha behaviour after base preparation.
 */
#include "KVRedPaper/View/KVRedPaperDetailRefreshHead.h"

void KVRedPaperDetailRefreshHead::prepare()
{
    KVRefreshHeader::prepare();
    setHeight(50);
    setAutomaticallyChangeAlpha(false);
}
