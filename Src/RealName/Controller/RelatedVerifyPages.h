/*
 * Declares three pages of the real-name flow for an identity that other accounts already hold: one
 * that associates this account, one that ends the flow and one for a main account without a bound
 * phone. The first and third receive an IdentityInformationRqestBackDTO through
 * setRelatedVerifyDto and share that object with whoever set it; the second works from a fixed
 * text alone. Pages are obtained through the static create(), because the constructors are
 * protected. The association page also implements RealNameSecretHolder, so its secrets can be
 * cleared from outside.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/KeyValueObserving.h"
#include "Platform/UI/TextField.h"
#include "Src/NavigationController/RealNameSecretHolder.h"

#include <memory>
#include <string>

// The names are enough here, since the members only hold shared_ptr to these types; code that uses
// the objects has to include their full headers.
class Calculagraph;
class IdentityInformationRqestBackDTO;

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

namespace RelatedVerifyText {
// An e-mail address in the e-mail mask, else an 11-character text as "138******78"; others unchanged.
std::string accountHiddenBit(const std::string& text);
inline constexpr const char* kAppealUnderReview = "您有申诉申请正在审核中，请稍后再试";
inline constexpr const char* kNoTicket = "您输入的验证码错误，请重新获取";
} // namespace RelatedVerifyText

// The association page: the main account that holds this identity gets an SMS code on its bound
// phone; with that code and the main account's pay password this account is associated with it and
// goes on to the result page. "该账户不是我的? 申请撤销实名" opens the appeal unless one is under review.
class RelatedVerifyViewController : public CommonViewController,
                                    public platform::ui::TextFieldDelegate,
                                    public RealNameSecretHolder {
public:
    static constexpr const char* kClassName = "RelatedVerifyViewController";
    // The protected constructor rules out std::make_shared and stack objects, so a page starts
    // life owned by a shared_ptr.
    static std::shared_ptr<RelatedVerifyViewController> create();
    ~RelatedVerifyViewController() override;

    // Null until setRelatedVerifyDto has been called. The reference refers to the member itself,
    // so copy the pointer if it must outlive the page.
    const std::shared_ptr<IdentityInformationRqestBackDTO>& relatedVerifyDto() const { return dto_; }
    // Takes the pointer by value and moves it in, so a caller may hand over its own or keep a
    // share. Null is accepted and clears the DTO.
    void setRelatedVerifyDto(std::shared_ptr<IdentityInformationRqestBackDTO> dto) { dto_ = std::move(dto); }
    int gotoVerifyMode() const { return mode_; }
    void setGotoVerifyMode(int mode) { mode_ = mode; }
    // Has no setter, so outside code can only read it; it is empty until the page itself fills it
    // in.
    const std::string& validateId() const { return validateId_; }

    // This and the control getters below return null until the page has created its controls.
    const std::shared_ptr<platform::ui::TextField>& payPasswordTextFld() const { return payPasswordTextFld_; }
    const std::shared_ptr<platform::ui::Button>& payPasswordIsDisplayBtn() const
    {
        return payPasswordIsDisplayBtn_;
    }
    const std::shared_ptr<platform::ui::TextField>& verifyCodeTextFld() const { return verifyCodeTextFld_; }
    const std::shared_ptr<platform::ui::Button>& verifyCodeBtn() const { return verifyCodeBtn_; }
    const std::shared_ptr<platform::ui::Button>& verifyRelatedBtn() const { return verifyRelatedBtn_; }
    const std::shared_ptr<platform::ui::Button>& shensuBtn() const { return shensuBtn_; }

    void getVerifyBtnPressed();
    void passwordIsDisplayBtnPressed();
    void verifyRelateBtnPressed();
    void shensuBtnClick();
    void textFieldEditingChange();
    void clearSecrets() override;

    // Two sections of two rows make four cells, so cellForRowAtIndexPath must cover sections 0 and
    // 1 with rows 0 and 1. With the heights below the table comes to 4 * 50 + 65 + 10 + 2 * 1 =
    // 277 points; a change to either count needs a matching change there.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override
    {
        // Section 0 gets the tall header of 65; section 1 gets a gap of 10.
        return section == 0 ? 65 : 10;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField&) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    RelatedVerifyViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void timeChanged(double time);

    std::shared_ptr<IdentityInformationRqestBackDTO> dto_;
    int mode_ = 0;
    std::string validateId_;
    std::shared_ptr<Calculagraph> codeTimer_;
    // Members are destroyed in reverse order of declaration, so this token goes before codeTimer_;
    // keep that order when adding members.
    platform::ObservationToken timeToken_;
    std::shared_ptr<platform::ui::TextField> payPasswordTextFld_;
    std::shared_ptr<platform::ui::Button> payPasswordIsDisplayBtn_;
    std::shared_ptr<platform::ui::TextField> verifyCodeTextFld_;
    std::shared_ptr<platform::ui::Button> verifyCodeBtn_;
    std::shared_ptr<platform::ui::Button> verifyRelatedBtn_;
    std::shared_ptr<platform::ui::Button> shensuBtn_;
};

// The identity is held by three accounts already: the flow ends here.
class RelatedVerifyFailViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "RelatedVerifyFailViewController";
    static constexpr const char* kExplanation = "您的身份证已经被三个账户认证,因此不能完成此次认证";
    static std::shared_ptr<RelatedVerifyFailViewController> create();
    void confirmVerify();
    const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }

protected:
    RelatedVerifyFailViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Button> confirmBtn_;
};

// The main account has no bound phone, so no code can reach it: the user binds one there first, or
// appeals.
class MainAuthUserNoBoundPhoneViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "MainAuthUserNoBoundPhoneViewController";
    static std::shared_ptr<MainAuthUserNoBoundPhoneViewController> create();
    const std::shared_ptr<IdentityInformationRqestBackDTO>& relatedVerifyDto() const { return dto_; }
    // Each page keeps its own pointer: setting another DTO here leaves other pages alone, while a
    // change inside a shared DTO is seen by all its holders.
    void setRelatedVerifyDto(std::shared_ptr<IdentityInformationRqestBackDTO> dto) { dto_ = std::move(dto); }
    void getVerifyBtnPressed();
    void shensuBtnClick();
    std::string explanation() const;

protected:
    MainAuthUserNoBoundPhoneViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<IdentityInformationRqestBackDTO> dto_;
};
