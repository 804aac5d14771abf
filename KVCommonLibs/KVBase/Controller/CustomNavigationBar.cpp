#include "KVCommonLibs/KVBase/Controller/CustomNavigationBar.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

std::shared_ptr<CustomNavigationBar> CustomNavigationBar::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<CustomNavigationBar>(new CustomNavigationBar(frame));
}

void CustomNavigationBar::drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect&)
{
    if (auto image = kvCommonImage("home_plane_nav_backgound.png"))
        context.drawImage(*image, { 0, 0, frame().size.width, frame().size.height });
}
