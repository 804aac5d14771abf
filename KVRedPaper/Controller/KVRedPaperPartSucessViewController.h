#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareDTO.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"

#include <memory>
#include <string>

class KVSuccessVersionOneView;
class KVRedPaperSuccessVersionTwoView;

// The page after a paid join was settled: a joined task with the launch page's spreading tools (share
// version 1: version one with the panel "任务已参与" at once; others: version two), or a failed join,
// always version one, with the reason ("0256": paid too late for the closing minutes) and the refund
// promise. It goes back into the pages below it: the detail, the hall, the red-packet home.
class KVRedPaperPartSucessViewController : public CommonViewController, public KVRedPaperShareViewDelegate {
public:
    static std::shared_ptr<KVRedPaperPartSucessViewController> create();
    static void registerClass();
    ~KVRedPaperPartSucessViewController() override;

    bool isSucess = false;
    long redPaperType = 0;
    std::string shareUrl;
    std::string taskOrderNo;
    std::string secretCode;
    float maxGetAmount = 0; // yuan
    std::string taskEndTime; // ms since 1970 as text
    std::string closeTime; // minutes
    std::string failCode;

    const KVRedPaperShareDTO& shareDTO() const { return shareDTO_; }
    const std::shared_ptr<KVRedPaperShareView>& shareView() const { return shareView_; }
    const std::shared_ptr<KVSuccessVersionOneView>& versionOneView() const { return versionOneView_; }
    const std::shared_ptr<KVRedPaperSuccessVersionTwoView>& versionTwoView() const { return versionTwoView_; }

    void invitefriend();
    void gotoDetail();
    void gotoHallView();
    void guidanceLinkTapped();
    void goToWeiXinShareImageView();
    void shareActionWithType(long type) override;
    void copyUrl();

    static constexpr const char* kJoinedPageName = "任务大厅-详情-参与成功";
    static constexpr const char* kFailedPageName = "任务大厅-详情-参与失败";

protected:
    KVRedPaperPartSucessViewController() = default;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<KVRedPaperPartSucessViewController> self();
    void addHallItem();
    void createSubView();
    void addshare();

    KVRedPaperShareDTO shareDTO_;
    std::int64_t shareVersion_ = 1;
    std::shared_ptr<KVRedPaperShareView> shareView_;
    std::shared_ptr<KVSuccessVersionOneView> versionOneView_;
    std::shared_ptr<KVRedPaperSuccessVersionTwoView> versionTwoView_;
};
