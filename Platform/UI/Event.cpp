/*
 * Picks out the touches of an event that belong to one view, in the order the event holds them.
 */
#include "Platform/UI/Event.h"

#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"

namespace platform::ui {

TouchSet Event::touchesForView(const View* view) const
{
    TouchSet result;
    for (auto& touch : touches_) {
        if (touch->view().get() == view)
            result.push_back(touch);
    }
    return result;
}

} // namespace platform::ui
