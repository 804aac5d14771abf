#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"
#include "Src/CardManagement/Module/GetBankCardService.h"
#include "Src/CardManagement/View/CardManageTableViewCell.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// "我的银行卡": every card of the signed-in user as a card face, in the reply's order, and the add-card
// row below them. Each appearance signs in when needed and fetches the list again; a failed fetch covers
// the page with "请检查您的手机是否联网" and "重新加载" until a fetch succeeds. A card opens its detail, a
// withdrawal card without quick pay opens quick pay, the add-card row adds a quick-pay card (or leads an
// unverified user to the real-name flow), "更多" lists the supported banks, and the insurance link opens
// its web page (web addresses of the container's allowed hosts only).
class KVNewBankManageRootViewController : public CommonViewController,
                                          public GetBankCardDelegate,
                                          public CompleteInfoDelegate,
                                          public CardManageTableViewCellDelegate {
public:
    static constexpr const char* kClassName = "KVNewBankManageRootViewController";
    static constexpr const char* kSupportedBanksText = "支持交通银行、中国银行、工商银行、邮政银行，";
    static constexpr const char* kErrorText = "请检查您的手机是否联网";
    static std::shared_ptr<KVNewBankManageRootViewController> create();
    static void registerClass();

    const std::vector<platform::Value>& allCardArray() const { return allCardArray_; }
    bool isNetWorkOK() const { return IsNetWorkOK_; }
    bool cardAmountZeroFlag() const { return cardAmountZeroFlag_; }
    const std::shared_ptr<platform::ui::View>& tempErrorView() const { return tempErrorView_; }
    const std::shared_ptr<platform::ui::Button>& encryptionTextButton() const
    {
        return encryptionTextButton_;
    }
    const std::shared_ptr<platform::ui::Button>& moreBanksButton() const { return moreBanksButton_; }
    // The add-card row's button, once the row has been made.
    std::shared_ptr<platform::ui::Button> addButton() const { return addButton_.lock(); }
    const std::shared_ptr<platform::ui::TableView>& cardTable() { return groupTableView(); }

    void fetchCardList();
    void addButtonClick(platform::ui::Button& sender);
    void moreBanksClick();
    void insuranceClick();

    void getBankCardServiceCompleteResult(bool result, const std::shared_ptr<CardListDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;
    void ClickBtnToOpenFastPay(platform::ui::Button& button) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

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
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVNewBankManageRootViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVNewBankManageRootViewController> self();
    void showErrorCover();
    void removeErrorCover();
    void showInsuranceLink();
    void removeInsuranceLink();
    std::shared_ptr<platform::ui::View> supportedBanksFooter();

    std::vector<platform::Value> allCardArray_;
    std::shared_ptr<GetBankCardService> getCardService_;
    bool IsNetWorkOK_ = false;
    bool cardAmountZeroFlag_ = false;
    bool IsFirstNotify_ = true;
    std::string baoxianText_;
    std::string baoxianUrl_;
    std::shared_ptr<platform::ui::Button> encryptionTextButton_;
    std::shared_ptr<platform::ui::ImageView> encryptionICON_;
    std::shared_ptr<platform::ui::View> tempErrorView_;
    std::shared_ptr<platform::ui::View> emptyHeader_;
    std::shared_ptr<platform::ui::Button> moreBanksButton_;
    std::weak_ptr<platform::ui::Button> addButton_;
};
