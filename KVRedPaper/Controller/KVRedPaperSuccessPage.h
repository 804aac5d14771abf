#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareDTO.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class KVRedpaperSucessViewInfo;
class KVSuccessVersionOneView;
class KVRedPaperSuccessVersionTwoView;

// What the page after a launched task and the page after a joined one do alike: the hall item in the
// bar, the share panel over the window, version one's invite and detail buttons, version two with its
// code and share buttons, the guidance link, the four shares and the share picture. Each page keeps its
// own texts, its own click codes (handed to this base) and what its invite and detail buttons do.
class KVRedPaperSuccessPage : public CommonViewController, public KVRedPaperShareViewDelegate {
public:
    ~KVRedPaperSuccessPage() override;

    // Handed over with the task
    std::string taskOrderNo;
    std::string secretCode;
    long redPaperType = 0; // 0 people-count, 1 time task
    std::string taskEndTime; // ms since 1970 as text; time tasks only

    const KVRedPaperShareDTO& shareDTO() const { return shareDTO_; }
    const std::shared_ptr<KVRedPaperShareView>& shareView() const { return shareView_; }
    const std::shared_ptr<KVSuccessVersionOneView>& versionOneView() const { return versionOneView_; }
    const std::shared_ptr<KVRedPaperSuccessVersionTwoView>& versionTwoView() const { return versionTwoView_; }

    virtual void invitefriend() = 0;
    virtual void gotoDetail() = 0;
    // A time task's detail; else "我的红包".
    void guidanceLinkTapped();
    // The picture of the code, for the chat apps; without a code there is nothing to show.
    void goToWeiXinShareImageView();
    void shareActionWithType(long type) override;
    void copyUrl();

protected:
    // The click codes of the four share ways on version one, and the share picture's "from where".
    using ShareCodes = std::array<const char*, 4>;
    KVRedPaperSuccessPage(ShareCodes shareCodes, long shareImageFrom);
    void viewWillDisappear(bool animated) override;

    std::int64_t shareVersion() const { return shareVersion_; }
    // The share of the task's link with the invitation for `amount` yuan, and the share version in force.
    void loadShare(const std::string& url, const std::string& amount);
    // "任务大厅" on the right of the bar; a tap goes to hallItemTapped().
    void addHallItem();
    // Back to the hall below, else a new one; the click code is the page's own on version one.
    void openHall(const char* versionOneCode);
    // Makes the panel headed `title` and shows it over the window; again, it shows the one made.
    void showSharePanel(const char* title);
    // Version one from `info`, its buttons wired to invitefriend() and gotoDetail(); not yet added.
    void makeVersionOne(const KVRedpaperSucessViewInfo& info);
    // Version two headed `title`, wired and added.
    void addVersionTwo(const char* title, const std::string& endText);
    // Version one's guidance of a joined or launched task.
    static std::string guidanceText(long redPaperType, const std::string& endText);

private:
    virtual void hallItemTapped() = 0;
    std::shared_ptr<KVRedPaperSuccessPage> self();

    ShareCodes shareCodes_;
    long shareImageFrom_ = 0;
    KVRedPaperShareDTO shareDTO_;
    std::int64_t shareVersion_ = 1;
    std::shared_ptr<KVRedPaperShareView> shareView_;
    std::shared_ptr<KVSuccessVersionOneView> versionOneView_;
    std::shared_ptr<KVRedPaperSuccessVersionTwoView> versionTwoView_;
};
