#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

// Hears which item of the attachment panel was tapped: 0 the photo album, 1 the camera, 2 the common
// questions.
class KVOnlineAtachmentViewDelegate {
public:
    virtual ~KVOnlineAtachmentViewDelegate() = default;
    virtual void selectAtachmentType(int type) = 0;
};

// The chat's attachment panel (115 points high, under the input bar): three items ("图片", "拍照",
// "常见问题"), each a 58-point picture button with its caption in a cell 86 points wide. Main thread.
class KVOnlineAtachmentView : public platform::ui::View {
public:
    static constexpr int kItemCount = 3;
    static constexpr long kTagBase = 100;
    struct Item {
        const char* title;
        const char* imageName;
    };
    static const Item kItems[kItemCount];

    static std::shared_ptr<KVOnlineAtachmentView> create(const platform::gfx::Rect& frame);

    bool isShow() const { return isShow_; }
    void setIsShow(bool show) { isShow_ = show; }
    void setDelegate(std::weak_ptr<KVOnlineAtachmentViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void btnAction(platform::ui::Button& button);

protected:
    explicit KVOnlineAtachmentView(const platform::gfx::Rect& frame);
    void build();

private:
    bool isShow_ = false;
    std::weak_ptr<KVOnlineAtachmentViewDelegate> delegate_;
};
