#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Image;

std::shared_ptr<Image> kvmpImageForName(const std::string& name)
{
    if (name.empty())
        return nullptr;
    return Image::imageNamed("KVMPay.bundle/images/" + name);
}

std::shared_ptr<Image> wqresizeImage(const std::string& name)
{
    auto image = kvmpImageForName(name);
    return image ? wqresizeImage(*image) : nullptr;
}

std::shared_ptr<Image> wqresizeImage(const Image& image)
{
    return image.stretchableImageWithLeftCapWidth(
        static_cast<long>(image.size().width / 2), static_cast<long>(image.size().height / 2));
}

std::shared_ptr<Image> wqImageWithSize(platform::gfx::Size size, platform::gfx::Color color)
{
    return Image::imageWithColor(color, size, platform::ui::Screen::mainScreen().scale());
}
