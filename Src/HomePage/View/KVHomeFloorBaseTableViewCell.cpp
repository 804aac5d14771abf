/*
 * Maps a module kind's code to a cell class, a row height and a list of tap areas, and supplies
 * the building, filling, placing and tapping steps that floor cells share. A cell is made by
 * looking its code up in one table, building its views under string names, then filling it with no
 * module. Each later update stores or drops the module and the block, refills the views and asks
 * for a new layout, which reads back constants that filling may have changed. A tap goes from an
 * area position through the same table to an element of the stored module and on to the block. The
 * title row at the end stands apart from this table and keeps no module.
 */
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVFoundationsdk.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVIconFontModel.h"
#include "Src/HomePage/View/KVFloorCells.h"
#include "Src/HomePage/View/KVImageTextFloorCells.h"

#include <cmath>

namespace {

// The screen-height rule of the two-top-pictures row: H x 130 / 667 + 82.
constexpr double kFloorHeightByScreenHeight = -1;

// The key is the module kind's code. Each entry holds the class name, the heights for large,
// medium and small, and the tap areas as pairs of reported number and element position. The
// position of a pair in its list is the area index given to the tap targets, so reordering pairs
// changes what a tap reports.
const std::map<std::string, KVHomeFloorBaseTableViewCell::Family>& floorFamilies()
{
    // Most rows scale from the medium height: 160 x 1.104 = 176.64 and 160 x 0.85 = 136. Some do
    // not, such as "l1r1toptext_d", which stays at 160 on small screens, so the heights are
    // written out and not computed from scaleFactor().
    static const std::map<std::string, KVHomeFloorBaseTableViewCell::Family> families {
        { "left1right2_d", { "KVFloor1TableViewCell", 176.64, 160, 136, { { 1, 0 }, { 2, 1 }, { 3, 2 } } } },
        { "l1r1ltextrimg_d", { "KVFloor2TableViewCell", 95, 95, 95, { { 1, 0 }, { 2, 1 } } } },
        { "l1r1toptext_d", { "KVFloor3TableViewCell", 176.64, 160, 160, { { 1, 0 }, { 2, 1 } } } },
        { "l1r1topimage_d",
            { "KVFloor4TableViewCell", kFloorHeightByScreenHeight, kFloorHeightByScreenHeight,
                kFloorHeightByScreenHeight, { { 1, 0 }, { 2, 1 } } } },
        { "l1r1allimage_d", { "KVFloor5TableViewCell", 158, 158, 158, { { 1, 0 }, { 2, 1 } } } },
        { "singleimage_m", { "KVSingleIImageTableViewCell", 77.28, 70, 59.5, { { 0, 0 } } } },
        { "l1r1limgrimg_d", { "KVTwoImageTableViewCell", 88.32, 80, 68, { { 1, 0 }, { 2, 1 } } } },
        { "threeimage_d",
            { "KVThreeImageFloorTableViewCell", 143.52, 130, 110.5, { { 1, 0 }, { 2, 1 }, { 3, 2 } } } },
        { "l1r1ltextrtext_d", { "KVLTextRTextTableViewCell", 176.64, 160, 136, { { 1, 0 }, { 2, 2 } } } },
        { "l1r2ltextrimg_d",
            { "KVLTextRTwoImageTableViewCell", 176.64, 160, 136, { { 1, 0 }, { 2, 2 }, { 3, 3 } } } },
    };
    // The map is a function static that is not changed after it is built, so the pointers
    // familyForCode() hands out stay valid while the program runs.
    return families;
}

// Gives the address to load for an element's main picture or, with `corner`, its corner mark. No
// result means the view is to stay empty.
std::optional<std::string> floorImageURL(const KVElementDTO* element, bool corner)
{
    auto picture = dynamic_cast<const KVImageElementDTO*>(element);
    // The cast gives null both for a null element and for one that is not a picture element, so
    // callers may pass whatever element() returned.
    if (!picture)
        return std::nullopt;
    // rfind with start position 0 can match only at the beginning, so the test below is a prefix
    // test. It is case-sensitive.
    const auto& url = corner ? picture->cornerImageUrl : picture->imageUrl;
    // Only real addresses load; other texts leave the view empty.
    if (!url || (url->rfind("https://", 0) != 0 && url->rfind("http://", 0) != 0))
        return std::nullopt;
    return url;
}

} // namespace

