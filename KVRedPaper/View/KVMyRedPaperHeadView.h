#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

class KVMyRedPaperTopInfoDTO;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The red header of the user's red packets: the year and status drop-downs, the balance of the year in
// large type with its slogan, and what was received and paid in.
class KVMyRedPaperHeadView : public platform::ui::View {
public:
    static std::shared_ptr<KVMyRedPaperHeadView> init();

    void setTopInfoDTO(const KVMyRedPaperTopInfoDTO& info);
    // The title, with the drop-down picture right of it.
    void setBtnYearTitle(const std::string& title);
    void setBtnTypeTitle(const std::string& title);

    const std::shared_ptr<platform::ui::Button>& btnyear() const { return btnyear_; }
    const std::shared_ptr<platform::ui::Button>& btnType() const { return btnType_; }
    const std::shared_ptr<platform::ui::ImageView>& imagehead() const { return imagehead_; }
    const std::shared_ptr<platform::ui::Label>& labAllMoney() const { return labAllMoney_; }
    const std::shared_ptr<platform::ui::Label>& labmiddle() const { return labmiddle_; }
    const std::shared_ptr<platform::ui::Label>& lableft() const { return lableft_; }
    const std::shared_ptr<platform::ui::Label>& labright() const { return labright_; }
    // The picture shown by `imagehead`: "myrepaper_yes" for a balance of 0 or more, else "myrepaper_no".
    const std::string& headImageName() const { return headImageName_; }

protected:
    using View::View;

private:
    void build();
    static void setDropDownTitle(platform::ui::Button& button, const std::string& title);

    std::shared_ptr<platform::ui::ImageView> image_;
    std::shared_ptr<platform::ui::Button> btnyear_;
    std::shared_ptr<platform::ui::Button> btnType_;
    std::shared_ptr<platform::ui::ImageView> imagehead_;
    std::shared_ptr<platform::ui::Label> labAllMoney_;
    std::shared_ptr<platform::ui::Label> labmiddle_;
    std::shared_ptr<platform::ui::Label> lableft_;
    std::shared_ptr<platform::ui::Label> labright_;
    std::string headImageName_ = "myrepaper_yes";
};
