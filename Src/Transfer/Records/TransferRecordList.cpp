#include "Src/Transfer/Records/TransferRecordList.h"

#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

using namespace platform;

namespace TransferRecordList {

RefreshControls attachRefreshControls(const std::shared_ptr<ui::TableView>& table,
    std::function<void()> refresh, std::function<void()> loadMore)
{
    RefreshControls controls;
    controls.header = KVRefreshHeader::headerWithRefreshingBlock<KVCommonfreshHeader>(std::move(refresh));
    const auto headerColor = gfx::Color::colorWithRed(87 / 255.0, 108 / 255.0, 137 / 255.0);
    controls.header->stateLabel()->setFont(gfx::Font::systemFontOfSize(12));
    controls.header->stateLabel()->setTextColor(headerColor);
    controls.header->lastUpdatedTimeLabel()->setFont(gfx::Font::systemFontOfSize(12));
    controls.header->lastUpdatedTimeLabel()->setTextColor(headerColor);
    controls.header->attachToScrollView(table);
    controls.footer
        = KVRefreshAutoStateFooter::footerWithRefreshingBlock<KVRefreshAutoStateFooter>(std::move(loadMore));
    controls.footer->setTitle(std::string("加载更多"), KVRefreshAutoStateFooter::Refreshing);
    controls.footer->stateLabel()->setFont(gfx::Font::systemFontOfSize(14));
    controls.footer->stateLabel()->setTextColor(gfx::Color::fromHex(0xCCCCCC));
    controls.footer->stateLabel()->setHidden(true);
    controls.footer->attachToScrollView(table);
    return controls;
}

void endPage(KVRefreshAutoStateFooter& footer, ui::TableView& table, bool morePages,
    const std::function<std::shared_ptr<ui::View>()>& lastPageFooter)
{
    if (morePages) {
        footer.resetNoMoreData();
        table.setTableFooterView(nullptr);
    } else {
        footer.endRefreshingWithNoMoreData();
        table.setTableFooterView(lastPageFooter());
    }
    footer.stateLabel()->setHidden(true);
}

} // namespace TransferRecordList
