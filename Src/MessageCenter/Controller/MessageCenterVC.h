#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class ScrollView;
} // namespace platform::ui

// "消息中心": the signed-in member's messages, the store's memory list shown from its last entry to its
// first (so the newly fetched ones lead, in the back end's order), each a section of one row with its
// read dot, 16-character time, title and summary; new messages are fetched when the page opens. A tap
// marks the message read and opens it by its kind: its text on "消息详情" (1), an app route (2, registered
// routes only) or a web page (3, http or https only). Swipe "删除" deletes it. "没有消息" shows when there
// are none. Main thread only.
class MessageCenterVC : public CommonViewController {
public:
    static constexpr const char* kClassName = "MessageCenterVC";
    static constexpr const char* kTitle = "消息中心";
    static constexpr const char* kEmptyText = "没有消息";
    static constexpr const char* kEndText = "没有更多消息了";
    static constexpr const char* kBusyText = "抱歉，服务器忙，请稍后重试。";

    static std::shared_ptr<MessageCenterVC> create();
    static void registerClass();

    // A message opens unless it is of kind 1 without a body.
    static bool isClickable(const platform::Value& record);
    // The page a message opens (none for a route or an unknown kind).
    std::shared_ptr<platform::ui::ViewController> messageDetailViewController(const platform::Value& record);
    void getNewMessages();
    void selectSection(long section);
    void deleteSection(long section);
    long numberOfMessages() const;
    bool hasUnreadMsg() const { return hasUnreadMsg_; }
    // Back as the base page goes, then the home page's dot by what is left unread.
    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool answersCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
        const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    MessageCenterVC();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::string account() const;
    const platform::Value* recordInSection(long section) const;
    void refresh();

    std::shared_ptr<platform::ui::TableView> messageTableView_;
    std::shared_ptr<platform::ui::Label> emptyLabel_;
    bool hasUnreadMsg_ = false;
};

// A message's title (bold 18, centred), its time (the first 19 characters of "pubtime") and its body
// (15, left) laid out top down; a push payload (with "aps") gives the title from "title" and the body
// from the alert, a stored message from "messagetitle" and "messagecontent". Inside a scroll view it
// makes the content reach 100 points past a body that runs below the screen.
class MessageContentDetailView : public platform::ui::View {
public:
    // None when the dictionary has no body text.
    static std::shared_ptr<MessageContentDetailView> initWithFrame(
        const platform::gfx::Rect& frame, const platform::Value& userInfo);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Label>& contentTextView() const { return contentTextView_; }
    void layoutSubviews() override;

protected:
    explicit MessageContentDetailView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> contentTextView_;
};

// "消息详情": the detail view on a page that scrolls.
class MessageContentDetailVC : public CommonViewController {
public:
    static constexpr const char* kTitle = "消息详情";
    static std::shared_ptr<MessageContentDetailVC> initWithUserInfo(platform::Value userInfo);
    const platform::Value& userInfo() const { return userInfo_; }

protected:
    MessageContentDetailVC() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    platform::Value userInfo_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
};
