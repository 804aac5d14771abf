#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class Responder;

// The standard edit actions a responder may be asked about before the edit menu shows.
constexpr const char* EditActionCut = "cut:";
constexpr const char* EditActionCopy = "copy:";
constexpr const char* EditActionPaste = "paste:";
constexpr const char* EditActionSelect = "select:";
constexpr const char* EditActionSelectAll = "selectAll:";
constexpr const char* EditActionDelete = "delete:";

// The shared edit menu (copy, cut, paste, select ...) over a text input. Before it shows, the
// responder it is for is asked canPerformAction for every standard action; it shows only the actions
// answered yes, and does not show at all when none is. Anyone may hide it. Main thread only.
class MenuController {
public:
    static MenuController& shared();

    // Asks the responder about each standard action, then shows the menu at the rectangle (screen
    // coordinates) with the allowed ones; answers whether it is on show.
    bool showMenuForResponder(Responder& responder, const gfx::Rect& targetRect = {});
    bool isMenuVisible() const { return visible_; }
    void setMenuVisible(bool visible, bool animated = false);
    // The actions of the menu on show (empty while hidden).
    const std::vector<std::string>& visibleActions() const { return actions_; }
    gfx::Rect menuFrame() const { return visible_ ? target_ : gfx::Rect {}; }
    // How often the menu was asked to hide (by setMenuVisible(false)), so tests can see a hiding.
    long hideRequestCount() const { return hideRequests_; }

    static const std::vector<std::string>& standardActions();
    // Hidden, nothing counted (a test's set-up).
    void reset();

private:
    MenuController() = default;

    bool visible_ = false;
    std::vector<std::string> actions_;
    gfx::Rect target_;
    long hideRequests_ = 0;
};

} // namespace platform::ui
