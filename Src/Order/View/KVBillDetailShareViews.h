#pragma once

#include "Platform/UI/Control.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class TextView;
} // namespace platform::ui

class KVBillDetailBottomViewDelegate {
public:
    virtual ~KVBillDetailBottomViewDelegate() = default;
    virtual void shareBottomViewDissMissed() { }
    virtual void showShareViewWithIndex(long index) { (void)index; }
};

// The bill's share-way sheet: a dimmed full screen with a 165-point panel of three ways (0 chat
// friends, 1 chat timeline, 2 micro-blog) and "取消". A way whose app is missing gets its alert and the
// sheet stays; otherwise the sheet closes and tells the delegate the way. The share itself goes to
// ShareKit with the sheet's share dictionary.
class KVBillDetailShareBottomView : public platform::ui::Control {
public:
    static constexpr const char* kNoChatApp = "您的设备还没有安装微信。";
    static constexpr const char* kNoMicroBlogApp = "您的设备还没有安装新浪微博。";
    static std::shared_ptr<KVBillDetailShareBottomView> create();

    void setDelegate(std::weak_ptr<KVBillDetailBottomViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void setShareContentDict(platform::Value content) { shareContentDict_ = std::move(content); }
    const platform::Value& shareContentDict() const { return shareContentDict_; }

    void showShareWayChooseView();
    void chooseShareWay(long tag);
    void chooseShareWayWithIndex(long index);
    void shareCancle();

protected:
    KVBillDetailShareBottomView();

private:
    void close(std::function<void()> then);

    std::weak_ptr<KVBillDetailBottomViewDelegate> delegate_;
    platform::Value shareContentDict_ = platform::Value::dictionary();
    std::shared_ptr<platform::ui::View> panel_;
};

class KVBillDetailShareMessageDelegate {
public:
    virtual ~KVBillDetailShareMessageDelegate() = default;
    virtual void shareMsgSend(const std::string& text) { (void)text; }
    virtual void goBack() { }
};

// The share message view: "您说两句吧" over a text to send, starting with the first slogan; "换一拨分享语"
// puts a slogan picked at random, "发送" hands the text to the delegate, the back button closes.
// (The text view is `messageTextView`: a responder's inputView is the keyboard's.)
class KVBillDetailShareview : public platform::ui::Control {
public:
    static const std::vector<std::string>& templateMsgArr();
    static std::shared_ptr<KVBillDetailShareview> create();

    void setDelegate(std::weak_ptr<KVBillDetailShareMessageDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void showShareContentView();
    void changeTemplateBtnClicked();
    void sendBtnClicked();
    void backBtnClicked();
    const std::shared_ptr<platform::ui::TextView>& messageTextView() const { return inputView_; }

protected:
    KVBillDetailShareview();

private:
    void build();
    void close(std::function<void()> then);

    std::weak_ptr<KVBillDetailShareMessageDelegate> delegate_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::TextView> inputView_;
};
