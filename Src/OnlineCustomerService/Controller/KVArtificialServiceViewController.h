#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/TextView.h"
#include "Src/NavigationController/TrustLoginDelegate.h"
#include "Src/OnlineCustomerService/View/KVOlineServiceOpinionView.h"
#include "Src/OnlineCustomerService/View/KVArtificialInputView.h"
#include "Src/OnlineCustomerService/View/KVFAQView.h"
#include "Src/OnlineCustomerService/View/KVOnlineAtachmentView.h"
#include "Src/OnlineCustomerService/View/KVOnlineEmojiView.h"
#include "Src/OnlineCustomerService/View/RBPhotoView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
struct Notification;
} // namespace platform
namespace platform::gfx {
class Image;
}
namespace platform::net {
class URLSessionTask;
}
namespace platform::ui {
class AlertView;
class AlertViewDelegate;
class Button;
class ImagePickerController;
class ScrollView;
} // namespace platform::ui
class KVInputTextView;
class KVOnlineMessageDTO;
class OnlineServiceReviceMessageDTO;

// The page on which the signed-in user chats with a human agent: connecting ("正在连接..."), the trust
// login for a user without customer number, the queue ("排队中", its notice in row 0 refreshed every
// 3 s), chatting (the agent's name as title, the welcome rows, messages both ways through the long
// poll), the idle warning and end, rating and leaving. Its state is the status of the shared session
// record: 0 connecting, 1 queueing, 2 chatting, 3 ended. Own rows show their delivery (0 sending,
// 1 sent, 2 failed); every send after the end is refused with "本次会话已结束". Main thread only.
class KVArtificialServiceViewController : public CommonViewController,
                                          public platform::ui::TextViewDelegate,
                                          public KVOlineServiceOpinionViewDelegate,
                                          public TrustLoginDelegate,
                                          public RBPhotoViewDelegate,
                                          public KVOnlineEmojiViewDelegate,
                                          public KVOnlineAtachmentViewDelegate,
                                          public KVFAQViewDelegate {
public:
    static constexpr const char* kClassName = "KVArtificialServiceViewController";
    static constexpr const char* kPageName = "在线客服-在线客服-在线客服";
    static constexpr const char* kConnectingTitle = "正在连接...";
    static constexpr const char* kQueueingTitle = "排队中";
    static constexpr const char* kQueueNotice
        = "亲,当前咨询较多,您前面还有%@人等待服务,客服MM马上就来,稍等哦...";
    static constexpr const char* kSessionEndedTip = "本次会话已结束";
    static constexpr const char* kEmptyTextTip = "发送的内容不能为空！";
    static constexpr const char* kTooLongTip = "输入字符最多不超过200个字！";
    static constexpr const char* kRatedTip = "评价成功！谢谢亲~";
    static constexpr const char* kRatingFailedTip = "评价失败";
    static constexpr const char* kReason = "不满意";
    static constexpr double kTipPosition = 180;
    static constexpr double kQueueInterval = 3;
    static constexpr double kInputBarHeight = KVArtificialInputView::kDefaultHeight;
    static constexpr double kInputTextHeight = KVArtificialInputView::kTextViewDefaultHeight;
    // Every move of a panel and the bar over it takes this long.
    static constexpr double kPanelAnimation = 0.25;
    // A paste into an empty bar that runs past three lines grows it by exactly this much.
    static constexpr double kPasteGrowth = 36;
    static constexpr double kEmojiPanelHeight = 169;
    static constexpr double kAttachmentPanelHeight = 115;
    static constexpr double kFAQPanelHeight = 176;
    // A failed poll (not a time-out) is tried again after this delay, doubled up to the cap.
    static constexpr double kFirstRetryDelay = 2;
    static constexpr double kRetryDelayCap = 30;
    // A poll answered "poll again" ("2", "5") polls again after this delay, doubled up to the cap while
    // the answers come back quickly; a poll the server held for the cap or longer starts again short.
    static constexpr double kFirstNoticeDelay = 0.5;
    static constexpr double kNoticeDelayCap = 8;
    static constexpr long kBubbleTag = 300;
    // Received pictures: at most this many bytes, within this many seconds.
    static constexpr double kHairline = 0.5;
    static constexpr long long kReceivedPictureMaxBytes = 2'000'000;
    static constexpr double kReceivedPictureTimeout = 15;

    static std::shared_ptr<KVArtificialServiceViewController> create();
    static void registerClass();

    // UTF-16 units of 128 and above count 2, others 1; the sum's half, rounded up.
    static long unicodeLengthOfString(const std::string& text);
    // The queue notice with the number of people ahead in orange 18 pt, the rest 15 pt.
    static platform::gfx::AttributedString queueNoticeText(const std::string& waitQueueId);

    // What the page shows and keeps.
    const std::vector<std::shared_ptr<KVOnlineMessageDTO>>& messageDataArr() const { return messageDataArr_; }
    const std::vector<std::shared_ptr<KVOnlineMessageDTO>>& waitForSendDataArr() const
    {
        return waitForSendDataArr_;
    }
    bool isOpinion() const { return isOpinion_; }
    const std::shared_ptr<platform::ui::Button>& reviewButton() const { return reviewButton_; }
    const std::shared_ptr<KVInputTextView>& inputTextView() const;
    const std::shared_ptr<KVArtificialInputView>& artificialInputView() const { return inputView_; }
    const std::shared_ptr<platform::ui::TableView>& chatTableView() const { return chatTableView_; }
    bool isPolling() const { return cometOperation_ != nullptr; }
    double cometRetryDelay() const { return cometRetryDelay_; }
    double noticeRetryDelay() const { return noticeRetryDelay_; }
    // Between polls: the next one waits on its timer.
    bool isWaitingToPoll() const { return cometRetryTimer_ != nullptr && cometOperation_ == nullptr; }
    bool isWarningTimerRunning() const { return warningTipTimer_ != nullptr; }
    bool isEndTimerRunning() const { return endTipTimer_ != nullptr; }
    bool isQueueTimerRunning() const { return queueTimer_ != nullptr; }

    // Session lifecycle.
    void createSessionRequest();
    void createSessionSuccess();
    void createWaitBubbleView();
    void startQueueTimer();
    void stopQueueTimer();
    void sendWaitQueueRequest();
    void sendStopWaitQueueRequest();
    void creatCometSessionRequest();
    void createReciveMessageRequest();
    void diaplayReciveMessage(const std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>>& records);
    void startWarningTipTimer();
    void showWarningBubbleView();
    void startEndTipTimer();
    void createQuitRequest();
    void showSessionEndView();
    void reviewBtnAction();
    void serverRequestOpinion();
    void opinionActionWithType(std::int32_t type, KVOlineServiceOpinionView& view) override;
    void doOpinionAction(std::int32_t type, KVOlineServiceOpinionView& view);
    void backNavItemTapped() override;
    void goBack();
    void loadTrustLoginWebView();
    void trustLoginFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result) override;

    // The list and sending.
    long displayTextBubbleView(const std::string& text, bool isFrom, bool isWarning);
    void displayWaitTextBubbleView(const platform::gfx::AttributedString& text);
    long displayImageBubbleView(const std::shared_ptr<platform::gfx::Image>& image,
        const std::string& address, bool isSave, bool isFrom);
    long displayEmojiBubbleView(const std::string& emojiName, bool isFrom);
    void scrollToBottomAnimated(bool animated);
    void updateTableViewCellWithIndex(long index, std::int32_t messageStatus);
    void sendTextmessage();
    void selectFAQString(const std::string& question) override;
    void selectEmojiName(const std::string& emojiName) override;
    void sendTextMessgeRequest(const std::string& text, long index);
    void sendEmojiMessgeRequest(const std::string& code, long index);
    void sendImageMessgeRequest(const std::shared_ptr<platform::gfx::Image>& image, long index);
    void createWaitForSendRequest();
    // Pictures handed in by a picker: each one a row, uploaded and sent while chatting.
    void sendPictures(const std::vector<std::shared_ptr<platform::gfx::Image>>& pictures);
    static constexpr const char* kNoCameraTip = "无摄像头可以使用";
    static constexpr const char* kNoCameraAccessTitle = "无权限访问摄像头";
    // The attachment panel's items: 0 the photo picker, 1 the camera, 2 the common questions.
    void selectAtachmentType(int type) override;
    void showPhotoViewController();
    void showCamera();
    void judgeCameraIsAuth();
    const std::shared_ptr<platform::ui::ImagePickerController>& imagePickerVC() const
    {
        return imagePickerVC_;
    }
    // A taken photo: kept in the album, shown and sent.
    void sendTakenPicture(const std::shared_ptr<platform::gfx::Image>& picture);
    // A picture row full screen; a tap takes it back.
    void imageButtonAction(long row);
    void photoViewSingleTap(RBPhotoView& photoView) override;
    const std::shared_ptr<RBPhotoView>& fullScreenPhoto() const { return fullScreenPhoto_; }
    // The bar and its panels: at most one of the keyboard and the three panels is open, the bar on top
    // of it. The attachment and common-question panels are made on first use; the emoji panel is made
    // on each opening and let go when it has closed.
    void addMoreBtnAction();
    void emojiBtnAction();
    void showOrHidenEmoji(bool hide);
    void showOrHideFAQ();
    // A tap on the chat list or the start of a drag on it: the keyboard goes first, then the open panel.
    void enterBackground();
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void keyboardWillShowHide(const platform::Notification& notification, bool isShow);
    void textDidChange(platform::ui::TextView& textView);
    double getTextViewContentHeight(platform::ui::TextView& textView) const;
    void textViewDidBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidEndEditing(platform::ui::TextView& textView) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    const std::shared_ptr<KVOnlineAtachmentView>& atachmentView();
    const std::shared_ptr<KVFAQView>& faqView();
    const std::shared_ptr<KVOnlineEmojiView>& emojiView();
    // The panels as they are now, none made.
    const std::shared_ptr<KVOnlineEmojiView>& currentEmojiView() const { return emojiView_; }
    const std::shared_ptr<KVOnlineAtachmentView>& currentAtachmentView() const { return atachmentView_; }
    const std::shared_ptr<KVFAQView>& currentFAQView() const { return faqView_; }
    const std::shared_ptr<platform::ui::Button>& emojiBtn() const;
    bool keyBordIsShow() const { return keyBordIsShow_; }
    double inputViewBottomConstraint() const { return inputViewBottomConstraint_; }
    double inputViewHeightConstraint() const { return inputViewHeightConstraint_; }

    // The list.
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;

    // The input.
    void textViewDidChange(platform::ui::TextView& textView) override;
    double inputBarHeight() const { return inputViewHeightConstraint_; }
    bool shouldChangeTextInRange(
        platform::ui::TextView& textView, platform::Range range, const std::string& replacement) override;

    ~KVArtificialServiceViewController() override;

