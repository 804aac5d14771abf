#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <vector>

class QAVMInstalmentInfo;
class QAVMInstalmentResutl;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The legacy cashier's instalment panel ("分期选项", 300 x 383): "不分期" and then the server's plans;
// the selected row is taller and shows its repayment. "确认" reports the chosen count (1 for paying at
// once) and sets the cashier button's title on the model; the back button reports -1.
class QAVInstallmentController : public WQBaseViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate {
public:
    static std::shared_ptr<QAVInstallmentController> create();

    void setComfirmHandler(std::function<void(long)> handler) { comfirmHandler_ = std::move(handler); }
    const std::shared_ptr<QAVMInstalmentResutl>& instalmentResutl() const { return instalmentResutl_; }
    // A new model rebuilds the rows: paying at once first, then the plans.
    void setInstalmentResutl(std::shared_ptr<QAVMInstalmentResutl> model);
    const std::vector<std::shared_ptr<QAVMInstalmentInfo>>& instalmentInfos() const
    {
        return instalmentInfos_;
    }
    long selectIndex() const { return selectIndex_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::Button>& comfirmButton() const { return comfirmButton_; }

    void selectRow(long row);
    // What appearing does: the first time, the default row is selected; the rows are drawn again. The
    // cashier calls it when it slides the panel in as its child.
    void prepareForShowing();
    void comfirmAction();
    void backToCashierDeskView();

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    QAVInstallmentController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void layoutPanel();

    std::function<void(long)> comfirmHandler_;
    std::shared_ptr<QAVMInstalmentResutl> instalmentResutl_;
    std::vector<std::shared_ptr<QAVMInstalmentInfo>> instalmentInfos_;
    long selectIndex_ = -1;
    std::shared_ptr<platform::ui::ImageView> contentView_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Button> comfirmButton_;
};
