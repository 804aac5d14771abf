#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TextField.h"

#include <memory>

namespace platform::ui {
class Label;
}
class KVTransferCustomCell;

// The identity check by quick-pay card of a recovery: the full number of the chosen card and the
// holder's ID number must match the card record; the page then stores the card number and mode 2 in
// the flow record and opens the next page. The gate is the interface's: the reset request carries
// the card number and the back end checks it. The card record (with its full numbers) lives only in
// this page and is never shown beyond the tail.
class ResetPayPasswordHaveBindBankCardViewController : public CommonViewController,
                                                       public platform::ui::TextFieldDelegate,
                                                       public KVIdentificationCardViewDelegate {
public:
    static constexpr const char* kClassName = "ResetPayPasswordHaveBindBankCardViewController";
    static constexpr const char* kCardPattern = "^(\\d{4}(?: )){4}\\d{3}$";
    static constexpr const char* kWrongCardText = "您选择的银行卡和输入的卡号不一致";
    static std::shared_ptr<ResetPayPasswordHaveBindBankCardViewController> create();

    const platform::Value& bankCardDic() const { return bankCardDic_; }
    void setBankCardDic(platform::Value card);
    // "请输入您的<bank><kind>(尾号<tail>)的卡号".
    std::string headerText() const;
    const std::shared_ptr<KVTransferCustomCell>& inputBankCardCell();
    const std::shared_ptr<KVTransferCustomCell>& inputIdNoCell();
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }

    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 40;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 38 : 1;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 30 : 40;
    }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void identificationCardInputView(
        KVIdentificationCardInputView& inputView, const std::string& key) override;
    void identificationCardInputViewDidTapBackspace(KVIdentificationCardInputView& inputView) override;

protected:
    ResetPayPasswordHaveBindBankCardViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void isCannext();
    // The row's scan button (tag 100 the card, 101 the ID number) and its edits re-checking the button.
    void wireScanRow(KVTransferCustomCell& cell, long tag);
    void idNoOCR(long tag);
    void bankNoSelectPressed();
    void nextBtnPressed();

    platform::Value bankCardDic_ = platform::Value::dictionary();
    std::shared_ptr<KVTransferCustomCell> inputBankCardCell_;
    std::shared_ptr<KVTransferCustomCell> inputIdNoCell_;
    std::shared_ptr<KVIdentificationCardInputView> keypad_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
    bool cameraCanClick_ = true;
};
