#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

class KVRedPaperDetailDTO;
namespace platform {
class Timer;
}
namespace platform::ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The detail page's table header: from one task record it titles the viewer's state (headline, second
// line, the wide main button, the round grab button of time tasks, the agreement row, a note and a
// badge) and runs a time task's countdown to its opening against the server's clock. The owner acts
// on the buttons' titles ("戳我参与", "戳我拆红包", "我也要发起", "再次查询"; "抢红包"), which are the
// contract. Without a record it offers "再次查询". The state is fixed when built; a new record means a new
// header. The one-second countdown holds the header until it ends or is stopped; at zero it stops and posts
// the finish block to the main queue once. Main thread.
class KVRedPaperDetailTableHeadView : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperDetailTableHeadView> initWithFrame(const platform::gfx::Rect& frame,
        const std::shared_ptr<KVRedPaperDetailDTO>& dto, std::function<void()> timeFinishBlock);
    ~KVRedPaperDetailTableHeadView() override;

    const std::shared_ptr<platform::ui::Button>& btnletterhead() const { return btnletterhead_; }
    const std::shared_ptr<platform::ui::Button>& btnletterTimeHead() const { return btnletterTimeHead_; }
    const std::shared_ptr<platform::ui::Label>& labTopshare() const { return labTopshare_; }
    const std::shared_ptr<platform::ui::Label>& labTopshareMoney() const { return labTopshareMoney_; }
    const std::shared_ptr<platform::ui::Label>& labAgree() const { return labAgree_; }
    const std::shared_ptr<platform::ui::Button>& btnxieyi() const { return btnxieyi_; }
    const std::shared_ptr<platform::ui::Button>& btnagree() const { return btnagree_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingView() const { return loadingView_; }
    const std::shared_ptr<platform::ui::Label>& labNote() const { return labNote_; }
    const std::shared_ptr<platform::ui::ImageView>& imageRightTop() const { return imageRightTop_; }
    // The badge's picture name, empty while hidden.
    const std::string& badgeName() const { return badgeName_; }
    bool isPulsing() const { return pulsing_; }
    bool hasTimer() const { return detailTimer_ != nullptr; }
    double taskEndTime() const { return taskEndTime_; }
    double currentTime() const { return currentTime_; }
    int detailTimeOut() const { return detailTimeOut_; }

    void startNStimer();
    void stopNStimer();
    void changeDetailTime();

    static std::string timeFormatted(int seconds);
    // "今天HH:MM"/"明天HH:MM" of an opening time against the server's time (both ms), by day of month.
    static std::string openingClock(double taskEndTime, double serverTime, bool* today);

protected:
    explicit KVRedPaperDetailTableHeadView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build();
    void apply(const std::shared_ptr<KVRedPaperDetailDTO>& dto);
    void applyPeople(const KVRedPaperDetailDTO& dto);
    void applyTime(const KVRedPaperDetailDTO& dto);
    void actionLook(const std::string& title);
    void doneLook(const std::string& title);
    void largeHeadline(const std::string& text);
    void amountLine(double yuan);
    void closedLine(const std::string& closeTime);
    void countdownLayout();
    void received(const KVRedPaperDetailDTO& dto);
    void refundNote();
    void agreementRow();
    void startCountdown(const KVRedPaperDetailDTO& dto, bool withStopNotice);
    void showBadge(const std::string& name);
    void addTimeOut();
    void initIBeaconAnimate(const std::shared_ptr<platform::ui::View>& view);

    std::shared_ptr<platform::ui::Button> btnletterhead_;
    std::shared_ptr<platform::ui::Button> btnletterTimeHead_;
    std::shared_ptr<platform::ui::Label> labTopshare_;
    std::shared_ptr<platform::ui::Label> labTopshareMoney_;
    std::shared_ptr<platform::ui::Label> labAgree_;
    std::shared_ptr<platform::ui::Button> btnxieyi_;
    std::shared_ptr<platform::ui::Button> btnagree_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingView_;
    std::shared_ptr<platform::ui::Label> labNote_;
    std::shared_ptr<platform::ui::ImageView> imageRightTop_;
    std::shared_ptr<platform::Timer> detailTimer_;
    std::shared_ptr<KVRedPaperDetailTableHeadView> keptWhileCounting_;
    std::function<void()> timeFinishBlock_;
    std::string badgeName_;
    double taskEndTime_ = 0;
    double currentTime_ = 0;
    int detailTimeOut_ = 0;
    bool pulsing_ = false;
    bool countdownEnded_ = false;
};
