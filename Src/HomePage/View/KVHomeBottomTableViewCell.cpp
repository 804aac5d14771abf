/*
 * Shows two tappable areas side by side, each with a picture and two lines of text, and runs the
 * matching action when one is tapped. create builds the views and the recognizers, and
 * layoutSubviews later gives them their frames, finding the parts of an area by tag.
 */
#include "Src/HomePage/View/KVHomeBottomTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"

std::shared_ptr<KVHomeBottomTableViewCell> KVHomeBottomTableViewCell::create()
{
    auto cell = std::shared_ptr<KVHomeBottomTableViewCell>(new KVHomeBottomTableViewCell());
    cell->install();
    // This cannot move into the constructor: shared_from_this works only once a shared_ptr owns
    // the cell.
    cell->awakeFromNib();
    return cell;
}

KVHomeBottomTableViewCell::KVHomeBottomTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

// Builds one area and adds it to the content view. Tags 1, 2 and 3 mark the picture, the title and
// the detail; layoutSubviews uses them without a null check, so both places must agree. Both areas
// can use the same tags because the lookup starts from the area itself.
std::shared_ptr<platform::ui::View> KVHomeBottomTableViewCell::makeArea(
    const char* picture, const char* title, const char* detail)
{
    using namespace platform;
    auto area = ui::View::create({ { 0, 0 }, { 160, kHeight } });
    area->setBackgroundColor(gfx::Color::whiteColor());
    // This frame is provisional; layoutSubviews sets the picture to 44 by 44 and centres it
    // vertically.
    auto image = ui::ImageView::create({ { 0, 27 }, { 50, 50 } });
    image->setImage(gfx::Image::imageNamed(picture));
    image->setTag(1);
    area->addSubview(image);
    auto name = ui::Label::create();
    name->setText(title);
    name->setFont(gfx::Font::systemFontOfSize(15));
    name->setTextColor(gfx::Color::fromHex(0x353D44));
    name->setTag(2);
    area->addSubview(name);
    auto more = ui::Label::create();
    more->setText(detail);
    more->setFont(gfx::Font::systemFontOfSize(12));
    more->setTextColor(gfx::Color::fromHex(0x999999));
    more->setTag(3);
    area->addSubview(more);
    contentView()->addSubview(area);
    return area;
}

void KVHomeBottomTableViewCell::awakeFromNib()
{
    using namespace platform;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(gfx::Color::whiteColor());
    leftView_ = makeArea("home_feedback", "意见反馈", "您的建议很重要");
    leftView_->setAccessibilityIdentifier("home.feedback");
    rightView_ = makeArea("home_service_center", "服务中心", "帮助与客服");
    rightView_->setAccessibilityIdentifier("home.serviceCenter");
    // The cell holds the recognizers and they hold the callbacks, so a strong pointer in a
    // callback would close a cycle and the cell would never be freed.
    std::weak_ptr<KVHomeBottomTableViewCell> weak
        = std::static_pointer_cast<KVHomeBottomTableViewCell>(shared_from_this());
    leftGesture_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        // The action is looked up at the time of the tap, so it may be set after the cell is
        // built; with none set the tap does nothing.
        if (self && recognizer.state() == ui::GestureRecognizerState::Ended && self->leftAction_)
            self->leftAction_();
    });
    rightGesture_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self && recognizer.state() == ui::GestureRecognizerState::Ended && self->rightAction_)
            self->rightAction_();
    });
    leftView_->addGestureRecognizer(leftGesture_);
    rightView_->addGestureRecognizer(rightGesture_);
    middleLine_ = ui::View::create();
    topLine_ = ui::View::create();
    bottomLine_ = ui::View::create();
    for (const auto& line : { middleLine_, topLine_, bottomLine_ }) {
        line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
        contentView()->addSubview(line);
    }
}

void KVHomeBottomTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // The half point of the middle line is taken off before halving: at a width of 320 each area
    // is 159.75 wide, the line starts at 159.75 and the right area at 160.25.
    const double half = (size.width - 0.5) / 2;
    for (const auto& [area, x] : { std::pair { leftView_, 0.0 }, std::pair { rightView_, half + 0.5 } }) {
        area->setFrame({ { x, 0 }, { half, size.height } });
        // The texts take the area's width up to a small margin: "您的建议很重要" fits a half of the
        // narrowest screen whole.
        const double imageX = 14;
        const double textX = imageX + 44 + 8;
        // At a width of 320 this leaves 159.75 - 66 - 6 = 87.75 points, and the seven full-width
        // characters at 12 points need about 84.
        const double textWidth = half - textX - 6;
        area->viewWithTag(1)->setFrame({ { imageX, (size.height - 44) / 2 }, { 44, 44 } });
        area->viewWithTag(2)->setFrame({ { textX, size.height / 2 - 22 }, { textWidth, 22 } });
        area->viewWithTag(3)->setFrame({ { textX, size.height / 2 + 2 }, { textWidth, 18 } });
    }
    // The line stops 20 points short of the top and the bottom, so the row must be higher than 40
    // points for it to show.
    middleLine_->setFrame({ { half, 20 }, { 0.5, size.height - 40 } });
    topLine_->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    bottomLine_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
}
