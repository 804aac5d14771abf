/*
 * Builds, fills and lays out the five kinds of two- and three-area floor cells. Each class works
 * in three stages: awakeFromNib stores sizes and creates views under string names, fill writes the
 * module's elements into those views, and layoutCell places them from the cell's size and the
 * stored sizes. The names are the link between the stages and the compiler does not check them, so
 * a name changed in one stage must change in the others. Many are joined from "left" or "right",
 * "Area" and a suffix, so a search for the full name can miss a use.
 */
#include "Src/HomePage/View/KVFloorCells.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/HomePage/Model/KVElementDTO.h"

namespace {

using platform::gfx::Color;
using platform::gfx::Rect;
using platform::gfx::Size;

const Color kFloorDarkText = Color::fromHex(0x353D44);
const Color kFloorGreyText = Color::fromHex(0x909090);
const Color kFloorOrange = Color::fromHex(0xF57E26);

} // namespace

// KVFloor1TableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVFloor1TableViewCell::make()
{
    // The constructor is protected, so std::make_shared could not reach it. The cell comes back
    // without its views: they exist only once awakeFromNib has run, and a call from the base
    // constructor would not reach this override.
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVFloor1TableViewCell());
}

void KVFloor1TableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("hightOfRightLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    // One factor scales both sides of a picture, so its proportions hold: at a factor of 1 the
    // left picture is 110 by 90 and the right ones are 58 by 58.
    const double f = scaleFactor(screenClass());
    setConstant("heightOfLeftAreaImage", 90 * f);
    setConstant("widthOfLeftAreaImage", 110 * f);
    for (const char* name : { "heightOfRightTopAreaImage", "widthOfRightTopAreaImage",
             "heigtOfRightBottomAreaImage", "widthOfRightBottomAreaImage" })
        setConstant(name, 58 * f);
    // The last argument is the index of the element a tap reports. It must agree with fill, which
    // shows element 0 on the left and elements 1 and 2 in the stacked right areas.
    addAreaButton("leftAreaBtn", 1001, 0);
    addAreaButton("rightTopAreaBtn", 1002, 1);
    addAreaButton("rightBottomAreaBtn", 1003, 2);
    // The picture under the texts, so a long pill stays readable.
    addPicture("leftAreaImageView");
    addLabel("leftAreaTitleLabel", 16, kFloorDarkText, true);
    addLabel("leftAreaTipLabel", 11, Color::whiteColor())->setBackgroundColor(kFloorOrange);
    addLabel("rightTopAreaTitleLabel", 15, kFloorDarkText);
    addLabel("rightTopAreaTipLabel", 12, kFloorGreyText);
    addPicture("rightTopAreaImageView");
    addLabel("rightBottomAreaTitleLabel", 15, kFloorDarkText);
    addLabel("rightBottomAreaTipLabel", 12, kFloorGreyText);
    addPicture("rightBottomAreaImageView");
    // The marks come after the pictures and the hairlines after the marks, because a view added
    // later lies on top.
    addPicture("leftAreaMarkImagView");
    addPicture("rightTopAreaMarkImagView");
    addPicture("rightBottomAreaMarkImagView");
    addHairline("middleLine");
    addHairline("rightLine");
    addHairline("bottomLine");
}

void KVFloor1TableViewCell::fill()
{
    // The pointer may be null when the module has no such element, so the title is read behind a
    // check; the other helpers take the pointer itself.
    const KVElementDTO* e0 = element(0);
    fillText(*outletAs<platform::ui::Label>("leftAreaTitleLabel"), e0 ? e0->title : std::nullopt);
    // The name passed here is the one layoutCell reads for the pill's width.
    fillPill(*outletAs<platform::ui::Label>("leftAreaTipLabel"), e0, "widthOfLeftTipLabel");
    fillCorner(*outletAs<EGOImageView>("leftAreaMarkImagView"), e0);
    fillPicture(*outletAs<EGOImageView>("leftAreaImageView"), e0);
    fillRightStackedAreas(1, 2);
}

