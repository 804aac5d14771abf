/*
 * Implements floor cells on one shared base: make() constructs a cell, awakeFromNib() creates its
 * named outlets and constants, fill() puts the floor's elements into them and layoutCell()
 * computes frames from the size it gets. Names link these steps, so an outlet must be spelled
 * alike where it is created, filled and placed, odd spellings included. Picture cells place their
 * own areas, while the text cells leave most of that work to helpers they share.
 */
#include "Src/HomePage/View/KVImageTextFloorCells.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/HomePage/Model/KVElementDTO.h"

namespace {

using platform::gfx::Color;
using platform::gfx::Rect;
using platform::gfx::Size;

const Color kImageTextDarkText = Color::fromHex(0x353D44);
const Color kImageTextGreyText = Color::fromHex(0x909090);

// The gap between the pill and the third line of a two-element text area.
double topOfThirdLabel(KVHomeFloorBaseTableViewCell::ScreenClass screen)
{
    using ScreenClass = KVHomeFloorBaseTableViewCell::ScreenClass;
    // Any class other than Large and Small gets 24.
    return screen == ScreenClass::Large ? 32.016 : (screen == ScreenClass::Small ? 13 : 24);
}

// A button whose background is a loaded picture: the picture view fills it and lets touches through.
std::shared_ptr<EGOImageView> imageTextButtonBackground(platform::ui::Button& button)
{
    auto picture = EGOImageView::create();
    // Filling keeps the picture's proportions and may overrun the view, hence the clipping.
    picture->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(false);
    button.addSubview(picture);
    // No frame is set here: the caller keeps the pointer and sizes the picture in its
    // layoutCell().
    return picture;
}

} // namespace

// KVSingleIImageTableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVSingleIImageTableViewCell::make()
{
    // Only constructs the cell; background_ stays null until awakeFromNib() has run, so fill() and
    // layoutCell() must come later.
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVSingleIImageTableViewCell());
}

void KVSingleIImageTableViewCell::awakeFromNib()
{
    auto button = addAreaButton("mybutton", 0, 0);
    background_ = imageTextButtonBackground(*button);
}

void KVSingleIImageTableViewCell::fill()
{
    fillPicture(*background_, element(0));
}

void KVSingleIImageTableViewCell::layoutCell(Size size)
{
    outlet("mybutton")->setFrame({ { 0, 0 }, size });
    // The picture is a child of the button, so its frame is in the button's coordinates and starts
    // at 0, 0.
    background_->setFrame({ { 0, 0 }, size });
}

// KVTwoImageTableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVTwoImageTableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVTwoImageTableViewCell());
}

void KVTwoImageTableViewCell::awakeFromNib()
{
    setConstant("bottomLineHeight", 0.5);
    addPicture("leftImageView");
    addPicture("rightImageView");
    addPicture("leftCornerImageView");
    addPicture("rightCornerImageView");
    // The buttons are created after the pictures whose frames they share, so that a picture does
    // not end up over its button.
    addAreaButton("leftButton", 1000, 0);
    addAreaButton("rightButton", 1001, 1);
    addHairline("bottomLine");
}

void KVTwoImageTableViewCell::fill()
{
    fillPicture(*outletAs<EGOImageView>("leftImageView"), element(0));
    fillCorner(*outletAs<EGOImageView>("leftCornerImageView"), element(0));
    fillPicture(*outletAs<EGOImageView>("rightImageView"), element(1));
    fillCorner(*outletAs<EGOImageView>("rightCornerImageView"), element(1));
}

void KVTwoImageTableViewCell::layoutCell(Size size)
{
    // Margins are 10 at the sides and 8 above and below, with 10 between the pictures: at width
    // 320 the left one spans 10 to 155 and the right one 165 to 310.
    const double half = size.width / 2;
    const Rect left { { 10, 8 }, { half - 15, size.height - 16 } };
    const Rect right { { half + 5, 8 }, { half - 15, size.height - 16 } };
    outlet("leftImageView")->setFrame(left);
    outlet("rightImageView")->setFrame(right);
    outlet("leftButton")->setFrame(left);
    outlet("rightButton")->setFrame(right);
    // The marks are derived from the picture frames, so they follow any change to those.
    outlet("leftCornerImageView")->setFrame(cornerMarkFrame(left));
    outlet("rightCornerImageView")->setFrame(cornerMarkFrame(right));
    // This cell stores the line's height under its own name, bottomLineHeight, and therefore has
    // to pass that name; the text cells use heightOfBottomLine and pass none.
    layoutBottomLine(size, "bottomLineHeight");
}

// KVThreeImageFloorTableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVThreeImageFloorTableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVThreeImageFloorTableViewCell());
}

void KVThreeImageFloorTableViewCell::awakeFromNib()
{
    const char* names[] = { "firstButton", "secondButton", "thirdButton" };
    // One index ties together the button, its background and the element that fill() shows in it.
    for (std::size_t i = 0; i < 3; ++i)
        backgrounds_[i] = imageTextButtonBackground(*addAreaButton(names[i], 1000 + static_cast<long>(i), i));
}

void KVThreeImageFloorTableViewCell::fill()
{
    // Corner marks are not shown on this kind.
    for (std::size_t i = 0; i < 3; ++i)
        fillPicture(*backgrounds_[i], element(i));
}

