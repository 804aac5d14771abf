#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class PatternTextField;
} // namespace platform::ui

// The first add-card step's content: the card area with "信用卡卡号:" and the number field (blocks of
// four digits, nineteen at most), the link to the supported banks and "下一步".
class KVCCRAddView : public platform::ui::View {
public:
    static std::shared_ptr<KVCCRAddView> create(double width);

    const std::shared_ptr<platform::ui::PatternTextField>& cardTF() const { return cardTF_; }
    const std::shared_ptr<platform::ui::Button>& bankListBtn() const { return bankListBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }

protected:
    using View::View;

private:
    std::shared_ptr<platform::ui::PatternTextField> cardTF_;
    std::shared_ptr<platform::ui::Button> bankListBtn_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};
