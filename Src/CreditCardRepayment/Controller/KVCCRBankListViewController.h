/*
 * Declares a page that plays three roles at once: receiver of the bank query's reply, data source
 * of the table and target of the index bar's touches. All three meet in the same state, the bank
 * groups and the index keys, so a change of the groups also changes what a section number means to
 * the table. The page holds the query service, the table and the bar as members.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Navigation/KVTableViewIndexBar.h"
#include "Src/CreditCardRepayment/Model/KVCCRBankListService.h"

#include <memory>
#include <string>
#include <vector>

// The banks whose credit cards can be repaid, for reading: the hot banks first, then the banks by head
// letter, with an index bar. Asked again at every appearance; "关闭" closes the modal stack.
class KVCCRBankListViewController : public CommonViewController,
                                    public KVCCRBankListServiceDelegate,
                                    public KVTableViewIndexBarDelegate {
public:
    static constexpr const char* kClassName = "KVCCRBankListViewController";
    static constexpr const char* kHotTitle = "热门银行";
    static std::shared_ptr<KVCCRBankListViewController> create();

    const std::vector<KVCCRBankGroup>& bankInfoList() const { return bankInfoList_; }
    const std::vector<std::string>& keyArray() const { return keyArray_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    // Unlike the getters above it is not const, so it can't be called through a const page and may
    // change the page's state.
    const std::shared_ptr<KVTableViewIndexBar>& tableViewBar();

    // Message and list are both optional, so neither can be read without testing it first.
    void repaymentBankListInfoWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<KVCCRBankGroup>>& bankListArr) override;
    void tableViewIndexBar(KVTableViewIndexBar& indexBar, long didSelectSectionAtIndex) override;
    void submitEvent(platform::ui::Button& sender) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        // Rows have one height and headers another, whatever the section: a group of 5 banks takes
        // 20 + 5 * 40 = 220 points.
        return 40;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 20; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;

protected:
    KVCCRBankListViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    KVCCRBankListService& bankListService();
    std::string sectionTitle(long section) const;

    // Sole owner of the service, which is destroyed with the page.
    std::unique_ptr<KVCCRBankListService> bankListService_;
    std::vector<KVCCRBankGroup> bankInfoList_;
    std::vector<std::string> keyArray_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVTableViewIndexBar> tableViewBar_;
    std::shared_ptr<platform::ui::View> backgroundPanel_;
};
