#pragma once

#include <memory>

namespace platform::ui {
class View;
}
class BBAlertView;

// What an alert tells the object that asked for it; every operation is optional.
class BBAlertViewDelegate {
public:
    virtual ~BBAlertViewDelegate() = default;
    // On a button tap, before the button's block.
    virtual void alertViewWillDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex)
    {
        (void)alertView, (void)buttonIndex;
    }
    // After a dismissed alert has faded out (never for a caller-made box).
    virtual void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex)
    {
        (void)alertView, (void)buttonIndex;
    }
    // When the interface turns, before the alert turns; landscape is YES for either landscape side.
    virtual void didRotationToInterfaceOrientation(
        bool landscape, const std::shared_ptr<platform::ui::View>& view, BBAlertView& alertView)
    {
        (void)landscape, (void)view, (void)alertView;
    }
};
