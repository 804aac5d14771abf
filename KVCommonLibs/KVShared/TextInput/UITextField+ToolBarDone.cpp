#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Toolbar.h"

using namespace platform;

void displayDoneItem(ui::TextField& field, const std::string& title, const std::shared_ptr<void>& target,
    std::function<void(ui::BarButtonItem&)> action)
{
    gfx::Rect frame { 0, 0, ui::Screen::mainScreen().bounds().size.width, 44 };
    auto bar = ui::Toolbar::create(frame);
    bar->setBackgroundColor(gfx::Color::clearColor());
    bar->setTranslucent(true);
    bar->sizeToFit();
    auto background = ui::ImageView::create(frame);
    background->setImage(kvCommonImage("keyboard_top.png"));
    bar->addSubview(background);
    bar->sendSubviewToBack(background);
    auto item = ui::BarButtonItem::create(title, ui::BarButtonItemStyle::Bordered);
    item->setTarget(target, std::move(action));
    bar->setItems({ ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), item });
    field.setInputAccessoryView(bar);
}
