#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Platform/Graphics/Image.h"

using platform::Value;

namespace {

// A key's text; anything but a text counts as none.
std::string shareContentText(const Value& content, const char* key)
{
    const Value& value = content[key];
    return value.isString() ? value.string() : std::string();
}

} // namespace

void ShareKitContent::weixinShare(const std::string& scene, const Value& content)
{
    const std::string imageName = shareContentText(content, "shareImageKey");
    auto& kit = ShareKit::sharedInstance();
    kit.setImageName(imageName);
    kit.setTitle(shareContentText(content, "shareTitleKey"));
    kit.setContent(shareContentText(content, "shareContentKey"));
    // A picture of 32,768 PNG bytes or more is sent as a 150 x 150 thumbnail, a smaller one as it is.
    auto image = imageName.empty() ? nullptr : platform::gfx::Image::imageNamed(imageName);
    if (!image)
        kit.setLinkThumb(0, 0);
    else if (image->pngData().size() < kThumbnailBytesLimit)
        kit.setLinkThumb(image->pixelWidth(), image->pixelHeight());
    else
        kit.setLinkThumb(150, 150);
    kit.setUrl(shareContentText(content, "shareURLKey"));
    if (scene == kSessionScene)
        kit.chooseShareWay(0);
    else if (scene == kTimelineScene)
        kit.chooseShareWay(1);
}

void ShareKitContent::sinaWeiboShare(const Value& content)
{
    // The micro-blog carries one text, the content and the link with nothing between them; its title
    // and link fields stay as they were.
    auto& kit = ShareKit::sharedInstance();
    kit.setImageName(shareContentText(content, "shareImageKey"));
    kit.setContent(shareContentText(content, "shareContentKey") + shareContentText(content, "shareURLKey"));
    kit.chooseShareWay(2);
}