// Both sides must match exactly, in portrait order: 2208 x 1242 counts as Small, not Large.
KVHomeFloorBaseTableViewCell::ScreenClass KVHomeFloorBaseTableViewCell::screenClassForMode(
    platform::gfx::Size pixels)
{
    if (pixels.width == 1242 && pixels.height == 2208)
        return ScreenClass::Large;
    if (pixels.width == 750 && pixels.height == 1334)
        return ScreenClass::Medium;
    return ScreenClass::Small;
}

// The mode is read anew on each call; nothing is cached.
KVHomeFloorBaseTableViewCell::ScreenClass KVHomeFloorBaseTableViewCell::screenClass()
{
    return screenClassForMode(platform::ui::Screen::mainScreen().currentModeSize());
}

// The factors are relative to the medium screen: a length of 100 becomes 110.4, 100 or 85.
double KVHomeFloorBaseTableViewCell::scaleFactor(ScreenClass screenClass)
{
    switch (screenClass) {
    case ScreenClass::Large:
        return 1.104;
    case ScreenClass::Medium:
        return 1.0;
    // Small leaves the switch for the return after it, so the function still gives a value should
    // the argument be none of the three.
    case ScreenClass::Small:
        break;
    }
    return 0.85;
}

const KVHomeFloorBaseTableViewCell::Family* KVHomeFloorBaseTableViewCell::familyForCode(
    const std::string& modelFullCode)
{
    const auto& families = floorFamilies();
    // The match is on the whole code, so a kind differing by one character or by case has no
    // family.
    auto found = families.find(modelFullCode);
    return found == families.end() ? nullptr : &found->second;
}

double KVHomeFloorBaseTableViewCell::heightOfCell(
    const std::string& modelFullCode, ScreenClass screenClass, double screenHeight)
{
    // These two kinds have no entry in the family table, so they must be answered before the
    // lookup, which would otherwise make their height 0.
    if (modelFullCode == "toptitledetail" || modelFullCode == "singletextdetail")
        return 40;
    const Family* family = familyForCode(modelFullCode);
    if (!family)
        return 0;
    const double height = screenClass == ScreenClass::Large
        ? family->large
        : (screenClass == ScreenClass::Medium ? family->medium : family->small);
    // The marker is a constant copied unchanged into the table, so comparing doubles for equality
    // is exact here. A screen 667 points high gives 667 x 130 / 667 + 82 = 212, and one 736 high
    // gives about 225.4.
    if (height == kFloorHeightByScreenHeight)
        return screenHeight * 130 / 667 + 82;
    return height;
}

// The class is chosen from the mode's size in pixels, but the height passed on is the bounds
// height in points; the two must not be swapped.
double KVHomeFloorBaseTableViewCell::heightOfCell(const std::string& modelFullCode)
{
    return heightOfCell(
        modelFullCode, screenClass(), platform::ui::Screen::mainScreen().bounds().size.height);
}

// Two kinds sharing a class name would share an identifier and hence a reuse pool. An unknown kind
// gives an empty identifier.
std::string KVHomeFloorBaseTableViewCell::reuseIdentifierForCode(const std::string& modelFullCode)
{
    const Family* family = familyForCode(modelFullCode);
    return family ? family->cellClassName + "Identifier" : std::string();
}

