#pragma once

#include "KVRedPaper/Controller/KVRedPaperSuccessPage.h"

#include <memory>
#include <string>

// The page after a paid join was settled: a joined task with the launch page's spreading tools (share
// version 1: version one with the panel "任务已参与" at once; others: version two), or a failed join,
// always version one, with the reason ("0256": paid too late for the closing minutes) and the refund
// promise. It goes back into the pages below it: the detail, the hall, the red-packet home.
class KVRedPaperPartSucessViewController : public KVRedPaperSuccessPage {
public:
    static std::shared_ptr<KVRedPaperPartSucessViewController> create();
    static void registerClass();

    // Handed over by the join, besides the task's order, code, kind and end time
    bool isSucess = false;
    std::string shareUrl;
    float maxGetAmount = 0; // yuan
    std::string closeTime; // minutes
    std::string failCode;

    void invitefriend() override;
    void gotoDetail() override;
    void gotoHallView();

    static constexpr const char* kJoinedPageName = "任务大厅-详情-参与成功";
    static constexpr const char* kFailedPageName = "任务大厅-详情-参与失败";

protected:
    KVRedPaperPartSucessViewController();
    void viewDidLoad() override;

private:
    void hallItemTapped() override { gotoHallView(); }
    void createSubView();
};
