#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui
class EGOImageView;
class KVElementDTO;
class KVHomeModuleDTO;

// A floor row of the home and life tabs (the family's base). The cell class of a module kind decides
// its height on each screen class and which element each of its tap areas reports; a tap hands (area,
// element) to the stored block. Every class is built in code with the outlets, tags and constraint
// constants of its kind, reachable by name (outlet(), constant()). Filling a cell with a module it
// cannot fill (too few elements) clears the stored block and empties what its map fills, so nothing
// of an earlier module shows or answers. Main thread.
class KVHomeFloorBaseTableViewCell : public platform::ui::TableViewCell {
public:
    using TapFloorAreaAction = std::function<void(long area, const std::shared_ptr<KVElementDTO>& element)>;

    // Sizes follow the main screen's current mode in pixels: 1242 x 2208 large, 750 x 1334 medium,
    // anything else (or no mode) small.
    enum class ScreenClass { Large, Medium, Small };
    static ScreenClass screenClassForMode(platform::gfx::Size pixels);
    static ScreenClass screenClass();
    // 1.104, 1.0 and 0.85.
    static double scaleFactor(ScreenClass screenClass);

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
    // The row height of a module kind on the screen class, with the screen's height in points for the
    // one kind that follows it; 40 for "toptitledetail" and "singletextdetail", 0 for an unknown kind.
    static double heightOfCell(
        const std::string& modelFullCode, ScreenClass screenClass, double screenHeight);
    // The same for the main screen.
    static double heightOfCell(const std::string& modelFullCode);

    // A new cell of the module kind's class (none for a kind without a floor cell), registered under the
    // class name followed by "Identifier".
    static std::shared_ptr<KVHomeFloorBaseTableViewCell> create(const std::string& modelFullCode);
    static std::string reuseIdentifierForCode(const std::string& modelFullCode);

    void updateCellWithDTO(const std::shared_ptr<KVHomeModuleDTO>& dto, TapFloorAreaAction action);
    const std::shared_ptr<KVHomeModuleDTO>& dto() const { return dto_; }
    bool hasActionBlock() const { return static_cast<bool>(actionBlock_); }
    const std::string& modelFullCode() const { return modelFullCode_; }
    const std::string& cellClassName() const;

    // The views and constraint constants of the class by their names ("leftAreaTitleLabel",
    // "widthOfLeftAreaImage"); none / 0 for a name the class does not have.
    std::shared_ptr<platform::ui::View> outlet(const std::string& name) const;
    template <class T> std::shared_ptr<T> outletAs(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(outlet(name));
    }
    double constant(const std::string& name) const;
    bool hasConstant(const std::string& name) const { return constants_.count(name) > 0; }
    // The tap target of the family's area at that position (a button or a tapped picture).
    std::shared_ptr<platform::ui::View> areaTarget(std::size_t index) const;
    std::shared_ptr<platform::ui::Button> areaButton(std::size_t index) const;

    // The colour of an element's "#RRGGBB" text less its first character; none when absent or empty.
    static std::optional<platform::gfx::Color> elementColour(const KVElementDTO* element);

protected:
    explicit KVHomeFloorBaseTableViewCell(const std::string& modelFullCode);
    // Builds the views once (the class's interface).
    virtual void awakeFromNib() { }
    // Fills every view the class's map names from the elements; with no module (an unfilled row)
    // empties them.
    virtual void fill() { }
    void layoutSubviews() override;
    // Places the views in the content view's size.
    virtual void layoutCell(platform::gfx::Size size) { (void)size; }

    // The element at the position while a module is filled; none otherwise.
    const KVElementDTO* element(std::size_t index) const;

    // Builders of the class's views, each registered under its name.
    std::shared_ptr<platform::ui::Label> addLabel(
        const std::string& name, double fontSize, platform::gfx::Color colour, bool bold = false);
    std::shared_ptr<EGOImageView> addPicture(const std::string& name);
    std::shared_ptr<platform::ui::View> addHairline(const std::string& name);
    // A button tap target (touch-up-inside) for the family's area at the position.
    std::shared_ptr<platform::ui::Button> addAreaButton(
        const std::string& name, long tag, std::size_t areaIndex);
    // A picture tap target: user interaction on and a tap recognizer of its own.
    std::shared_ptr<EGOImageView> addAreaPicture(const std::string& name, long tag, std::size_t areaIndex);
    void setConstant(const std::string& name, double value) { constants_[name] = value; }

