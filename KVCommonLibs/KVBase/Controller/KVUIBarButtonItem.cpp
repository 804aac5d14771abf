#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Controller/KVUIBarContainerView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"

std::shared_ptr<platform::ui::BarButtonItem> KVUIBarButtonItem::initWebRightItem(const Configure& configure)
{
    auto container = KVUIBarContainerView::create({ 0, 0, 44, 44 });
    auto button = platform::ui::Button::create({ 0, 0, 44, 44 }, platform::ui::ButtonType::Custom);
    button->setBackgroundColor(platform::gfx::Color::clearColor());
    button->setImage(kvCommonImage("more_big_icon"));
    container->addSubview(button);
    if (configure)
        configure({ button });
    return platform::ui::BarButtonItem::createWithCustomView(container);
}
