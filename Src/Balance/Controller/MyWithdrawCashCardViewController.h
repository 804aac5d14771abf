/*
 * Declares the page that lists a user's withdrawal cards and the cell that draws one card. The
 * page is its own service delegate and cell delegate: the service reports the load through
 * getQueryBindCardListInfoWithRequest, and a cell reports its quick-pay button through
 * ClickBtnToOpenFastPayInDrawModule. The opener hands over a block with receiveObject, and that
 * block is how a chosen card travels back. The list held by the page backs the table, while a
 * separate error view marks a failed load.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Balance/Model/WithdrawCashService.h"

#include <functional>
#include <memory>

class EGOImageViewEx;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class MyWithdrawCashCardDelegate {
public:
    virtual ~MyWithdrawCashCardDelegate() = default;
    // Passes the pressed button itself rather than a card, so the receiver has to work out the
    // card from the button.
    virtual void ClickBtnToOpenFastPayInDrawModule(platform::ui::Button& button) = 0;
};

// One withdrawal card row: icon, bank name, kind and tail, the quick-pay button when quick pay can be
// opened; greyed when the card is not available.
class MyWithdrawCashCardCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<MyWithdrawCashCardCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    void setWithdrawDto(const std::shared_ptr<WithdrawCashDTO>& card);
    const std::shared_ptr<WithdrawCashDTO>& withdrawDto() const { return withdrawDto_; }
    const std::shared_ptr<platform::ui::Label>& bankName() const { return bankName_; }
    const std::shared_ptr<platform::ui::Label>& cardTail() const { return cardTail_; }
    const std::shared_ptr<platform::ui::Button>& fastPayBtn() const { return fastPayBtn_; }
    // Weak, because the page owns the table that holds the cells; a strong pointer back would keep
    // page and cells alive together. Lock it before each use, as it can be empty.
    std::weak_ptr<MyWithdrawCashCardDelegate> drawCashDelegate;

protected:
    MyWithdrawCashCardCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();
    std::shared_ptr<EGOImageViewEx> bankImageView_;
    std::shared_ptr<platform::ui::Label> bankName_;
    std::shared_ptr<platform::ui::Label> cardTail_;
    std::shared_ptr<platform::ui::Button> fastPayBtn_;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<WithdrawCashDTO> withdrawDto_;
};

// "我的银行卡": the withdrawal cards, reloaded on every appearance; an available card is handed back to
// the opener's block and the page pops. A failed load covers the page with "重新加载".
class MyWithdrawCashCardViewController : public CommonViewController,
                                         public WithdrawCashServiceDelegate,
                                         public MyWithdrawCashCardDelegate {
public:
    static constexpr const char* kClassName = "MyWithdrawCashCardViewController";
    using Block = std::function<void(const std::shared_ptr<WithdrawCashDTO>&)>;
    static std::shared_ptr<MyWithdrawCashCardViewController> create();
    // The kind is a plain int; BalanceEntries uses 1 for the fund's cards.
    static std::shared_ptr<MyWithdrawCashCardViewController> initWithdrawCashCardType(int kind);
    static void registerClass();
    ~MyWithdrawCashCardViewController() override;

    // Stores a single block, so a second call replaces the first. Call it before the user can
    // choose a card.
    void receiveObject(Block block) { block_ = std::move(block); }
    void sendObject(const std::shared_ptr<WithdrawCashDTO>& card);
    void beginGetQueryBindCardList();
    void reloadButtonClick();
    void addBankCardAction();
    const WithdrawCardList& bindCardList() const { return bindCardList_; }
    // The error view doubles as the error state: it must be reset to null when it is taken away,
    // or the page still counts as failed.
    bool isErrorShown() const { return tempErrorView_ != nullptr; }
    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }

    void getQueryBindCardListInfoWithRequest(bool ok, const std::optional<std::string>& message,
        const std::optional<WithdrawCardList>& list) override;
    void ClickBtnToOpenFastPayInDrawModule(platform::ui::Button& button) override;

protected:
    // Protected, so outside code obtains a page through the static functions, which return it
    // already under shared ownership.
    MyWithdrawCashCardViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 63.0;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 38.0; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 63.0; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    int bankType_ = 0;
    // Held by value, so the service lives exactly as long as the page that listens to it.
    WithdrawCashService withdrawService_;
    WithdrawCardList bindCardList_;
    std::shared_ptr<platform::ui::View> tempErrorView_;
    std::shared_ptr<platform::ui::Button> addButton_;
    // Empty until receiveObject is called. Calling an empty std::function throws, so test it
    // before use.
    Block block_;
};