    // Filling rules shared by the family.
    static void fillText(platform::ui::Label& label, const std::optional<std::string>& text);
    static void fillPicture(EGOImageView& view, const KVElementDTO* element);
    static void fillCorner(EGOImageView& view, const KVElementDTO* element);
    // The subtitle as a pill: fitted + 12 wide (kept in the named constant), radius 8, clipped, the
    // element's colour as background when it has one.
    void fillPill(platform::ui::Label& label, const KVElementDTO* element, const std::string& widthConstant);
    // The two stacked right areas ("rightTopArea", "rightBottomArea"): title and subtitle, mark and
    // picture from the elements at the positions.
    void fillRightStackedAreas(std::size_t topElement, std::size_t bottomElement);
    // The left and right areas of three text lines ("leftAreaTip1Label" ... title, subtitle, third
    // title), a picture and a mark, from elements 0 and 1.
    void fillThreeLineSideAreas();
    // A text area of two elements on one side ("left", "right"): the title and pill of the first
    // ("<side>AreaTitleLabel", "<side>AreaTipLabel", its width in "<side>TipLabelWidthConstraint"), then
    // the title and subtitle of the next (`thirdLabel`, "<side>FourLabel") with its mark.
    void fillTwoElementTextArea(
        const std::string& side, const std::string& thirdLabel, std::size_t firstElement);

    // Placing rules shared by the family.
    // The corner mark at the top right of an area, 34 x 17.
    static platform::gfx::Rect cornerMarkFrame(const platform::gfx::Rect& area);
    // "middleLine" down the middle, as wide as "widthOfMiddleLine".
    void layoutMiddleLine(platform::gfx::Size size);
    // "bottomLine" along the bottom, as high as the named constant.
    void layoutBottomLine(platform::gfx::Size size, const std::string& heightConstant = "heightOfBottomLine");
    // The two stacked right areas over the right half (button, title, tip, a square picture as wide as
    // "widthOfRightTopAreaImage" / "widthOfRightBottomAreaImage", mark) with "rightLine" between them.
    void layoutRightStackedAreas(platform::gfx::Size size);
    // That text area (with its button "<side>AreaBtn") over the half starting at x; the third line sits
    // "topOfThirdLabel" below the pill.
    void layoutTwoElementTextArea(
        const std::string& side, const std::string& thirdLabel, double x, platform::gfx::Size size);

private:
    void areaTapped(std::size_t index);

    std::string modelFullCode_;
    std::shared_ptr<KVHomeModuleDTO> dto_;
    TapFloorAreaAction actionBlock_;
    std::map<std::string, std::shared_ptr<platform::ui::View>> outlets_;
    std::map<std::string, double> constants_;
    std::map<std::size_t, std::shared_ptr<platform::ui::View>> areaTargets_;
};

// The floor's title row ("toptitledetail"): the title (icon codes drawn with the icon font, the
// subtitle after a blank) and, unless the element has no link, "more" with its arrow, between two
// hairlines. It keeps neither the module nor a block: the page opens the element on selection.
class KVFloorHeaderTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVFloorHeaderTableViewCellIdentifier";
    static std::shared_ptr<KVFloorHeaderTableViewCell> create();
    void updateCellWithDTO(const std::shared_ptr<KVHomeModuleDTO>& dto);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& moreLabel() const { return moreLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& moreImageView() const { return moreImageView_; }

protected:
    KVFloorHeaderTableViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> moreLabel_;
    std::shared_ptr<platform::ui::ImageView> moreImageView_;
    std::shared_ptr<platform::ui::View> topLineImageView_;
    std::shared_ptr<platform::ui::View> bottomLineImageView_;
};
