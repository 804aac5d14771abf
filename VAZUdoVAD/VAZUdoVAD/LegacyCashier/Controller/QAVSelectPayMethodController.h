#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <vector>

class WQMPayModeStamp;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The legacy cashier's pay-method panel ("选择支付方式", 300 x 383): the order's pay modes in the order
// state's order, a new card as the footer. As the first screen (isFirstIn YES) it reports 333333 when a
// mode was chosen (and marks it the order's checked mode), 444444 when a new card is started, and the
// current row when it is closed; inside the cashier it reports the chosen row. Main thread only.
class QAVSelectPayMethodController : public WQBaseViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr long kChosenCode = 333333;
    static constexpr long kNewCardCode = 444444;
    static constexpr double kRowHeight = 60;
    static constexpr double kTapDelay = 0.1;

    static std::shared_ptr<QAVSelectPayMethodController> create();
    ~QAVSelectPayMethodController() override;

    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    void setSelectionHandler(std::function<void(long)> handler) { selectionHandler_ = std::move(handler); }
    const std::vector<std::shared_ptr<WQMPayModeStamp>>& payMehtodItems() const { return payMehtodItems_; }
    long selectIndex() const { return selectIndex_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::Button>& closeCashierDeskButton() const
    {
        return closeCashierDeskButton_;
    }
    const std::shared_ptr<platform::ui::Button>& addNewBankCardButton() const
    {
        return addNewBankCardButton_;
    }

    void loadData();
    void backToCashierDeskView();
    void addNewBankCard();
    void selectRow(long row);
    // What appearing does: the checked mode's row and the rows drawn again. The cashier calls it when it
    // slides the panel in as its child.
    void prepareForShowing();

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    QAVSelectPayMethodController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<QAVSelectPayMethodController> self();

    bool isFirstIn_ = false;
    std::function<void(long)> selectionHandler_;
    std::vector<std::shared_ptr<WQMPayModeStamp>> payMehtodItems_;
    long selectIndex_ = 0;
    std::shared_ptr<platform::ui::ImageView> contentView_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Button> addNewBankCardButton_;
};
