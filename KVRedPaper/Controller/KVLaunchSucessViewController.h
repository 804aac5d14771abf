#pragma once

#include "KVRedPaper/Controller/KVRedPaperSuccessPage.h"

#include <memory>
#include <string>

// The page after a launched task is paid: share version 1 shows version one with the share panel
// over the window at once ("任务已发起"); other versions show version two with the code and three share
// buttons. Both lead to the task's detail and the hall. Built once from what the launch hands over.
class KVLaunchSucessViewController : public KVRedPaperSuccessPage {
public:
    static std::shared_ptr<KVLaunchSucessViewController> create();
    static void registerClass();

    // Handed over by the launch, besides the task's order, code, kind and end time
    std::string strshareUrl;
    std::string maxGetAmount; // yuan, "%.2f"

    // Actions
    void invitefriend() override;
    void gotoDetail() override;
    void redPaperHall();
    void weixinShare(const std::string& way);
    void sinaWeiboShare();

    static constexpr const char* kTitle = "拼手气";
    static constexpr const char* kPageName = "拼手气首页-发起任务-发起成功";

protected:
    KVLaunchSucessViewController();
    void viewDidLoad() override;

private:
    void hallItemTapped() override { redPaperHall(); }
    void setNavigation();
    void createSubView();
};
