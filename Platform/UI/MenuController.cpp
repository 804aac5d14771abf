#include "Platform/UI/MenuController.h"

#include "Platform/UI/Responder.h"

namespace platform::ui {

MenuController& MenuController::shared()
{
    static MenuController controller;
    return controller;
}

const std::vector<std::string>& MenuController::standardActions()
{
    static const std::vector<std::string> actions { EditActionCut, EditActionCopy, EditActionPaste,
        EditActionSelect, EditActionSelectAll, EditActionDelete };
    return actions;
}

bool MenuController::showMenuForResponder(Responder& responder, const gfx::Rect& targetRect)
{
    std::vector<std::string> allowed;
    for (const auto& action : standardActions()) {
        if (responder.canPerformAction(action))
            allowed.push_back(action);
    }
    // Asked again while asking: the responder may have hidden the menu itself.
    if (allowed.empty()) {
        visible_ = false;
        actions_.clear();
        return false;
    }
    actions_ = std::move(allowed);
    target_ = targetRect;
    visible_ = true;
    return true;
}

void MenuController::setMenuVisible(bool visible, bool animated)
{
    (void)animated;
    if (!visible) {
        ++hideRequests_;
        actions_.clear();
        visible_ = false;
        return;
    }
    visible_ = !actions_.empty();
}

void MenuController::reset()
{
    visible_ = false;
    actions_.clear();
    target_ = {};
    hideRequests_ = 0;
}

} // namespace platform::ui
