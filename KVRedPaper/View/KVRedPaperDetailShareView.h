#pragma once

#include "KVRedPaper/Model/KVRedPaperShareDTO.h"
#include "Platform/UI/Control.h"

#include <functional>
#include <memory>
#include <vector>

class DetailShareImageView;
namespace platform::ui {
class Button;
}

// The detail page's sheet of share ways, rising from the bottom of the window: share version 1 offers
// "微信好友", "微信朋友圈", "新浪微博" and "复制链接"; other versions "微信" (the code picture, through the
// block), "新浪微博" and "复制链接". A choice acts and closes the sheet; a tap on the dimmed area closes it.
class KVRedPaperDetailShareView : public platform::ui::Control {
public:
    static std::shared_ptr<KVRedPaperDetailShareView> initWithShareDTO(
        const KVRedPaperShareDTO& share, std::function<void()> shareWeixinImageBlock);

    void showShareWayChooseView();
    void shareCancle();
    void chooseShareWay(long tag);

    const KVRedPaperShareDTO& shareDTO() const { return shareDTO_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& items() const { return items_; }
    const std::vector<std::shared_ptr<DetailShareImageView>>& itemViews() const { return itemViews_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }

protected:
    explicit KVRedPaperDetailShareView(const platform::gfx::Rect& frame)
        : Control(frame)
    {
    }

private:
    void build();

    KVRedPaperShareDTO shareDTO_;
    std::function<void()> block_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::vector<std::shared_ptr<platform::ui::Button>> items_;
    std::vector<std::shared_ptr<DetailShareImageView>> itemViews_;
    bool versionOne_ = true;
};
