#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/OpenFastCheckCardNumService.h"

#include <memory>
#include <optional>
#include <string>

class KVOCRNewGuideView;
class KVPatternTextField;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The first page of adding a quick-pay card: the card number, typed or scanned, goes to the card check
// and, once the back end accepts it, the holder-data page opens with the card's sign requirements.
// "下一步" needs 14 digits; 19 at most. A guide to the scan button shows on the first load after
// installation.
class OpenFastInputCardNumberViewController : public CommonViewController,
                                              public platform::ui::TextFieldDelegate,
                                              public OpenFastCheckCardNumServiceDelegate {
public:
    static constexpr const char* kClassName = "OpenFastInputCardNumberViewController";
    static constexpr const char* kFirstKey = "OpenFastInputCardNumberIsFirst";
    static constexpr const char* kCardPattern = "^(\\d{4}(?: )){4}(\\d{3}(?: )){1}$";
    static std::shared_ptr<OpenFastInputCardNumberViewController> create();
    static void registerClass();

    const std::optional<std::string>& businessType() const { return businessType_; }
    void setBusinessType(std::optional<std::string> type) { businessType_ = std::move(type); }
    bool isFromWebView() const { return isFromWebView_; }
    void setIsFromWebView(bool fromWeb) { isFromWebView_ = fromWeb; }
    const std::optional<std::string>& cardNo() const { return cardNo_; }

    const std::shared_ptr<KVPatternTextField>& cardField() const { return cardField_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ui::Button>& btnCamera() const { return btnCamera_; }
    const std::shared_ptr<platform::ui::Button>& bankListButton() const { return bankListButton_; }
    const std::shared_ptr<KVOCRNewGuideView>& ocrnewGuideView() const { return ocrnewGuideView_; }

    void nextButtonClick();
    void fastViewBtnCamera();
    void banklistButtonClick();
    void helpClickBtn();
    void newGuidebtnClick();
    void backNavItemTapped() override;

    // The digits of a would-be text and whether "下一步" is on and the edit allowed.
    struct InputRule {
        bool nextEnabled;
        bool allowed;
    };
    static InputRule cardNumberRule(const std::string& wouldBeText);

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

    void checkCardRequireInfoCompleteResult(bool result,
        const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override;

protected:
    OpenFastInputCardNumberViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<OpenFastInputCardNumberViewController> self();
    void buildInputView();

    std::optional<std::string> businessType_;
    bool isFromWebView_ = false;
    std::optional<std::string> cardNo_;
    OpenFastCheckCardNumService checkCardNumService_;
    std::shared_ptr<KVPatternTextField> cardField_;
    std::shared_ptr<platform::ui::Button> nextButton_;
    std::shared_ptr<platform::ui::Button> btnCamera_;
    std::shared_ptr<platform::ui::Button> bankListButton_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<KVOCRNewGuideView> ocrnewGuideView_;
};
