#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareDTO.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"

#include <memory>
#include <string>

class KVSuccessVersionOneView;
class KVRedPaperSuccessVersionTwoView;

// The page after a launched task is paid: share version 1 shows version one with the share panel
// over the window at once ("任务已发起"); other versions show version two with the code and three share
// buttons. Both lead to the task's detail and the hall. Built once from what the launch hands over.
class KVLaunchSucessViewController : public CommonViewController, public KVRedPaperShareViewDelegate {
public:
    static std::shared_ptr<KVLaunchSucessViewController> create();
    static void registerClass();
    ~KVLaunchSucessViewController() override;

    // Handed over by the launch
    std::string strshareUrl;
    std::string taskOrderNo;
    std::string secretCode;
    long redPaperType = 0; // 0 people-count, 1 time task
    std::string taskEndTime; // ms since 1970 as text; time tasks only
    std::string maxGetAmount; // yuan, "%.2f"

    const KVRedPaperShareDTO& shareDTO() const { return shareDTO_; }
    const std::shared_ptr<KVRedPaperShareView>& shareView() const { return shareView_; }
    const std::shared_ptr<KVSuccessVersionOneView>& versionOneView() const { return versionOneView_; }
    const std::shared_ptr<KVRedPaperSuccessVersionTwoView>& versionTwoView() const { return versionTwoView_; }

    // Actions
    void invitefriend();
    void gotoDetail();
    void redPaperHall();
    void guidanceLinkTapped();
    void goToWeiXinShareImageView();
    void shareActionWithType(long type) override;
    void weixinShare(const std::string& way);
    void sinaWeiboShare();
    void copyUrl();

    static constexpr const char* kTitle = "拼手气";
    static constexpr const char* kPageName = "拼手气首页-发起任务-发起成功";

protected:
    KVLaunchSucessViewController() = default;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<KVLaunchSucessViewController> self();
    void setNavigation();
    void addAssignmentHallItem();
    void createSubView();
    void addShareView();

    KVRedPaperShareDTO shareDTO_;
    std::int64_t shareVersion_ = 1;
    std::shared_ptr<KVRedPaperShareView> shareView_;
    std::shared_ptr<KVSuccessVersionOneView> versionOneView_;
    std::shared_ptr<KVRedPaperSuccessVersionTwoView> versionTwoView_;
};