// The kind fixes the class for the cell's whole life: later updates change the module but not
// modelFullCode_.
std::shared_ptr<KVHomeFloorBaseTableViewCell> KVHomeFloorBaseTableViewCell::create(
    const std::string& modelFullCode)
{
    const Family* family = familyForCode(modelFullCode);
    if (!family)
        return nullptr;
    using Maker = std::shared_ptr<KVHomeFloorBaseTableViewCell> (*)();
    // The keys must equal the class names in the family table. A new family needs an entry in
    // both, since a name without a maker gives no cell although its row still has a height.
    static const std::map<std::string, Maker> makers {
        { "KVFloor1TableViewCell", [] { return KVFloor1TableViewCell::make(); } },
        { "KVFloor2TableViewCell", [] { return KVFloor2TableViewCell::make(); } },
        { "KVFloor3TableViewCell", [] { return KVFloor3TableViewCell::make(); } },
        { "KVFloor4TableViewCell", [] { return KVFloor4TableViewCell::make(); } },
        { "KVFloor5TableViewCell", [] { return KVFloor5TableViewCell::make(); } },
        { "KVSingleIImageTableViewCell", [] { return KVSingleIImageTableViewCell::make(); } },
        { "KVTwoImageTableViewCell", [] { return KVTwoImageTableViewCell::make(); } },
        { "KVThreeImageFloorTableViewCell", [] { return KVThreeImageFloorTableViewCell::make(); } },
        { "KVLTextRTextTableViewCell", [] { return KVLTextRTextTableViewCell::make(); } },
        { "KVLTextRTwoImageTableViewCell", [] { return KVLTextRTwoImageTableViewCell::make(); } },
    };
    auto maker = makers.find(family->cellClassName);
    if (maker == makers.end())
        return nullptr;
    // The order matters from here on. The cell must already be owned by a shared_ptr before
    // awakeFromNib(), because the tap target builders call shared_from_this(), and the views must
    // exist before fill() looks them up by name.
    auto cell = maker->second();
    cell->install();
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(platform::gfx::Color::whiteColor());
    cell->awakeFromNib();
    // No module is stored yet, so this first fill puts the views in their empty state.
    cell->fill();
    return cell;
}

// The identifier is worked out from the parameter, since the base class is constructed before
// modelFullCode_ is set. Views are not built here: shared_from_this() has no owner yet, and
// virtual calls would not reach the derived class.
KVHomeFloorBaseTableViewCell::KVHomeFloorBaseTableViewCell(const std::string& modelFullCode)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifierForCode(modelFullCode))
    , modelFullCode_(modelFullCode)
{
}

const std::string& KVHomeFloorBaseTableViewCell::cellClassName() const
{
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    const Family* family = familyForCode(modelFullCode_);
    return family ? family->cellClassName : none;
}

// Stores the module only if it can fill this kind of cell, then refills and lays out again. An
// unfit module is treated like none at all. For example, with a minimum of 3, a module of two
// elements clears both dto_ and the block.
void KVHomeFloorBaseTableViewCell::updateCellWithDTO(
    const std::shared_ptr<KVHomeModuleDTO>& dto, TapFloorAreaAction action)
{
    // A minimum of 0 counts as unfillable, so a kind whose minimum is not set stays empty whatever
    // module it is given.
    const std::size_t needed = KVHomeModuleDTO::cellKindForCode(modelFullCode_).minimumElements;
    const bool filled
        = familyForCode(modelFullCode_) && dto && needed > 0 && dto->elementInfoArr.size() >= needed;
    // An unfilled row must not answer or show what an earlier module left.
    dto_ = filled ? dto : nullptr;
    // There are three outcomes: an unfilled row drops its block, a filled row given a block takes
    // it, and a filled row given an empty one keeps the block it already had.
    if (!filled)
        actionBlock_ = nullptr;
    else if (action)
        actionBlock_ = std::move(action);
    fill();
    // Filling can change constants, such as a pill's width, that only layout turns into frames.
    setNeedsLayout();
}

// The pointer is borrowed from the stored module, so it must not be kept beyond the next update.
// Callers must handle null, which stands for no module or a position past the end.
const KVElementDTO* KVHomeFloorBaseTableViewCell::element(std::size_t index) const
{
    if (!dto_ || index >= dto_->elementInfoArr.size())
        return nullptr;
    return dto_->elementInfoArr[index].get();
}

