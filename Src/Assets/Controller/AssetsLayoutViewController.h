#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/Assets/View/AssetsHeadTableViewCell.h"
#include "Src/Assets/View/AssetsTotalTableViewCell.h"
#include "Src/NavigationController/RealNameDelegate.h"

#include <memory>
#include <string>

class AssetsDTO;
class AnalysisAssetDTO;
class AnalysisShouYiDTO;
class KVDIYRefreshHeader;
class KVHomeCollectionFooterView;

// What the two layouts of the Mine tab share: the three records, the batch of requests counted down
// from five with its 5-second watchdog, the pull-to-refresh header, the eye, the head row's buttons,
// the first-use guide, the head, total and invitation rows, the footer decoration and every entry's
// target with its click code. Each layout gives its table, its page name, its first click-code digits,
// whether the batch asks the frozen funds first and the section of its invitation row.
class AssetsLayoutViewController : public CommonRefreshTableViewController,
                                   public AssetsHeadTableViewCellDelegate,
                                   public AssetsTotalTableViewCellDelegate,
                                   public RealNameDelegate {
public:
    static constexpr long kTableTag = 9001;
    static constexpr int kStartingCount = 5;
    static constexpr int kWatchdogTicks = 5;

    // The entries a tap opens; their click code's last two digits.
    enum class Entry {
        Head,
        Total,
        Balance,
        Zoz,
        Period,
        Fund,
        Crowdfunding,
        ConsumerCredit,
        Insurance,
        TrainTicket,
        GroupBuy
    };
    static const char* codeSuffix(Entry entry);

    ~AssetsLayoutViewController() override;

    const std::shared_ptr<AssetsDTO>& assetsDto() const { return assetsDto_; }
    const std::shared_ptr<AnalysisAssetDTO>& analysisAssetDTO() const { return analysisAssetDTO_; }
    const std::shared_ptr<AnalysisShouYiDTO>& analysisShouYiDTO() const { return analysisShouYiDTO_; }
    const std::shared_ptr<platform::ui::TableView>& assetsTableView() const { return table_; }
    const std::shared_ptr<KVDIYRefreshHeader>& refreshHeader() const { return header_; }
    long loadingRequestCount() const { return loadingRequestCount_; }
    long timerCount() const { return timerCount_; }
    bool isTimerRunning() const { return timer_ != 0; }
    const std::string& faceUrl() const { return faceUrl_; }
    const std::string& safeExitBack() const { return safeExitBack_; }
    const std::shared_ptr<KVHomeCollectionFooterView>& collectionFooterView() const
    {
        return collectionFooterView_;
    }

    // A member is signed in and their record is at hand.
    static bool hasSignedInMember();
    // The code of a tap on `entry` now, by the sign-in state.
    std::string clickCode(Entry entry) const;
    // Sends the entry's code, then opens it, or presents the login first when nobody is signed in.
    void openEntry(Entry entry);
    // "好友邀请": the invitation page of the signed-in member (asking for the code first when the record
    // has none), or the login first.
    void openInvitation();
    static constexpr const char* kInvitationTitle = "好友邀请";
    static constexpr const char* kInvitationIdentifier = "AssetsInvitationCell";
    // The invitation row's gap below it keeps it above the tab bar that covers the table's bottom.
    static constexpr double kInvitationFooterHeight = 8.0 + 49.0;

    void batchAsyncAssetsRequest();
    void updateRefreshRequestNum();
    void timerStart();
    void cancelTimer();

    void headAllBtnsInput(platform::ui::Button& button) override;
    void touchEyeBtnInput(platform::ui::Button& button) override;
    void realNameFinishedByNavigationController(
        KVProtocolNavigationController& navigation, bool result, const platform::Value& data) override;

    void accountTouch();
    void analysisOfAssetsTouch();
    void completeData();
    void faceTouch();
    void realNameOrRequestBankList();
    void showNewGuide();

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    // Both layouts: no headers, an 8-point clear gap under every section but the total's, and under the
    // invitation row the gap that keeps the last row above the tab bar that covers the list's bottom.
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;

protected:
    AssetsLayoutViewController(std::string pageName, std::string signedInPrefix, std::string signedOutPrefix,
        bool asksFrozenFunds, long invitationSection);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    std::shared_ptr<AssetsHeadTableViewCell> headCell(platform::ui::TableView& tableView);
    std::shared_ptr<AssetsTotalTableViewCell> totalCell(platform::ui::TableView& tableView);
    std::shared_ptr<platform::ui::View> clearFooter(platform::ui::TableView& tableView);
    // Both layouts end with the one row "好友邀请".
    std::shared_ptr<platform::ui::TableViewCell> invitationCell(platform::ui::TableView& tableView);
    // The rows every layout has: the head (section 0), the total (1) and the invitation (its own
    // section); none for the layout's other rows.
    std::shared_ptr<platform::ui::TableViewCell> fixedRowCell(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);

private:
    std::shared_ptr<AssetsLayoutViewController> self();
    void perform(Entry entry);
    void pushPage(const std::shared_ptr<platform::ui::ViewController>& page, bool animated = true);
    void pullToRefresh();
    void endRefreshing();
    void freshRecords();
    void updatePigView(platform::ui::ScrollView& scrollView);

    std::string pageName_;
    std::string signedInPrefix_;
    std::string signedOutPrefix_;
    bool asksFrozenFunds_;
    long invitationSection_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<KVDIYRefreshHeader> header_;
    std::shared_ptr<AssetsDTO> assetsDto_;
    std::shared_ptr<AnalysisAssetDTO> analysisAssetDTO_;
    std::shared_ptr<AnalysisShouYiDTO> analysisShouYiDTO_;
    long loadingRequestCount_ = 0;
    platform::TimerId timer_ = 0;
    long timerCount_ = 0;
    std::string faceUrl_;
    std::string freezeMoneyNumber_;
    std::string safeExitBack_ = "0";
    std::shared_ptr<KVHomeCollectionFooterView> collectionFooterView_;
};
