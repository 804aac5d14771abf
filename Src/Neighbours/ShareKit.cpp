#include "Src/Neighbours/ShareKit.h"

#include "Src/Neighbours/NeighbourCallLog.h"

ShareKit& ShareKit::sharedInstance()
{
    static ShareKit* kit = new ShareKit;
    return *kit;
}

void ShareKit::registerAppWithWeiXinAppID(const std::string& weiXinAppID, const std::string& sinaWeiBoAppKey)
{
    // The ids are settings, not secrets; only their presence is recorded.
    registered_ = !weiXinAppID.empty() && !sinaWeiBoAppKey.empty();
    NeighbourCallLog::shared().record("ShareKit registerAppWithWeiXinAppID");
}

bool ShareKit::handOpenURL(const std::string& url)
{
    (void)url;
    NeighbourCallLog::shared().record("ShareKit handOpenURL");
    return false;
}

void ShareKit::chooseShareWay(int way)
{
    bool installed = way == 2 ? microBlogInstalled_ : chatInstalled_;
    shares_.push_back({ way, title_, content_, imageName_, url_, installed });
    NeighbourCallLog::shared().record("ShareKit chooseShareWay " + std::to_string(way));
}

void ShareKit::chooseShareImageWay(int way)
{
    Share share { way, way == 0 ? title_ : content_, way == 0 ? content_ : std::string(), imageName_, {},
        chatInstalled_ };
    share.picture = true;
    share.thumbWidth = thumbWidth_;
    share.thumbHeight = thumbHeight_;
    share.imageBytes = imageBytes_;
    shares_.push_back(share);
    NeighbourCallLog::shared().record("ShareKit chooseShareImageWay " + std::to_string(way));
}
