#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIView+WQAccessibility.h"

#include "Platform/UI/Switch.h"
#include "Platform/UI/View.h"

void wq_setAccessibilityId(platform::ui::View& view, const std::string& identifier)
{
    if (identifier.empty())
        return;
    view.setAccessibilityElement(true);
    view.setAccessibilityIdentifier(identifier);
}

void wq_loadDefaultStyle(platform::ui::Switch& control)
{
    control.setOnTintColor(platform::gfx::Color(0.294, 0.839, 0.388, 1));
}
