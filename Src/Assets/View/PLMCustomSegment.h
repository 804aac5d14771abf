#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

class PLMCustomSegment;

class PLMCustomSegmentDelegate {
public:
    virtual ~PLMCustomSegmentDelegate() = default;
    virtual void segmentDidSelectAtIndex(PLMCustomSegment& segment, long index)
    {
        (void)segment, (void)index;
    }
};

// A one-line segmented control of equal text buttons (each screen width / n − 1 wide) with thin
// separators, a hairline along the bottom and a 3-point underline in (51, 153, 255) that slides to the
// chosen button over 0.4 s. Every tap is reported, also on the selected button.
class PLMCustomSegment : public platform::ui::View {
public:
    static std::shared_ptr<PLMCustomSegment> create();
    static std::shared_ptr<PLMCustomSegment> initWithFrame(const platform::gfx::Rect& frame);

    void setItems(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    void setCurrentIndex(long index);
    long currentIndex() const { return currentIndex_; }
    void buttonTapped(platform::ui::Button& button);
    void setDelegate(std::weak_ptr<PLMCustomSegmentDelegate> delegate) { delegate_ = std::move(delegate); }

    double getBtnFontAtIndex(long index) const;
    platform::gfx::Color getBtnColorAtIndex(long index) const;
    void setinitCurrentIndex();
    void setButtonsEnable(long count, bool enable);
    void setButtonTitle(long index, const std::string& title);
    void setBottomLineColor(const std::string& hex);
    void setSettingColorStr(const std::string& hex);
    static std::optional<platform::gfx::Color> plm_colorWithHexString(const std::string& text);
    static platform::gfx::Color plm_colorWithRGBHex(unsigned hex);

    bool hasCenterLine() const { return hasCenterLine_; }
    void setHasCenterLine(bool has) { hasCenterLine_ = has; }
    double selectedFont() const { return selectedFont_; }
    void setSelectedFont(double size) { selectedFont_ = size; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& lines() const { return lines_; }
    const std::shared_ptr<platform::ui::ImageView>& bottomLine() const { return bottomLine_; }
    std::optional<platform::gfx::Color> settingColor() const { return settingColor_; }

protected:
    explicit PLMCustomSegment(const platform::gfx::Rect& frame);
    void commonSetup();

private:
    void setButtons();
    void installBottomLine();
    void restyleButtons();

    bool setupFinished_ = false;
    bool hasCenterLine_ = false;
    long currentIndex_ = 0;
    std::weak_ptr<PLMCustomSegmentDelegate> delegate_;
    std::vector<std::string> items_;
    bool hasItems_ = false;
    std::optional<platform::gfx::Color> settingColor_;
    double selectedFont_ = 15;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::ImageView> bottomLine_;
    std::string bottomLineColor_;
    std::string settingColorStr_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> lines_;
};