protected:
    KVArtificialServiceViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    class CameraDelegate;
    std::weak_ptr<platform::ui::AlertViewDelegate> cameraAlertDelegate();
    std::shared_ptr<CameraDelegate> cameraDelegate_;
    std::shared_ptr<platform::ui::ImagePickerController> imagePickerVC_;
    std::shared_ptr<platform::ui::AlertView> cameraAlert_;
    std::shared_ptr<platform::ui::AlertViewDelegate> cameraAlertCloser_;
    std::shared_ptr<RBPhotoView> fullScreenPhoto_;
    platform::gfx::Rect fullScreenFrom_;
    std::weak_ptr<KVArtificialServiceViewController> weakSelf();
    void buildInputBar();
    void observeKeyboard();
    // Lays the bar and the list out from the bar's constraints (inside an animation when one runs).
    void layoutInputBar();
    // Moves a panel to its open or closed frame with the bar's bottom over it, in the panel time.
    void movePanel(const std::shared_ptr<platform::ui::View>& panel, double height, bool open,
        std::function<void()> done = {});
    void closeAtachmentView();
    double openPanelHeight() const;
    void appendRow(const std::shared_ptr<KVOnlineMessageDTO>& record);
    void sendOutgoing(const std::shared_ptr<OnlineServiceReviceMessageDTO>& outgoing);
    void uploadAndSend(const std::shared_ptr<OnlineServiceReviceMessageDTO>& outgoing);
    void onCometFailure(const std::string& code);
    // A "poll again" answer: the next poll after the notice delay, on the platform clock.
    void pollAgainLater();
    void markHeldRowsFailed();
    void showTip(const std::string& text, double posY = kTipPosition);
    void stopIdleTimers();
    void loadReceivedPicture(
        const std::string& address, std::function<void(std::shared_ptr<platform::gfx::Image>)> done);
    void showReceivedBatch(
        std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>> records, std::size_t next);

    std::vector<std::shared_ptr<KVOnlineMessageDTO>> messageDataArr_;
    std::vector<std::shared_ptr<KVOnlineMessageDTO>> waitForSendDataArr_;
    bool isOpinion_ = false;
    bool isFAQListEnable_ = true;
    bool waitForSendSent_ = false;
    // The connecting ended without a session: new own rows fail at once.
    bool connectFailed_ = false;
    bool left_ = false;
    std::string currentDateString_;
    std::shared_ptr<platform::ui::Button> reviewButton_;
    std::shared_ptr<platform::ui::TableView> chatTableView_;
    std::shared_ptr<KVArtificialInputView> inputView_;
    std::shared_ptr<KVOnlineEmojiView> emojiView_;
    std::shared_ptr<KVOnlineAtachmentView> atachmentView_;
    std::shared_ptr<KVFAQView> faqView_;
    bool keyBordIsShow_ = false;
    double previousTextViewContentHeight_ = 0;
    double textViewContentDefaultHeight_ = kInputTextHeight;
    double myTextViewDefaultHeightConstant_ = kInputTextHeight;
    double inputViewBottomConstraint_ = 0;
    double inputViewHeightConstraint_ = kInputBarHeight;
    std::shared_ptr<platform::Timer> queueTimer_;
    std::shared_ptr<platform::Timer> warningTipTimer_;
    std::shared_ptr<platform::Timer> endTipTimer_;
    std::shared_ptr<platform::Timer> FAQListEnableTimer_;
    std::shared_ptr<platform::Timer> cometRetryTimer_;
    std::shared_ptr<platform::Timer> scrollTimer_;
    std::shared_ptr<platform::net::URLSessionTask> cometOperation_;
    double cometRetryDelay_ = kFirstRetryDelay;
    double noticeRetryDelay_ = kFirstNoticeDelay;
    double cometStartedAt_ = 0; // the platform clock (monotonic) when the current poll went out
    std::weak_ptr<KVOlineServiceOpinionView> opinionView_;
};
