#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

class KVPatternTextField;
class KVRedPaperCustomNaviView;
class RedPaperIntroduceView;

// The entry page of the red-packet module ("拼手气红包"), reached through the route
// "/KVRedPaper/HomePage" for a signed-in user, with its own navigation bar (badge of packets waiting
// to be opened, "我的红包"): launch a task, open the task hall or the how-to-play page, or type a
// task's secret code (4 to 10 digits) to reach its detail page. The first visit shows the
// introduction over the whole window once.
class KVRedPaperLaunchViewController : public CommonViewController, public platform::ui::TextFieldDelegate {
public:
    static std::shared_ptr<KVRedPaperLaunchViewController> create();
    ~KVRedPaperLaunchViewController() override;

    // Registers the route and the page class (runs while the program starts).
    static void load();

    // The secret-code entry's keystroke rule: whether a change of `range` of `text` to `replacement`
    // is taken (digits only, at most 10 characters).
    static bool acceptsSecretCodeChange(
        const std::string& text, platform::Range range, const std::string& replacement);

    const std::shared_ptr<KVPatternTextField>& textPassword() const { return textPassword_; }
    const std::shared_ptr<platform::ui::Label>& labtextPlacehoder() const { return labtextPlacehoder_; }
    const std::shared_ptr<KVRedPaperCustomNaviView>& customNaviView() const { return customNaviView_; }
    const std::shared_ptr<RedPaperIntroduceView>& introduceView() const { return introduceView_; }
    const std::shared_ptr<platform::ui::Button>& btnLaunch() const { return btnLaunch_; }
    const std::shared_ptr<platform::ui::Button>& btnHall() const { return btnHall_; }

    // The done key over the keyboard.
    void doneClick();

    static constexpr const char* kTitle = "拼手气红包";
    static constexpr const char* kPageName = "拼手气首页-拼手气首页-拼手气首页";
    static constexpr const char* kRoutePattern = "/KVRedPaper/HomePage";
    static constexpr const char* kFirstUseKey = "isisfirstRedPaper";
    static constexpr const char* kWrongCodeTip = "请输入正确的暗号！";
    static constexpr const char* kPlaceholder = "输暗号  领任务";

protected:
    KVRedPaperLaunchViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backNavItemTapped() override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;

private:
    std::shared_ptr<KVRedPaperLaunchViewController> self();
    void buildLayout();
    void showIntroductionWhenDue();
    void push(const std::shared_ptr<platform::ui::ViewController>& page, const char* code);
    void lookUp(const std::string& code);
    void keyboardWillShow(const platform::Value& userInfo);
    void keyboardWillHide(const platform::Value& userInfo);
    double launchTop() const;

    std::shared_ptr<platform::ui::ImageView> imageback_;
    std::shared_ptr<platform::ui::Button> btnLaunch_;
    std::shared_ptr<platform::ui::Button> btnHall_;
    std::shared_ptr<KVPatternTextField> textPassword_;
    std::shared_ptr<platform::ui::Label> labtextPlacehoder_;
    std::shared_ptr<KVRedPaperCustomNaviView> customNaviView_;
    std::shared_ptr<RedPaperIntroduceView> introduceView_;
    platform::ObserverToken showToken_;
    platform::ObserverToken hideToken_;
};
