#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareDTO.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVDIYRefreshAutoNormalFooter;
class KVRedPaperDetailRefreshHead;
class KVRedPaperDetailDTO;
class KVRedPaperDetailHeadView;
class KVRedPaperDetailShareView;
class KVRedPaperDetailListInfoDTO;
class KVRedPaperDetailTableHeadView;
class KVRedPaperNetworkErrorView;
class KVRedPaperOpenGif;
namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
class ApplicationWindow;
} // namespace platform::ui

// A task's detail page ("详情"), opened by its order number: the viewer's state in the task from the
// table header over the letter picture, the participants below (pages of 10, at least six rows), and
// the actions behind the header's buttons by their titles: joining by paying a share in the cashier
// and confirming it by the order's state (up to five queries in a row, then "再次查询"), opening a
// completed people-count packet or grabbing a time task's with the opening animation on the key
// window (closable by a tap after a second). Every appearance reloads, except the return from the
// cashier. Replies of superseded loads are dropped. Nothing is sent without a session (the service's
// rule). Main thread.
class KVRedPaperDetailViewController : public CommonViewController, public VAZUdoVADDelegate {
public:
    static std::shared_ptr<KVRedPaperDetailViewController> create();
    ~KVRedPaperDetailViewController() override;

    const std::string& strTaskOrderNo() const { return strTaskOrderNo_; }
    void setStrTaskOrderNo(std::string value) { strTaskOrderNo_ = std::move(value); }

    const std::shared_ptr<KVRedPaperDetailDTO>& redPaperDetailDTO() const { return redPaperDetailDTO_; }
    const std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>>& redPaperListArr() const { return list_; }
    long currentPage() const { return currentPage_; }
    bool isShowAllAmountlabel() const { return isShowAllAmountlabel_; }
    bool isLoadSDK() const { return isLoadSDK_; }
    int circleNum() const { return circleNum_; }
    const std::string& strSubTaskOrderNo() const { return strSubTaskOrderNo_; }
    const std::shared_ptr<KVRedPaperDetailTableHeadView>& tableHeadView() const { return tableHeadView_; }
    const std::shared_ptr<KVRedPaperDetailHeadView>& detailHeadView() const { return detailHeadView_; }
    const std::shared_ptr<platform::ui::Label>& labLookMyFriend() const { return labLookMyFriend_; }
    const std::shared_ptr<platform::ui::TableView>& tableDetail() const { return tableDetail_; }
    const std::shared_ptr<KVDIYRefreshAutoNormalFooter>& refreshFooter() const { return refreshFooter_; }
    const std::shared_ptr<KVRedPaperDetailRefreshHead>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<KVRedPaperNetworkErrorView>& networkErrorView() const { return networkErrorView_; }
    const std::shared_ptr<KVRedPaperOpenGif>& opengif() const { return opengif_; }

    void refreshView();
    void requestTaskDetailByOrderNo();
    void requestTaskDetailListByOrderNo();
    void addtableHeadView(bool withoutRecord);
    void loadMore();

    // Actions
    void mainButtonTapped();
    void grabButtonTapped();
    void detailclickagree();
    void requestcreateDetailPartStatue();
    void gotoshare();
    // The refresh marks of the page directly beneath, when it is the hall or the history.
    void setHallIsNeedRefresh();
    void setMyRedPaperIsNeadRefresh();
    void goToWeiXinShareImageView();
    const std::shared_ptr<platform::ui::Button>& rightBarBtn() const { return rightBarBtn_; }
    const KVRedPaperShareDTO& shareDTO() const { return shareDTO_; }
    const std::shared_ptr<KVRedPaperDetailShareView>& shareView() const { return shareView_; }

    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

    static constexpr const char* kTitle = "详情";
    static constexpr const char* kPageName = "拼手气首页-任务大厅-详情";
    static constexpr const char* kServerBusyTip = "抱歉，服务器忙，请稍后重试。";
    static constexpr int kMostRepeatedQueries = 3;

protected:
    KVRedPaperDetailViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

private:
    std::shared_ptr<KVRedPaperDetailViewController> self();
    void updateViewData();
    void placeControls(double offsetY);
    void showTip(const std::string& text);
    void partake();
    void openOrGrab(bool grab);
    void showOpening(double getAmountFen);
    void closegif();
    bool isOwnRow(const KVRedPaperDetailListInfoDTO& row) const;

    std::string strTaskOrderNo_;
    std::shared_ptr<KVRedPaperDetailDTO> redPaperDetailDTO_;
    std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>> list_;
    long currentPage_ = 1;
    std::string nowTime_;
    std::string closeTime_;
    std::string secretCode_;
    std::string strshareUrl_;
    std::string maxGetAmount_;
    bool isShowAllAmountlabel_ = false;
    bool isMeOpenRedPaper_ = false;
    std::string myOpenMoney_;
    std::string mySubTaskOrderNo_;
    bool isLoadSDK_ = false;
    // A request of the buttons runs (or the cashier is open): further taps wait.
    bool actionBusy_ = false;
    std::string strSubTaskOrderNo_;
    int circleNum_ = 0;
    bool queryAgainShown_ = false;
    long detailGeneration_ = 0;
    long listGeneration_ = 0;

    std::shared_ptr<platform::ui::ImageView> imageLetter_;
    std::shared_ptr<KVRedPaperDetailTableHeadView> tableHeadView_;
    std::shared_ptr<KVRedPaperDetailHeadView> detailHeadView_;
    std::shared_ptr<platform::ui::Label> labLookMyFriend_;
    std::shared_ptr<platform::ui::TableView> tableDetail_;
    std::shared_ptr<KVRedPaperDetailRefreshHead> refreshHeader_;
    std::shared_ptr<KVDIYRefreshAutoNormalFooter> refreshFooter_;
    std::shared_ptr<KVRedPaperNetworkErrorView> networkErrorView_;
    std::shared_ptr<KVRedPaperOpenGif> opengif_;
    // The window the opening shows over; the window owns this page through its stack, so not back.
    std::weak_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tapGr_;
    std::shared_ptr<platform::Timer> closableTimer_;
    std::shared_ptr<platform::ui::Button> rightBarBtn_;
    KVRedPaperShareDTO shareDTO_;
    std::shared_ptr<KVRedPaperDetailShareView> shareView_;
};
