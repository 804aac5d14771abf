#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// "收款银行卡": the payee cards to choose from, the cards paid before and the user's own quick-pay
// savings cards. A tap writes the card into the shared card transfer form, runs the opener's block and
// pops. The own cards come from the card feature's contract query, which that feature hands in through
// setOwnCardsQuery (it builds on these pages, not the other way round); without it the section is empty.
class KVTransferReceiveBankCardViewController : public CommonViewController,
                                                public TransferHistoryDelegate,
                                                public KVQuickPayBankCardQueryDelegate {
public:
    static constexpr const char* kClassName = "KVTransferReceiveBankCardViewController";
    static constexpr const char* kEmptyNote = "暂无可选的银行卡";
    static std::shared_ptr<KVTransferReceiveBankCardViewController> create();
    static void registerClass();

    using OwnCardsQuery = std::function<void(std::weak_ptr<KVQuickPayBankCardQueryDelegate>)>;
    static void setOwnCardsQuery(OwnCardsQuery query);
    // The icon address of a bank from its abbreviation, 80 px.
    static std::string bankIconURLOfAbbreviation(const std::string& abbreviation);

    void receiveObject(std::function<void()> block) { block_ = std::move(block); }
    const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& recentCards() const { return recentCards_; }
    const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& ownCards() const { return ownCards_; }
    const std::shared_ptr<platform::ui::View>& emptyNote() const { return emptyNote_; }
    // Section 0 the recent cards, section 1 the own cards.
    void pickCard(long section, long row);

    void fetchTransferHistoryWithResult(bool result, const std::optional<KVTransferRecentList>& list,
        const std::optional<std::string>& message) override;
    void quickPayBankCardQueryWithResult(bool result,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 60;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVTransferReceiveBankCardViewController();
    void viewDidLoad() override;

private:
    const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& cardsOf(long section) const;
    void answerArrived(const std::optional<std::string>& failure);
    void refresh();

    std::vector<std::shared_ptr<KVTransferHistoryDTO>> recentCards_;
    std::vector<std::shared_ptr<KVTransferHistoryDTO>> ownCards_;
    std::function<void()> block_;
    std::shared_ptr<platform::ui::View> emptyNote_;
    KVTransferHistoryService historyService_;
    int pendingAnswers_ = 0;
};
