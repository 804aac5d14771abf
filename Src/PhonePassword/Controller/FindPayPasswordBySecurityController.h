#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The question, the answer field, the forgot-answer and next buttons of the question page.
class FindPayPasswordBySecurityView : public platform::ui::View {
public:
    static std::shared_ptr<FindPayPasswordBySecurityView> create(const platform::gfx::Rect& frame);
    void setQuestionLableText(const std::string& question);
    const std::shared_ptr<platform::ui::Label>& questionLabel() const { return questionLabel_; }
    const std::shared_ptr<platform::ui::TextField>& answerField() const { return answerField_; }
    const std::shared_ptr<platform::ui::Button>& forgetButton() const { return forgetButton_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    void setNextEnabled(bool enabled);

protected:
    explicit FindPayPasswordBySecurityView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::ImageView> backdrop_;
    std::shared_ptr<platform::ui::Label> questionLabel_;
    std::shared_ptr<platform::ui::TextField> answerField_;
    std::shared_ptr<platform::ui::Button> forgetButton_;
    std::shared_ptr<platform::ui::Button> nextButton_;
};

// The security-question page of a recovery: shows the account's question, sends the answer (the back
// end counts the wrong ones and answers "3103" with the remaining count, "3104" after the fifth of a
// day) and, accepted, stores it in the record and opens the SMS page. Loading sets the record's mode
// to 1.
class FindPayPasswordBySecurityController : public CommonViewController,
                                            public platform::ui::TextFieldDelegate,
                                            public FindPayPasswordServiceDelegate {
public:
    static constexpr const char* kClassName = "FindPayPasswordBySecurityController";
    static std::shared_ptr<FindPayPasswordBySecurityController> create();

    const std::shared_ptr<FindPayPasswordBySecurityView>& rootView() const { return rootView_; }
    const std::string& securAnswer() const { return securAnswer_; }

    void backNavItemTapped() override;
    void getValidateSecurityQuestionInfoResult(
        bool result, const std::optional<std::string>& errorMsg) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

protected:
    FindPayPasswordBySecurityController() = default;
    void viewDidLoad() override;

private:
    const std::shared_ptr<FindPayPasswordService>& findPayPasswordService();
    void nextPressed();
    void forgetPressed();

    std::shared_ptr<FindPayPasswordBySecurityView> rootView_;
    std::string securAnswer_;
    std::shared_ptr<FindPayPasswordService> findPayPasswordService_;
};
