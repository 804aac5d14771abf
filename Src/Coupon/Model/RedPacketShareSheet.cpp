/*
 * Gives a new share sheet its content and origin before showing it, then returns it to the caller,
 * all in one call.
 */
#include "Src/Coupon/Model/RedPacketShareSheet.h"

#include "Src/Coupon/View/SignalCodeShareView.h"

namespace RedPacketShareSheet {

std::shared_ptr<platform::ui::View> show(platform::Value content, std::string origin)
{
    auto sheet = SignalCodeShareView::initWithOwnerWithEvent({}, "");
    sheet->setShareContentDict(std::move(content));
    sheet->setComeShare(std::move(origin));
    sheet->showShareWayChooseView();
    return sheet;
}

} // namespace RedPacketShareSheet