// Places the left half here and leaves the right half to layoutRightStackedAreas. The title (16 to
// 38) and the pill (44 to 60) hang from the top, while the picture keeps 10 points from the bottom
// and from the middle of the cell. At a width of 320 a 110-point picture starts at 160 - 110 - 10
// = 40, so in a row lower than 160 a pill wider than 26 points runs over a 90-point-high picture.
void KVFloor1TableViewCell::layoutCell(Size size)
{
    const double half = size.width / 2;
    const Rect left { { 0, 0 }, { half, size.height } };
    outlet("leftAreaBtn")->setFrame(left);
    outlet("leftAreaTitleLabel")->setFrame({ { 14, 16 }, { half - 28, 22 } });
    outlet("leftAreaTipLabel")->setFrame({ { 14, 44 }, { constant("widthOfLeftTipLabel"), 16 } });
    const double lw = constant("widthOfLeftAreaImage");
    const double lh = constant("heightOfLeftAreaImage");
    outlet("leftAreaImageView")->setFrame({ { half - lw - 10, size.height - lh - 10 }, { lw, lh } });
    outlet("leftAreaMarkImagView")->setFrame(cornerMarkFrame(left));
    layoutRightStackedAreas(size);
    layoutMiddleLine(size);
    layoutBottomLine(size);
}

// KVFloor2TableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVFloor2TableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVFloor2TableViewCell());
}

void KVFloor2TableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    // Small screens keep the built-in size.
    const auto screen = screenClass();
    // One value serves as width and height on both sides, so the pictures are square.
    const double side = screen == ScreenClass::Large ? 76.6 : (screen == ScreenClass::Medium ? 70 : 60);
    for (const char* name : { "heightOfLeftAreaImage", "widthOfLeftAreaImage", "heightOfRightAreaImage",
             "widthOfRightAreaImage" })
        setConstant(name, side);
    addAreaButton("leftAreaBtn", 1001, 0);
    addAreaButton("rightAreaBtn", 1002, 1);
    for (const char* side : { "left", "right" }) {
        // The std::string is needed because two character pointers cannot be added. layoutCell
        // joins the same parts again to find these views.
        const std::string p = std::string(side) + "Area";
        addLabel(p + "Tip1Label", 15, kFloorDarkText);
        addLabel(p + "Tip2Label", 12, kFloorGreyText);
        addLabel(p + "Tip3Label", 12, kFloorOrange);
        addPicture(p + "ImageView");
        addPicture(p + "MarkImagView");
    }
    addHairline("middleLine");
    addHairline("bottomLine");
}

void KVFloor2TableViewCell::fill()
{
    // Floor 4 fills itself through the same helper, so a change there shows in both kinds.
    fillThreeLineSideAreas();
}

void KVFloor2TableViewCell::layoutCell(Size size)
{
    const double half = size.width / 2;
    // Both pairs must have one type for the braced list to compile, hence 0.0 and not 0 beside the
    // double half. The x is the area's left edge, and each frame below starts from it.
    for (const auto& [side, x] :
        { std::pair { std::string("left"), 0.0 }, std::pair { std::string("right"), half } }) {
        const std::string p = side + "Area";
        const Rect area { { x, 0 }, { half, size.height } };
        // The constants' names capitalise the side while the outlets' names do not, so p cannot be
        // used for them.
        const double w = constant("widthOf" + std::string(side == "left" ? "Left" : "Right") + "AreaImage");
        const double h = constant("heightOf" + std::string(side == "left" ? "Left" : "Right") + "AreaImage");
        // The 30 points are the 12-point margins at both ends and 6 between text and picture. At a
        // width of 320 with a 60-point picture, the text runs from 12 to 82 and the picture from
        // 88 to 148.
        const double textWidth = half - w - 30;
        outlet(side + "AreaBtn")->setFrame(area);
        outlet(p + "Tip1Label")->setFrame({ { x + 12, 18 }, { textWidth, 20 } });
        outlet(p + "Tip2Label")->setFrame({ { x + 12, 42 }, { textWidth, 16 } });
        outlet(p + "Tip3Label")->setFrame({ { x + 12, 62 }, { textWidth, 16 } });
        outlet(p + "ImageView")->setFrame({ { x + half - w - 12, (size.height - h) / 2 }, { w, h } });
        outlet(p + "MarkImagView")->setFrame(cornerMarkFrame(area));
    }
    layoutMiddleLine(size);
    layoutBottomLine(size);
}

