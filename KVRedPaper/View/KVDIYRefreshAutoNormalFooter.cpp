/*
 * Runs the base footer's preparation first, then sets its own titles, font and colour over
 * whatever that left in place.
 */
#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Label.h"

void KVDIYRefreshAutoNormalFooter::prepare()
{
    KVRefreshAutoStateFooter::prepare();
    setTitle("点击或上拉加载更多", Idle);
    setTitle("正在加载...", Refreshing);
    setTitle("没有更多了...", NoMoreData);
    stateLabel()->setFont(platform::gfx::Font::systemFontOfSize(13));
    stateLabel()->setTextColor(redPaperColor("999999"));
}
