#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Image.h"

using platform::Value;

void ShareKitContent::weixinShare(const std::string& scene, const Value& content)
{
    const std::string imageName = platform::stringOnly(content, "shareImageKey");
    auto& kit = ShareKit::sharedInstance();
    kit.setImageName(imageName);
    kit.setTitle(platform::stringOnly(content, "shareTitleKey"));
    kit.setContent(platform::stringOnly(content, "shareContentKey"));
    // A picture of 32,768 PNG bytes or more is sent as a 150 x 150 thumbnail, a smaller one as it is.
    auto image = imageName.empty() ? nullptr : platform::gfx::Image::imageNamed(imageName);
    if (!image)
        kit.setLinkThumb(0, 0);
    else if (image->pngData().size() < kThumbnailBytesLimit)
        kit.setLinkThumb(image->pixelWidth(), image->pixelHeight());
    else
        kit.setLinkThumb(150, 150);
    kit.setUrl(platform::stringOnly(content, "shareURLKey"));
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
    kit.setImageName(platform::stringOnly(content, "shareImageKey"));
    kit.setContent(
        platform::stringOnly(content, "shareContentKey") + platform::stringOnly(content, "shareURLKey"));
    kit.chooseShareWay(2);
}
