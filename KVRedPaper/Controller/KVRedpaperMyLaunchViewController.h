#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TextField.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class SegmentedControl;
}

class KVRedPaperLaunchTaskDTO;
class KVRedPaperMyLaunchTaskFootView;
class KVRedPaperSendCirleDTO;
class MyLaunchTableViewCell;

// The launch form ("拼手气红包"): a people-count task ("人数场", hbType "1": number of people and the
// amount each pays, listed in the hall or not) or a time task ("时间场", "2": amount, opening time,
// packet count or everyone), within the server's limits (50 people and 20 yuan until the
// configuration answers). A mode's "发起红包" is enabled only for a complete form with the agreement
// ticked; switching modes keeps both forms.
//
// "发起红包" creates the task's order, pays it in the cashier and, once paid, asks for the order's state
// back to back under the overlay (at most six replies) until the task is open, then pushes the launch
// success page. Taps are ignored while the order is made, the cashier is open or the state is asked.
class KVRedpaperMyLaunchViewController : public CommonViewController,
                                         public VAZUdoVADDelegate,
                                         public platform::ui::TextFieldDelegate,
                                         public platform::ui::PickerViewDataSource,
                                         public platform::ui::PickerViewDelegate,
                                         public KVCustomPickerViewDelegate {
public:
    static std::shared_ptr<KVRedpaperMyLaunchViewController> create();
    ~KVRedpaperMyLaunchViewController() override;
    static void registerClass();

    // Form state
    const std::string& hbType() const { return hbType_; }
    const std::string& strShowType() const { return strShowType_; }
    const std::string& personHbTheme() const { return personHbTheme_; }
    const std::string& timeHbTheme() const { return timeHbTheme_; }
    const std::string& personNum() const { return personNum_; }
    const std::string& personSingleAmount() const { return personSingleAmount_; }
    const std::string& timeSingleAmount() const { return timeSingleAmount_; }
    const std::string& grantNum() const { return grantNum_; }
    const std::string& taskEndTime() const { return taskEndTime_; }
    long keyPeopleMax() const { return keyPeopleMax_; }
    long keyPeopleMoneyMax() const { return keyPeopleMoneyMax_; }
    long keyTimeMoneyMax() const { return keyTimeMoneyMax_; }
    const std::vector<std::string>& arrTimeOpen() const { return arrTimeOpen_; }
    const std::vector<std::string>& arrTimeOpenMin() const { return arrTimeOpenMin_; }
    long timeSelectIndex() const { return timeSelectIndex_; }
    bool changNumber() const { return changNumber_; }

    const std::shared_ptr<platform::ui::TableView>& tablePerson() const { return tablePerson_; }
    const std::shared_ptr<platform::ui::TableView>& tableTime() const { return tableTime_; }
    const std::shared_ptr<KVRedPaperMyLaunchTaskFootView>& personFootView() const { return personFootView_; }
    const std::shared_ptr<KVRedPaperMyLaunchTaskFootView>& timeFootView() const { return timeFootView_; }
    const std::shared_ptr<KVCustomPickerView>& timePickerView() const { return timePickerView_; }
    // The field of a tag (100-102, 200-203) or the time button (502).
    std::shared_ptr<platform::ui::View> fieldWithTag(long tag) const;

    // Actions
    void segChange(long segment);
    void clickPersonAgree();
    void clickTimeAgree();
    void timeFootChangePerson();
    void selectTime();
    void aboutToAssignment();
    void aboutToTime();
    void launchred();

    // Launching and paying
    void requestCreateTaskOrder();
    platform::Value requestCreateTaskOrderDic() const;
    void sendCircle();
    platform::Value requestSendCircleDic() const;
    const std::string& strsubTaskOrderNo() const { return strsubTaskOrderNo_; }
    int lunxunNum() const { return lunxunNum_; }
    bool isLaunching() const { return launching_; }

    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    // Leaving the cashier changes nothing on the form; the next tap makes a new order.
    void didCanceSDKPayment() override;

    static constexpr int kMostUnconfirmedReplies = 5;
    static constexpr const char* kUnknownPaymentTip
        = "支付结果未知，请勿重复支付。您可以至普路摩钱包-账单中查询支付结果。";
    static constexpr const char* kServerBusyTip = "抱歉，服务器忙，请稍后重试。";

    static constexpr const char* kTitle = "拼手气红包";
    static constexpr const char* kPageName = "拼手气首页-发起任务-发起任务";

protected:
    KVRedpaperMyLaunchViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

    long numberOfComponentsInPickerView(platform::ui::PickerView& pickerView) override;
    long numberOfRowsInComponent(platform::ui::PickerView& pickerView, long component) override;
    std::optional<std::string> titleForRow(
        platform::ui::PickerView& pickerView, long row, long component) override;
    void customPickerDoneAction(platform::ui::PickerView& pickerView) override;

private:
    std::shared_ptr<KVRedpaperMyLaunchViewController> self();
    void buildRows();
    std::shared_ptr<MyLaunchTableViewCell> makeRow(bool person, long row);
    void requestConfiguration();
    void textChanged(platform::ui::TextField& field);
    void placeUnit(platform::ui::TextField& field, long unitTag);
    // What every number field does after its check: when wrong, the tip and its form's launch button
    // off; always the field's colour and its unit.
    void numberChecked(platform::ui::TextField& field, bool valid, const std::string& invalidTip,
        KVRedPaperMyLaunchTaskFootView& foot, long unitTag);
    void updateLaunchButtons();
    void setFieldValid(platform::ui::TextField& field, bool valid);
    void orderCreated(const std::shared_ptr<KVRedPaperLaunchTaskDTO>& record);
    void statusAnswered(const std::shared_ptr<KVRedPaperSendCirleDTO>& record);
    void launchEnded(const std::optional<std::string>& tip);

    std::string strsubTaskOrderNo_;
    int lunxunNum_ = 0;
    bool launching_ = false;

    std::string hbType_ = "1";
    std::string strShowType_ = "1";
    std::string personHbTheme_;
    std::string timeHbTheme_;
    std::string personNum_;
    std::string personSingleAmount_;
    std::string timeSingleAmount_;
    std::string grantNum_;
    std::string taskEndTime_ = "10";
    long keyPeopleMax_ = 50;
    long keyPeopleMoneyMax_ = 20;
    long keyTimeMoneyMax_ = 20;
    std::vector<std::string> arrTimeOpen_;
    std::vector<std::string> arrTimeOpenMin_;
    long timeSelectIndex_ = 0;
    bool isPersonRight_ = false;
    bool isMoneyRight_ = false;
    bool isTimeMoneyRight_ = false;
    bool isTimePersonRight_ = false;
    bool changNumber_ = true;
    bool isclickPersonAgree_ = false;
    bool isclickTimeAgree_ = false;
    bool timeButtonLive_ = false;

    std::shared_ptr<platform::ui::SegmentedControl> modeSwitch_;
    std::shared_ptr<platform::ui::TableView> tablePerson_;
    std::shared_ptr<platform::ui::TableView> tableTime_;
    std::vector<std::shared_ptr<MyLaunchTableViewCell>> personRows_;
    std::vector<std::shared_ptr<MyLaunchTableViewCell>> timeRows_;
    std::shared_ptr<KVRedPaperMyLaunchTaskFootView> personFootView_;
    std::shared_ptr<KVRedPaperMyLaunchTaskFootView> timeFootView_;
    std::shared_ptr<KVCustomPickerView> timePickerView_;
    platform::ObserverToken textToken_;
    platform::ObserverToken showToken_;
    platform::ObserverToken hideToken_;
};