// KVFloor3TableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVFloor3TableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVFloor3TableViewCell());
}

void KVFloor3TableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    // Medium screens share the smaller size here, unlike in floor 2. Both measures grow by 1.104
    // on a large screen (110 to 121.44, 90 to 99.36), so the picture keeps its proportions.
    const bool large = screenClass() == ScreenClass::Large;
    setConstant("widthOfLeftAreaImage", large ? 121.44 : 110);
    setConstant("widthOfRightAreaImage", large ? 121.44 : 110);
    // This spelling is the key that layoutCell looks up; correcting it in one place alone would
    // break the match.
    setConstant("heightOfLeftAreaImge", large ? 99.36 : 90);
    setConstant("heightOfRightAreaImage", large ? 99.36 : 90);
    addAreaButton("leftAreaBtn", 1001, 0);
    addAreaButton("rightAreaBtn", 1002, 1);
    for (const char* side : { "left", "right" }) {
        const std::string p = std::string(side) + "Area";
        addLabel(p + "Tip1Label", 15, kFloorDarkText)->setTextAlignment(platform::gfx::TextAlignment::Center);
        addLabel(p + "Tip2Label", 11, Color::whiteColor())->setBackgroundColor(Color::fromHex(0x3399FF));
        addPicture(p + "ImageView");
        addPicture(p + "MarkImagView");
    }
    addHairline("middleLine");
    addHairline("bottomLine");
}

void KVFloor3TableViewCell::fill()
{
    // The index picks the element and also the name of the pill's width, so side and index must
    // stay paired as in awakeFromNib.
    for (const auto& [side, index] : { std::pair { "left", 0 }, std::pair { "right", 1 } }) {
        const KVElementDTO* e = element(static_cast<std::size_t>(index));
        const std::string p = std::string(side) + "Area";
        fillText(*outletAs<platform::ui::Label>(p + "Tip1Label"), e ? e->title : std::nullopt);
        // Each side has a width of its own, since the two pills hold different texts and are
        // centred separately.
        fillPill(*outletAs<platform::ui::Label>(p + "Tip2Label"), e,
            index == 0 ? "widthOfLeftTip2" : "widthOfRightTip2");
        fillPicture(*outletAs<EGOImageView>(p + "ImageView"), e);
        fillCorner(*outletAs<EGOImageView>(p + "MarkImagView"), e);
    }
}

void KVFloor3TableViewCell::layoutCell(Size size)
{
    const double half = size.width / 2;
    for (const auto& [side, x] :
        { std::pair { std::string("left"), 0.0 }, std::pair { std::string("right"), half } }) {
        const std::string p = side + "Area";
        const bool left = side == "left";
        const Rect area { { x, 0 }, { half, size.height } };
        const double w = constant(left ? "widthOfLeftAreaImage" : "widthOfRightAreaImage");
        const double h = constant(left ? "heightOfLeftAreaImge" : "heightOfRightAreaImage");
        const double pill = constant(left ? "widthOfLeftTip2" : "widthOfRightTip2");
        outlet(side + "AreaBtn")->setFrame(area);
        outlet(p + "Tip1Label")->setFrame({ { x + 8, 14 }, { half - 16, 20 } });
        // In a half of 160 points a 60-point pill starts 50 points in and so leaves 50 on the
        // other side.
        outlet(p + "Tip2Label")->setFrame({ { x + (half - pill) / 2, 40 }, { pill, 16 } });
        // The picture is placed from the bottom and the texts from the top, where the pill ends at
        // 56. With a 90-point-high picture the row needs 56 + 90 + 8 = 154 points for the two not
        // to overlap.
        outlet(p + "ImageView")->setFrame({ { x + (half - w) / 2, size.height - h - 8 }, { w, h } });
        outlet(p + "MarkImagView")->setFrame(cornerMarkFrame(area));
    }
    layoutMiddleLine(size);
    layoutBottomLine(size);
}

