#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Text.h"
#include "Src/NavigationController/RealNameSecretHolder.h"
#include "Src/RegisterAndRealName/Service/RegisterServices.h"

#include <memory>
#include <optional>
#include <string>

class KVRegisteThirdView;
class RealNameFormPickers;
namespace platform::ui {
class TextField;
}

// Completes an account that is not activated in one request: legal name, identity number, contact
// area and street, occupation and a pay password, on the registration's third-step form. Pushed by
// the bound-phone code page, inside a complete-information flow or on an ordinary stack (the account
// settings). On success the user record is updated and the flow ends, handing {"payPassword"} to the
// flow's starter; the pay password is held by the form only and cleared once the starter has heard
// it. Main thread.
class KVCompleteInfoViewController : public CommonViewController,
                                     public registeDelegate,
                                     public RealNameSecretHolder {
public:
    static constexpr const char* kClassName = "KVCompleteInfoViewController";
    static constexpr const char* kPasswordRuleText = "6-20个字符，由大小写字母、数字和符号两种及以上组成";
    static constexpr const char* kActivatedCode = "7521";
    static constexpr const char* kUnverifiableCode = "7603";
    static std::shared_ptr<KVCompleteInfoViewController> create();
    // Under the class name the bound-phone page makes it by.
    static void registerClass();

    // The form's rows, top to bottom.
    enum Row : long { NameRow, IdNumberRow, AreaRow, StreetRow, OccupationRow, PayPasswordRow, RowCount };
    static double rowHeight(long row);
    static std::string rowLabel(long row);

    // What typing may do in a field: refuse, accept, or accept after a blank is appended (the
    // identity number's groups).
    enum class Edit { Refuse, Accept, AppendBlankThenAccept };
    static Edit typingRule(
        Row field, long currentLength, platform::Range range, const std::string& replacement);
    // The confirm button: every one of the six texts filled.
    static bool confirmEnabled(const std::string& name, const std::string& idNumber,
        const std::string& payPassword, const std::string& street, const std::string& area,
        const std::string& occupation);
    // The checks before sending, in order: nothing when all pass, else the text to show.
    static std::optional<std::string> localCheck(
        const std::string& name, const std::string& idNumber, const std::string& payPassword);

    const std::shared_ptr<KVRegisteThirdView>& rootView() const { return rootView_; }
    const std::shared_ptr<RealNameFormPickers>& pickers() const { return pickers_; }
    const std::string& province() const { return province_; }
    const std::string& city() const { return city_; }
    const std::string& district() const { return district_; }
    const std::string& pcdStr() const { return pcdStr_; }
    const std::string& occupationStr() const { return occupationStr_; }
    platform::ui::TextField* fieldOfRow(long row) const;

    void confirmAction();
    void textFieldEditingChanged();
    bool shouldChangeCharacters(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement);
    void didSelectRow(long row);
    void setArea(const std::string& province, const std::string& city, const std::string& district);
    void setOccupation(const std::string& occupation);
    void dismissSelf();
    void backNavItemTapped() override;
    void clearSecrets() override;

    void completeUserInfoWithResult(bool result, const std::optional<std::string>& responseCode,
        const std::optional<std::string>& message) override;

    ~KVCompleteInfoViewController() override;

protected:
    KVCompleteInfoViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    class Form;
    std::shared_ptr<KVCompleteInfoViewController> self();
    std::shared_ptr<platform::ui::TableViewCell> makeCell(long row);
    void updateRecord();

    std::shared_ptr<Form> form_;
    std::shared_ptr<KVRegisteThirdView> rootView_;
    std::shared_ptr<KVRegisteService> service_;
    std::shared_ptr<RealNameFormPickers> pickers_;
    std::string province_, city_, district_, pcdStr_, occupationStr_;
};
