#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class TableView;
class TableViewCell;
} // namespace platform::ui
class KVElementDTO;
class KVHomeModuleDTO;

// What the home and life tabs share in drawing a floor's row: the cell of a module kind (the floor
// header, the plain single-text row, a floor cell, or an empty row for an unknown kind) and the styled
// text of a single-text row. Main thread.
class KVFloorRowFactory {
public:
    static constexpr const char* kSingleTextCellIdentifier = "KVSingleTextTableViewCellIdentifier";
    static constexpr long kSingleTextLineTag = 1000;
    using ElementAction = std::function<void(const std::shared_ptr<KVElementDTO>& element)>;

    // The row of the module. `lastRowOfFloor` runs a single-text row's hairline from the left edge;
    // `titleColour` colours its title. A floor cell is filled only when the module has the elements its
    // kind needs, and its taps hand the element to `action`.
    static std::shared_ptr<platform::ui::TableViewCell> cellForModule(platform::ui::TableView& tableView,
        const std::shared_ptr<KVHomeModuleDTO>& module, bool lastRowOfFloor, platform::gfx::Color titleColour,
        ElementAction action);

    // "Empty" is absent, a null marker or "". Title and subtitle: the title (an icon code in its first
    // six characters drawn with the icon font at 14), a blank and the subtitle (#353D44, 14). A title
    // alone: the same at 15. A subtitle alone: #353D44 at 14. Neither: none. A title holding "\u" that
    // is too short for a code is drawn as plain text.
    static std::optional<platform::gfx::AttributedString> createAttributedTextByTitle(
        const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
        platform::gfx::Color titleColour);
};
