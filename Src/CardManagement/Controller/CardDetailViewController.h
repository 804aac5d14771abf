#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ActionSheet.h"
#include "Src/CardManagement/Module/KVCardDetailPage.h"
#include "Src/CardManagement/Module/UnbindCardService.h"
#include "Src/CardManagement/View/PasswordAlertView.h"

#include <memory>
#include <optional>
#include <string>

class EGOImageViewEx;
class KVPasscodeView;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "银行卡信息": one card of the signed-in user as the card list received it: bank, kind, holder, tail
// and the bank's limits, "开通快捷" for a withdrawal card without quick pay, "还款" for a credit card with
// a repayment product, and a notice when the holder's name is not the account's. "管理" removes the
// card: a quick-pay card after the six-digit pay password (when it is on) or the complex one, a
// withdrawal-only card after a confirmation. A removed card leaves the page: back to the card list or
// the bound-phone change page below, else this page pops. Everything is decided when the page loads.
class CardDetailViewController : public CommonViewController,
                                 public platform::ui::ActionSheetDelegate,
                                 public PasswordAlertViewDelegate,
                                 public UnbindCardServiceDelegate,
                                 public KVPasscodeDelegate,
                                 public KVCardDetailPage {
public:
    static constexpr const char* kClassName = KVCardDetailPage::kClassName;
    static constexpr const char* kNameNotice = "     "
                                               "提现、理财资金赎回等业务只支持转账到本人银行卡。此卡与您账户"
                                               "姓名不一致，为了更好的保护您与他人的资金"
                                               "安全，建议您将此卡解除绑定。";
    static std::shared_ptr<CardDetailViewController> create();
    static void registerClass();

    long cardType() const { return cardType_; }
    void setCardType(long type) override { cardType_ = type; }
    const platform::Value& cardDict() const { return cardDict_; }
    void setCardDict(platform::Value record) override { cardDict_ = std::move(record); }

    bool limitsPresent() const;
    bool showsOpenQuickPay() const;
    bool showsNameNotice() const { return nameNotice_ != nullptr; }
    bool isSimplePwdReachable() const { return isSimplePwdReachable_; }
    const std::shared_ptr<PasswordAlertView>& passwordView();
    const std::shared_ptr<KVPasscodeView>& simplepwdView() const { return simplepwdView_; }
    const std::shared_ptr<platform::ui::Button>& creditCardPayBtn() const { return creditCardPayBtn_; }
    const std::shared_ptr<platform::ui::Button>& openFastPayBtn() const { return openFastPayBtn_; }
    const std::shared_ptr<platform::ui::Button>& noticeButton() const { return noticeButton_; }

    void moreButtonClick();
    void showUnbindCardAlert();
    void deleteCardOfQuickpay();
    void openFastPayBtnClick();
    void repayment();
    void unBindButtonClick() { showUnbindCardAlert(); }

    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void cancelButtonDelegateMethod(PasswordAlertView& alert) override;
    void okButtonDelegateMethod(PasswordAlertView& alert) override;
    void verifyPasswordServiceCompleteResult(
        bool result, const std::optional<std::string>& errorMsg) override;
    void unbindServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg) override;
    bool respondsToSimplePasscodeDidEndInput() const override { return true; }
    void simplePasscodeDidEndInput(const std::string& passcode) override;
    bool respondsToCloseBtnClicked() const override { return true; }
    void closeBtnClicked(platform::ui::Button& button) override;
    bool respondsToFindPwdBtnClicked() const override { return true; }
    void findPwdBtnClicked(platform::ui::Button& button) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;

protected:
    CardDetailViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<CardDetailViewController> self();
    std::shared_ptr<platform::ui::View> makeNameNotice();
    void resetSimplePassword();
    void leaveAfterUnbind();
    bool sheetIsUp() const { return simplepwdView_ && isSimplePwdReachable_; }

    long cardType_ = 0;
    platform::Value cardDict_ = platform::Value::dictionary();
    bool isSimplePwdReachable_ = false;
    std::shared_ptr<KVPasscodeView> simplepwdView_;
    std::shared_ptr<PasswordAlertView> passwordView_;
    std::shared_ptr<UnbindCardService> unBindService_;
    std::shared_ptr<EGOImageViewEx> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> cardTypeLabel_;
    std::shared_ptr<platform::ui::Button> creditCardPayBtn_;
    std::shared_ptr<platform::ui::Button> openFastPayBtn_;
    std::shared_ptr<platform::ui::View> nameNotice_;
    std::shared_ptr<platform::ui::Button> noticeButton_;
    std::shared_ptr<platform::ui::ActionSheet> manageSheet_;
};
