/*
 * Declares a page that serves as data source and delegate of its own table. The creator hands in
 * the cards before the view loads, and the table callbacks then read that vector directly. The
 * views are made in viewDidLoad, so their accessors return null pointers until then.
 */
#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleResponse.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <memory>
#include <string>
#include <vector>

class WQRexTextField;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// Pay-password recovery on the card route: the bound cards as the server lists them (three, and
// "更多" for the rest) and a field for the full number of any one; the server checks it, then the
// ID-and-code page follows with that number. The typed number is cleared when the page goes.
class WQFindPasswordConvenientCardViewController : public WQBaseViewController,
                                                   public platform::ui::TableViewDataSource,
                                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "找回支付密码";
    static constexpr const char* kPageName = "sdk2.0-支付-找回密码（银行卡)";
    static constexpr const char* kCellIdentifier = "usedBankCardCellIdentifier";
    // Four cards show three rows and the footer; exactly three show three rows and no footer.
    static constexpr long kShortListLength = 3;
    // Used both as the table's row height and to work out whether the full list needs scrolling,
    // so the two stay in step.
    static constexpr double kCellHeight = 40;

    static std::shared_ptr<WQFindPasswordConvenientCardViewController> create();
    ~WQFindPasswordConvenientCardViewController() override;

    const std::vector<WQQuickPayAuthInfo>& bankCardList() const { return bankCardList_; }
    // Replaces the vector only. After the view has loaded, a new list also needs reloadData and
    // configTableView, or the old rows, footer and scrolling remain.
    void setBankCardList(std::vector<WQQuickPayAuthInfo> list) { bankCardList_ = std::move(list); }
    bool isTableViewExtended() const { return isTableViewExtended_; }

    const std::shared_ptr<WQRexTextField>& cardTextField() const { return cardTextField_; }
    const std::shared_ptr<platform::ui::Button>& completeBtn() const { return completeBtn_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    std::string cardFieldTrimSpaceText() const;
    void setNextButtonStaus();
    void doneButtonPressed();
    void loadMoreAction();
    void configTableView();
    void backAction();
    void nextStepAction();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // An explicit zero, which is different from returning an empty optional.
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.0; }

protected:
    WQFindPasswordConvenientCardViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQFindPasswordConvenientCardViewController> self();
    std::shared_ptr<platform::ui::View> createFooterView();

    // Vector order is row order: cellForRowAtIndexPath uses the row as the index.
    std::vector<WQQuickPayAuthInfo> bankCardList_;
    // Goes from false to true in loadMoreAction and never back.
    bool isTableViewExtended_ = false;
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<WQRexTextField> cardTextField_;
    std::shared_ptr<platform::ui::Button> completeBtn_;
    std::shared_ptr<platform::ui::Label> usedBankInfoLabel_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};
