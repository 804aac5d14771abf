#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}
class SignalCodeImageView;

// The invitation's share sheet: over the app's window a black backdrop at half opacity and a grey panel
// that slides up from below the screen in 0.3 s, with the tiles "微信好友", "微信朋友圈" and "新浪微博"
// and a "取消" button. The chat tiles hand the share-content dictionary to the share kit as the common
// share sheet does; the micro-blog tile first replaces it by the origin's own text ("ShareComeInvite":
// the invitation text with the user's code and the invitation download page; any other origin: the
// red-packet text and the red-packet download page). Every choice, "取消" and a touch on the sheet
// outside the buttons close it with the same 0.3 s slide down. Main thread only.
class SignalCodeShareView : public CommonView {
public:
    static std::shared_ptr<SignalCodeShareView> initWithOwnerWithEvent(
        std::weak_ptr<CommonViewOwner> owner, std::string event);

    void setShareContentDict(platform::Value content) { shareContentDict_ = std::move(content); }
    const platform::Value& shareContentDict() const { return shareContentDict_; }
    void setComeShare(std::string origin) { comeShare_ = std::move(origin); }
    const std::string& comeShare() const { return comeShare_; }

    void showShareWayChooseView();
    void shareCancle();
    // The tile's tag: 0 a chat contact, 1 the chat timeline, 2 the micro-blog.
    void chooseShareWay(int tag);

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& cancleButton() const { return cancleButton_; }
    const std::shared_ptr<SignalCodeImageView>& tile(int tag) const { return tiles_[tag]; }

    // The micro-blog's dictionary for an origin and the user's code.
    static platform::Value weiboContent(const std::string& origin, const std::string& code);

    static constexpr const char* kComeInvite = "ShareComeInvite";
    static constexpr const char* kComeCoupon = "ShareComeCoupon";
    static constexpr const char* kTitle = "注册普路摩钱包，领10元新人红包";
    static constexpr const char* kImage = "iconShare.png";
    static constexpr const char* kRedPacketGift = "领取你的10元新人红包";
    static constexpr const char* kRedPacketText
        = "注册普路摩钱包，即可领取10元新人红包，我已经领了，你也赶紧来吧。";
    static constexpr double kPanelHeight = 165;
    static constexpr double kTileHeight = 100;
    static constexpr double kCancelTop = 120;
    static constexpr double kCancelHeight = 45;
    static constexpr double kAnimation = 0.3;

protected:
    explicit SignalCodeShareView(const platform::gfx::Rect& frame);
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void build();

    platform::Value shareContentDict_ = platform::Value::dictionary();
    std::string comeShare_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Button> cancleButton_;
    std::shared_ptr<SignalCodeImageView> tiles_[3];
    bool closing_ = false;
};
