#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class KVElementDTO;
class KVHomeModuleDTO;

// A floor row of the home and life tabs. The cell class of a module kind decides its height on each
// screen class and which element each of its tap areas reports; a tap hands (area, element) to the
// stored block. Filling a cell with a module it cannot fill (too few elements) clears the stored block
// and the areas, so nothing of an earlier module shows or answers. Main thread.
class KVHomeFloorBaseTableViewCell : public platform::ui::TableViewCell {
public:
    using TapFloorAreaAction = std::function<void(long area, const std::shared_ptr<KVElementDTO>& element)>;

    // One tap area: the number reported and the element position it shows.
    struct TapArea {
        long area;
        std::size_t element;
    };
    struct Family {
        std::string cellClassName;
        double large, medium, small; // row height by screen class; negative: the screen-height rule
        std::vector<TapArea> areas;
    };
    // The family of a module kind; none for a kind without a floor cell.
    static const Family* familyForCode(const std::string& modelFullCode);
    // The row height of a module kind on a screen of the width and height (points); 40 for
    // "singletextdetail", 0 for an unknown kind.
    static double heightOfCell(const std::string& modelFullCode, double screenWidth, double screenHeight);

    static std::shared_ptr<KVHomeFloorBaseTableViewCell> create(const std::string& modelFullCode);

    void updateCellWithDTO(const std::shared_ptr<KVHomeModuleDTO>& dto, TapFloorAreaAction action);
    const std::shared_ptr<KVHomeModuleDTO>& dto() const { return dto_; }
    bool hasActionBlock() const { return static_cast<bool>(actionBlock_); }
    // The tap area's button (for tests and the driver), by its position in the family's areas.
    std::shared_ptr<platform::ui::Button> areaButton(std::size_t index) const;

protected:
    explicit KVHomeFloorBaseTableViewCell(const std::string& modelFullCode);
    void layoutSubviews() override;

private:
    void areaTapped(std::size_t index);

    std::string modelFullCode_;
    std::shared_ptr<KVHomeModuleDTO> dto_;
    TapFloorAreaAction actionBlock_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
};

// The floor's title row ("toptitledetail"): the title and, unless the element has no link, "more"
// with its arrow. It keeps neither the module nor a block: the page opens the element on selection.
class KVFloorHeaderTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVFloorHeaderTableViewCell> create();
    void updateCellWithDTO(const std::shared_ptr<KVHomeModuleDTO>& dto);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& moreLabel() const { return moreLabel_; }

protected:
    KVFloorHeaderTableViewCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> moreLabel_;
};
