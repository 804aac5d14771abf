#pragma once

#include <memory>

namespace platform::ui {

class View;

// Where a view put into a slot goes among its parent's subviews.
enum class SlotPlacement {
    Front, // above the parent's other subviews
    Back, // below them, as a background
};

// The one way a view swaps the subview it keeps in a slot of its own (a background, a table's header,
// a field's side view): the old view leaves its superview, the new one (possibly none) takes the slot
// and is placed. What the parent does next (layout, geometry) stays with it. Internal to Platform/UI.
void replaceSlotSubview(
    View& parent, std::shared_ptr<View>& slot, std::shared_ptr<View> view, SlotPlacement placement);

} // namespace platform::ui
