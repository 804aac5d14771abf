#pragma once

#include "Platform/UI/View.h"
#include "Src/RegisterAndRealName/Service/HeadIconService.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

class HeadIconItemSelectViewDelegate {
public:
    virtual ~HeadIconItemSelectViewDelegate() = default;
    // The chosen avatar's id (despite the name) and its picture address.
    virtual void changeThemeTitle(const std::string& sysHeadId, const std::string& url) = 0;
};

// The grid of system avatars: three columns of square cells (70 points on 640 × 960 and 640 × 1136
// screens, else 80), 28 apart, rows 44 apart, buttons tagged 200 + index, titles under them, and the
// check mark "redeem_success.png" over the current one's top right corner. Main thread.
class HeadIconSelectView : public platform::ui::View {
public:
    static std::shared_ptr<HeadIconSelectView> create(const platform::gfx::Rect& frame);
    ~HeadIconSelectView() override;

    void setItemDataArr(std::shared_ptr<const HeadIconDataSource::List> items)
    {
        itemDataArr_ = std::move(items);
    }
    const std::shared_ptr<const HeadIconDataSource::List>& itemDataArr() const { return itemDataArr_; }
    void setDelegate(std::weak_ptr<HeadIconItemSelectViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    double btnWidth() const { return btnWidth_; }
    const std::shared_ptr<platform::ui::Button>& currentBtn() const { return currentBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& selectedImageview();

    void initItemLayout();
    void adjustSelectIcon();
    void buttonPressed(const std::shared_ptr<platform::ui::Button>& button);
    std::string imageNameFromIndex(long index) const;
    std::string titileNameFromIndex(long index) const;
    std::string sysHeadIconIdFromIndex(long index) const;

    // The cell size for a screen of these pixels.
    static double cellSizeFor(double pixelWidth, double pixelHeight);
    // The left margin of the grid on a screen `screenWidth` points wide.
    static double marginFor(double screenWidth, double cell);

private:
    explicit HeadIconSelectView(const platform::gfx::Rect& frame);
    void markButton(const platform::ui::Button& button);
    const HeadIconDTO* itemAt(long index) const;

    std::shared_ptr<platform::ui::Button> currentBtn_;
    double btnWidth_ = 80;
    double btnHeight_ = 80;
    std::shared_ptr<platform::ui::ImageView> selectedImageview_;
    std::shared_ptr<const HeadIconDataSource::List> itemDataArr_;
    std::weak_ptr<HeadIconItemSelectViewDelegate> delegate_;
};
