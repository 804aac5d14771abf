#include "KVRedPaper/Module/KVRedPaperResources.h"

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Screen.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cmath>

std::shared_ptr<platform::gfx::Image> redPaperImage(const std::string& name)
{
    return platform::gfx::Image::imageNamed(std::string(kRedPaperImagesFolder) + "/" + name);
}

platform::gfx::Color redPaperColor(const char* hexDigits)
{
    return platform::gfx::Color::fromHexString(hexDigits).value_or(platform::gfx::Color::blackColor());
}

void redPaperClick(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", platform::Value::array({ "clickno" }), platform::Value::array({ code }));
}

bool redPaperIsSmallScreen()
{
    const auto size = platform::ui::Screen::mainScreen().currentModeSize();
    return std::lround(size.width) == 640 && std::lround(size.height) == 960;
}
