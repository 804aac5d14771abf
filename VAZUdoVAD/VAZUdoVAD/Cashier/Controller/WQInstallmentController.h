#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <vector>

class WQMInstalmentInfo;
class WQMInstalmentResutl;
class WQMPayModeStamp;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "分期选项": one row per period count of the consumer-credit offer. A tap confirms the row at once: its
// amount and promotion go into the credit pay mode, the cashier hears the count and the mode's index,
// and the navigation returns to the cashier. The choice survives leaving and coming back.
class WQInstallmentController : public WQBaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    using ComfirmHandler = std::function<void(long installments, long payModeIndex)>;
    static constexpr const char* kPageName = "sdk2.0-支付-选择分期";
    static constexpr long kNotFound = -1;

    static std::shared_ptr<WQInstallmentController> create();

    void setComfirmHandler(ComfirmHandler handler) { comfirmHandler_ = std::move(handler); }
    const ComfirmHandler& comfirmHandler() const { return comfirmHandler_; }
    const std::shared_ptr<WQMInstalmentResutl>& instalmentResutl() const { return instalmentResutl_; }
    void setInstalmentResutl(std::shared_ptr<WQMInstalmentResutl> offer);
    const std::vector<std::shared_ptr<WQMInstalmentInfo>>& instalmentInfos() const
    {
        return instalmentInfos_;
    }
    long selectIndex() const { return selectIndex_; }
    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    void confirmRow(long row);

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQInstallmentController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<WQInstallmentController> self();

    ComfirmHandler comfirmHandler_;
    std::shared_ptr<WQMInstalmentResutl> instalmentResutl_;
    std::vector<std::shared_ptr<WQMInstalmentInfo>> instalmentInfos_;
    long selectIndex_ = -1;
    bool isFirstIn_ = false;
    std::shared_ptr<WQMPayModeStamp> installPayModeStamp_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::View> navLine_;
};
