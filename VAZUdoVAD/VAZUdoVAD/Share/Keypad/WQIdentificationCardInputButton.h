#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardKeyDesc.h"

#include "Platform/UI/Button.h"

#include <memory>

// One key of the component's keypads, drawn from its description: a centred title (28 points) over
// an optional subtitle (12 points), its images, and one-pixel grey hairlines (137, 137, 137) on the
// edges the description names, which follow the key's size.
class WQIdentificationCardInputButton : public platform::ui::Button {
public:
    static std::shared_ptr<WQIdentificationCardInputButton> initWithDesc(
        std::shared_ptr<WQIdentificationCardKeyDesc> desc);

    const std::shared_ptr<WQIdentificationCardKeyDesc>& desc() const { return desc_; }
    const std::shared_ptr<platform::ui::View>& topLineView() const { return topLineView_; }
    const std::shared_ptr<platform::ui::View>& rightLineView() const { return rightLineView_; }
    const std::shared_ptr<platform::ui::View>& leftLineView() const { return leftLineView_; }
    const std::shared_ptr<platform::ui::View>& bottomLineView() const { return bottomLineView_; }

    // One device pixel.
    static double lineThickness();

protected:
    explicit WQIdentificationCardInputButton(std::shared_ptr<WQIdentificationCardKeyDesc> desc);
    void layoutSubviews() override;

private:
    void drawLineView();
    std::shared_ptr<platform::ui::View> createLineView();

    std::shared_ptr<WQIdentificationCardKeyDesc> desc_;
    std::shared_ptr<platform::ui::View> topLineView_;
    std::shared_ptr<platform::ui::View> rightLineView_;
    std::shared_ptr<platform::ui::View> leftLineView_;
    std::shared_ptr<platform::ui::View> bottomLineView_;
};
