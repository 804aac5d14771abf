#pragma once

#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationViewDTO.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {
class ImageView;
}

// The drop-down "more" menu under the right end of the navigation bar: a dark table of 44-point rows
// (125 wide, 8 points from the screen's right edge, from y 74) on a background 10 points taller with
// an arrow in its top band. Choosing a row runs its blockForCell, then its customButtonsBlock with
// its blockString, each closing the menu; a row with neither leaves it open. A tap outside the table
// closes it; a tap inside the table does not.
class KVTopNavigationView : public platform::ui::Control,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate,
                            public platform::ui::GestureRecognizerDelegate {
public:
    // Absent (null) is the absent array or the null object.
    using ItemArray = std::shared_ptr<const std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>;

    static std::shared_ptr<KVTopNavigationView> initWithitems(ItemArray items);
    static std::shared_ptr<KVTopNavigationView> initWithFrame(
        const platform::gfx::Rect& frame, ItemArray items);

    // A screen-wide menu of (title, image name) items, shown on the window at once; choosing the item
    // at an index calls `chosen` with it. The caller keeps the menu while it needs it.
    static std::shared_ptr<KVTopNavigationView> showMenu(
        const std::vector<std::pair<std::string, std::string>>& items,
        std::function<void(long index)> chosen);

    void showOnWindow();
    void hide();
    const ItemArray& arrayItem() const { return arrayItem_; }
    // The very array held changes nothing.
    void setArrayItem(ItemArray items);
    void setArrowImageViewLeft(bool left);

    const std::shared_ptr<platform::ui::TableView>& tableview();
    const std::shared_ptr<platform::ui::ImageView>& backimageview();
    const std::shared_ptr<platform::ui::ImageView>& arrowImageview();

    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    static constexpr const char* cellIdentifier = "TopNavgationViewCell";

protected:
    explicit KVTopNavigationView(const platform::gfx::Rect& frame)
        : Control(frame)
    {
    }

private:
    void build(ItemArray items);
    void fitHeights();
    long itemCount() const { return arrayItem_ ? static_cast<long>(arrayItem_->size()) : 0; }

    std::shared_ptr<platform::ui::TableView> tableview_;
    std::shared_ptr<platform::ui::ImageView> backimageview_;
    ItemArray arrayItem_;
    std::shared_ptr<platform::ui::ImageView> arrowImageview_;
};
