#pragma once

#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"
#include "Src/HomePage/Model/KVHomeLoadCounter.h"
#include "Src/HomePage/View/KVAdvertiseView.h"
#include "Src/HomePage/View/KVHomeTopTableViewCell.h"
#include "Src/NavigationController/RealNameDelegate.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class BBAlertView;
class KVRefreshUserInfoService;
class Functionnotice;
class KVAdvertisementDataSource;
class KVFloatingBoxView;
class KVHomeNoticeTableViewCell;
class KVNewGuideView;
class KVElementDTO;
class KVHomeFloorDTO;
class KVHomeFloorSections;
class KVHomeHotItemView;
class KVHomeItemDTO;

// The home tab's first page: a header (the title, the bill list, the message centre and the shortcut
// bar), then a table of n + 3 sections: the top rows (the notice and the
// app-item grid), the advert carousel, the server's floors (one row per module) and the bottom row.
// A load asks for the adverts, the floor layout, the notice and the icons; each answer counts once and
// the load ends when all have answered (three once the notice was closed). Pulling the table down runs
// the load again; answers of a load that a newer one replaced are applied but no longer counted. The
// icons' answer may bring a floating box. Main thread.
class KVHomeViewController : public platform::ui::ViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public KVAdvertiseViewDelegate,
                             public KVHomeTopTableViewCellDelegate,
                             public RealNameDelegate {
public:
    static std::shared_ptr<KVHomeViewController> create();
    ~KVHomeViewController() override;

    static constexpr const char* kNoticeCellIdentifier = "KVHomeNoticeTableViewCellIdentifier";
    static constexpr const char* kItemCellIdentifier = "KVHomeItemTableViewCellIdentifier";
    static constexpr const char* kBannerCellIdentifier = "KVHomeBannerTableViewCellIdentifier";
    static constexpr const char* kBottomCellIdentifier = "KVHomeBottomTableViewCellIdentifier";
    static constexpr const char* kSingleTextCellIdentifier = "KVSingleTextTableViewCellIdentifier";

    // Called once after the first unlock of the process.
    void gestureWindowDidHide();
    bool didSeeGestureWindowHide() const { return gestureWindowDidHide_; }
    // The red dot of the header; hidden until push handling lights it.
    const std::shared_ptr<platform::ui::ImageView>& headerRedImageView();
    // Stores where the page goes next (1 the bill list on the tab of the object's order model, 2 the
    // detail of the order number in the object); 0.2 s after the page next appears it goes there. Until
    // then a clear cover over the page swallows taps; it goes when the page is next shown.
    void pushToWhere(int destination, const platform::Value& object);
    int pendingDestination() const { return pendingDestination_; }
    const platform::Value& pendingObject() const { return pendingObject_; }
    bool isPushToOtherView() const { return isPushToOtherView_; }
    const std::shared_ptr<platform::ui::View>& topView() const { return topView_; }

    // The header: the shortcut bar, the bill list and the message centre.
    void tapHomeTopCellButtonWithType(int type) override;
    void orderBtnAction();
    void headerAction();
    const std::shared_ptr<KVHomeTopTableViewCell>& homeTopView() const { return homeTopView_; }
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    static constexpr const char* kPageName = "普路摩-首页-首页";

    // The first-use guide check, 0.4 s after each completed load: once per app version (Config
    // isShowNewGuide) and only with floors, a two-step overlay over the tab bar.
    void showNewGuideView();
    const std::shared_ptr<KVNewGuideView>& homeGuideView() const { return homeGuideView_; }

    // The fingerprint offer at load: once per login name ("isGuideShow" under the name), only on a
    // device that can check fingerprints and only while no fingerprint record exists for the name.
    void touchIDOfferCheck();
    const std::shared_ptr<BBAlertView>& alertGuideView() const { return alertGuideView_; }
    // Turns fingerprint unlock on (asking first when the gesture lock is on).
    void openTouchID();
    const std::vector<std::string>& arrNames() const { return arrNames_; }

    // Whether a refreshed account status means a frozen account: any non-empty value but "0" (an
    // absent or empty status is not frozen).
    static bool isFrozenStatus(const std::string& accountFreezeStatus);
    // The login page for a frozen account.
    void logoutAction();

    // How a login name is shown (KVLoginNameMask).
    static std::string maskedLoginName(const std::string& name);

    // The load: adverts, layout, notice (until closed) and icons; the pull-to-refresh runs it again.
    void reloadContent();
    // Counts one answered request of the load `generation`; the load ends when every request of it has
    // answered. Answers of an older load are not counted.
    void updateRefreshRequestNum(long generation);
    bool isLoading() const { return loads_.isLoading(); }
    long loadsFinished() const { return loads_.loadsFinished(); }
    long requestTotal() const { return requsteTotalNum_; }
    long refreshRequestCount() const { return loads_.answersCounted(); }
    // The number of the load running or last run.
    long loadGeneration() const { return loads_.generation(); }
    // Requests sent by this page since it was made (each load's three or four).
    long requestsSent() const { return requestsSent_; }

    // The notice row.
    const std::shared_ptr<KVHomeNoticeTableViewCell>& noticeTableViewCell() const
    {
        return noticeTableViewCell_;
    }
    const std::shared_ptr<Functionnotice>& notice() const { return notice_; }
    bool isCloseNotice() const { return isCloseNotice_; }
    const std::vector<std::string>& topSectionCellIDArr() const { return topSectionCellIDArr_; }
    void noticeCloseAction();
    void eachlabelClickAction();

    // The carousel's tap: reports "080200" ending in the 1-based position and opens the advert's link.
    void tapAdViewWithIndex(long index) override;
    // A click code of six characters: the prefix with its last characters replaced by the position.
    static std::string clickCodeWithPosition(const std::string& prefix, long position);

    // The floating box.
    void showOrHiddenFloatingBox(bool show);
    const std::shared_ptr<KVFloatingBoxView>& floatingBoxView() const { return floatingBoxView_; }
    bool floatingBoxIsClose() const { return floatingBoxIsClose_; }
    // The header's look from the icon answer's "topUI"; the tab bar's icons from "navigateIcons".
    void topUIProcess(const std::optional<platform::Value>& topUI);
    void navigateIconsProcess(const std::optional<platform::Value>& icons);
    // Who hands "navigateIcons" to the tab bar's view (the tab bar sets it).
    void setNavigateIconsHandler(std::function<void(const platform::Value&)> handler)
    {
        navigateIconsHandler_ = std::move(handler);
    }
    const std::shared_ptr<platform::ui::View>& headerView() const { return headerView_; }

    // The bottom row's two areas.
    void feedbackAction();
    void serviceCenterAction();

    const std::vector<std::shared_ptr<KVHomeFloorDTO>>& foorDataArr() const;
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<KVHomeHotItemView>& homeHotItemView() const { return homeHotItemView_; }
    const std::shared_ptr<KVAdvertisementDataSource>& adDataSource() const;
    // The tap on a floor element: 4 opens its web link (reporting its click code first), 100 runs the
    // app function of its code; other kinds do nothing.
    void floorGoToNext(const std::shared_ptr<KVElementDTO>& element);
    // The row height of section 1 (the adverts) for this page's width.
    double bannerHeight() const;

    // Table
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
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVHomeViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void bankCardStep();
    void runPendingNavigation();
    void guideTouched(bool finished);
    void startTouchIDCheck(bool closesGesture);
    void showGuideSecondStep();
    // The first row of the first floor that opens with a module of the kind, or none.
    std::optional<platform::ui::IndexPath> firstRowOfFloorOpeningWith(const std::string& code) const;
    void sendNoticeInfoRequest(long generation);
    void getHomeIconInfoRequest(long generation);
    void pushPage(const std::shared_ptr<platform::ui::ViewController>& page);
    void setHomeHotItemViewData(const std::vector<std::shared_ptr<KVHomeItemDTO>>& items);
    void layoutPage();

    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::ImageView> headerRedImageView_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
    std::shared_ptr<platform::ui::Button> orderButton_;
    std::shared_ptr<platform::ui::Button> messageButton_;
    std::shared_ptr<KVHomeTopTableViewCell> homeTopView_;
    std::shared_ptr<platform::ui::View> topView_;
    bool isPushToOtherView_ = false;
    std::shared_ptr<platform::Timer> pendingNavigationTimer_;
    std::shared_ptr<platform::Timer> guideCheckTimer_;
    std::shared_ptr<platform::Timer> guideStepTimer_;
    std::shared_ptr<KVNewGuideView> homeGuideView_;
    std::shared_ptr<BBAlertView> alertGuideView_;
    std::vector<std::string> arrNames_;
    std::shared_ptr<KVRefreshUserInfoService> refreshUserInfoService_;
    std::shared_ptr<KVHomeFloorSections> floorSections_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVHomeHotItemView> homeHotItemView_;
    std::vector<std::string> topSectionCellIDArr_;
    std::vector<platform::ObserverToken> observers_;
    std::shared_ptr<KVHomeNoticeTableViewCell> noticeTableViewCell_;
    std::shared_ptr<Functionnotice> notice_;
    bool isCloseNotice_ = false;
    std::shared_ptr<KVFloatingBoxView> floatingBoxView_;
    std::shared_ptr<KVHomeItemDTO> floatingBoxItemDTO_;
    bool floatingBoxIsClose_ = false;
    std::function<void(const platform::Value&)> navigateIconsHandler_;
    long requsteTotalNum_ = 4;
    KVHomeLoadCounter loads_;
    long requestsSent_ = 0;
    bool gestureWindowDidHide_ = false;
    int pendingDestination_ = 0;
    platform::Value pendingObject_;
};
