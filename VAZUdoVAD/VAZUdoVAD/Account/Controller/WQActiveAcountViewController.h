#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQAccountNameView;
class WQAcComplexPwdInputView;
class WQAcAddressView;
class WQAcProfessionView;
struct WQAreapickerResult;

// "补全资料": after a payment by a wallet account that is not activated yet, the payer sets the pay
// password, the contact area and address and the occupation; the server activates the account. The
// payment itself is done, so every way out (success, or the server's coded refusal) closes the pages
// and reports the order paid once.
class WQActiveAcountViewController : public WQBaseTableViewController {
public:
    static constexpr long kRefusalAlertTag = 21101;
    static constexpr const char* kPasswordRuleText
        = "支付密码为6-20个字符，由大小写字母、数字和符号两种以上组成";

    static std::shared_ptr<WQActiveAcountViewController> create();
    ~WQActiveAcountViewController() override;

    const std::optional<std::string>& willBeBindPhone() const { return willBeBindPhone_; }
    void setWillBeBindPhone(std::optional<std::string> phone) { willBeBindPhone_ = std::move(phone); }

    const std::shared_ptr<WQAccountNameView>& acountNameView() const { return acountNameView_; }
    const std::shared_ptr<WQAcComplexPwdInputView>& complexPwdInputView() const
    {
        return complexPwdInputView_;
    }
    const std::shared_ptr<WQAcAddressView>& addressView() const { return addressView_; }
    const std::shared_ptr<WQAcProfessionView>& professionView() const { return professionView_; }
    const std::shared_ptr<platform::ui::Button>& completeBtn() const { return completeBtn_; }

    // The nine keys of the activation from the fields and the area as chosen; unset, "(null)" and
    // "null" values go as empty text.
    static platform::Value completeParameters(const std::optional<std::string>& authPk,
        const std::string& payPwd, const std::optional<std::string>& phoneNo,
        const std::optional<std::string>& smsCode, const WQAreapickerResult& area, const std::string& address,
        const std::string& occupation);

    void completeAction();
    void setNextButtonStaus();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQActiveAcountViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<WQActiveAcountViewController> self();
    std::shared_ptr<platform::ui::View> createTableFooterView();
    void doCompleteUserInfoWithParameters(const platform::Value& parameters);
    void closeOnce();
    std::vector<std::shared_ptr<platform::ui::TextField>> textFieldList() const;

    std::optional<std::string> willBeBindPhone_;
    std::shared_ptr<WQAccountNameView> acountNameView_;
    std::shared_ptr<WQAcComplexPwdInputView> complexPwdInputView_;
    std::shared_ptr<WQAcAddressView> addressView_;
    std::shared_ptr<WQAcProfessionView> professionView_;
    std::shared_ptr<platform::ui::Button> completeBtn_;
    std::vector<std::shared_ptr<platform::ui::View>> tableViewDataSource_;
    bool closing_ = false;
};
