#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/RealNameDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}

class WebViewErrorView;

// The frozen records ("冻结记录"): one row per freeze the back end reports (business type, time,
// amount); a tap opens its detail. One reply fills the list; "pages" only chooses the footer text.
// A failure lays the page-not-available view over the table until a tap on it loads again.
class KVFrozenRecordViewController : public CommonViewController {
public:
    static constexpr const char* kNoMoreText = "没有更多冻结记录";
    static std::shared_ptr<KVFrozenRecordViewController> create();
    // "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm:ss"; a text too short (under 12 characters) or not plain
    // digits and letters comes back as sent.
    static std::string stringConvertedTimeString(const std::string& text);
    static std::string webSiteFooterText();

    const std::vector<platform::Value>& arrPage() const { return arrPage_; }
    const std::shared_ptr<platform::ui::Label>& labFoot() const { return labFoot_; }
    const std::shared_ptr<WebViewErrorView>& webErrorView();
    void requestWithFrozenRecord();
    void tapErrorView() { requestWithFrozenRecord(); }

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVFrozenRecordViewController() = default;
    void viewDidLoad() override;

private:
    void addTableFooterView();

    std::vector<platform::Value> arrPage_;
    std::shared_ptr<platform::ui::Label> labFoot_;
    std::shared_ptr<WebViewErrorView> webErrorView_;
};

// One frozen record row: the type, the time and the amount in yuan.
class KVFrozenRecordTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVFrozenRecordTableViewCell> initWithStyle(std::string reuseIdentifier);
    void setRecord(const platform::Value& record);
    const std::shared_ptr<platform::ui::Label>& titleLabel();
    const std::shared_ptr<platform::ui::Label>& timeLabel();
    const std::shared_ptr<platform::ui::Label>& MoneyLabel();

protected:
    explicit KVFrozenRecordTableViewCell(std::string reuseIdentifier);

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> MoneyLabel_;
};

// One freeze's detail ("冻结详情"): the amount, then "业务类型", "交易流水", "交易时间" and "说明".
// A freeze other than a withdrawal ("提现") first offers "立即解冻（实名认证）", the real-name flow;
// when that flow ends the user returns to the second page of the stack.
class KVFrozenDetailViewController : public CommonViewController, public RealNameDelegate {
public:
    static constexpr const char* kUnfreezeRow = "立即解冻（实名认证）";
    static std::shared_ptr<KVFrozenDetailViewController> create();
    static bool isWithdrawal(const platform::Value& record);

    void setDicDetail(const platform::Value& record) { dicDetail_ = record; }
    const platform::Value& dicDetail() const { return dicDetail_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }

    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVFrozenDetailViewController() = default;
    void viewDidLoad() override;

private:
    bool isDetailSection(long section) const;
    double instructionsHeight() const;
    void openUnfreeze();

    platform::Value dicDetail_ = platform::Value::dictionary();
    std::shared_ptr<platform::ui::Label> amountLabel_;
};