void KVThreeImageFloorTableViewCell::layoutCell(Size size)
{
    // Must list the same names in the same order as awakeFromNib(), or a background would be sized
    // for another button.
    const char* names[] = { "firstButton", "secondButton", "thirdButton" };
    // The 30 is two side margins of 10 plus two gaps of 5. At width 330 each button is 100 wide
    // and they start at 10, 115 and 220.
    const double width = (size.width - 30) / 3;
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect frame { { 10 + static_cast<double>(i) * (width + 5), 8 }, { width, size.height - 16 } };
        outlet(names[i])->setFrame(frame);
        // Only the size is taken from the button's frame; its origin would shift the picture
        // inside the button.
        backgrounds_[i]->setFrame({ { 0, 0 }, frame.size });
    }
}

// KVLTextRTextTableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVLTextRTextTableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVLTextRTextTableViewCell());
}

void KVLTextRTextTableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    setConstant("topOfThirdLabel", topOfThirdLabel(screenClass()));
    // Numbering starts at 1001 in the text cells, while the two- and three-picture cells start at
    // 1000.
    addAreaButton("leftAreaBtn", 1001, 0);
    addAreaButton("rightAreaBtn", 1002, 1);
    // Most outlet names are the side plus a fixed ending, which is how the shared text-area
    // helpers can be given just "left" or "right".
    for (const char* side : { "left", "right" }) {
        const std::string s = side;
        addLabel(s + "AreaTitleLabel", 16, kImageTextDarkText, true);
        addLabel(s + "AreaTipLabel", 11, Color::whiteColor())->setBackgroundColor(Color::fromHex(0x3399FF));
        // The third label does not follow that pattern, so fill() and layoutCell() pass its full
        // name, and the right one must stay "rightThridLabel" in all three places.
        addLabel(s == "left" ? "leftThirdLabel" : "rightThridLabel", 14, kImageTextDarkText);
        addLabel(s + "FourLabel", 12, kImageTextGreyText);
        addPicture(s + "AreaMarkImagView");
    }
    addHairline("middleLine");
    addHairline("bottomLine");
}

void KVLTextRTextTableViewCell::fill()
{
    // The last argument counts elements, not areas: the left text area takes two, so the right one
    // starts at 2 although its button was created with 1.
    fillTwoElementTextArea("left", "leftThirdLabel", 0);
    fillTwoElementTextArea("right", "rightThridLabel", 2);
}

void KVLTextRTextTableViewCell::layoutCell(Size size)
{
    layoutTwoElementTextArea("left", "leftThirdLabel", 0, size);
    // The right area begins at the middle, but the helper still gets the size of the whole cell.
    layoutTwoElementTextArea("right", "rightThridLabel", size.width / 2, size);
    layoutMiddleLine(size);
    layoutBottomLine(size);
}

// KVLTextRTwoImageTableViewCell

std::shared_ptr<KVHomeFloorBaseTableViewCell> KVLTextRTwoImageTableViewCell::make()
{
    return std::shared_ptr<KVHomeFloorBaseTableViewCell>(new KVLTextRTwoImageTableViewCell());
}

void KVLTextRTwoImageTableViewCell::awakeFromNib()
{
    setConstant("widthOfMiddleLine", 0.5);
    setConstant("hightOfRightLine", 0.5);
    setConstant("heightOfBottomLine", 0.5);
    const auto screen = screenClass();
    setConstant("topOfThirdLabel", topOfThirdLabel(screen));
    // One length serves as both width and height of the two right pictures, which makes them
    // square.
    const double side = screen == ScreenClass::Large ? 64.032 : (screen == ScreenClass::Small ? 49.3 : 58);
    // These names are keys, so the spelling "heigtOfRightBottomAreaImage" has to match wherever
    // the constant is read.
    for (const char* name : { "heightOfRightTopAreaImage", "widthOfRightTopAreaImage",
             "heigtOfRightBottomAreaImage", "widthOfRightBottomAreaImage" })
        setConstant(name, side);
    addAreaButton("leftAreaBtn", 1001, 0);
    addAreaButton("rightTopAreaBtn", 1002, 1);
    addAreaButton("rightBottomAreaBtn", 1003, 2);
    addLabel("leftAreaTitleLabel", 16, kImageTextDarkText, true);
    addLabel("leftAreaTipLabel", 11, Color::whiteColor())->setBackgroundColor(Color::fromHex(0xF57E26));
    addLabel("leftThirdLabel", 14, kImageTextDarkText);
    addLabel("leftFourLabel", 12, kImageTextGreyText);
    addPicture("leftAreaMarkImagView");
    // Both stacked areas get the same four outlets, with names such as "rightTopAreaTitleLabel"
    // and "rightBottomAreaImageView".
    for (const char* prefix : { "rightTopArea", "rightBottomArea" }) {
        const std::string p = prefix;
        addLabel(p + "TitleLabel", 15, kImageTextDarkText);
        addLabel(p + "TipLabel", 12, kImageTextGreyText);
        addPicture(p + "ImageView");
        addPicture(p + "MarkImagView");
    }
    addHairline("middleLine");
    addHairline("rightLine");
    addHairline("bottomLine");
}

void KVLTextRTwoImageTableViewCell::fill()
{
    fillTwoElementTextArea("left", "leftThirdLabel", 0);
    // The left text area uses elements 0 and 1; the stacked areas need one element each, 2 for the
    // top and 3 for the bottom.
    fillRightStackedAreas(2, 3);
}

void KVLTextRTwoImageTableViewCell::layoutCell(Size size)
{
    // Same helper and arguments as the left half of the cell with two text areas, so a change to
    // it shows in both kinds.
    layoutTwoElementTextArea("left", "leftThirdLabel", 0, size);
    layoutRightStackedAreas(size);
    layoutMiddleLine(size);
    layoutBottomLine(size);
}
