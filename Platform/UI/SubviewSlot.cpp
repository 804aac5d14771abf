/*
 * Removes the old view before overwriting the slot, which holds the pointer needed for that; an
 * empty new view just leaves the slot empty.
 */
#include "Platform/UI/SubviewSlot.h"

#include "Platform/UI/View.h"

namespace platform::ui {

void replaceSlotSubview(
    View& parent, std::shared_ptr<View>& slot, std::shared_ptr<View> view, SlotPlacement placement)
{
    if (slot)
        slot->removeFromSuperview();
    slot = std::move(view);
    if (!slot)
        return;
    if (placement == SlotPlacement::Front)
        parent.addSubview(slot);
    else
        parent.insertSubview(slot, 0);
}

} // namespace platform::ui
