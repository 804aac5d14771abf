/*
 * Lays out a grid of avatar buttons from a list of items and reports the tapped one to a delegate.
 * The list has to be set before initItemLayout, which builds the cells and then lets
 * adjustSelectIcon mark the avatar the user already has. Afterwards each tap goes through
 * buttonPressed, which moves the selection and the shared check mark and passes the item's id and
 * address on. Button tags link views and list entries, so the list must keep its order while the
 * grid is shown.
 */
#include "Src/RegisterAndRealName/View/HeadIconSelectView.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cmath>

using namespace platform;

std::shared_ptr<HeadIconSelectView> HeadIconSelectView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<HeadIconSelectView>(new HeadIconSelectView(frame));
}

// Takes pixels, not points: a 320 × 480 point screen at scale 2 gives 640 × 960 and so 70. Width
// and height aren't interchangeable, so 960 × 640 gives 80.
double HeadIconSelectView::cellSizeFor(double pixelWidth, double pixelHeight)
{
    const bool small = pixelWidth == 640 && (pixelHeight == 960 || pixelHeight == 1136);
    return small ? 70 : 80;
}

// Centres three cells and the two 28 point gaps between them, 56 in all. For a width of 320 and
// cells of 70 that is (320 - 210 - 56) / 2 = 27; for 375 and 80 it is 39.5, rounded down to 39 to
// stay on whole points.
double HeadIconSelectView::marginFor(double screenWidth, double cell)
{
    return std::floor((screenWidth - 3 * cell - 56) / 2);
}

HeadIconSelectView::HeadIconSelectView(const gfx::Rect& frame)
    : View(frame)
{
    const auto& screen = ui::Screen::mainScreen();
    const auto bounds = screen.bounds();
    btnWidth_ = btnHeight_
        = cellSizeFor(bounds.size.width * screen.scale(), bounds.size.height * screen.scale());
}

HeadIconSelectView::~HeadIconSelectView()
{
    PLATFORM_LOG_DEBUG("HeadIconSelectView dead");
}

// Creates the mark on first use and returns the same view from then on, so at most one cell can
// show it.
const std::shared_ptr<ui::ImageView>& HeadIconSelectView::selectedImageview()
{
    if (!selectedImageview_) {
        selectedImageview_ = ui::ImageView::create(gfx::Rect { { 0, 0 }, { 25, 25 } });
        selectedImageview_->setImage(gfx::Image::imageNamed("redeem_success.png"));
    }
    return selectedImageview_;
}

// Returns a pointer borrowed from the list, valid only while the list lives, or null for a missing
// list or an index out of range. The negative test comes before the cast to an unsigned type. The
// three lookups below turn null into an empty string.
const HeadIconDTO* HeadIconSelectView::itemAt(long index) const
{
    if (!itemDataArr_ || index < 0 || index >= static_cast<long>(itemDataArr_->size()))
        return nullptr;
    return (*itemDataArr_)[static_cast<std::size_t>(index)].get();
}

std::string HeadIconSelectView::imageNameFromIndex(long index) const
{
    auto item = itemAt(index);
    return item ? item->url : std::string();
}

std::string HeadIconSelectView::titileNameFromIndex(long index) const
{
    auto item = itemAt(index);
    return item ? item->title : std::string();
}

std::string HeadIconSelectView::sysHeadIconIdFromIndex(long index) const
{
    auto item = itemAt(index);
    return item ? item->sysHeadId : std::string();
}

void HeadIconSelectView::initItemLayout()
{
    if (!itemDataArr_ || itemDataArr_->empty())
        return;
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    const double w = btnWidth_;
    const double margin = marginFor(screenWidth, w);
    // Needs the view to be owned by a shared_ptr already, which is why the layout isn't done in
    // the constructor.
    std::weak_ptr<HeadIconSelectView> weak = std::static_pointer_cast<HeadIconSelectView>(shared_from_this());
    for (std::size_t i = 0; i < itemDataArr_->size(); ++i) {
        // With cells of 70 and a margin of 27, index 4 falls in column 1 of row 1: x = 27 + 98 =
        // 125 and y = 114. Its title starts at 114 + 70 + 10 = 194 and ends at 207, which leaves
        // 21 points before the next row at 228.
        const long column = static_cast<long>(i % 3);
        const long row = static_cast<long>(i / 3);
        const double x = margin + column * (w + 28);
        const double y = row * (w + 44);
        auto button = ui::Button::create({ { x, y }, { w - 0.5, w - 0.5 } });
        button->setBackgroundColor(gfx::Color::clearColor());
        // adjustSelectIcon looks buttons up by this tag and buttonPressed subtracts the 200 again,
        // so the offset must change in all three places.
        button->setTag(200 + static_cast<long>(i));
        auto picture = EGOImageView::create({ { 0, 0 }, { w - 0.5, w - 0.5 } });
        picture->setImageURL((*itemDataArr_)[i]->url);
        // The picture covers the whole button; without interaction it leaves the touches to the
        // button beneath.
        picture->setUserInteractionEnabled(false);
        button->addSubview(picture);
        // The button owns this action, so a strong capture would make the button keep itself
        // alive.
        std::weak_ptr<ui::Button> weakButton = button;
        button->addAction(
            [weak, weakButton](ui::Control&) {
                auto self = weak.lock();
                auto tapped = weakButton.lock();
                if (self && tapped)
                    self->buttonPressed(tapped);
            },
            ui::ControlEventTouchUpInside);
        auto label = ui::Label::create({ { x, y + w + 10 }, { w - 0.5, 13 } });
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTextColor(gfx::Color::fromHex(0x909090));
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setText((*itemDataArr_)[i]->title);
        addSubview(label);
        addSubview(button);
    }
    // Runs after the loop because it finds the buttons by tag, and because the mark has to be
    // added above them.
    adjustSelectIcon();
}

void HeadIconSelectView::markButton(const ui::Button& button)
{
    const auto frame = button.frame();
    auto mark = selectedImageview();
    // The mark sticks out 5 points past the button's right edge: for x = 27 and a width of 69.5 it
    // starts at 76.5 and ends at 101.5.
    mark->setFrame({ { frame.origin.x + frame.size.width + 5 - 25, frame.origin.y }, { 25, 25 } });
    addSubview(mark);
}

// Finds the user's present avatar by an exact match of addresses and marks the first hit. Without
// a list, a record, an address or a match, the mark stays as it was. It only places the mark:
// currentBtn_ and the buttons' selected state change on a tap alone.
void HeadIconSelectView::adjustSelectIcon()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!itemDataArr_ || !record || record->userImageURL().empty())
        return;
    for (std::size_t i = 0; i < itemDataArr_->size(); ++i) {
        if ((*itemDataArr_)[i]->url != record->userImageURL())
            continue;
        if (auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(200 + static_cast<long>(i))))
            markButton(*button);
        return;
    }
}

void HeadIconSelectView::buttonPressed(const std::shared_ptr<ui::Button>& button)
{
    // A second tap on the same button doesn't deselect it, yet the delegate is told again.
    if (currentBtn_ && currentBtn_ != button)
        currentBtn_->setSelected(false);
    button->setSelected(true);
    currentBtn_ = button;
    markButton(*button);
    const long index = button->tag() - 200;
    if (auto delegate = delegate_.lock())
        delegate->changeThemeTitle(sysHeadIconIdFromIndex(index), imageNameFromIndex(index));
}