// KVFloor4TableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVFloor4TableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVFloor4TableViewCell());
}

void KVFloor4TableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    // The 82 points are the texts' share of the row: layoutCell starts them 4 points below this
    // height and ends the last one 79 below it, which leaves 3 at the bottom. Another text line
    // means changing both places. The code given here is the one the constructor passes to the
    // base class.
    const double screenHeight = heightOfCell("l1r1topimage_d") - 82;
    setConstant("heightOfLeftAreaImageView", screenHeight);
    setConstant("heightOfRightAreaImageView", screenHeight);
    // The tag decides the element: 1001 goes with element 0 and 1002 with element 1. The
    // background picture is added first so that the side's other views lie over it.
    for (const auto& [side, tag] : { std::pair { "left", 1001L }, std::pair { "right", 1002L } }) {
        const std::string p = std::string(side) + "Area";
        addAreaPicture(p + "BGImageView", tag, tag == 1001 ? 0 : 1)
            ->setImage(platform::gfx::Image::imageNamed("home_floor4_background"));
        addPicture(p + "ImageView");
        addLabel(p + "Tip1Label", 12, kFloorGreyText);
        addLabel(p + "Tip2Label", 15, kFloorOrange, true);
        auto pill = addLabel(p + "Tip3Label", 11, kFloorOrange);
        pill->layer().setBorderWidth(0.5);
        pill->layer().setBorderColor(kFloorOrange);
        pill->layer().setCornerRadius(5);
        pill->setTextAlignment(platform::gfx::TextAlignment::Center);
        // This text ("limited-time offer") and that of Tip5Label ("view details") do not depend on
        // the element, so they are set once here.
        addLabel(p + "Tip4Label", 11, kFloorGreyText)->setText("限时优惠");
        auto more = addLabel(p + "Tip5Label", 11, kFloorGreyText);
        more->setText("查看详情");
        more->setTextAlignment(platform::gfx::TextAlignment::Right);
        addPicture(p + "MarkImagView");
    }
    addHairline("middleLine");
    addHairline("bottomLine");
}

// Hides or shows six views of one side together. The background picture and the corner mark are
// not in the list, so they stay as they are. No frame changes, so the views come back in their old
// places. The outlets must exist, so this may run only after awakeFromNib.
void KVFloor4TableViewCell::showOnlyImage(const char* side, bool only)
{
    const std::string p = std::string(side) + "Area";
    for (const char* name : { "Tip1Label", "Tip2Label", "Tip3Label", "Tip4Label", "Tip5Label", "ImageView" })
        outlet(p + name)->setHidden(only);
}

void KVFloor4TableViewCell::setIsShowOnlyImagOfLeftArea(bool only)
{
    // The stored flag only answers the getter; the views themselves change at once through
    // showOnlyImage.
    onlyImageLeft_ = only;
    showOnlyImage("left", only);
}

void KVFloor4TableViewCell::setIsShowOnlyImagOfRightArea(bool only)
{
    onlyImageRight_ = only;
    showOnlyImage("right", only);
}

void KVFloor4TableViewCell::fill()
{
    fillThreeLineSideAreas();
}

