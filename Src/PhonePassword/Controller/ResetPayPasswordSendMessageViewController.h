#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/KeyValueObserving.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TextField.h"

#include <functional>
#include <memory>
#include <string>

class Calculagraph;
class ModifyPasswordCell;

// The SMS step of a pay-password change or reset: sends a code to the bound mobile on load, counts
// 60 s down before a resend, validates the typed code (whose one-time key the session keeps) and
// goes on: the change page, or in a recovery the ID page (question route) or, by the account's
// quick-pay cards, the card page or the ID page. Back closes a presented flow at once.
class ResetPayPasswordSendMessageViewController : public CommonViewController,
                                                  public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ResetPayPasswordSendMessageViewController";
    static std::shared_ptr<ResetPayPasswordSendMessageViewController> create();
    // How a recovery asks for the user's quick-pay cards that can prove identity (a reply with the
    // "authList" array): the bound phone's operation, which the app installs at launch. Without one
    // the recovery answers as a failed request.
    using CardsSuccess = std::function<void(const platform::Value& reply)>;
    using CardsFailure = std::function<void(long code, const std::string& message)>;
    using QuickVerifyCardsQuery = std::function<void(CardsSuccess success, CardsFailure failure)>;
    static void setQuickVerifyCardsQuery(QuickVerifyCardsQuery query);
    ~ResetPayPasswordSendMessageViewController() override;

    bool isModfyPayPassword() const { return isModfyPayPassword_; }
    void setIsModfyPayPassword(bool modify) { isModfyPayPassword_ = modify; }

    const std::shared_ptr<ModifyPasswordCell>& inputVerifyCodeCell() { return verifyCodeCell(); }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    // "已向<masked>发送短信验证码".
    std::string headerText() const;

    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 40; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    ResetPayPasswordSendMessageViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    const std::shared_ptr<ModifyPasswordCell>& verifyCodeCell();
    long findPwdType() const;
    void sendSmsRequest();
    void nextBtnPressed();
    void isButtonCanPressed();
    void queryQuickBankCardListRequest();
    void timeChanged(double elapsed);

    bool isModfyPayPassword_ = false;
    std::shared_ptr<ModifyPasswordCell> inputVerifyCodeCell_;
    std::shared_ptr<Calculagraph> codeTimer_;
    platform::ObservationToken timeToken_ {};
    std::shared_ptr<platform::ui::Button> nextBtn_;
};
