#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui

class KVBanlanceViewController;

// Holder of the balance page's views, each made on first use and kept: the blue head with the figure,
// the limit strip, the verified user's two buttons, the unverified user's real-name panel and the
// bottom strip. It is never in the view tree itself; the page places its views. Actions go to the
// owner page while it exists.
class KVBalanceView {
public:
    explicit KVBalanceView(std::weak_ptr<KVBanlanceViewController> owner);

    const std::shared_ptr<platform::ui::View>& headView();
    const std::shared_ptr<platform::ui::Label>& noticeLabel();
    const std::shared_ptr<platform::ui::Label>& accountLabel();
    const std::shared_ptr<platform::ui::Button>& helpBtn();
    const std::shared_ptr<platform::ui::View>& authAndLevelView();
    const std::shared_ptr<platform::ui::Label>& authAndLevelLabel();
    const std::shared_ptr<platform::ui::Button>& authAndLevelBtn();
    const std::shared_ptr<platform::ui::View>& footView();
    const std::shared_ptr<platform::ui::Button>& takeCashBtn();
    const std::shared_ptr<platform::ui::Button>& rechargeBtn();
    const std::shared_ptr<platform::ui::View>& unrealNameView();
    const std::shared_ptr<platform::ui::Label>& tipOfIdentityLbl();
    const std::shared_ptr<platform::ui::Label>& tipOfStandardLbl();
    const std::shared_ptr<platform::ui::Button>& realNameBtn();
    const std::shared_ptr<platform::ui::View>& encryptionView();
    const std::shared_ptr<platform::ui::Button>& UpdateTextButton();
    void SetUpdateHidden(bool hidden);
    // Sets the notice text and keeps the label centred with the help button at its top right corner.
    void setNotice(const std::string& text);

private:
    std::weak_ptr<KVBanlanceViewController> owner_;
    std::shared_ptr<platform::ui::View> headView_;
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    std::shared_ptr<platform::ui::Label> accountLabel_;
    std::shared_ptr<platform::ui::Button> helpBtn_;
    std::shared_ptr<platform::ui::View> authAndLevelView_;
    std::shared_ptr<platform::ui::Label> authAndLevelLabel_;
    std::shared_ptr<platform::ui::Button> authAndLevelBtn_;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Button> takeCashBtn_;
    std::shared_ptr<platform::ui::Button> rechargeBtn_;
    std::shared_ptr<platform::ui::View> unrealNameView_;
    std::shared_ptr<platform::ui::Label> tipOfIdentityLbl_;
    std::shared_ptr<platform::ui::Label> tipOfStandardLbl_;
    std::shared_ptr<platform::ui::Button> realNameBtn_;
    std::shared_ptr<platform::ui::View> encryptionView_;
    std::shared_ptr<platform::ui::ImageView> UpdateIcon_;
    std::shared_ptr<platform::ui::Button> UpdateTextButton_;
};
