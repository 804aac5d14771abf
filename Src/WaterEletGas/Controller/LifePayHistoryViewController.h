/*
 * Declares the table page for saved bill accounts, which is also the delegate of the history
 * service and of the city service. Control enters from three sides: the lifecycle hooks, the
 * table's row and edit calls, and the service callbacks, which carry their results in flags and
 * optional values. Instances come from create(), since the constructor is protected, and
 * LifePayPages registers that same function as the maker for the class name. The static typeTitle
 * serves the bill form too, so its order of types has to match the form's payType.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Only pointers and references to these types appear here, so forward declarations are enough; a
// source that calls into them has to include their headers.
class KVTopNavigationView;
class LifePayDownBackView;
class LifePayDownView;
class LifePayItemView;

namespace platform::ui {
class Button;
}

// The utility payments' entry: the bill accounts paid before (each opening the bill form filled from
// it, each deletable after a confirmation) above the bar "我要缴费", whose sheet offers the six bill
// types; without saved accounts the six types fill the page. A menu opens the life-payment bills and
// the help page. The list is asked once; later appearances keep it.
class LifePayHistoryViewController : public CommonViewController,
                                     public LifePayHistoryDelegate,
                                     public WaterElectricityGasServiceDelegate {
public:
    static constexpr const char* kTitle = "生活缴费";
    static constexpr const char* kPageName = "生活缴费-生活缴费首页-生活缴费首页";
    static constexpr const char* kNoticeCode = "lifePayment";
    static constexpr const char* kDeleteConfirm = "确认删除该历史账号";
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr const char* kHelpPath = "/qavClientApp/html/help/index.html?helpType=8#2";
    static constexpr const char* kMoreId = "lifePay.more";
    static constexpr double kTipY = 200;
    static constexpr double kSheetSeconds = 0.35;

    // The way to obtain a page: callers get a shared pointer, the ownership the page registry and
    // the navigation code work with.
    static std::shared_ptr<LifePayHistoryViewController> create();
    ~LifePayHistoryViewController() override;

    // "水费" … "通讯费", by bill type 0-5.
    static const char* typeTitle(int payType);
    // The click reports ("click", ["clickno"], [code]) also go here, for tests.
    using EventRecorder = std::function<void(const std::string& code)>;
    // Static, so the recorder is not tied to one page instance.
    static void setEventRecorder(EventRecorder recorder);

    // A reference to the page's own vector: it is valid while the page lives, and a caller that
    // must keep the list across a change has to copy it.
    const std::vector<std::shared_ptr<LifePayHistoryDTO>>& historyArray() const { return historyArray_; }
    bool isEmptyHistory() const { return isEmptyHistory_; }
    bool isShowAllItem() const { return isShowAllItem_; }
    bool isReloaded() const { return isReloaded_; }
    const std::shared_ptr<LifePayHistoryDTO>& lifePayHistoryDto() const { return lifePayHistoryDto_; }

    const std::shared_ptr<LifePayItemView>& lifePayItemEmptyView();
    const std::shared_ptr<LifePayItemView>& lifePayItemView();
    const std::shared_ptr<LifePayDownView>& lifePayDownView();
    const std::shared_ptr<LifePayDownBackView>& lifePayDownBackView();
    const std::shared_ptr<platform::ui::Button>& bgViewBtn();
    // Hands out the member as it stands, so the result is null as long as no menu has been set.
    // Unlike the five accessors above it is const and cannot create the view.
    const std::shared_ptr<KVTopNavigationView>& moreView() const { return moreView_; }

    void moreBtnClick();
    void rightButtonTable(long index);
    void helpClickBtn();
    void loadEmptyHistoryView();
    void loadNoEmptyHistoryView();
    void buttonPressed(platform::ui::Button& sender);
    void VQXDataCollection(long index);
    // True when the bill type is switched off (its message is shown then).
    bool getIsSwitchOpenWithItemTag(long index);
    bool getIsSwitchOpenWithTypeCode(const std::string& typeCode);
    void displayAllItemView();
    void displayLifePayItem();
    void removeLifePayItem();
    void touchbakcGroudEvent();
    void backNavItemTapped() override;
    static void drawLineTop(bool top, bool bottom, bool left, bool right, platform::ui::View& footView);

    // The list is optional so that no list at all (nullopt) can be told from a list with no
    // accounts (an empty vector).
    void getLifePayHistoryRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>& historyAccountList) override;
    // Two separate flags, so that a request without an answer can be told from an answer that
    // refused the deletion.
    void deleteLifePayHistoryRequest(
        bool answered, bool isDeleteSucess, const std::optional<std::string>& errorMsg) override;
    // Carries the remindId as well, which lets a reply be matched to its entry even when the rows
    // have moved since the request.
    void deleteLifePayHistoryEntryRequest(const std::string& remindId, bool answered, bool isDeleteSucess,
        const std::optional<std::string>& errorMsg) override;

    // With a single section, the row alone identifies an entry, which is why begindeleteAt takes
    // no section.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
        const platform::ui::IndexPath& indexPath) override;
    bool answersCommitEditingStyle() const override { return true; }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return std::string(kDeleteTitle);
    }
    void setEditing(bool editing, bool animated);

protected:
    LifePayHistoryViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<LifePayHistoryViewController> self();
    LifePayHistoryService& lifePayHistoryService();
    WaterElectricityGasService& cityListService();
    void requestAllCity();
    void addHelpBtn();
    void begindeleteAt(long row);
    void reportClick(const std::string& code);
    void pushPage(const std::shared_ptr<platform::ui::ViewController>& page);

    std::vector<std::shared_ptr<LifePayHistoryDTO>> historyArray_;
    // Starts false while historyArray_ starts empty, so at construction this flag does not yet say
    // whether accounts exist.
    bool isEmptyHistory_ = false;
    bool isShowAllItem_ = false;
    bool isReloaded_ = false;
    // Empty until a row has been recorded, so test it before reading a row from it.
    std::optional<platform::ui::IndexPath> indexpath_;
    std::shared_ptr<LifePayHistoryDTO> lifePayHistoryDto_;
    // Null at first; the private accessor of the same name hands the service out as a reference,
    // which leaves its callers no null to test.
    std::shared_ptr<LifePayHistoryService> lifePayHistoryService_;
    std::shared_ptr<WaterElectricityGasService> cityListService_;
    std::shared_ptr<LifePayItemView> lifePayItemEmptyView_;
    std::shared_ptr<LifePayItemView> lifePayItemView_;
    std::shared_ptr<LifePayDownView> lifePayDownView_;
    std::shared_ptr<LifePayDownBackView> lifePayDownBackView_;
    std::shared_ptr<platform::ui::Button> bgViewBtn_;
    std::shared_ptr<KVTopNavigationView> moreView_;
};