void KVFloor4TableViewCell::layoutCell(Size size)
{
    const double half = size.width / 2;
    for (const auto& [side, x] :
        { std::pair { std::string("left"), 0.0 }, std::pair { std::string("right"), half } }) {
        const std::string p = side + "Area";
        const Rect area { { x, 0 }, { half, size.height } };
        const double h
            = constant(side == "left" ? "heightOfLeftAreaImageView" : "heightOfRightAreaImageView");
        outlet(p + "BGImageView")->setFrame(area);
        // The picture starts 8 points down and still ends at h, hence the height h - 8.
        outlet(p + "ImageView")->setFrame({ { x + 10, 8 }, { half - 20, h - 8 } });
        // In a row of 182 points h is 100, and the lines take 104 to 120, 122 to 142, 146 to 162
        // and 165 to 179.
        const double top = h + 4;
        outlet(p + "Tip1Label")->setFrame({ { x + 10, top }, { half - 20, 16 } });
        outlet(p + "Tip2Label")->setFrame({ { x + 10, top + 18 }, { half - 20, 20 } });
        auto pill = outletAs<platform::ui::Label>(p + "Tip3Label");
        // The width is measured at layout time, so a new text needs a new layout pass. A 40-point
        // text gives a 50-point pill. Without the check for an empty text the padding alone would
        // draw a bordered stub 10 points wide.
        const double pillWidth = pill->text().empty() ? 0 : pill->sizeThatFits({ 0, 0 }).width + 10;
        pill->setFrame({ { x + 10, top + 42 }, { pillWidth, 16 } });
        outlet(p + "Tip4Label")->setFrame({ { x + 10, top + 61 }, { (half - 20) / 2, 14 } });
        // Tip4Label and Tip5Label share one line and meet in the middle of the area: in a half of
        // 160 points they take 10 to 80 and 80 to 150.
        outlet(p + "Tip5Label")->setFrame({ { x + half / 2, top + 61 }, { half / 2 - 10, 14 } });
        outlet(p + "MarkImagView")->setFrame(cornerMarkFrame(area));
    }
    layoutMiddleLine(size);
    layoutBottomLine(size);
}

// KVFloor5TableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVFloor5TableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVFloor5TableViewCell());
}

void KVFloor5TableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    // The picture itself carries the tag and the element's index, so this kind has no area
    // buttons.
    addAreaPicture("leftAreaImageView", 1001, 0);
    addAreaPicture("rightAreaImageView", 1002, 1);
    addPicture("leftAreaMarkImagView");
    addPicture("rightAreaMarkImagView");
    addHairline("middleLine");
    addHairline("bottomLine");
}

void KVFloor5TableViewCell::fill()
{
    for (const auto& [side, index] : { std::pair { "left", 0 }, std::pair { "right", 1 } }) {
        const KVElementDTO* e = element(static_cast<std::size_t>(index));
        const std::string p = std::string(side) + "Area";
        // Both helpers are called even when the element is null, so they also get to deal with
        // what a reused cell showed before.
        fillPicture(*outletAs<EGOImageView>(p + "ImageView"), e);
        fillCorner(*outletAs<EGOImageView>(p + "MarkImagView"), e);
    }
}

void KVFloor5TableViewCell::layoutCell(Size size)
{
    const double half = size.width / 2;
    // The margins and the gap between the pictures are all 10 points: at a width of 320 the left
    // picture runs from 10 to 155 and the right one from 165 to 310.
    const Rect left { { 10, 10 }, { half - 15, size.height - 20 } };
    const Rect right { { half + 5, 10 }, { half - 15, size.height - 20 } };
    outlet("leftAreaImageView")->setFrame(left);
    outlet("rightAreaImageView")->setFrame(right);
    // The marks follow the inset pictures here, not the full halves as in the other kinds.
    outlet("leftAreaMarkImagView")->setFrame(cornerMarkFrame(left));
    outlet("rightAreaMarkImagView")->setFrame(cornerMarkFrame(right));
    layoutMiddleLine(size);
    layoutBottomLine(size);
}
