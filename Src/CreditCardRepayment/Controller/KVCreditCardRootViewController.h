/*
 * Declares the card list page, which is its own table data source, table delegate and service
 * delegate. The public methods are the targets of taps, menu choices and service answers, and most
 * of them end in pushPage. Creation goes through create(), which also registers the pages that are
 * later opened by name.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"

#include <memory>
#include <vector>

class KVMyCreditCardQueryDTO;
class KVTopNavigationView;

// The entry of credit-card repayment: the signed-in user's saved cards as coloured cards with a repay
// button, the add-card area below them and a menu of the records and the help page. The list is asked
// again at every appearance.
class KVCreditCardRootViewController : public CommonViewController, public KVMyCreditCardServiceDelegate {
public:
    static constexpr const char* kTitle = "信用卡还款";
    static constexpr const char* kPageName = "信用卡还款-首页-信用卡首页";
    // Compared character by character with the service's error text; a change on either side turns
    // the empty state into an error message.
    static constexpr const char* kNoCardsText = "该用户无历史卡号信息";
    static constexpr const char* kHelpPath = "/qavClientApp/html/help/index.html?helpType=7#0";
    static constexpr const char* kNoticeCode = "repayment_creditcard";
    // Looked up in the page registry, so this feature needs no include of the records page.
    static constexpr const char* kRecordPageClass = "KVCreditCardRecordViewController";

    static std::shared_ptr<KVCreditCardRootViewController> create();
    // Forwards to KVCreditCardPages::registerAll(), which create() and clickAddBtn() both reach,
    // so it is called repeatedly.
    static void registerClass();

    const std::vector<std::shared_ptr<KVMyCreditCardQueryDTO>>& bankArr() const { return bankArr_; }
    const std::shared_ptr<platform::ui::TableView>& bankListTableView() const { return bankListTableView_; }
    // Null until an answer has brought cards or the no-cards text; rebuilt each time that happens.
    const std::shared_ptr<platform::ui::View>& addCardView() const { return addCardView_; }
    // Null until the menu has been opened once; afterwards it holds the latest menu.
    const std::shared_ptr<KVTopNavigationView>& moreView() const { return moreView_; }

    void repaymentMyCreditCardWithResult(bool result, const std::optional<platform::Value>& data,
        const std::optional<std::string>& errorCode) override;

    // The tag is an index into bankArr(); values out of range are ignored.
    void repayment(long tag);
    void clickAddBtn();
    void addCardAction() { clickAddBtn(); }
    void moreBtnClick();
    // The index counts the menu entries in the order moreBtnClick lists them.
    void rightButtonTable(long index);
    void repaymentRecordAction();
    void helpClickBtn();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVCreditCardRootViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    // Use this getter and not the member, which is null before the first call.
    KVMyCreditCardService& myCreditCardListService();
    std::shared_ptr<platform::ui::View> makeAddCardView();
    void addHelpBtn();
    void moveCardTableTo(double top);
    void pushPage(const std::shared_ptr<platform::ui::ViewController>& page);

    // Position equals table section and button tag. Replace it only together with a reloadData(),
    // or the visible cells point at the wrong cards.
    std::vector<std::shared_ptr<KVMyCreditCardQueryDTO>> bankArr_;
    // Lives as long as the page, so a pending request keeps its service.
    std::unique_ptr<KVMyCreditCardService> myCreditCardListService_;
    std::shared_ptr<platform::ui::TableView> bankListTableView_;
    std::shared_ptr<platform::ui::View> addCardView_;
    std::shared_ptr<KVTopNavigationView> moreView_;
};
