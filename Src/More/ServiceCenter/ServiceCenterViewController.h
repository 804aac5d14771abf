#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

// The service centre: every service channel of the wallet in one grouped list (help, the hotline, the
// social accounts, the website, About, sharing the app, rating in the store) under a header with the
// online customer service button, and the feedback button at the foot of the screen. It holds nothing
// but its row titles; each row hands over to another page, another app or the system, and sends its
// click code first.
class ServiceCenterViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "ServiceCenterViewController";
    static constexpr const char* kServiceHoursNote
        = "人工服务时间：工作日9：00~18：00，您还可以通过意见反馈留言，我们将尽快答复";
    static constexpr const char* kCopiedText = "复制微信号成功";
    static constexpr const char* kNoWeixinText = "您的设备还没有安装微信。";
    // The chat platform's own scheme, asked before the account is offered there.
    static constexpr const char* kWeixinScheme = "weixin://";

    static std::shared_ptr<ServiceCenterViewController> create();
    static void registerClass();

    const std::vector<std::vector<std::string>>& leftNameList() const { return leftNameList_; }
    const std::shared_ptr<platform::ui::Button>& downButton() const { return downButton_; }
    const std::shared_ptr<platform::ui::Button>& serviceButton() const { return serviceButton_; }

    void gotoCustomerService();
    void gotoUserFeedback();
    void showHelperView();
    void callHotLine();
    void weixinProcess();
    void jump2FiveStarsMark();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    ServiceCenterViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void pushPage(const std::shared_ptr<platform::ui::ViewController>& page);
    std::shared_ptr<platform::ui::View> makeHeader(double width);
    double footerNoteHeight() const;

    std::vector<std::vector<std::string>> leftNameList_;
    std::shared_ptr<platform::ui::Button> downButton_;
    std::shared_ptr<platform::ui::Button> serviceButton_;
};
