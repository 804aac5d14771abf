#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextView.h"
#include "Src/OnlineCustomerService/View/OnlineServiceAttributedTextView.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class KVInputTextView;
class OnlineServiceIntelligentMessageDTO;

// The conversation with the customer-service robot: its greeting with a numbered menu, the user's
// questions and the robot's styled answers, each a row view; a tap on a menu line (one starting with
// "[" or "1") asks that line; "人工客服" runs the human-agent check. The robot's random chat id is dropped
// when the page is left by its back button, so the next conversation gets a new one. Main thread only.
class OnlineIntelligentServiceViewController : public CommonViewController,
                                               public platform::ui::TextViewDelegate,
                                               public OnlineAttributedTextTouched {
public:
    static constexpr const char* kClassName = "OnlineIntelligentServiceViewController";
    static constexpr const char* kTitle = "客服小澈";
    static constexpr const char* kPlaceHolder = "输入关键词开始提问，如理财、保险";
    static constexpr const char* kGreeting
        = "我来啦~我是智能客服小澈~\n小澈来解决亲的烦恼\n[1].理财怎么变现\n[2].保险退保\n"
          "[3].青禾怎么提高额度\n[4].理财\n[5].青禾怎么提高额度";

    static std::shared_ptr<OnlineIntelligentServiceViewController> create();
    static void registerClass();

    // The question shown as a user line for a tapped menu line (empty when the line has none).
    static std::string shownQuestionForLine(const std::string& line);
    static bool isMenuLine(const std::string& line);

    void initWithQuestion(const std::string& question);
    void loadData();
    void sendTextmessage();
    void textTouched(const std::string& line) override;
    // Adds a line at the end of the conversation (type 0 the user's, 1 the robot's) and scrolls to it.
    void append(int type, const std::string& content);
    void gotoArtificialService();
    void backNavItemTapped() override;

    const std::vector<std::shared_ptr<OnlineServiceIntelligentMessageDTO>>& allMessagesFrame() const
    {
        return allMessagesFrame_;
    }
    const std::shared_ptr<KVInputTextView>& messageField() const { return messageField_; }
    const std::shared_ptr<platform::ui::Button>& sendBtn() const { return sendBtn_; }

    void textViewDidChange(platform::ui::TextView& textView) override;
    double inputBarHeight() const;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    OnlineIntelligentServiceViewController();
    void viewDidLoad() override;

private:
    std::weak_ptr<OnlineIntelligentServiceViewController> weakSelf();
    static std::string rowKey(const OnlineServiceIntelligentMessageDTO& line);
    void ask(const std::string& question);
    void scrollToBottom();

    std::vector<std::shared_ptr<OnlineServiceIntelligentMessageDTO>> allMessagesFrame_;
    bool loaded_ = false;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVInputTextView> messageField_;
    std::shared_ptr<platform::ui::View> footView_;
    double previousTextViewContentHeight_ = 0;
    std::shared_ptr<platform::ui::Button> sendBtn_;
    std::shared_ptr<platform::Timer> scrollTimer_;
    std::unordered_map<std::string, double> rowHeights_; // measured heights by width, side and text
};
