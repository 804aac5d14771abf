#pragma once

#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardKeyDesc.h"
#include "Platform/UI/Button.h"

#include <memory>

// One key of the ID-card keypad, drawn from its description: a centred title (28 points) over an
// optional subtitle (12 points), its images, and one-pixel grey hairlines on the sides its
// description names, which follow the key's size.
class KVIdentificationCardInputButton : public platform::ui::Button {
public:
    static std::shared_ptr<KVIdentificationCardInputButton> initWithDesc(
        std::shared_ptr<KVIdentificationCardKeyDesc> desc);

    const std::shared_ptr<KVIdentificationCardKeyDesc>& desc() const { return desc_; }
    const std::shared_ptr<platform::ui::View>& topLineView() const { return topLineView_; }
    const std::shared_ptr<platform::ui::View>& rightLineView() const { return rightLineView_; }
    const std::shared_ptr<platform::ui::View>& leftLineView() const { return leftLineView_; }
    const std::shared_ptr<platform::ui::View>& bottomLineView() const { return bottomLineView_; }

    // The hairline thickness: one device pixel.
    static double lineThickness();
    static platform::gfx::Color lineColor();

protected:
    explicit KVIdentificationCardInputButton(std::shared_ptr<KVIdentificationCardKeyDesc> desc);
    void layoutSubviews() override;

private:
    void drawLineView();
    std::shared_ptr<platform::ui::View> createLineView();

    std::shared_ptr<KVIdentificationCardKeyDesc> desc_;
    std::shared_ptr<platform::ui::View> topLineView_;
    std::shared_ptr<platform::ui::View> rightLineView_;
    std::shared_ptr<platform::ui::View> leftLineView_;
    std::shared_ptr<platform::ui::View> bottomLineView_;
};