std::shared_ptr<platform::ui::View> KVHomeFloorBaseTableViewCell::outlet(const std::string& name) const
{
    auto found = outlets_.find(name);
    return found == outlets_.end() ? nullptr : found->second;
}

// A missing name reads as 0, the same as a constant set to 0; hasConstant() tells them apart.
double KVHomeFloorBaseTableViewCell::constant(const std::string& name) const
{
    auto found = constants_.find(name);
    return found == constants_.end() ? 0 : found->second;
}

std::shared_ptr<platform::ui::View> KVHomeFloorBaseTableViewCell::areaTarget(std::size_t index) const
{
    auto found = areaTargets_.find(index);
    return found == areaTargets_.end() ? nullptr : found->second;
}

// For an area whose target is a picture the cast fails and the result is null; areaTarget()
// returns either sort.
std::shared_ptr<platform::ui::Button> KVHomeFloorBaseTableViewCell::areaButton(std::size_t index) const
{
    return std::dynamic_pointer_cast<platform::ui::Button>(areaTarget(index));
}

// "#E8E8E8" is passed on as "E8E8E8". No result means that the caller keeps its own colour, which
// differs from the clear colour given for a single character such as "#".
std::optional<platform::gfx::Color> KVHomeFloorBaseTableViewCell::elementColour(const KVElementDTO* element)
{
    if (!element || !element->textColorStr || element->textColorStr->empty())
        return std::nullopt;
    const std::string& text = *element->textColorStr;
    if (text.size() < 2)
        return platform::gfx::Color::clearColor();
    return UIColorKVFoundationsdk::colorWithHexString(text.substr(1));
}

