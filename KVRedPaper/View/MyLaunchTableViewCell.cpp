/*
 * Creates all the parts a form row may need at once, places them for the given width and leaves
 * only the title and the text field visible. The form then shows or hides parts through the
 * accessors, so one kind of cell serves every row.
 */
#include "KVRedPaper/View/MyLaunchTableViewCell.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TextField.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

MyLaunchTableViewCell::MyLaunchTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<MyLaunchTableViewCell> MyLaunchTableViewCell::create(double width)
{
    std::shared_ptr<MyLaunchTableViewCell> cell(new MyLaunchTableViewCell());
    cell->install();
    cell->build(width);
    return cell;
}

// Runs once for a cell. Nothing in this class restores the starting state afterwards, so a form
// that reuses a cell has to set the visibility of each part again.
void MyLaunchTableViewCell::build(double W)
{
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    auto content = contentView();
    // Spans the row with a margin of 14 on both sides, so its border frames the whole row and the
    // other parts lie over it.
    labTitle_ = platform::ui::Label::create(Rect(14, 10, W - 28, 40));
    labTitle_->setFont(Font::systemFontOfSize(15));
    labTitle_->setTextColor(redPaperColor("333333"));
    labTitle_->layer().setCornerRadius(5);
    labTitle_->layer().setBorderWidth(0.5);
    labTitle_->layer().setBorderColor(redPaperColor("dddddd"));
    content->addSubview(labTitle_);
    textContent_ = platform::ui::TextField::create(Rect(100, 10, W - 128, 40));
    textContent_->setFont(Font::systemFontOfSize(15));
    textContent_->setTextAlignment(platform::gfx::TextAlignment::Right);
    textContent_->setTextColor(redPaperColor("666666"));
    content->addSubview(textContent_);
    // The switch, unit and time button share the right end of the row with the field, so their
    // frames overlap. At a width of 320 the field covers 100 to 292, the switch 246 to 297, the
    // unit 276 to 306 and the time button 206 to 296.
    switchToAssignment_ = platform::ui::Switch::create(Rect(W - 74, 15, 51, 31));
    switchToAssignment_->setOn(true);
    switchToAssignment_->setOnTintColor(redPaperColor("f15641"));
    switchToAssignment_->setHidden(true);
    content->addSubview(switchToAssignment_);
    btnaboutToAssignment_ = platform::ui::Button::create(Rect(129, 10, 40, 40));
    btnaboutToAssignment_->setImage(redPaperImage("repaper_mylaunchalert"));
    btnaboutToAssignment_->setHidden(true);
    content->addSubview(btnaboutToAssignment_);
    labunit_ = platform::ui::Label::create(Rect(W - 44, 10, 30, 40));
    labunit_->setFont(Font::systemFontOfSize(15));
    labunit_->setTextColor(redPaperColor("666666"));
    labunit_->setHidden(true);
    content->addSubview(labunit_);
    btnTime_ = platform::ui::Button::create(Rect(W - 114, 10, 90, 40));
    btnTime_->setTitle("10分钟后");
    btnTime_->setTitleColor(Color::blackColor());
    btnTime_->titleLabel()->setFont(Font::systemFontOfSize(15));
    btnTime_->setHidden(true);
    content->addSubview(btnTime_);
}
