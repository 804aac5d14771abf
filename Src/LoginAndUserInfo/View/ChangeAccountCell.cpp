#include "Src/LoginAndUserInfo/View/ChangeAccountCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;

std::shared_ptr<ChangeAccountCell> ChangeAccountCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<ChangeAccountCell> cell(new ChangeAccountCell(style, std::move(reuseIdentifier)));
    cell->install();
    // On the cell itself, not its content view, so the content's background stays under them.
    cell->addSubview(cell->NameLbl());
    cell->addSubview(cell->deleteBtn());
    return cell;
}

ChangeAccountCell::ChangeAccountCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

const std::shared_ptr<ui::Label>& ChangeAccountCell::NameLbl()
{
    if (!nameLbl_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        nameLbl_ = ui::Label::create({ { width * 9 / 64, 5 }, { width * 11 / 16, 30 } });
        nameLbl_->setBackgroundColor(gfx::Color::clearColor());
        nameLbl_->setFont(gfx::Font::systemFontOfSize(16));
        nameLbl_->setTextAlignment(gfx::TextAlignment::Left);
        nameLbl_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    }
    return nameLbl_;
}

const std::shared_ptr<ui::Button>& ChangeAccountCell::deleteBtn()
{
    if (!deleteBtn_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        deleteBtn_ = ui::Button::create({ { width - width * 3 / 32 - 40, 0 }, { 40, 40 } });
        deleteBtn_->setBackgroundColor(gfx::Color::clearColor());
        deleteBtn_->setBackgroundImage(gfx::Image::imageNamed("KVdelete_icon_button.png"));
        deleteBtn_->setBackgroundImage(
            gfx::Image::imageNamed("KVdelete_icon_pressed_.png"), ui::ControlStateHighlighted);
        deleteBtn_->setAccessibilityIdentifier("login.deleteName");
        std::weak_ptr<ChangeAccountCell> weak = std::static_pointer_cast<ChangeAccountCell>(sharedView());
        deleteBtn_->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->deleteUserName();
            },
            ui::ControlEventTouchUpInside);
    }
    return deleteBtn_;
}

void ChangeAccountCell::deleteUserName()
{
    if (auto target = delegate())
        target->deleteUserNameIndex(*this);
}