// The label is both added to the content view and registered under its name. Reusing a name
// replaces the registered view but leaves the earlier one in the content view.
std::shared_ptr<platform::ui::Label> KVHomeFloorBaseTableViewCell::addLabel(
    const std::string& name, double fontSize, platform::gfx::Color colour, bool bold)
{
    auto label = platform::ui::Label::create();
    label->setFont(bold ? platform::gfx::Font::boldSystemFontOfSize(fontSize)
                        : platform::gfx::Font::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    // Labels lie over the tap areas, so they take no touches themselves.
    label->setUserInteractionEnabled(false);
    contentView()->addSubview(label);
    outlets_[name] = label;
    return label;
}

std::shared_ptr<EGOImageView> KVHomeFloorBaseTableViewCell::addPicture(const std::string& name)
{
    auto picture = EGOImageView::create();
    picture->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    // Aspect fill may draw beyond the view's edges, so the overflow has to be cut off.
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(false);
    contentView()->addSubview(picture);
    outlets_[name] = picture;
    return picture;
}

std::shared_ptr<platform::ui::View> KVHomeFloorBaseTableViewCell::addHairline(const std::string& name)
{
    auto line = platform::ui::View::create();
    line->setBackgroundColor(platform::gfx::Color::fromHex(0xE8E8E8));
    line->setUserInteractionEnabled(false);
    contentView()->addSubview(line);
    outlets_[name] = line;
    return line;
}

// `areaIndex` is a position in the family's area list, not the number reported: in "threeimage_d",
// index 1 reports area 2 with element 1. The tag plays no part in the tap's route.
std::shared_ptr<platform::ui::Button> KVHomeFloorBaseTableViewCell::addAreaButton(
    const std::string& name, long tag, std::size_t areaIndex)
{
    auto button = platform::ui::Button::create();
    button->setTag(tag);
    // The cell owns the button and the button owns this closure, so a strong pointer here would
    // form a cycle and keep the cell alive for good.
    std::weak_ptr<KVHomeFloorBaseTableViewCell> weak
        = std::static_pointer_cast<KVHomeFloorBaseTableViewCell>(shared_from_this());
    button->addAction(
        [weak, areaIndex](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->areaTapped(areaIndex);
        },
        platform::ui::ControlEventTouchUpInside);
    contentView()->addSubview(button);
    outlets_[name] = button;
    areaTargets_[areaIndex] = button;
    return button;
}

std::shared_ptr<EGOImageView> KVHomeFloorBaseTableViewCell::addAreaPicture(
    const std::string& name, long tag, std::size_t areaIndex)
{
    auto picture = addPicture(name);
    picture->setTag(tag);
    // addPicture() turns interaction off, so it has to be turned on again after that call for the
    // recognizer to get touches.
    picture->setUserInteractionEnabled(true);
    std::weak_ptr<KVHomeFloorBaseTableViewCell> weak
        = std::static_pointer_cast<KVHomeFloorBaseTableViewCell>(shared_from_this());
    picture->addGestureRecognizer(platform::ui::TapGestureRecognizer::create(
        [weak, areaIndex](platform::ui::GestureRecognizer& recognizer) {
            auto self = weak.lock();
            // Other recognizer states are ignored, so an area reports only when the tap is
            // complete.
            if (self && recognizer.state() == platform::ui::GestureRecognizerState::Ended)
                self->areaTapped(areaIndex);
        }));
    areaTargets_[areaIndex] = picture;
    return picture;
}

// Absent text is written as an empty string rather than skipped, so a reused label loses its
// earlier text.
void KVHomeFloorBaseTableViewCell::fillText(
    platform::ui::Label& label, const std::optional<std::string>& text)
{
    label.setText(text.value_or(""));
}

void KVHomeFloorBaseTableViewCell::fillPicture(EGOImageView& view, const KVElementDTO* element)
{
    // A new address (or none) replaces a load still running, so a reused cell never shows the picture
    // of the module before.
    view.setImage(nullptr);
    view.setImageURL(floorImageURL(element, false));
}

// Works as fillPicture() does but takes the corner address, so an element may have a picture and
// no mark, or the reverse.
void KVHomeFloorBaseTableViewCell::fillCorner(EGOImageView& view, const KVElementDTO* element)
{
    view.setImage(nullptr);
    view.setImageURL(floorImageURL(element, true));
}

// Text measuring 40.3 wide gives ceil(40.3) + 12 = 53. The width takes effect only when layout
// reads the constant, so a fill must be followed by a layout pass, as updateCellWithDTO()
// arranges.
void KVHomeFloorBaseTableViewCell::fillPill(
    platform::ui::Label& label, const KVElementDTO* element, const std::string& widthConstant)
{
    const std::string text = element && element->subTitle ? *element->subTitle : std::string();
    label.setText(text);
    const double fitted
        = text.empty() ? 0 : std::ceil(platform::gfx::TextLayout::sizeOfLine(text, label.font()).width);
    setConstant(widthConstant, fitted + 12);
    label.setTextAlignment(platform::gfx::TextAlignment::Center);
    // Half of the 16-high frame that layoutTwoElementTextArea() gives the pill, so its ends are
    // full half circles.
    label.layer().setCornerRadius(8);
    label.setClipsToBounds(true);
    // An empty pill would still be 12 wide, the padding alone, so it is hidden.
    label.setHidden(text.empty());
    // Without a colour of its own the pill keeps the background it had.
    if (auto colour = elementColour(element))
        label.setBackgroundColor(*colour);
}

// The class must have built all eight views with these names and types, because the lookups are
// dereferenced without a check. A null element empties its area.
void KVHomeFloorBaseTableViewCell::fillRightStackedAreas(std::size_t topElement, std::size_t bottomElement)
{
    for (const auto& [prefix, index] :
        { std::pair { "rightTopArea", topElement }, std::pair { "rightBottomArea", bottomElement } }) {
        const KVElementDTO* e = element(index);
        // The prefix is a plain character pointer in the pair, so it needs to be a string before
        // names can be joined to it.
        const std::string p = prefix;
        fillText(*outletAs<platform::ui::Label>(p + "TitleLabel"), e ? e->title : std::nullopt);
        fillText(*outletAs<platform::ui::Label>(p + "TipLabel"), e ? e->subTitle : std::nullopt);
        fillCorner(*outletAs<EGOImageView>(p + "MarkImagView"), e);
        fillPicture(*outletAs<EGOImageView>(p + "ImageView"), e);
    }
}

// Builds names such as "leftAreaTip1Label" from the side. Left is always element 0 and right
// element 1, so the family's areas must use the same positions for a tap to report what is shown.
void KVHomeFloorBaseTableViewCell::fillThreeLineSideAreas()
{
    for (const auto& [side, index] : { std::pair { "left", 0 }, std::pair { "right", 1 } }) {
        const KVElementDTO* e = element(static_cast<std::size_t>(index));
        const std::string p = std::string(side) + "Area";
        fillText(*outletAs<platform::ui::Label>(p + "Tip1Label"), e ? e->title : std::nullopt);
        fillText(*outletAs<platform::ui::Label>(p + "Tip2Label"), e ? e->subTitle : std::nullopt);
        fillText(*outletAs<platform::ui::Label>(p + "Tip3Label"), e ? e->thirdTitle : std::nullopt);
        fillPicture(*outletAs<EGOImageView>(p + "ImageView"), e);
        fillCorner(*outletAs<EGOImageView>(p + "MarkImagView"), e);
    }
}

// One side consumes two neighbouring elements. With firstElement 2 the title and pill come from
// element 2, and the lower lines and mark from element 3. If the module ends after element 2, the
// lower lines and mark are emptied while the upper ones stay.
void KVHomeFloorBaseTableViewCell::fillTwoElementTextArea(
    const std::string& side, const std::string& thirdLabel, std::size_t firstElement)
{
    const KVElementDTO* first = element(firstElement);
    const KVElementDTO* second = element(firstElement + 1);
    fillText(*outletAs<platform::ui::Label>(side + "AreaTitleLabel"), first ? first->title : std::nullopt);
    fillPill(*outletAs<platform::ui::Label>(side + "AreaTipLabel"), first, side + "TipLabelWidthConstraint");
    fillText(*outletAs<platform::ui::Label>(thirdLabel), second ? second->title : std::nullopt);
    fillText(*outletAs<platform::ui::Label>(side + "FourLabel"), second ? second->subTitle : std::nullopt);
    fillCorner(*outletAs<EGOImageView>(side + "AreaMarkImagView"), second);
}

// For the right half of a 375-wide row, maxX is 375, so the mark starts at 375 - 34 = 341 and
// touches the area's top and right edges.
platform::gfx::Rect KVHomeFloorBaseTableViewCell::cornerMarkFrame(const platform::gfx::Rect& area)
{
    constexpr double kMarkWidth = 34;
    constexpr double kMarkHeight = 17;
    return { { area.maxX() - kMarkWidth, area.minY() }, { kMarkWidth, kMarkHeight } };
}

// The line's left edge, not its centre, is at half the width. A class that has not set the width
// constant gets a line of width 0.
void KVHomeFloorBaseTableViewCell::layoutMiddleLine(platform::gfx::Size size)
{
    outlet("middleLine")->setFrame({ { size.width / 2, 0 }, { constant("widthOfMiddleLine"), size.height } });
}

void KVHomeFloorBaseTableViewCell::layoutBottomLine(
    platform::gfx::Size size, const std::string& heightConstant)
{
    const double height = constant(heightConstant);
    // The line is moved up by its own height so that it stays inside the row: at 0.5 high in a row
    // of 160 it starts at 159.5.
    outlet("bottomLine")->setFrame({ { 0, size.height - height }, { size.width, height } });
}

// In a 375 x 160 row each area is 187.5 x 80. The top title then covers 18 to 38 and its tip 42 to
// 58; the bottom area repeats this 80 lower.
void KVHomeFloorBaseTableViewCell::layoutRightStackedAreas(platform::gfx::Size size)
{
    const double half = size.width / 2;
    const double areaHeight = size.height / 2;
    for (const auto& [prefix, top] : { std::pair { std::string("rightTopArea"), 0.0 },
             std::pair { std::string("rightBottomArea"), areaHeight } }) {
        const platform::gfx::Rect area { { half, top }, { half, areaHeight } };
        const double side
            = constant(prefix == "rightTopArea" ? "widthOfRightTopAreaImage" : "widthOfRightBottomAreaImage");
        outlet(prefix + "Btn")->setFrame(area);
        // The 30 taken from the width is 12 before the text, 6 between text and picture, and 12
        // after the picture. With a picture 60 wide the text runs from 199.5 to 297 and the
        // picture starts at 303.
        outlet(prefix + "TitleLabel")
            ->setFrame({ { half + 12, top + areaHeight / 2 - 22 }, { half - side - 30, 20 } });
        outlet(prefix + "TipLabel")
            ->setFrame({ { half + 12, top + areaHeight / 2 + 2 }, { half - side - 30, 16 } });
        outlet(prefix + "ImageView")
            ->setFrame({ { size.width - side - 12, top + (areaHeight - side) / 2 }, { side, side } });
        outlet(prefix + "MarkImagView")->setFrame(cornerMarkFrame(area));
    }
    // The constant's name is a lookup key, so its spelling must match the one used in
    // setConstant(); any other reads as 0 and the line disappears.
    outlet("rightLine")->setFrame({ { half, areaHeight }, { half, constant("hightOfRightLine") } });
}

void KVHomeFloorBaseTableViewCell::layoutTwoElementTextArea(
    const std::string& side, const std::string& thirdLabel, double x, platform::gfx::Size size)
{
    const double half = size.width / 2;
    // The sum follows the frames below: 18 top margin, 22 title, 6 gap and 16 pill put the pill's
    // end at 62. With "topOfThirdLabel" at 20 the third line starts at 82 and the fourth at 104. A
    // change to the title or pill frame has to be repeated here.
    const double third = 18 + 22 + 6 + 16 + constant("topOfThirdLabel");
    const platform::gfx::Rect area { { x, 0 }, { half, size.height } };
    outlet(side + "AreaBtn")->setFrame(area);
    outlet(side + "AreaTitleLabel")->setFrame({ { x + 14, 18 }, { half - 28, 22 } });
    // This width is the one fillPill() stored at the last fill.
    outlet(side + "AreaTipLabel")
        ->setFrame({ { x + 14, 46 }, { constant(side + "TipLabelWidthConstraint"), 16 } });
    outlet(thirdLabel)->setFrame({ { x + 14, third }, { half - 28, 20 } });
    outlet(side + "FourLabel")->setFrame({ { x + 14, third + 22 }, { half - 28, 16 } });
    outlet(side + "AreaMarkImagView")->setFrame(cornerMarkFrame(area));
}

void KVHomeFloorBaseTableViewCell::layoutSubviews()
{
    // The base class lays out first, because the content view's size is read right after it.
    TableViewCell::layoutSubviews();
    layoutCell(contentView()->bounds().size);
}

// Turns an area position into the reported number and element. In "l1r1ltextrtext_d", index 1
// reports area 2 with element 2, as the left side already uses elements 0 and 1. A tap on a row
// without a module or block does nothing.
void KVHomeFloorBaseTableViewCell::areaTapped(std::size_t index)
{
    const Family* family = familyForCode(modelFullCode_);
    if (!family || !dto_ || !actionBlock_ || index >= family->areas.size())
        return;
    const auto& area = family->areas[index];
    // The text cells read past their first element only when the module holds it.
    if (area.element >= dto_->elementInfoArr.size())
        return;
    // A copy: the block may refill this cell.
    auto action = actionBlock_;
    action(area.area, dto_->elementInfoArr[area.element]);
}

// The floor's title row

std::shared_ptr<KVFloorHeaderTableViewCell> KVFloorHeaderTableViewCell::create()
{
    // The constructor is protected, which std::make_shared cannot reach, so the cell is created
    // with new inside a member.
    auto cell = std::shared_ptr<KVFloorHeaderTableViewCell>(new KVFloorHeaderTableViewCell());
    cell->install();
    cell->awakeFromNib();
    return cell;
}

KVFloorHeaderTableViewCell::KVFloorHeaderTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVFloorHeaderTableViewCell::awakeFromNib()
{
    using namespace platform;
    contentView()->setBackgroundColor(gfx::Color::whiteColor());
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    contentView()->addSubview(titleLabel_);
    moreLabel_ = ui::Label::create();
    moreLabel_->setFont(gfx::Font::systemFontOfSize(12));
    moreLabel_->setTextColor(gfx::Color::fromHex(0x909090));
    moreLabel_->setTextAlignment(gfx::TextAlignment::Right);
    // This text is set once; updates only show or hide it.
    moreLabel_->setText("更多");
    contentView()->addSubview(moreLabel_);
    moreImageView_ = ui::ImageView::create();
    moreImageView_->setImage(gfx::Image::imageNamed("home_more_arrow"));
    contentView()->addSubview(moreImageView_);
    topLineImageView_ = ui::View::create();
    bottomLineImageView_ = ui::View::create();
    // The hairlines are added last, so they are drawn over the labels, whose frames span the full
    // row height.
    for (const auto& line : { topLineImageView_, bottomLineImageView_ }) {
        line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
        contentView()->addSubview(line);
    }
}

// Uses only the module's first element. With no module, an empty one or a null first element, the
// title is emptied and "more" is hidden along with its arrow.
void KVFloorHeaderTableViewCell::updateCellWithDTO(const std::shared_ptr<KVHomeModuleDTO>& dto)
{
    using namespace platform;
    const std::shared_ptr<KVElementDTO> element
        = dto && !dto->elementInfoArr.empty() ? dto->elementInfoArr.front() : nullptr;
    const bool noLink = !element || element->linkType == KVElementDTO::kLinkTypeNone;
    moreLabel_->setHidden(noLink);
    moreImageView_->setHidden(noLink);

    const std::string title = element && element->title ? *element->title : std::string();
    // Looks for a literal backslash followed by "u" in the text. One such code anywhere switches
    // the whole title to the icon font.
    const bool icons = title.find("\\u") != std::string::npos;
    const gfx::Font titleFont = icons ? KVIconFontModel::iconFont(16) : gfx::Font::systemFontOfSize(16);
    const std::string titleText = icons ? KVIconFontModel::getIconFontStr(title) : title;
    const gfx::Color titleColour
        = KVHomeFloorBaseTableViewCell::elementColour(element.get()).value_or(gfx::Color::fromHex(0x353D44));
    const std::string subTitle = element && element->subTitle ? *element->subTitle : std::string();
    // A subtitle needs two styles in one label, so this path builds attributed text and returns
    // before the plain setters below.
    if (!subTitle.empty()) {
        gfx::TextAttributes titleAttributes;
        titleAttributes.font = titleFont;
        titleAttributes.foregroundColor = titleColour;
        gfx::TextAttributes subAttributes;
        subAttributes.font = gfx::Font::systemFontOfSize(14);
        subAttributes.foregroundColor = titleLabel_->textColor();
        gfx::AttributedString text;
        if (!titleText.empty())
            text.append(titleText, titleAttributes);
        // The blank is added even when the title is empty, so a subtitle alone starts with a
        // space.
        text.append(" " + subTitle, subAttributes);
        titleLabel_->setAttributedText(text);
        return;
    }
    // Attributed text from an earlier update is removed first, so the plain colour, font and text
    // set next are what the row shows.
    titleLabel_->setAttributedText(std::nullopt);
    titleLabel_->setTextColor(titleColour);
    titleLabel_->setFont(titleFont);
    titleLabel_->setText(titleText);
}

void KVFloorHeaderTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // In a 375-wide row the title spans 14 to 299, where "more" begins; "more" ends at 345 and the
    // arrow covers 349 to 356. A long title therefore stops short of "more", and the space stays
    // reserved when "more" is hidden.
    titleLabel_->setFrame({ { 14, 0 }, { size.width - 90, size.height } });
    moreLabel_->setFrame({ { size.width - 76, 0 }, { 46, size.height } });
    moreImageView_->setFrame({ { size.width - 26, (size.height - 12) / 2 }, { 7, 12 } });
    topLineImageView_->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    bottomLineImageView_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
}
